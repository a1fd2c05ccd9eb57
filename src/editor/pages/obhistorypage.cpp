/*
 * Builds the OB history page over qry_OB from tables that pair a caption with a column. The
 * constructor stacks the blocks that the build methods return, each a widget with its own layout.
 * Most fields are bound under the column name in their table; the earlier pregnancies form a grid
 * whose column names are put together from a prefix and a number. The copy button hands its
 * question and companion::SaveOBHistory to copyFromCF4.
 */
#include "editor/pages/obhistorypage.h"

#include "admission/companion.h"
#include "editor/editordata.h"
#include "ui/databaseslot.h"
#include "ui/fieldbinder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace tav {

namespace {

// AOG here is the current pregnancy's own column; the grid of earlier pregnancies uses the same
// prefix but always with a number, AOG1 to AOG5, so the names don't collide.
const QList<CaptionedColumn> kPregnancy = {
    {QStringLiteral("LMP:"), QStringLiteral("LMP")},
    {QStringLiteral("EDC:"), QStringLiteral("EDC")},
    {QStringLiteral("AOG:"), QStringLiteral("AOG")},
};

const QList<CaptionedColumn> kScore = {
    {QStringLiteral("G (GRAVIDA)"), QStringLiteral("GRAVIDA")},    {QStringLiteral("P (PARAGRAVIDA)"), QStringLiteral("PARAGRAVIDA")},
    {QStringLiteral("F (FULL TERM)"), QStringLiteral("FULLTERM")}, {QStringLiteral("P (PREMATURE)"), QStringLiteral("PREMATURE")},
    {QStringLiteral("A (ABORTION)"), QStringLiteral("ABORTION")},  {QStringLiteral("L (CHILDREN ALIVE)"), QStringLiteral("LIVING")},
};

const QList<CaptionedColumn> kHistories = {
    {QStringLiteral("HISTORY OF PRESENT ILLNESS"), QStringLiteral("HISTORYOFPRESENTILLNESS")},
    {QStringLiteral("PRENATAL HISTORY"), QStringLiteral("PRENATALHISTORY")},
};

const QList<CaptionedColumn> kVitalSigns = {
    {QStringLiteral("BP:"), QStringLiteral("BP")},
    {QStringLiteral("HR:"), QStringLiteral("HR")},
    {QStringLiteral("RR:"), QStringLiteral("RR")},
    {QStringLiteral("TEMP:"), QStringLiteral("TEMP")},
    {QStringLiteral("WEIGHT:"), QStringLiteral("PATWEIGHT")},
};

const QList<CaptionedColumn> kFindings = {
    {QStringLiteral("SKIN:"), QStringLiteral("SKIN")},
    {QStringLiteral("HEENT:"), QStringLiteral("HEENT")},
    {QStringLiteral("CHEST/LUNGS:"), QStringLiteral("CHEST")},
    {QStringLiteral("CARDIOVASCULAR:"), QStringLiteral("CVS")},
    {QStringLiteral("ABDOMEN:"), QStringLiteral("ABDOMEN")},
    {QStringLiteral("GENITOURINARY:"), QStringLiteral("GENITOURINARY")},
    {QStringLiteral("EXTREMITIES:"), QStringLiteral("EXTRMITIES")},
};

// The grid's heads and the columns of pregnancy n, each its prefix followed by n.
const QList<CaptionedColumn> kEarlierPregnancy = {
    {QStringLiteral("YEAR"), QStringLiteral("YEAR")},
    {QStringLiteral("PLACE OF CONFINEMENT"), QStringLiteral("PLACEOFCONF")},
    {QStringLiteral("AOG"), QStringLiteral("AOG")},
    {QStringLiteral("MANNER OF DELIVERY"), QStringLiteral("MANNEROFDEL")},
    {QStringLiteral("PRESENTATION"), QStringLiteral("PRESENTATION")},
    {QStringLiteral("COMPLICATIONS"), QStringLiteral("COMPLICATIONS")},
};
// Sets the number of grid rows and the highest column suffix alike. Raising it to 6 would bind
// YEAR6, PLACEOFCONF6 and so on, so qry_OB must have those columns first.
constexpr int kEarlierPregnancies = 5;
// Marks the one column treated differently, both in its width and in being bound as a number. It
// has to equal the YEAR entry's column above, or the years would become ordinary text boxes.
const QString kYear = QStringLiteral("YEAR");

}  // namespace

// The build methods run from top to bottom of the page, and since Qt's default Tab order follows
// the order in which widgets are made, moving a call also moves its block in the Tab order.
OBHistoryPage::OBHistoryPage(EditorContext &editor, QWidget *parent) : CompanionPage(editor, editor.data.qry_OB, parent)
{
    auto *layout = new QVBoxLayout(this);
    copyButton = addCopyButton(layout, QStringLiteral("cxButton11"));
    connectReportingDatabaseErrors(context().dialogs, copyButton, &QPushButton::clicked, this, &OBHistoryPage::cxButton11Click);
    auto *top = new QHBoxLayout;
    top->addWidget(buildPregnancy());
    top->addWidget(buildHistories(), 1);
    layout->addLayout(top);
    layout->addWidget(buildVitalSigns());
    layout->addWidget(buildFindings());
    layout->addWidget(buildEarlierPregnancies());
    layout->addStretch(1);
}

QWidget *OBHistoryPage::buildPregnancy()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *dates = new QFormLayout;
    addTexts(dates, kPregnancy, column);
    layout->addLayout(dates);

    auto *score = new QHBoxLayout;
    auto *heading = new QVBoxLayout;
    heading->addWidget(headingLabel(QStringLiteral("OB"), column));
    heading->addWidget(headingLabel(QStringLiteral("SCORE"), column));
    heading->addStretch(1);
    score->addLayout(heading);
    auto *form = new QFormLayout;
    addTexts(form, kScore, column);
    score->addLayout(form, 1);
    layout->addLayout(score);
    layout->addStretch(1);
    // The cap keeps this block narrow; the histories beside it are added with stretch 1 and take
    // the width that is left.
    column->setMaximumWidth(320);
    return column;
}

QWidget *OBHistoryPage::buildHistories()
{
    auto *column = new QWidget(this);
    auto *grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int row = 0; row < kHistories.size(); ++row)
        placeCaptioned(grid, row, 0, kHistories.at(row).caption, memo(kHistories.at(row).column, column));
    return column;
}

QWidget *OBHistoryPage::buildVitalSigns()
{
    auto *group = new QGroupBox(QStringLiteral("VITAL SIGNS"), this);
    auto *row = new QHBoxLayout(group);
    // The same helper fills a horizontal row here and form layouts in buildPregnancy; the layout
    // passed in decides the arrangement.
    addTexts(row, kVitalSigns, group);
    return group;
}

QWidget *OBHistoryPage::buildFindings()
{
    auto *findings = new QWidget(this);
    auto *grid = new QGridLayout(findings);
    grid->setContentsMargins(0, 0, 0, 0);
    // Fills the grid row by row, two findings to a row: index 3 (CVS) goes to row 1, column 1.
    // With seven entries the last, index 6, stands alone at row 3, column 0.
    for (int index = 0; index < kFindings.size(); ++index)
        placeCaptioned(grid, index / 2, index % 2, kFindings.at(index).caption, memo(kFindings.at(index).column, findings, 3));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return findings;
}

// Lays out one row per pregnancy and one column per entry of kEarlierPregnancy. Grid row 0 holds
// the heads and grid column 0 the G labels, which is why the table's columns are shifted by one.
QWidget *OBHistoryPage::buildEarlierPregnancies()
{
    auto *history = new QWidget(this);
    auto *layout = new QVBoxLayout(history);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headingLabel(QStringLiteral("OB/HISTORY:"), history));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("GRAVIDA"), history), 0, 0);
    for (int column = 0; column < kEarlierPregnancy.size(); ++column) {
        grid->addWidget(new QLabel(kEarlierPregnancy.at(column).caption, history), 0, column + 1);
        // The year needs room for four digits only, so it gets a third of the stretch given to the
        // text columns.
        grid->setColumnStretch(column + 1, kEarlierPregnancy.at(column).column == kYear ? 1 : 3);
    }
    // Counting from 1 lets the same number serve as grid row, label and column suffix: pregnancy 2
    // is labelled G2, stands in row 2 and is bound to YEAR2, PLACEOFCONF2, AOG2 and so on.
    for (int pregnancy = 1; pregnancy <= kEarlierPregnancies; ++pregnancy) {
        grid->addWidget(new QLabel(QStringLiteral("G%1").arg(pregnancy), history), pregnancy, 0);
        for (int column = 0; column < kEarlierPregnancy.size(); ++column) {
            const QString name = kEarlierPregnancy.at(column).column + QString::number(pregnancy);
            QLineEdit *box = nullptr;
            if (kEarlierPregnancy.at(column).column == kYear) {
                // The year is a whole number: digits only, empty stores none.
                box = new QLineEdit(history);
                box->setObjectName(name);
                // The pattern has to match the whole text, so a fifth digit is refused, while the
                // lower bound of 0 allows the box to be cleared again. The box is the validator's
                // parent and deletes it.
                box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), box));
                binder().bindNumber(box, name);
            } else {
                box = textBox(name, history);
            }
            grid->addWidget(box, pregnancy, column + 1);
        }
    }
    layout->addLayout(grid);
    return history;
}

void OBHistoryPage::cxButton11Click()
{
    // The question lists the groups of fields that are to be overwritten, so it must change
    // whenever SaveOBHistory covers more or fewer of them.
    copyFromCF4(QStringLiteral("Overwrite Physical Examination, Vital Signs, OB/GYN History, and History of Present Illness.?"),
                companion::SaveOBHistory);
}

}  // namespace tav
