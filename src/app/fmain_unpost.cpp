// Unposting a clinical summary from the patient list's context menu.
#include "app/fUnpostRemarks.h"
#include "app/fmain.h"
#include "app/patientlist.h"
#include "app/unposting.h"
#include "app/workspace.h"
#include "data/conditions.h"
#include "data/dberror.h"
#include "ui/searchbox.h"

#include <QLineEdit>

namespace tav {

namespace {

// Only a posted row can match, so an empty result covers both a draft and an admission with no
// summary row.
const QString kPostedSummaryOfAdmission = listedCondition({"qry_RFA"}, QStringLiteral("WHERE HOSPITALRECORDID = :id AND CF4POSTED = 'Y'"));

const QString kUnpostedElsewhere =
    QStringLiteral("This clinical summary was unposted on another workstation in the meantime. Your remarks were not saved.");

// Used only where the remarks window stays open: the server's own words come first, then the
// assurance that the typed remarks survive.
QString nothingSaved(const DbError &error)
{
    return error.serverText() + QStringLiteral("\n\nNothing was saved. Your remarks are still in the window.");
}

}  // namespace

void Tf_Main::UnpostExecute()
{
    Tdm_1 &dm = m_workspace.dm_1();
    Dialogs &dialogs = m_workspace.dialogs();
    if (!dm.session().postCF4) {
        dialogs.warning(kWarningCaption, QStringLiteral("Your account has no right to unpost a clinical summary."));
        return;
    }
    Query &list = dm.query(QStringLiteral("brw_IpdList"));
    if (!list.isOpen() || list.recNo() < 0)
        return;
    // Read once: the list may be searched again while the remarks window is open.
    const int row = list.recNo();
    // The ID comes from the remembered row and serves the query, the update and the final
    // reselection, so all three concern the same admission.
    const qint64 admissionId = list.value(row, QStringLiteral("ID")).toLongLong();
    Query &summary = dm.query(QStringLiteral("qry_RFA"));
    summary.openWhere(kPostedSummaryOfAdmission, {{QStringLiteral(":id"), admissionId}});
    if (summary.isEmpty()) {
        dialogs.information(kInformationCaption, QStringLiteral("Record is still unposted!"));
        return;
    }
    // The remarks live in this edited row while the window is open; the callback below reads them
    // back from UNPOSTREMARKS.
    summary.edit();
    summary.setField(QStringLiteral("UNPOSTREMARKS"), QString());  // the box starts empty

    // Carries the callback's result past the modal call, since an accepted window alone does not
    // tell success from blank remarks or a record changed elsewhere.
    enum class Outcome { Unposted, Blank, UnpostedElsewhere } outcome = Outcome::Unposted;
    Tf_UnpostRemarks &remarksWindow = m_workspace.f_UnpostRemarks();
    remarksWindow.setWindowTitle(unpostCaption(list, row));
    // Returning true lets the window close as accepted; false keeps it open so the user can try
    // again with the same text.
    remarksWindow.unpostRequested = [&] {
        const QString remarks = summary.text(QStringLiteral("UNPOSTREMARKS"));
        if (remarks.trimmed().isEmpty()) {
            outcome = Outcome::Blank;
            return true;
        }
        // A record changed elsewhere cannot be unposted by retrying, so the window closes; another
        // database error may pass, so it stays open.
        try {
            unpostSummary(dm, admissionId, remarks);
        } catch (const RecordChangedError &) {
            outcome = Outcome::UnpostedElsewhere;
        } catch (const DbError &error) {
            dialogs.error(kErrorCaption, nothingSaved(error));
            return false;
        }
        return true;
    };
    const bool confirmed = dialogs.execModal(remarksWindow) == QDialog::Accepted;
    // The callback holds references to locals of this call while the window belongs to the
    // workspace, so it must be removed before they go out of scope.
    remarksWindow.unpostRequested = nullptr;
    if (!confirmed || outcome != Outcome::Unposted) {
        summary.close();  // drops what was typed
        if (confirmed && outcome == Outcome::Blank)
            dialogs.warning(kWarningCaption, QStringLiteral("Remarks cannot be empty!"));
        // Cancelled or blank remarks changed nothing, so the list stays as it is. After an
        // unposting elsewhere the listed state is out of date, and control goes on to the new
        // search.
        if (outcome != Outcome::UnpostedElsewhere)
            return;
        dialogs.information(kInformationCaption, kUnpostedElsewhere);
    } else {
        dialogs.information(kInformationCaption, QStringLiteral("Record has been unposted successfully!"));
    }
    searchAndSelect(searchBox->text(), {admissionId});  // the unposted admission stays selected
}

}  // namespace tav
