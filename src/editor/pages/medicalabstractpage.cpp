/*
 * Builds the medical abstract page over qry_MedAbs: a copy button, a heading and two columns of
 * captioned memos laid out from one table. The table supplies both the caption and the bound
 * column, so a new item is an entry there and needs no further layout code. The button's click
 * leads to copyFromCF4, which gets the question to ask and the function that does the copying.
 */
#include "editor/pages/medicalabstractpage.h"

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

// The outer index is the grid column and the inner one the row: item 6 is at(1).at(1), the second
// row on the right. The two lists may differ in length, since the loop asks each for its own size.
const QList<QList<CaptionedColumn>> kColumns = {
    {
        {QStringLiteral("1. BRIEF HISTORY"), QStringLiteral("BRIEFHISTORY")},
        {QStringLiteral("2. PHYSICAL ASSESSMENT"), QStringLiteral("PHYSICALASSESSMENT")},
        {QStringLiteral("3. IMPRESSION"), QStringLiteral("IMPRESSION")},
        {QStringLiteral("4. MEDICATION"), QStringLiteral("MEDICATION")},
    },
    {
        {QStringLiteral("5. PROCEDURES"), QStringLiteral("PATPROCEDURE")},
        {QStringLiteral("6. FINAL DIAGNOSIS"), QStringLiteral("FINALDIAGNOSIS")},
        {QStringLiteral("7. RECOMMENDATION"), QStringLiteral("RECOMMENDATION")},
    },
};

}  // namespace

MedicalAbstractPage::MedicalAbstractPage(EditorContext &editor, QWidget *parent) : CompanionPage(editor, editor.data.qry_MedAbs, parent)
{
    auto *layout = new QVBoxLayout(this);
    copyButton = addCopyButton(layout, QStringLiteral("cxButton5"));
    connectReportingDatabaseErrors(context().dialogs, copyButton, &QPushButton::clicked, this, &MedicalAbstractPage::cxButton5Click);
    layout->addWidget(headingLabel(QStringLiteral("ORDER OF RECORDING"), this));

    auto *grid = new QGridLayout;
    // Going column by column also makes the memos in that order, which Qt's default Tab order
    // follows: items 1 to 4, then 5 to 7.
    for (int column = 0; column < kColumns.size(); ++column) {
        for (int row = 0; row < kColumns.at(column).size(); ++row) {
            const CaptionedColumn &item = kColumns.at(column).at(row);
            placeCaptioned(grid, row, column, item.caption, memo(item.column, this));
        }
        grid->setColumnStretch(column, 1);
    }
    layout->addLayout(grid, 1);
}

void MedicalAbstractPage::cxButton5Click()
{
    // The question names what gets overwritten, so it has to be kept in step with
    // SaveMedicalAbstract.
    copyFromCF4(QStringLiteral("Overwrite Physical Assessment and Brief History?"), companion::SaveMedicalAbstract);
}

}  // namespace tav
