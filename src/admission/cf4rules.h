#pragma once

#include "data/fieldstate.h"

#include <QVariant>
#include <functional>

namespace tav::cf4 {

// The rules of the CF4's entry pages, as decisions over the row's values. A rule reads the CF4
// row (and the admission's chief complaint, under its column name CHIEFCOMPLAINT) through a
// RowValue and returns what each control should be; the page applies the decisions.
using RowValue = std::function<QVariant(const QString &column)>;

// Commands that are not columns but follow the same rules.
inline const QString kDeleteMedicineCommand = QStringLiteral("DeleteMeds");

bool isPosted(const RowValue &row);
// A required field is empty when it is null or only blanks.
bool isEmptyValue(const QVariant &value);

// Tab 0, the header's post box and TAV lookup, and the medicine record's delete command.
FieldStates UIRFAExecute(const RowValue &row);
// Tab 1: the signs and symptoms, the pain site and the others text.
FieldStates UIROSExecute(const RowValue &row);
// The marked look of the seven vital signs.
FieldStates UIPEExecute(const RowValue &row);
// Tabs 2 and 3 becoming active: vital signs, Others texts and every system of the tab.
FieldStates physicalExaminationPageRule(int tab, const RowValue &row);
// A click on a box of a system: a normal box passes last position 12, a finding box 0; enable
// is true when the clicked box is now unticked. `row` already holds the click.
FieldStates SetPEFindings(int system, int lastPosition, bool enable, const RowValue &row);
// The system's Others text takes input or not; disabled, it is emptied.
FieldStates SetPEOthers(int system, bool enable);

// The pertinent past medical history composed from the ticked boxes ("ASTHMA; HERNIA; ") and
// the Others text; null when nothing is ticked.
QVariant composedPastHistory(const RowValue &row);

}  // namespace tav::cf4
