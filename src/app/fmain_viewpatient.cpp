// Opening an admission of the patient list in the clinical summary editor.
#include "app/fmain.h"
#include "app/listdata.h"
#include "data/query.h"
#include "data/session.h"
#include "ui/searchbox.h"

#include <QCheckBox>

namespace tav {

void Tf_Main::ViewPatExecute()
{
    const Query &list = m_data.brw_IpdList;
    if (!list.isOpen() || list.recNo() < 0)
        return;
    const qint64 admission = list.field(QStringLiteral("ID")).toLongLong();
    // Stopped before the request goes out; editorNotOpened and editorClosed start the timer again
    // if the box is checked.
    tmr_Refresh.stop();
    m_data.session.hospid = admission;
    emit viewPatientRequested(admission);
}

void Tf_Main::editorNotOpened()
{
    if (autoRefreshBox->isChecked())
        tmr_Refresh.start();
}

void Tf_Main::editorClosed()
{
    // The summary may have changed in the editor. With automatic refresh off, no timer is started,
    // so the search is run once here.
    if (autoRefreshBox->isChecked())
        tmr_Refresh.start();
    else
        startSearch(searchBox->text().trimmed());
}

}  // namespace tav
