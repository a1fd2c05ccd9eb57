// The clinical summary editor's life: opening an admission, showing, storing, changing tabs
// and closing.
#include "data/conditions.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/query.h"
#include "editor/doctororders.h"
#include "editor/editorjournal.h"
#include "editor/fRFA.h"
#include "editor/pages/dischargesummarypage.h"
#include "editor/pages/doctororderspage.h"
#include "editor/pages/drugspage.h"
#include "platform/workstationaddress.h"
#include "ui/databaseslot.h"
#include "ui/dialogs.h"
#include "ui/fieldbinder.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

namespace tav {

namespace {

const QString kUserById = listedCondition({"brw_user1"}, QStringLiteral("where ID = :id"));

}  // namespace

void Tf_RFA::ViewPatExecute(qint64 admissionId)
{
    m_store.workstationAddress = GetIPAddress();
    // The window serves every admission: the last one's marks go with it.
    m_summaryBinder->unmarkAll();
    m_admissionBinder->unmarkAll();
    // The orders are read at the first tab change; until then none of the last admission's show.
    m_data.qry_DocOrder.close();
    m_journal->begin(m_dm.session().userid, admissionId);
    showHolder(*this, m_state.openPatient(admissionId));
    m_pages.drugs->viewDrugs();
    setWindowModality(Qt::WindowModal);
    // Maximized where a window manager does it; the whole screen still where none does (or once
    // restored), so that every tab caption shows whole.
    const QWidget *main = parentWidget() ? parentWidget() : this;
    setGeometry(main->screen()->availableGeometry());
    showMaximized();
    FormShow();
    // What a cut or a killed program kept of this user's typing, once the opening stored its own;
    // then the page's rules follow what came back, and the caret is in the editor again.
    if (m_journal->offerLeftOver(m_dialogs, m_data.isPosted())) {
        activateWindow();
        cxPageControl1Change();
    }
}

void Tf_RFA::FormShow()
{
    m_state.openReferralDocuments();
    // The hospital profile and the diagnoses are read when a referral document is shown (they
    // serve nothing else); until then none of the last admission's diagnoses show.
    m_data.qry_icdrecord.close();
    showAdmission(*this, m_data.brw_IpdList);
    raise();
    activateWindow();
    m_state.whileShowing([this] {
        pages->setCurrentIndex(0);
        cxButton15Click();
    });
    showForAccount(*this, m_dm.session().pharmacyLoc, m_dm.session().postCF4);
    m_pages.drugs->setOwnSaveMessages(MedicineSaveMessages::Shown);
    try {
        SaveExecute();
    } catch (const DbError &) {
        // The editor stays open over the admission it read, whatever the store's outcome.
        followOpenedAdmission();
        throw;
    }
    followOpenedAdmission();
}

void Tf_RFA::followOpenedAdmission()
{
    // The pages that turn read-only once the CF4 is posted follow the admission opened, not the
    // last one they were shown for.
    m_pages.orders->UIDRORDERExecute();
    m_pages.drugs->UIDRUGSExecute();
    m_pages.dischargeSummary->enter();
    if (QWidget *first = m_pages.cf4.first()->firstField())
        first->setFocus();
}

void Tf_RFA::btnSaveClick()
{
    m_store.commitBinders();
    m_state.setSaveButtonStoredLast(true);
    if (!m_data.isPosted()) {
        if (m_state.report() == Document::CF4) {
            const bool medicinesSaved = UpdateExecute(MedicineSaveMessages::Shown);
            m_pages.drugs->setOwnSaveMessages(MedicineSaveMessages::Silent);
            // Posted at another workstation meanwhile: the summary is shown as stored, and stays so.
            if (!medicinesSaved && m_data.isPosted())
                return;
        }
        // The displayed companion document first, so the message that follows comes after every write.
        m_store.SaveCompanionDocument(m_state.report());
        SaveExecute(true);
        return;
    }
    m_store.savePostedDocuments(m_state.report(), m_activeTab);
}

void Tf_RFA::onTabChanged(int index)
{
    if (m_settingTabs)
        return;
    const int left = m_activeTab;
    m_activeTab = index;
    runReportingDatabaseErrors(
        m_dialogs,
        [this, left] {
            cxPageControl1PageChanging(left);
            cxPageControl1Change();
        },
        [this, left] { returnToTab(left); });
}

void Tf_RFA::cxPageControl1PageChanging(int leftTab)
{
    if (m_state.isShow())
        return;
    // A click on a tab leaves the caret where it was: what the box shows is written first.
    m_store.commitBinders();
    if (m_state.report() == Document::CF4) {
        if (!m_data.isPosted()) {
            m_state.setSaveButtonStoredLast(false);
            SaveExecute();
            m_store.manageui(leftTab);
        }
        orders::loadOrders(m_data, m_state.refid);
    }
    if (!m_state.saved()) {
        m_store.SaveCompanionDocument(m_state.report());
        m_state.markShownDocumentStored();
    }
    m_data.brw_user1.openWhere(kUserById, {{QStringLiteral(":id"), m_dm.session().userid}});
}

void Tf_RFA::cxPageControl1Change()
{
    if (m_activeTab < 0 || m_activeTab >= m_pages.all.size())
        return;
    // The page shown follows its rules; a CF4 page also takes the caret.
    EditorPage *page = m_pages.all.at(m_activeTab);
    page->enter();
    if (m_state.report() == Document::CF4 && m_activeTab < m_pages.cf4.size()) {
        if (QWidget *first = page->firstField(); first && first->isEnabled())
            first->setFocus();
    }
}

void Tf_RFA::OverrideExecute()
{
    // Only a valid login opens the TAV list (a failed one ends the program, or leaves the editor
    // as it was when the user keeps it open). The field being left has its say (its rules close
    // the TAV list) before the list opens.
    overrideButton->setFocus();
    if (!overrideLogin || !overrideLogin())
        return;
    tavLookup->setEnabled(true);
    tavLookup->setFocus();
}

void Tf_RFA::closeEvent(QCloseEvent *event)
{
    event->ignore();
    bool settled = false;
    if (!runReportingDatabaseErrors(m_dialogs, [&] { settled = m_store.settleUnstoredChanges(m_activeTab) && FormClose(); }) || !settled)
        return;
    event->accept();
    // Whatever was typed is stored now, or was dropped by the user.
    m_journal->drop();
    hide();
    // The list refreshes once the editor is gone; its own failures are the list's to report.
    emit editorClosed();
}

bool Tf_RFA::FormClose()
{
    const bool medicinesSaved = UpdateExecute(MedicineSaveMessages::Silent);
    m_pages.drugs->setOwnSaveMessages(MedicineSaveMessages::Shown);
    if (!medicinesSaved)
        return false;
    m_state.releaseRecordHolder(m_store.workstationAddress);
    m_store.UpdatePatPosting();
    return true;
}

}  // namespace tav
