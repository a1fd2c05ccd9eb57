/*
 * Builds the prenatal consultation tab once, in the constructor, as a stack of sections over the
 * CF3 query. The constant tables pair each caption with a column name, and the build functions
 * walk them in order, so the order of a table is the order on screen. Nearly every control gets
 * its column through the helpers for dates, check boxes and texts; the two orientation buttons are
 * bound here directly. The follow-up visits have no table of columns: their names are put together
 * from a row's prefix and the visit number.
 */
#include "editor/pages/prenatalconsultationpage.h"

#include "editor/editordata.h"
#include "ui/datebox.h"
#include "ui/fieldbinder.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tav {

namespace {

// The captions carry their own letters, so an entry added or moved here needs the letters after it
// adjusted, including the "c." and "d." written out in buildClinicalHistory().
const QList<CaptionedColumn> kClinicalSigns = {
    {QStringLiteral("a. Vital signs are normal"), QStringLiteral("CLIN_A")},
    {QStringLiteral("b. Ascertain the present Pregnancy is low-Risk"), QStringLiteral("CLIN_B")},
};

// These become text boxes on one line, left to right, since addTexts() receives the whole list
// with a horizontal layout.
const QList<CaptionedColumn> kObstetricHistory = {
    {QStringLiteral("Gravidity"), QStringLiteral("CLIN_GRAVIDA")},  {QStringLiteral("Parity"), QStringLiteral("CLIN_PARITY")},
    {QStringLiteral("Full Term"), QStringLiteral("CLIN_FULLTERM")}, {QStringLiteral("Premature"), QStringLiteral("CLIN_PREMATURE")},
    {QStringLiteral("Abortion"), QStringLiteral("CLIN_ABORTION")},  {QStringLiteral("Living"), QStringLiteral("CLIN_LIVING")},
};

// The column is what ties a box to its data, so a caption can be reworded freely, while a changed
// column name would point the box at another field.
const QList<CaptionedColumn> kObstetricRisks = {
    {QStringLiteral("a. Multiple pregnancy"), QStringLiteral("OB_A")},
    {QStringLiteral("b. Ovarian cyst"), QStringLiteral("OB_B")},
    {QStringLiteral("c. Myoma uteri"), QStringLiteral("OB_C")},
    {QStringLiteral("d. Placenta previa"), QStringLiteral("OB_D")},
    {QStringLiteral("e. History of 3 miscarriages"), QStringLiteral("OB_E")},
    {QStringLiteral("f. History of stillbirth"), QStringLiteral("OB_F")},
    {QStringLiteral("g. History of pre-eclampsia"), QStringLiteral("OB_G")},
    {QStringLiteral("h. History of eclampsia"), QStringLiteral("OB_H")},
    {QStringLiteral("i. Premature contraction"), QStringLiteral("OB_I")},
};

// This list is longer than the obstetric one beside it, eleven entries against nine, which is why
// buildRiskFactors() ends each group with a stretch.
const QList<CaptionedColumn> kMedicalRisks = {
    {QStringLiteral("a. Hypertension"), QStringLiteral("MEDRISK_A")},
    {QStringLiteral("b. Heart Disease"), QStringLiteral("MEDRISK_B")},
    {QStringLiteral("c. Diabetes"), QStringLiteral("MEDRISK_C")},
    {QStringLiteral("d. Thyroid Disorder"), QStringLiteral("MEDRISK_D")},
    {QStringLiteral("e. Obesity"), QStringLiteral("MEDRISK_E")},
    {QStringLiteral("f. Moderate to server asthma"), QStringLiteral("MEDRISK_F")},
    {QStringLiteral("g. Epilepsy"), QStringLiteral("MEDRISK_G")},
    {QStringLiteral("h. Renal disease"), QStringLiteral("MEDRISK_H")},
    {QStringLiteral("i. Bleeding disorders"), QStringLiteral("MEDRISK_I")},
    {QStringLiteral("j. History of previous cesarian section"), QStringLiteral("MEDRISK_J")},
    {QStringLiteral("k. History of uterine myomectomy"), QStringLiteral("MEDRISK_K")},
};

// The rows of the follow-up consultations, each bound in visit n's column to its prefix followed
// by n; a row without a prefix heads the rows below it.
const QString kDateOfVisit = QStringLiteral("DOV_");
// A prefix ends in its underscore because the visit number is appended directly: "AOG_" and visit
// 4 give "AOG_4". The empty column of row d. keeps followUpVisits() from making boxes for it.
const QList<CaptionedColumn> kFollowUpRows = {
    {QStringLiteral("b. Date of visits (mm/dd/yyyy)"), kDateOfVisit}, {QStringLiteral("c. AOG in weeks"), QStringLiteral("AOG_")},
    {QStringLiteral("d. Weight && Vital Signs:"), QString()},         {QStringLiteral("d.1. Weight"), QStringLiteral("WEIGHT_")},
    {QStringLiteral("d.2 Cardiac Rate"), QStringLiteral("CARDIAC_")}, {QStringLiteral("d.3 Respiratory Rate"), QStringLiteral("RESPRATE_")},
    {QStringLiteral("d.4. Blood Pressure"), QStringLiteral("BP_")},   {QStringLiteral("d.5. Temperature"), QStringLiteral("TEMP_")},
};
// Both ends are inclusive and also serve as column suffixes, so the columns run from DOV_2 to
// DOV_12. Widening the range needs matching columns for each prefix in kFollowUpRows.
constexpr int kFirstFollowUp = 2;
constexpr int kLastFollowUp = 12;
// The visits are shown in blocks of six, so that a row's dates fit a small screen.
constexpr int kVisitsPerBlock = 6;

// Gives "2nd", "3rd", and "th" for any other number, such as "12th". That is enough for visits 2
// to 12; a range reaching 21 would need more cases.
QString ordinal(int visit)
{
    // The conditional nests to the right: 2 is tested first, then 3, and the rest fall through to
    // "th".
    const QString suffix = visit == 2 ? QStringLiteral("nd") : visit == 3 ? QStringLiteral("rd") : QStringLiteral("th");
    return QString::number(visit) + suffix;
}

}  // namespace

// The base class receives the CF3 query, so the columns named throughout this page are those of
// that data set. The sections appear in the order in which they are added below.
PrenatalConsultationPage::PrenatalConsultationPage(EditorContext &editor, QWidget *parent)
    : CompanionPage(editor, editor.data.qry_CF3, parent)
{
    auto *layout = new QVBoxLayout(this);
    // The dates keep their size rather than spread across the page.
    auto *initial = new QFormLayout;
    initial->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    initial->addRow(QStringLiteral("1. Initial Prenatal Consultation"), dateBox(QStringLiteral("IPC"), this));
    layout->addLayout(initial);
    layout->addWidget(buildClinicalHistory());
    auto *risks = new QHBoxLayout;
    // Equal stretch factors of 1 give the two risk groups the same share of the row, whatever the
    // length of their captions.
    risks->addWidget(buildRiskFactors(QStringLiteral("3. Obstetric risk factors"), kObstetricRisks), 1);
    risks->addWidget(buildRiskFactors(QStringLiteral("4. Medical/Surgical risk factors"), kMedicalRisks), 1);
    layout->addLayout(risks);
    layout->addWidget(buildDeliveryPlan());
    layout->addWidget(buildFollowUp());
    // Takes up spare height at the bottom, so that the sections stay together at the top of a tall
    // window.
    layout->addStretch(1);
}

// Stacks the check boxes, the menstrual line and the obstetric line in one group box. The group is
// the parent of the controls, so Qt deletes them along with it.
QWidget *PrenatalConsultationPage::buildClinicalHistory()
{
    auto *group = new QGroupBox(QStringLiteral("2. Clinical History and Physical Examination"), this);
    auto *layout = new QVBoxLayout(group);
    for (const CaptionedColumn &sign : kClinicalSigns)
        layout->addWidget(checkBox(sign.caption, sign.column, group));

    auto *menstrual = new QHBoxLayout;
    menstrual->addWidget(new QLabel(QStringLiteral("c. Menstrual History"), group));
    // The date box is made before its label because captionLabel() takes it as an argument. The
    // label still stands to its left, as the order of the addWidget() calls decides the position.
    DateBox *lmp = dateBox(QStringLiteral("CLIN_C_LMP"), group);
    menstrual->addWidget(captionLabel(QStringLiteral("LMP"), group, lmp));
    menstrual->addWidget(lmp);
    // A list of one entry, so that this text box is made by the same helper as the obstetric ones.
    addTexts(menstrual, {{QStringLiteral("Age of Menarche"), QStringLiteral("CLIN_C_AOM")}}, group);
    layout->addLayout(menstrual);

    layout->addWidget(new QLabel(QStringLiteral("d. Obstetric History"), group));
    auto *obstetric = new QHBoxLayout;
    addTexts(obstetric, kObstetricHistory, group);
    layout->addLayout(obstetric);
    return group;
}

// Serves both risk sections, which differ only in title and table. The factors are read during the
// call and the list is not kept.
QWidget *PrenatalConsultationPage::buildRiskFactors(const QString &title, const QList<CaptionedColumn> &factors)
{
    auto *group = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(group);
    for (const CaptionedColumn &factor : factors)
        layout->addWidget(checkBox(factor.caption, factor.column, group));
    // The two groups share a row and thus a height; the stretch keeps the shorter one's boxes at
    // the top instead of spreading them out.
    layout->addStretch(1);
    return group;
}

// Lays out the orientation choice and the expected delivery date as a form whose fields keep their
// own size.
QWidget *PrenatalConsultationPage::buildDeliveryPlan()
{
    auto *group = new QGroupBox(QStringLiteral("6. Delivery Plan"), this);
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The two choices are siblings of one widget, so choosing one clears the other.
    auto *choices = new QWidget(group);
    choices->setObjectName(QStringLiteral("DEVORIENTATION"));
    auto *row = new QHBoxLayout(choices);
    // Without its own margins the row lines up with the date box below it in the form.
    row->setContentsMargins(0, 0, 0, 0);
    orientedButton = new QRadioButton(QStringLiteral("YES"), choices);
    orientedButton->setObjectName(QStringLiteral("DEVORIENTATION_Y"));
    notOrientedButton = new QRadioButton(QStringLiteral("NO"), choices);
    notOrientedButton->setObjectName(QStringLiteral("DEVORIENTATION_N"));
    // Both buttons are bound to the one column, each with the value it stands for: "Y" for YES and
    // "N" for NO.
    binder().bindRadio(orientedButton, QStringLiteral("DEVORIENTATION"), QStringLiteral("Y"));
    binder().bindRadio(notOrientedButton, QStringLiteral("DEVORIENTATION"), QStringLiteral("N"));
    row->addWidget(orientedButton);
    row->addWidget(notOrientedButton);
    row->addStretch(1);
    form->addRow(QStringLiteral("a. Orientation to MCP/Availment of Benefits"), choices);
    form->addRow(QStringLiteral("b. Expected date of delivery"), dateBox(QStringLiteral("EXPDATEOFDEL"), group));
    return group;
}

// Splits the visits into blocks, each a grid of its own. With the present constants the loop runs
// for first = 2 and first = 8, then stops at 14, which is past 12.
QWidget *PrenatalConsultationPage::buildFollowUp()
{
    auto *group = new QGroupBox(QStringLiteral("7. Follow-up Prenatal Consultation"), this);
    auto *layout = new QVBoxLayout(group);
    for (int first = kFirstFollowUp; first <= kLastFollowUp; first += kVisitsPerBlock) {
        // The gap goes only between blocks, so none is added above the first.
        if (first > kFirstFollowUp)
            layout->addSpacing(8);
        layout->addLayout(followUpVisits(first, group));
    }
    return group;
}

// Builds one block: captions in column 0, visit numbers in row 0 and the boxes from row 1, column
// 1 on. The grid is returned without a parent, and the caller's addLayout() takes ownership of it.
QGridLayout *PrenatalConsultationPage::followUpVisits(int first, QWidget *parent)
{
    // Caps the last block: from 2 it gives min(7, 12) = 7, six visits; from 8 it gives min(13, 12)
    // = 12, only five.
    const int last = std::min(first + kVisitsPerBlock - 1, kLastFollowUp);
    auto *grid = new QGridLayout;
    // Every block has as many columns, so that a shorter one lines up with the others.
    for (int cell = 1; cell <= kVisitsPerBlock; ++cell)
        grid->setColumnStretch(cell, 1);
    // A long caption takes two lines rather than the dates' room.
    const auto caption = [grid, parent](const QString &text, int row) {
        // No box is passed here, unlike for LMP, because one caption serves the boxes of several
        // visits.
        QLabel *label = captionLabel(text, parent);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
    };

    caption(QStringLiteral("a. Prenatal Consultation No."), 0);
    for (int visit = first; visit <= last; ++visit) {
        auto *number = new QLabel(ordinal(visit), parent);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, 0, visit - first + 1);
    }
    // Grid rows are one ahead of the list, since row 0 holds the visit numbers; hence at(row - 1).
    for (int row = 1; row <= kFollowUpRows.size(); ++row) {
        const CaptionedColumn &item = kFollowUpRows.at(row - 1);
        caption(item.caption, row);
        // The test for an empty column ends the loop before its first pass, so a heading row gets
        // its caption and no boxes.
        for (int visit = first; visit <= last && !item.column.isEmpty(); ++visit) {
            const QString column = item.column + QString::number(visit);
            // Only the visit dates get a date box; other rows get plain text. The cast gives both
            // arms of the conditional the type QWidget *.
            QWidget *box = item.column == kDateOfVisit ? static_cast<QWidget *>(dateBox(column, parent)) : textBox(column, parent);
            // Column 0 belongs to the captions, so visit 8 in the block from 8 lands in column 1
            // and visit 12 in column 5, leaving column 6 empty.
            grid->addWidget(box, row, visit - first + 1);
        }
    }
    return grid;
}

}  // namespace tav
