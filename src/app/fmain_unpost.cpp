// Unposting a clinical summary from the patient list's context menu.
#include "app/fUnpostRemarks.h"
#include "app/fmain.h"
#include "app/patientlist.h"
#include "app/unposting.h"
#include "app/workspace.h"
#include "ui/searchbox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tav {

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
    const qint64 admissionId = list.value(row, QStringLiteral("ID")).toLongLong();
    Query &summary = dm.query(QStringLiteral("qry_RFA"));
    summary.openWhere(QStringLiteral("WHERE HOSPITALRECORDID = :id AND CF4POSTED = 'Y'"), {{QStringLiteral(":id"), admissionId}});
    if (summary.isEmpty()) {
        dialogs.information(kInformationCaption, QStringLiteral("Record is still unposted!"));
        return;
    }
    summary.edit();
    Tf_UnpostRemarks &remarksWindow = m_workspace.f_UnpostRemarks();
    remarksWindow.setWindowTitle(unpostCaption(list, row));
    remarksWindow.cxMemo1->clear();
    const bool confirmed = dialogs.execModal(remarksWindow) == QDialog::Accepted;
    const QString remarks = remarksWindow.remarks();
    if (!confirmed || remarks.trimmed().isEmpty()) {
        summary.cancel();
        if (confirmed)
            dialogs.warning(kWarningCaption, QStringLiteral("Remarks cannot be empty!"));
        return;
    }
    unpostSummary(dm, admissionId, remarks);
    dialogs.information(kInformationCaption, QStringLiteral("Record has been unposted successfully!"));
    search(searchBox->text());
}

}  // namespace tav
