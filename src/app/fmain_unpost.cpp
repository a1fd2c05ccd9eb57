// Unposting a clinical summary from the patient list's context menu.
#include "app/fmain.h"
#include "app/listdata.h"
#include "app/patientlist.h"
#include "app/unposting.h"
#include "data/conditions.h"
#include "data/dberror.h"
#include "data/query.h"
#include "data/session.h"
#include "ui/dialogs.h"
#include "ui/searchbox.h"

#include <QLineEdit>

namespace tav {

namespace {

// Asking for the posted flag in the condition means an empty result says there is nothing to
// unpost, whether the summary is a draft or does not exist.
const QString kPostedSummaryOfAdmission = listedCondition({"qry_RFA"}, QStringLiteral("WHERE HOSPITALRECORDID = :id AND CF4POSTED = 'Y'"));

const QString kUnpostedElsewhere =
    QStringLiteral("This clinical summary was unposted on another workstation in the meantime. Your remarks were not saved.");

// Goes with returning false from the confirm callback: the window stays open, so the typed remarks
// can be sent again.
QString nothingSaved(const DbError &error)
{
    return error.serverText() + QStringLiteral("\n\nNothing was saved. Your remarks are still in the window.");
}

}  // namespace

// The remarks window runs the unpost callback on confirmation. The callback records an outcome,
// and the messages for a blank, lost or successful attempt wait until the window has returned;
// only a database error is shown from inside it.
void Tf_Main::UnpostExecute()
{
    if (!m_data.session.postCF4) {
        m_dialogs.warning(kWarningCaption, QStringLiteral("Your account has no right to unpost a clinical summary."));
        return;
    }
    Query &list = m_data.brw_IpdList;
    if (!list.isOpen() || list.recNo() < 0)
        return;
    // Read once: the list may be searched again while the remarks window is open.
    const int row = list.recNo();
    const qint64 admissionId = list.value(row, QStringLiteral("ID")).toLongLong();
    Query &summary = m_data.qry_RFA;
    summary.openWhere(kPostedSummaryOfAdmission, {{QStringLiteral(":id"), admissionId}});
    if (summary.isEmpty()) {
        m_dialogs.information(kInformationCaption, QStringLiteral("Record is still unposted!"));
        return;
    }
    // The remarks travel through this field of the edited row: the callback reads them back from
    // it.
    summary.edit();
    summary.setField(QStringLiteral("UNPOSTREMARKS"), QString());  // the box starts empty

    enum class Outcome { Unposted, Blank, UnpostedElsewhere } outcome = Outcome::Unposted;
    const auto unpost = [&] {
        const QString remarks = summary.text(QStringLiteral("UNPOSTREMARKS"));
        // Blanks alone count as no remarks. Returning true ends the window, and the warning
        // follows afterwards.
        if (remarks.trimmed().isEmpty()) {
            outcome = Outcome::Blank;
            return true;
        }
        try {
            unpostSummary(m_data, admissionId, remarks);
        } catch (const RecordChangedError &) {
            // Trying again cannot help here, so the window is allowed to end, unlike after other
            // database errors.
            outcome = Outcome::UnpostedElsewhere;
        } catch (const DbError &error) {
            m_dialogs.error(kErrorCaption, nothingSaved(error));
            return false;
        }
        return true;
    };
    const bool confirmed = m_askUnpostRemarks(unpostCaption(list, row), unpost);
    // The outcome starts as Unposted and keeps that value after a cancel or a failed write, so it
    // means success only together with confirmed.
    if (!confirmed || outcome != Outcome::Unposted) {
        summary.close();  // drops what was typed
        if (confirmed && outcome == Outcome::Blank)
            m_dialogs.warning(kWarningCaption, QStringLiteral("Remarks cannot be empty!"));
        // A cancel or blank remarks changed nothing, so the list stays as it is. A summary
        // unposted elsewhere goes on to the new search, because the list still shows its old
        // state.
        if (outcome != Outcome::UnpostedElsewhere)
            return;
        m_dialogs.information(kInformationCaption, kUnpostedElsewhere);
    } else {
        m_dialogs.information(kInformationCaption, QStringLiteral("Record has been unposted successfully!"));
    }
    startSearchAndSelect(searchBox->text(), {admissionId});  // the unposted admission stays selected
}

}  // namespace tav
