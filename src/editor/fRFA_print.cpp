// The editor's Print button: the displayed document in the print preview.
#include "data/dberror.h"
#include "admission/companion.h"
#include "editor/fRFA.h"
#include "editor/pages/dischargesummarypage.h"
#include "printing/documents.h"
#include "ui/dialogs.h"
#include "ui/reportpreview.h"

namespace tav {

void Tf_RFA::cxButton8Click()
{
    // What the boxes show prints, stored or not.
    commitBinders();
    const Document document = m_state.report();
    const QList<report::Sheet> sheets =
        layoutDocument(m_dm, m_reports, document, m_state.refid, m_pages.dischargeSummary->courseInTheWardBox());
    if (sheets.isEmpty())
        return;
    previewReport(m_dialogs, sheets, documentTitle(document), this);
    if (document == Document::DischargeSummary)
        reopenDischargeSummary();
}

void Tf_RFA::reopenDischargeSummary()
{
    Query &summary = m_data.qry_DisSum;
    if (!m_state.documentsWithUnstoredChanges().contains(&summary)) {
        companion::reopenDocument(summary, m_state.refid);
        m_state.markStored(summary);
        return;
    }
    try {
        companion::SaveCompanionDocument(m_data, m_state.refid, Document::DischargeSummary);
        m_state.markStored(summary);
    } catch (const DbError &error) {
        // The row keeps what was typed, waiting for the next save.
        m_dialogs.error(kErrorCaption, error.serverText());
    }
}

}  // namespace tav
