/*
 * Builds either of the two tabs of the clinical record from small tables that pair a caption with
 * a column. The constructor picks the layout by tab number, and the helpers of CompanionPage make
 * each control, bind it to qry_PCR and place it. Both tabs read and write the same row, so a
 * column belongs on one of them only. The copy button exists on the first tab and passes its
 * question and store routine to copyFromCF4.
 */
#include "editor/pages/clinicalrecordpage.h"

#include "admission/companion.h"
#include "editor/editordata.h"
#include "ui/databaseslot.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tav {

namespace {

// Tab 9, two to a row.
const QList<CaptionedColumn> kHistories = {
    {QStringLiteral("Past Medical History"), QStringLiteral("PASTMEDHISTORY")},
    {QStringLiteral("Family History"), QStringLiteral("FAMHISTORY")},
    {QStringLiteral("OB-Gyne/Pediatric/Surgical History"), QStringLiteral("OBSHISTORY")},
    {QStringLiteral("Nutritional Status"), QStringLiteral("NUTSTATUS")},
    {QStringLiteral("Immunizations"), QStringLiteral("IMMUNIZATIONS")},
    {QStringLiteral("Chief Complaint"), QStringLiteral("CHIEFCOMP")},
};

// Tab 10: the present illness above the vital signs, the two examinations below them.
const CaptionedColumn kPresentIllness = {QStringLiteral("Brief History of Present Illness/Medico Legal Case"), QStringLiteral("NOI")};
// These boxes stand left to right in this order, which is also the order they are made in and so
// the order Tab visits them by default.
const QList<CaptionedColumn> kVitalSigns = {
    {QStringLiteral("BP"), QStringLiteral("BP")}, {QStringLiteral("HR"), QStringLiteral("HR")},
    {QStringLiteral("RR"), QStringLiteral("RR")}, {QStringLiteral("TEMP"), QStringLiteral("TEMP")},
    {QStringLiteral("WT"), QStringLiteral("WT")}, {QStringLiteral("HT"), QStringLiteral("HT")},
};
// The position in the list is the grid column: pain assessment in 0, neurologic exam in 1.
const QList<CaptionedColumn> kExaminations = {
    {QStringLiteral("Pain Assessment (if applicable)"), QStringLiteral("PAINASSESS")},
    {QStringLiteral("Neurologic Exam (if applicable)"), QStringLiteral("NEUROEXAM")},
};

}  // namespace

// Any tab number other than kFirstTab builds the second tab, where copyButton stays null.
ClinicalRecordPage::ClinicalRecordPage(EditorContext &editor, int tab, QWidget *parent) : CompanionPage(editor, editor.data.qry_PCR, parent)
{
    if (tab == kFirstTab)
        buildFirstTab();
    else
        buildSecondTab();
}

void ClinicalRecordPage::buildFirstTab()
{
    auto *layout = new QVBoxLayout(this);
    copyButton = addCopyButton(layout, QStringLiteral("cxButton9"));
    connectReportingDatabaseErrors(context().dialogs, copyButton, &QPushButton::clicked, this, &ClinicalRecordPage::cxButton9Click);
    auto *grid = new QGridLayout;
    // Quotient and remainder by two give the cell: index 3, Nutritional Status, goes to row 1,
    // column 1. The memo for index 0 is the first control made, so it takes the caret.
    for (int index = 0; index < kHistories.size(); ++index)
        placeCaptioned(grid, index / 2, index % 2, kHistories.at(index).caption, memo(kHistories.at(index).column, this, 6));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);
}

void ClinicalRecordPage::buildSecondTab()
{
    auto *layout = new QVBoxLayout(this);
    auto *illness = new QGridLayout;
    placeCaptioned(illness, 0, 0, kPresentIllness.caption, memo(kPresentIllness.column, this, 8));
    // The present illness gets two shares of the spare height to the examinations' one; the vital
    // signs have no stretch.
    layout->addLayout(illness, 2);

    auto *vitalSigns = new QGroupBox(QStringLiteral("Vital Signs"), this);
    auto *row = new QHBoxLayout(vitalSigns);
    addTexts(row, kVitalSigns, vitalSigns);
    layout->addWidget(vitalSigns);

    auto *examinations = new QGridLayout;
    for (int index = 0; index < kExaminations.size(); ++index)
        placeCaptioned(examinations, 0, index, kExaminations.at(index).caption, memo(kExaminations.at(index).column, this, 6));
    examinations->setColumnStretch(0, 1);
    examinations->setColumnStretch(1, 1);
    layout->addLayout(examinations, 1);
}

// The question names fields of the second tab too, because the one row behind both tabs is
// overwritten.
void ClinicalRecordPage::cxButton9Click()
{
    copyFromCF4(QStringLiteral("Overwrite Past Medical History, Neuro Examination and Vital Signs?"), companion::SaveClinicalRecord);
}

}  // namespace tav
