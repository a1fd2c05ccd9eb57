// The editor's Print button: the displayed document in the print preview.
#include "data/dberror.h"
#include "editor/fRFA.h"
#include "editor/pages/dischargesummarypage.h"
#include "printing/documents.h"
#include "ui/databaseslot.h"
#include "ui/reportpreview.h"

namespace tav {

void Tf_RFA::cxButton8Click()
{
    // What the boxes show prints, stored or not.
    m_store.commitBinders();
    const Document document = m_state.report();
    const QList<report::Sheet> sheets =
        layoutDocument(m_dm, m_reports, document, m_state.refid, m_pages.dischargeSummary->courseInTheWardBox());
    if (sheets.isEmpty())
        return;
    previewReport(m_dialogs, sheets, documentTitle(document), this);
    // The row keeps what was typed when its store is refused, waiting for the next save.
    if (document == Document::DischargeSummary)
        runReportingDatabaseErrors(m_dialogs, [this] { m_state.reopenDischargeSummary(); });
}

}  // namespace tav
