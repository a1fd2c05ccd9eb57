/*
 * Builds either physical examination tab, chosen by its number, and keeps its controls in line
 * with the CF4 row. Check boxes and texts are bound to the shared summary binder, whose signals
 * come back here when a field is changed or left. Each signal leads to a rule in cf4 that is
 * computed from the current row, and the result is handed to the editor's apply. The rules
 * themselves hold no reference to the widgets, so the page only decides which rule runs and when.
 */
#include "editor/pages/physicalexaminationpage.h"

#include "admission/cf4fields.h"
#include "editor/editordata.h"
#include "ui/fieldbinder.h"
#include "ui/keyfilters.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QVBoxLayout>

namespace tav {

namespace {

constexpr int kNormalBoxLastPosition = 12;

// Enlarges relative to the label's own font, so a 9 point font gives an 11 point heading.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 2);
    label->setFont(font);
    return label;
}

}  // namespace

// The vital signs are built before the systems, and this order settles the first field: on tab 2
// it is the first vital sign, otherwise the first check box made.
PhysicalExaminationPage::PhysicalExaminationPage(EditorContext &editor, int tab, QWidget *parent) : EditorPage(editor, parent), m_tab(tab)
{
    auto *layout = new QVBoxLayout(this);
    QWidget *content = this;
    layout->addWidget(heading(tab == 2 ? QStringLiteral("Physical Examination A (Pertinent Findings per System)")
                                       : QStringLiteral("Physical Examination (cont.)"),
                              content));
    if (tab == 2)
        layout->addWidget(buildVitalSigns());

    // The systems in the tab's order, two to a row.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    // The values are indexes into examSystems(), not system numbers. Cell 3 of the list lands in
    // row 1, column 1.
    const QList<int> systems = cf4::systemsOfTab(tab);
    for (int cell = 0; cell < systems.size(); ++cell)
        grid->addWidget(buildSystem(cf4::examSystems().at(systems.at(cell))), cell / 2, cell % 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The summary binder is shared with other pages, so fields that aren't in m_boxes are ignored.
    // Position 0 of a system is its normal box. Ticking it in system 3 gives SetPEFindings(3, 12,
    // false); unticking a finding at position 4 there gives SetPEFindings(3, 0, true).
    connect(&editor.summary, &FieldBinder::changedByUser, this, [this](const QString &field) {
        const auto box = m_boxes.constFind(field);
        if (box == m_boxes.constEnd())
            return;
        // Read from the CF4 row and not from the check box, so the row must already hold the new
        // value when the signal arrives.
        const bool ticked = context().data.cf4Row()(field).toString() == QLatin1String("Y");
        SetPEFindings(box->first, box->second == 0 ? kNormalBoxLastPosition : 0, !ticked);
    });
}

QWidget *PhysicalExaminationPage::buildVitalSigns()
{
    EditorContext &c = context();
    auto *group = new QGroupBox(QStringLiteral("VITAL SIGNS"), this);
    auto *row = new QHBoxLayout(group);
    for (const cf4::VitalSign &sign : cf4::vitalSigns()) {
        auto *box = new QLineEdit(group);
        box->setObjectName(sign.column);
        box->setAlignment(Qt::AlignRight);
        // Height and weight are bound as numbers, the other signs as text. The key filters below
        // apply to both kinds.
        if (sign.column == QLatin1String("HEIGHT") || sign.column == QLatin1String("WEIGHT"))
            c.summary.bindNumber(box, sign.column);
        else
            c.summary.bindText(box, sign.column);
        typeUpperCase(box);
        refuseSpecialCharacters(box, c.dialogs);
        acceptNumbersOnly(box, c.dialogs);
        box->setMaximumWidth(90);
        row->addWidget(new QLabel(sign.caption, group));
        row->addWidget(box);
        if (!sign.unit.isEmpty())
            row->addWidget(new QLabel(sign.unit, group));
        // No gap follows SYSTOLIC, so that the next sign's caption and box read as its
        // continuation.
        row->addSpacing(sign.column == QLatin1String("SYSTOLIC") ? 0 : 12);
        vitalSignTexts << box;
    }
    row->addStretch(1);
    // Needs at least one vital sign in the table, as first() must not be called on an empty list.
    m_firstField = vitalSignTexts.first();

    // Gathered once and copied into the lambda, which outlives this method; leaving any other
    // field of the shared binder then runs nothing here.
    QSet<QString> vitalColumns;
    for (const cf4::VitalSign &sign : cf4::vitalSigns())
        vitalColumns << sign.column;
    connect(&c.summary, &FieldBinder::left, this, [this, vitalColumns](const QString &field) {
        if (vitalColumns.contains(field))
            UIPEExecute();
    });
    return group;
}

QGroupBox *PhysicalExaminationPage::buildSystem(const cf4::ExamSystem &system)
{
    EditorContext &c = context();
    auto *group = new QGroupBox(system.label, this);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    int placed = 0;
    // Two counters run side by side: position is the place in the system's table, which the click
    // rule needs, and placed counts only entries with a box. If position 1 has no box, position 2
    // still takes the second cell, row 0, column 1, but is remembered as 2.
    for (int position = 0; position < system.entries.size(); ++position) {
        const cf4::ExamEntry &entry = system.entries.at(position);
        if (!entry.hasBox())
            continue;
        auto *box = new QCheckBox(entry.caption, group);
        box->setObjectName(entry.column);
        c.summary.bindCheck(box, entry.column);
        // Keyed by column name, so a column may occur only once among the tab's systems; a second
        // insert would replace the first.
        m_boxes.insert(entry.column, {system.number, position});
        grid->addWidget(box, placed / 2, placed % 2);
        ++placed;
        if (!m_firstField)
            m_firstField = box;
    }
    auto *othersLabel = new QLabel(QStringLiteral("Others"), group);
    if (system.number == 3) {
        // The general survey: its normal box above, and right of "Altered sensorium" the
        // altered sensorium's text on one upper-case line.
        auto *text = new QLineEdit(group);
        text->setObjectName(system.othersColumn);
        c.summary.bindText(text, system.othersColumn);
        typeUpperCase(text);
        refuseSpecialCharacters(text, c.dialogs);
        // Relies on this system having exactly two boxes. The second was placed at row 0, column 1
        // and is taken out of the grid before it joins the new row; a third box would already
        // occupy row 1, where that row goes.
        auto *sensorium = grid->itemAtPosition(0, 1)->widget();
        grid->removeWidget(sensorium);
        auto *row = new QHBoxLayout;
        row->addWidget(sensorium);
        row->addWidget(othersLabel);
        row->addWidget(text, 1);
        grid->addLayout(row, 1, 0, 1, 2);
        grid->setRowStretch(2, 1);
    } else {
        auto *memo = new QPlainTextEdit(group);
        memo->setObjectName(system.othersColumn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setTabChangesFocus(true);
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
        c.summary.bindMemo(memo, system.othersColumn);
        refuseSpecialCharacters(memo, c.dialogs);
        // Rounds up to the first free row: five boxes fill rows 0 to 2, so the label goes to row 3
        // and the memo to row 4.
        const int row = (placed + 1) / 2;
        grid->addWidget(othersLabel, row, 0, 1, 2);
        grid->addWidget(memo, row + 1, 0, 1, 2);
    }
    return group;
}

// Applies the tab's rule on every entry, because the row may have changed while another page was
// shown.
void PhysicalExaminationPage::enter()
{
    context().apply(cf4::physicalExaminationPageRule(m_tab, context().data.cf4Row()));
}

void PhysicalExaminationPage::UIPEExecute()
{
    context().apply(cf4::UIPEExecute(context().data.cf4Row()));
}

void PhysicalExaminationPage::SetPEFindings(int system, int lastPosition, bool enable)
{
    context().apply(cf4::SetPEFindings(system, lastPosition, enable, context().data.cf4Row()));
}

}  // namespace tav
