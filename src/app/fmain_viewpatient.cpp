// Opening an admission of the patient list in the clinical summary editor.
#include "app/fmain.h"
#include "app/workspace.h"
#include "editor/fRFA.h"
#include "ui/searchbox.h"

#include <QCheckBox>

namespace tav {

void Tf_Main::ViewPatExecute()
{
    const Query &list = m_workspace.dm_1().query(QStringLiteral("brw_IpdList"));
    if (!list.isOpen() || list.recNo() < 0)
        return;
    const qint64 admission = list.field(QStringLiteral("ID")).toLongLong();
    tmr_Refresh.stop();
    m_workspace.dm_1().session().hospid = admission;
    try {
        m_workspace.f_RFA().ViewPatExecute(admission);
    } catch (...) {
        // An opening that failed before the editor showed leaves the list as it was.
        if (!m_workspace.f_RFA().isVisible() && autoRefreshBox->isChecked())
            tmr_Refresh.start();
        throw;
    }
}

void Tf_Main::editorClosed()
{
    if (autoRefreshBox->isChecked())
        tmr_Refresh.start();
    else
        search(searchBox->text().trimmed());
}

}  // namespace tav
