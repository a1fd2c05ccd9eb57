/*
 * Lays out the discharge summary as a grid of four memos and offers to fill it from the CF4. Three
 * memos are bound to the row of qry_DisSum by the page's own binder; the chief complaint goes
 * through the admission's binder, so the page's commit() does not write it. The page also reports
 * the font and text width of the course memo.
 */
#include "editor/pages/dischargesummarypage.h"

#include "admission/companion.h"
#include "editor/editordata.h"
#include "ui/databaseslot.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

namespace {

// Beside and below the chief complaint, in the form's order.
const QList<CaptionedColumn> kTexts = {
    {QStringLiteral("2. BRIEF CLINICAL HISTORY && PERTINENT P.E."), QStringLiteral("BRIEFCLINICALHISTORY")},
    {QStringLiteral("3. PERTINENT LAB FINDINGS (X-RAY, ECG, AND OTHER DIAGNOSTIC PROCEDURE)"), QStringLiteral("PERTINENTLABFINDINGS")},
    {QStringLiteral("4. COURSE IN THE WARD"), QStringLiteral("COURSEINTHEWARD")},
};

}  // namespace

DischargeSummaryPage::DischargeSummaryPage(EditorContext &editor, QWidget *parent) : CompanionPage(editor, editor.data.qry_DisSum, parent)
{
    auto *layout = new QVBoxLayout(this);
    copyButton = addCopyButton(layout, QStringLiteral("cxButton6"));
    connectReportingDatabaseErrors(context().dialogs, copyButton, &QPushButton::clicked, this, &DischargeSummaryPage::cxButton6Click);

    // Two rows of two; the chief complaint is the admission's, as the CF4's first page shows it.
    // The captions wrap within their half of the page.
    auto *grid = new QGridLayout;
    // Made before the other memos, so it is the page's first field.
    chiefComplaintMemo = memoOf(editor.admission, QStringLiteral("CHIEFCOMPLAINT"), this);
    placeCaptioned(grid, 0, 0, QStringLiteral("1. CHIEF COMPLAINT(S)"), chiefComplaintMemo);
    for (int index = 0; index < kTexts.size(); ++index) {
        // Cell 0 holds the chief complaint, so the texts start one further on: indexes 0, 1 and 2
        // become cells 1, 2 and 3, at row 0 column 1, row 1 column 0 and row 1 column 1.
        const int cell = index + 1;
        QPlainTextEdit *box = memo(kTexts.at(index).column, this, 8);
        placeCaptioned(grid, cell / 2, cell % 2, kTexts.at(index).caption, box)->setWordWrap(true);
        // courseInTheWardBox() uses this pointer without a null check, so the column must stay in
        // kTexts under this name.
        if (kTexts.at(index).column == QLatin1String("COURSEINTHEWARD"))
            courseMemo = box;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);
}

// Set afresh on each entry, so a change in the posted state shows the next time the page is
// entered.
void DischargeSummaryPage::enter()
{
    chiefComplaintMemo->setReadOnly(context().data.isPosted());
}

TextBoxMetrics DischargeSummaryPage::courseInTheWardBox() const
{
    // isVisible() is also false while a parent of the memo is hidden, and the memo's size is then
    // not used.
    if (!courseMemo->isVisible())
        return usualCourseInTheWardBox();
    // The text is inset by the document margin on both sides: a viewport of 400 with a margin of 4
    // leaves 392.
    return {courseMemo->font(), courseMemo->viewport()->width() - 2 * courseMemo->document()->documentMargin()};
}

void DischargeSummaryPage::cxButton6Click()
{
    copyFromCF4(QStringLiteral("Overwrite Brief Clinical History and Course in the Ward?"), companion::SaveDischargeSummary);
}

}  // namespace tav
