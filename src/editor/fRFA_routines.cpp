// The routines of the editor that other parts bring: posting and the medicine record.
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/query.h"
#include "editor/doctororders.h"
#include "editor/fRFA.h"
#include "editor/pages/doctororderspage.h"
#include "editor/posting.h"
#include "medicines/drugspage.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QTabWidget>

namespace tav {

bool Tf_RFA::UpdateExecute()
{
    return m_pages.drugs->UpdateExecute();
}

void Tf_RFA::PostExecute()
{
    if (!postBox->isChecked())
        return;
    Session &session = m_dm.session();
    const auto refuse = [this](const QString &text) {
        postBox->setChecked(false);
        if (!text.isEmpty())
            m_dialogs.warning(kWarningCaption, text);
    };
    // Only an account that may post does, whatever shows the box.
    if (!session.postCF4 || m_data.isPosted())
        return refuse({});
    if (m_data.brw_IpdList.field(QStringLiteral("DATETIMEDISCHARGED")).isNull())
        return refuse(QStringLiteral("Patient is not yet discharged! Cannot post CF4 at the moment."));
    session.promptSaveDrugs = false;
    m_store.UpdatePatPosting();
    if (!UpdateExecute())
        return refuse({});
    // The orders checked are the open admission's.
    orders::loadOrders(m_data, m_state.refid);
    for (int section = 0; section <= kDrugsTab; ++section) {
        if (!m_store.manageui(section))
            return refuse(QStringLiteral("Pls. fill in all required fields! Cannot post CF4 at the moment."));
    }
    if (!SaveExecute())
        return refuse({});
    if (!m_dialogs.confirm(kConfirmationCaption, QStringLiteral("Note: No changes can be made after posting. Do you want to continue?"))) {
        m_data.qry_RFA.cancel();
        m_data.qry_RFA.edit();
        postBox->setEnabled(true);
        return refuse({});
    }
    try {
        posting::postSummary(m_data, m_state.refid, session.userid);
    } catch (const RecordChangedError &) {
        m_store.showRefusedStore();
        return;
    } catch (const DbError &error) {
        // Nothing was posted: the summary is shown as it is stored.
        m_state.reloadSummary();
        m_dialogs.error(kErrorCaption, error.serverText());
        return;
    }
    m_state.markStored(m_data.qry_RFA);
    m_dialogs.information(kInformationCaption, QStringLiteral("Patient Clinical Summary has been posted successfully!"));
    pages->setCurrentIndex(session.pharmacyLoc ? kDrugsTab : 0);
    showPostedRules();
}

void Tf_RFA::showPostedRules()
{
    const cf4::RowValue row = m_data.cf4Row();
    for (const FieldStates &states : {cf4::UIRFAExecute(row), cf4::UIROSExecute(row), cf4::UIPEExecute(row)})
        m_context->apply(states);
    m_pages.orders->UIDRORDERExecute();
    m_pages.drugs->UIDRUGSExecute();
}

}  // namespace tav
