/*
 * Decides, for the CF4 entry pages, which controls take input, which are marked as still empty and
 * which values are overwritten. Each rule reads the row through the RowValue callback and returns
 * its decisions keyed by column; nothing here writes to the row itself. Decisions for one column
 * may come from several steps, which set and mergeStates bring together. UIPEExecute and
 * SetPEOthers don't look at the posted flag, so the rules here that call them check it first and
 * return early for a posted record.
 */
#include "admission/cf4rules.h"

#include "admission/cf4fields.h"

namespace tav::cf4 {

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// Only the exact text "Y" counts as ticked; null, "N" and a lowercase "y" all read as not ticked.
bool isYes(const RowValue &row, const QString &column)
{
    return row(column).toString() == kYes;
}

// Fills in one member and leaves the rest at their defaults, so the result can be merged with a
// marked state for the same column.
FieldState enabled(bool on)
{
    FieldState state;
    state.enabled = on;
    return state;
}

FieldState marked(bool on)
{
    FieldState state;
    state.marked = on;
    return state;
}

// Back to the native look, then marked when empty.
FieldState markedWhenEmpty(const RowValue &row, const QString &column)
{
    return marked(isEmptyValue(row(column)));
}

// The first decision for a column creates its entry; later ones are merged into it instead of
// replacing it.
void set(FieldStates &states, const QString &column, const FieldState &state)
{
    states[column].mergeFrom(state);
}

QStringList obstetricColumns()
{
    QStringList columns;
    for (const CheckItem &field : obstetricFields())
        columns << field.column;
    return columns << kLmpColumn;
}

QStringList vitalSignColumns()
{
    QStringList columns;
    for (const VitalSign &sign : vitalSigns())
        columns << sign.column;
    return columns;
}

}  // namespace

bool isPosted(const RowValue &row)
{
    return isYes(row, QStringLiteral("CF4POSTED"));
}

// The number 0 reads as the text "0" and so counts as filled in, while three blanks are trimmed to
// nothing and count as empty.
bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || value.toString().trimmed().isEmpty();
}

FieldStates UIRFAExecute(const RowValue &row)
{
    FieldStates states;
    // Only the Override command opens the TAV lookup.
    set(states, QStringLiteral("TAVID"), enabled(false));
    const bool open = !isPosted(row);
    // CF4POSTED is in this list too, so on a posted record the post box itself is closed.
    for (const QString &column : {kDeleteMedicineCommand, QStringLiteral("CF4POSTED"), QStringLiteral("CHIEFCOMPLAINT"),
                                  QStringLiteral("HISTORYOFPRESENTILLNESS"), QStringLiteral("OBAPPLICABLE"), QStringLiteral("PMH_OTHERS")})
        set(states, column, enabled(open));
    // Marks and emptying are decided only while the record is open. The posted branch just closes
    // the controls and assigns nothing, so the posted values stay.
    if (open) {
        for (const QString &column : {QStringLiteral("CHIEFCOMPLAINT"), QStringLiteral("HISTORYOFPRESENTILLNESS")})
            set(states, column, markedWhenEmpty(row, column));
        const QString othersText = QStringLiteral("PMH_OTHERSTEXT");
        // Unticking PMH_OTHERS closes its text without emptying it; composedPastHistory therefore
        // has to check the box before using the text.
        if (isYes(row, QStringLiteral("PMH_OTHERS"))) {
            set(states, othersText, markedWhenEmpty(row, othersText));
            set(states, othersText, enabled(true));
        } else {
            set(states, othersText, marked(false));
            set(states, othersText, enabled(false));
        }
        // "NOT APPLICABLE" ticked: the OB/GYN history is emptied and closed.
        const bool notApplicable = isYes(row, QStringLiteral("OBAPPLICABLE"));
        for (const QString &column : obstetricColumns()) {
            if (notApplicable) {
                FieldState state = marked(false);
                state.enabled = false;
                // Assigning a null value is what empties the column; the other branch leaves
                // assign untouched so that typed values stay.
                state.assign = QVariant();
                set(states, column, state);
            } else {
                FieldState state = markedWhenEmpty(row, column);
                state.enabled = true;
                set(states, column, state);
            }
        }
    } else {
        for (const QString &column : obstetricColumns())
            set(states, column, enabled(false));
        set(states, QStringLiteral("PMH_OTHERSTEXT"), enabled(false));
    }
    for (const PastHistoryItem &item : pastHistory())
        set(states, item.column, enabled(open));
    return states;
}

FieldStates UIROSExecute(const RowValue &row)
{
    FieldStates states;
    const bool open = !isPosted(row);
    for (const auto &[box, text] : {std::pair{QStringLiteral("PAIN"), QStringLiteral("PAIN_SITE")},
                                    std::pair{QStringLiteral("PERTINENT_OTHERS"), QStringLiteral("PERTINENT_OTHERS_STATE")}}) {
        // The text stays whatever the box says.
        FieldState state = marked(false);
        // The text is required only while its box is ticked on an open record; otherwise it is
        // closed and loses its mark.
        if (isYes(row, box) && open) {
            state.enabled = true;
            state.marked = isEmptyValue(row(text));
        } else {
            state.enabled = false;
        }
        set(states, text, state);
    }
    for (const CheckItem &item : signsAndSymptoms())
        set(states, item.column, enabled(open));
    return states;
}

FieldStates UIPEExecute(const RowValue &row)
{
    FieldStates states;
    for (const QString &column : vitalSignColumns())
        set(states, column, markedWhenEmpty(row, column));
    return states;
}

// The system number is an index into examSystems() and must be within it. Opening the text assigns
// nothing, so a click that reopens it doesn't wipe what it holds.
FieldStates SetPEOthers(int system, bool enable)
{
    FieldState state = enabled(enable);
    if (!enable)
        state.assign = QVariant();
    return {{examSystems().at(system).othersColumn, state}};
}

FieldStates physicalExaminationPageRule(int tab, const RowValue &row)
{
    FieldStates states;
    const bool open = !isPosted(row);
    for (const QString &column : vitalSignColumns())
        set(states, column, enabled(open));
    for (const ExamSystem &system : examSystems())
        set(states, system.othersColumn, enabled(open));
    // A posted record closes the boxes of all systems, not just those of the given tab, and
    // returns before any step that could empty an Others text.
    if (!open) {
        for (const ExamSystem &system : examSystems()) {
            for (const ExamEntry &entry : system.entries) {
                if (entry.hasBox())
                    set(states, entry.column, enabled(false));
            }
        }
        return states;
    }
    if (tab == 2)
        mergeStates(states, UIPEExecute(row));
    for (const int number : systemsOfTab(tab)) {
        const ExamSystem &system = examSystems().at(number);
        // The first entry of a system is its normal box, the later ones its findings. The two
        // sides exclude each other: a ticked normal box closes the findings, and with two findings
        // ticked the count is 2 and the normal box is closed.
        const bool normal = isYes(row, system.entries.first().column);
        mergeStates(states, SetPEOthers(number, !normal));
        int findings = 0;
        for (qsizetype position = 1; position < system.entries.size(); ++position) {
            const ExamEntry &entry = system.entries.at(position);
            if (isYes(row, entry.column))
                ++findings;
            if (entry.hasBox())
                set(states, entry.column, enabled(!normal));
        }
        set(states, system.entries.first().column, enabled(findings == 0));
    }
    return states;
}

// Works out the effect of one click on the opposite side of the system. Ticking the normal box
// arrives as (12, false): findings from position 1 on are closed and set to "N", and the Others
// text is closed and emptied. Ticking a finding arrives as (0, false) and does the same to the
// normal box alone.
FieldStates SetPEFindings(int system, int lastPosition, bool enable, const RowValue &row)
{
    FieldStates states;
    if (isPosted(row))
        return states;
    const ExamSystem &exam = examSystems().at(system);
    const int first = lastPosition > 0 ? 1 : 0;
    int ticked = 0;
    // Counted only when a finding was unticked: while another box of the system is still "Y", the
    // normal box must stay closed, so no state is returned for it.
    if (enable && lastPosition == 0) {
        for (const ExamEntry &entry : exam.entries) {
            if (entry.hasBox() && isYes(row, entry.column))
                ++ticked;
        }
    }
    if (ticked == 0) {
        // The bound on the entry count lets callers pass 12 for systems with fewer entries.
        for (int position = first; position <= lastPosition && position < exam.entries.size(); ++position) {
            const ExamEntry &entry = exam.entries.at(position);
            if (!entry.hasBox())
                continue;
            FieldState state = enabled(enable);
            state.assign = kNo;
            set(states, entry.column, state);
        }
    }
    if (lastPosition > 0)
        mergeStates(states, SetPEOthers(system, enable));
    return states;
}

// Ticking asthma, hernia and Others with the text " GOUT " gives "ASTHMA; HERNIA; GOUT"; without
// Others the trailing "; " remains. Others ticked with a blank text and nothing else also gives
// null.
QVariant composedPastHistory(const RowValue &row)
{
    QString history;
    for (const PastHistoryItem &item : pastHistory()) {
        if (isYes(row, item.column))
            history += item.historyText + QStringLiteral("; ");
    }
    if (isYes(row, QStringLiteral("PMH_OTHERS")))
        history += row(QStringLiteral("PMH_OTHERSTEXT")).toString().trimmed();
    return history.isEmpty() ? QVariant() : QVariant(history);
}

}  // namespace tav::cf4
