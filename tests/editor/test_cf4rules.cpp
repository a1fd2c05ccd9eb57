/*
 * Checks the rules that decide, from the values of a CF4 row, which controls take input, which are
 * marked as still required and which columns are written. A test builds a row with rowOf(), hands
 * it to one rule and reads the returned FieldStates through enabledOf(), markedOf() and
 * assignOf(). Each part of a state is optional, so a rule can leave it undecided, and the tests
 * tell that apart from a decision. Page rules run on the stored row, whereas SetPEFindings()
 * answers a click. Column lists come from the program's own tables, which the first tests pin.
 */
#include "admission/cf4fields.h"
#include "admission/cf4rules.h"
#include "data/schema.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace tav::cf4;
using tav::FieldState;
using tav::FieldStates;

using Values = QHash<QString, QVariant>;

// A CF4 row holding only the given values; every other column reads as null.
RowValue rowOf(const Values &values)
{
    // The lambda holds its own copy of the values, so the row stays valid after the caller's
    // temporary is gone. A column that is not in the hash gives a null QVariant.
    return [values](const QString &column) {
        return values.value(column);
    };
}

// Takes its values by copy and overwrites any CF4POSTED in them, so the caller's unposted set can
// be used again.
Values posted(Values values)
{
    values.insert("CF4POSTED", "Y");
    return values;
}

// What a rule decided for a column, in words a failed check prints readably.
std::string enabledOf(const FieldStates &states, const QString &column)
{
    // A column the rule never mentioned gives a default state and reads as undecided too. Tests
    // that need to tell the two apart ask states.contains().
    const std::optional<bool> enabled = states.value(column).enabled;
    return !enabled ? "undecided" : *enabled ? "enabled" : "disabled";
}

std::string markedOf(const FieldStates &states, const QString &column)
{
    const std::optional<bool> marked = states.value(column).marked;
    return !marked ? "undecided" : *marked ? "marked" : "plain";
}

std::string assignOf(const FieldStates &states, const QString &column)
{
    // Two kinds of nothing are kept apart: an empty optional means the rule writes nothing, while
    // an optional holding a null QVariant means it empties the column. Text is quoted, so a
    // written word null could not pass for the latter.
    const std::optional<QVariant> assign = states.value(column).assign;
    if (!assign)
        return "unassigned";
    return assign->isNull() ? "null" : "'" + assign->toString().toStdString() + "'";
}

// The date of LMP is not among obstetricFields(), so it is added at the end to complete the seven
// columns that open and close together.
QStringList obstetricSeven()
{
    QStringList columns;
    for (const CheckItem &field : obstetricFields())
        columns << field.column;
    return columns << kLmpColumn;
}

QStringList vitalColumns()
{
    QStringList columns;
    for (const VitalSign &sign : vitalSigns())
        columns << sign.column;
    return columns;
}

// The finding boxes of a system: its boxes after the normal box.
QStringList findingBoxes(const ExamSystem &system)
{
    QStringList columns;
    // Starts at 1 because position 0 is the normal box. Entries without a box, the Others text
    // among them, are passed over.
    for (qsizetype position = 1; position < system.entries.size(); ++position) {
        if (system.entries.at(position).hasBox())
            columns << system.entries.at(position).column;
    }
    return columns;
}

// The system's entries with no box that are not its Others text: stored Y/N columns no rule
// touches.
QStringList storedOnlyColumns(const ExamSystem &system)
{
    QStringList columns;
    for (const ExamEntry &entry : system.entries) {
        if (!entry.hasBox() && entry.column != system.othersColumn)
            columns << entry.column;
    }
    return columns;
}

const ExamSystem &systemNamed(const QString &label)
{
    for (const ExamSystem &system : examSystems()) {
        if (system.label == label)
            return system;
    }
    // A misspelt label ends the calling test with a failure, where a default system would let it
    // check the wrong columns.
    throw std::invalid_argument(label.toStdString());
}

// ---------------------------------------------------------------------------------------------
// The tables

TEST(Cf4Tables, PastHistoryAndSignsHaveTheirItemsInPageOrder)
{
    ASSERT_EQ(pastHistory().size(), 24);
    EXPECT_EQ(pastHistory().first().column.toStdString(), "PMH_ASTHMA");
    EXPECT_EQ(pastHistory().last().column.toStdString(), "PMH_TYPHOIDFEVER");

    // The size is asserted first because at(34) and at(35) are out of range in a shorter list.
    // These last two signs are the ones with a text box of their own, PAIN_SITE and
    // PERTINENT_OTHERS_STATE.
    ASSERT_EQ(signsAndSymptoms().size(), 36);
    EXPECT_EQ(signsAndSymptoms().at(34).caption.toStdString(), "Pain");
    EXPECT_EQ(signsAndSymptoms().at(34).column.toStdString(), "PAIN");
    EXPECT_EQ(signsAndSymptoms().at(35).caption.toStdString(), "Others");
    EXPECT_EQ(signsAndSymptoms().at(35).column.toStdString(), "PERTINENT_OTHERS");

    EXPECT_EQ(obstetricSeven(), QStringList({"GRAVIDITY", "PARITY", "FULLTERM", "PREMATURE", "ABORTION", "LIVING", "LMP"}));
    EXPECT_EQ(vitalColumns(), QStringList({"SYSTOLIC", "DIALOTIC", "VITALHR", "VITALRR", "VITALTEMP", "HEIGHT", "WEIGHT"}));
}

// The composed past history is never cut: with every box ticked and "Others" as long as its
// column holds, it still fits PERTINENTMEDHISTORY.
TEST(Cf4Tables, TheLongestComposedPastHistoryFitsItsColumn)
{
    // Both widths are read from the schema, so the test follows a change of either column. The
    // filler is a letter because the composed text is trimmed and blanks would not count towards
    // its length.
    Values values{{"PMH_OTHERS", "Y"}, {"PMH_OTHERSTEXT", QString(tav::Schema::textWidth("HIS_PHICCF4", "PMH_OTHERSTEXT"), QLatin1Char('X'))}};
    for (const PastHistoryItem &item : pastHistory())
        values.insert(item.column, "Y");
    const QString history = composedPastHistory(rowOf(values)).toString();
    // The ending is checked as well as the length: a history that had been cut to size would pass
    // the length check alone.
    EXPECT_TRUE(history.endsWith(values.value("PMH_OTHERSTEXT").toString()));
    EXPECT_LE(history.size(), tav::Schema::textWidth("HIS_PHICCF4", "PERTINENTMEDHISTORY"));
}

TEST(Cf4Tables, NoColumnIsListedTwice)
{
    // One column in two places would let one rule's decision overwrite another's.
    QStringList columns;
    for (const PastHistoryItem &item : pastHistory())
        columns << item.column;
    for (const CheckItem &item : signsAndSymptoms())
        columns << item.column;
    columns << obstetricSeven() << vitalColumns();
    for (const ExamSystem &system : examSystems()) {
        for (const ExamEntry &entry : system.entries)
            columns << entry.column;
    }
    // A set drops repeats, so the sizes agree only when each column was listed once.
    const QSet<QString> distinct(columns.begin(), columns.end());
    EXPECT_EQ(distinct.size(), columns.size());
}

TEST(Cf4Tables, ExamSystemsAreIndexedByNumberAndShownOnTheirTab)
{
    ASSERT_EQ(examSystems().size(), 8);
    // The lists are compared in order, and that order is not the numeric one. Together they hold
    // each number from 0 to 7 once, so no system is missing from the exam tabs or shown on both.
    EXPECT_EQ(systemsOfTab(2), QList<int>({3, 5, 1, 2}));
    EXPECT_EQ(systemsOfTab(3), QList<int>({0, 4, 7, 6}));
    for (int index = 0; index < examSystems().size(); ++index) {
        const ExamSystem &system = examSystems().at(index);
        SCOPED_TRACE(system.label.toStdString());
        // Number and index must agree, since callers pass system.number to SetPEFindings() to say
        // which system was clicked.
        EXPECT_EQ(system.number, index);
        EXPECT_TRUE(systemsOfTab(system.tab).contains(index)) << "tab " << system.tab;
        // Asserted, not expected, because first() on the next lines needs an entry to return.
        ASSERT_GE(system.entries.size(), 2);
        EXPECT_LE(system.entries.size(), 13) << "positions run 0..12";
        EXPECT_TRUE(system.entries.first().hasBox()) << "position 0 is the normal box";
        EXPECT_FALSE(findingBoxes(system).isEmpty());
        int othersEntries = 0;
        for (const ExamEntry &entry : system.entries) {
            if (entry.column == system.othersColumn) {
                ++othersEntries;
                EXPECT_FALSE(entry.hasBox()) << "the Others text has no box";
            }
        }
        // None would mean that othersColumn names a column outside the entries, so the loops here
        // that skip or pick it by name would work on the wrong set.
        EXPECT_EQ(othersEntries, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared pieces

struct EmptyCase {
    const char *name;
    QVariant value;
    bool empty;
};

// GoogleTest finds this by the type of its argument and uses it to name the case; without it a
// failure would print the struct's raw bytes.
void PrintTo(const EmptyCase &c, std::ostream *os)
{
    *os << c.name;
}

class RequiredValue : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(RequiredValue, IsEmptyWhenNullOrOnlyBlanks)
{
    EXPECT_EQ(isEmptyValue(GetParam().value), GetParam().empty);
    // The marked look of a vital sign follows the same test.
    const FieldStates states = UIPEExecute(rowOf({{"VITALHR", GetParam().value}}));
    EXPECT_EQ(markedOf(states, "VITALHR"), GetParam().empty ? "marked" : "plain");
}

// The test is for blank text, not for a false value: a number zero counts as filled in. Blanks
// around a value do not make it empty, and a date counts by having any text at all.
INSTANTIATE_TEST_SUITE_P(Values, RequiredValue,
                         ::testing::Values(EmptyCase{"null", QVariant(), true}, EmptyCase{"empty text", QString(""), true},
                                           EmptyCase{"spaces", QString("   "), true}, EmptyCase{"tab and newline", QString("\t\n"), true},
                                           EmptyCase{"text", QString("x"), false}, EmptyCase{"padded text", QString(" 80 "), false},
                                           EmptyCase{"number zero", QVariant(0), false}, EmptyCase{"date", QDate(2024, 3, 1), false}));

// A null counts as unposted, so a row that has never been saved with CF4POSTED is open for input.
TEST(Cf4Posting, OnlyYesPosts)
{
    EXPECT_TRUE(isPosted(rowOf({{"CF4POSTED", "Y"}})));
    EXPECT_FALSE(isPosted(rowOf({{"CF4POSTED", "N"}})));
    EXPECT_FALSE(isPosted(rowOf({})));
}

// ---------------------------------------------------------------------------------------------
// Tab 0: reason for admission, past history, OB/GYN history

TEST(ReasonForAdmission, UnpostedOpensTheTabAndMarksWhatIsStillRequired)
{
    // OBAPPLICABLE is not given and reads as null. The loop at the end of the test shows that
    // null, unlike Y, empties none of the obstetric columns.
    const FieldStates states =
        UIRFAExecute(rowOf({{"CF4POSTED", "N"}, {"CHIEFCOMPLAINT", "  "}, {"HISTORYOFPRESENTILLNESS", "fever x3d"}}));
    EXPECT_EQ(enabledOf(states, "TAVID"), "disabled") << "only the Override command opens the lookup";
    for (const QString &column : {kDeleteMedicineCommand, QString("CF4POSTED"), QString("CHIEFCOMPLAINT"),
                                  QString("HISTORYOFPRESENTILLNESS"), QString("OBAPPLICABLE"), QString("PMH_OTHERS")})
        EXPECT_EQ(enabledOf(states, column), "enabled") << column.toStdString();
    EXPECT_EQ(markedOf(states, "CHIEFCOMPLAINT"), "marked") << "blanks only";
    EXPECT_EQ(markedOf(states, "HISTORYOFPRESENTILLNESS"), "plain");
    for (const PastHistoryItem &item : pastHistory())
        EXPECT_EQ(enabledOf(states, item.column), "enabled") << item.column.toStdString();
    EXPECT_EQ(enabledOf(states, "PMH_OTHERSTEXT"), "disabled") << "Others unticked";
    EXPECT_EQ(markedOf(states, "PMH_OTHERSTEXT"), "plain");
    // The check is on the optional itself, so a state that would write a null fails here just as
    // one that would write text.
    for (const auto &[column, state] : states.asKeyValueRange())
        EXPECT_FALSE(state.assign) << column.toStdString() << ": with the OB history applicable nothing is written";
}

struct OthersTextCase {
    QVariant box;
    QVariant text;
    std::string enabled;
    std::string marked;
};

// The text is required only while its box is ticked. Under an unticked or null box it is closed
// and unmarked but not emptied: goiter stays stored, unlike the obstetric columns, which are
// cleared when they close.
TEST(ReasonForAdmission, OthersTextFollowsItsBox)
{
    for (const OthersTextCase &c : {OthersTextCase{"Y", QVariant(), "enabled", "marked"}, OthersTextCase{"Y", " ", "enabled", "marked"},
                                    OthersTextCase{"Y", "goiter", "enabled", "plain"}, OthersTextCase{"N", QVariant(), "disabled", "plain"},
                                    OthersTextCase{QVariant(), "goiter", "disabled", "plain"}}) {
        SCOPED_TRACE(c.box.toString().toStdString() + " / " + c.text.toString().toStdString());
        const FieldStates states = UIRFAExecute(rowOf({{"PMH_OTHERS", c.box}, {"PMH_OTHERSTEXT", c.text}}));
        EXPECT_EQ(enabledOf(states, "PMH_OTHERSTEXT"), c.enabled);
        EXPECT_EQ(markedOf(states, "PMH_OTHERSTEXT"), c.marked);
        EXPECT_EQ(assignOf(states, "PMH_OTHERSTEXT"), "unassigned");
    }
}

// A Y in OBAPPLICABLE means that the history does not apply, the reverse of what the column's name
// suggests. The same three stored values go through both answers, so the difference comes from
// that column alone.
TEST(ReasonForAdmission, NotApplicableEmptiesAndClosesTheObstetricHistory)
{
    const Values stored{{"GRAVIDITY", "2"}, {"PARITY", "1"}, {"LMP", QDate(2024, 2, 1)}};

    Values ticked = stored;
    ticked.insert("OBAPPLICABLE", "Y");
    const FieldStates closed = UIRFAExecute(rowOf(ticked));
    for (const QString &column : obstetricSeven()) {
        EXPECT_EQ(enabledOf(closed, column), "disabled") << column.toStdString();
        EXPECT_EQ(markedOf(closed, column), "plain") << column.toStdString();
        // Null is expected for all seven, also for the four that hold nothing, so the rule writes
        // without looking at what is stored.
        EXPECT_EQ(assignOf(closed, column), "null") << column.toStdString();
    }

    Values unticked = stored;
    unticked.insert("OBAPPLICABLE", "N");
    const FieldStates open = UIRFAExecute(rowOf(unticked));
    for (const QString &column : obstetricSeven()) {
        EXPECT_EQ(enabledOf(open, column), "enabled") << column.toStdString();
        // GRAVIDITY, PARITY and LMP are filled and stay plain; FULLTERM, PREMATURE, ABORTION and
        // LIVING are null and are marked.
        EXPECT_EQ(markedOf(open, column), stored.contains(column) ? "plain" : "marked") << column.toStdString();
        EXPECT_EQ(assignOf(open, column), "unassigned") << column.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Tab 1: signs and symptoms

struct SignTextCase {
    const char *name;
    QVariant box;
    bool posted;
    QVariant text;
    std::string enabled;
    std::string marked;  // "any" when a disabled text's look is left to the rule
};

void PrintTo(const SignTextCase &c, std::ostream *os)
{
    *os << c.name;
}

class SignText : public ::testing::TestWithParam<SignTextCase> {};

TEST_P(SignText, TakesInputOnlyWhileItsBoxIsTickedAndKeepsItsText)
{
    const SignTextCase &c = GetParam();
    // Both signs with a text box follow one rule, so each case runs twice. The first pair spells
    // out its type because the list's type is deduced from it; the braces of the second could not
    // supply one.
    for (const auto &[box, text] : {std::pair<QString, QString>{"PAIN", "PAIN_SITE"}, {"PERTINENT_OTHERS", "PERTINENT_OTHERS_STATE"}}) {
        SCOPED_TRACE(box.toStdString());
        const Values values{{box, c.box}, {text, c.text}};
        const FieldStates states = UIROSExecute(rowOf(c.posted ? posted(values) : values));
        EXPECT_EQ(enabledOf(states, text), c.enabled);
        if (c.marked != "any") {
            EXPECT_EQ(markedOf(states, text), c.marked);
        }
        EXPECT_EQ(assignOf(states, text), "unassigned");
    }
}

// The text is open only when the box is ticked and the CF4 is unposted. Closing it never writes:
// left knee survives both an unticked box and posting, so ticking the box again finds the earlier
// text.
INSTANTIATE_TEST_SUITE_P(Cases, SignText,
                         ::testing::Values(SignTextCase{"ticked, empty", "Y", false, QVariant(), "enabled", "marked"},
                                           SignTextCase{"ticked, blanks", "Y", false, " ", "enabled", "marked"},
                                           SignTextCase{"ticked, filled", "Y", false, "left knee", "enabled", "plain"},
                                           // unticked: the site is closed but what was typed stays
                                           SignTextCase{"unticked, filled", "N", false, "left knee", "disabled", "any"},
                                           SignTextCase{"never ticked", QVariant(), false, QVariant(), "disabled", "any"},
                                           SignTextCase{"posted, filled", "Y", true, "left knee", "disabled", "any"},
                                           SignTextCase{"posted, empty", "Y", true, QVariant(), "disabled", "any"}));

TEST(SignsAndSymptoms, BoxesTakeInputExactlyWhileUnposted)
{
    // The two rows differ only in CF4POSTED, and the loop covers all the signs, so neither a tick
    // nor its absence affects whether a box opens.
    const FieldStates open = UIROSExecute(rowOf({{"PAIN", "Y"}}));
    const FieldStates closed = UIROSExecute(rowOf(posted({{"PAIN", "Y"}})));
    for (const CheckItem &item : signsAndSymptoms()) {
        EXPECT_EQ(enabledOf(open, item.column), "enabled") << item.column.toStdString();
        EXPECT_EQ(enabledOf(closed, item.column), "disabled") << item.column.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// Tabs 2 and 3: vital signs and the physical examination

TEST(VitalSigns, MarkedExactlyWhenEmpty)
{
    // Four vital signs are empty in different ways: DIALOTIC holds blanks, WEIGHT empty text, and
    // VITALRR and HEIGHT are absent and so null. SYSTOLIC, VITALHR and VITALTEMP are filled, the
    // second with a number instead of text.
    const Values values{{"SYSTOLIC", "120"}, {"DIALOTIC", "  "}, {"VITALHR", 80}, {"VITALTEMP", "36.5"}, {"WEIGHT", ""}};
    const FieldStates states = UIPEExecute(rowOf(values));
    EXPECT_EQ(states.size(), 7) << "only the vital signs";
    for (const QString &column : vitalColumns())
        EXPECT_EQ(markedOf(states, column), isEmptyValue(values.value(column)) ? "marked" : "plain") << column.toStdString();
    // The loop works out its expected marks with isEmptyValue(), so an error in that function
    // could hide on both sides. These two results are fixed by hand.
    EXPECT_EQ(markedOf(states, "DIALOTIC"), "marked");
    EXPECT_EQ(markedOf(states, "VITALHR"), "plain");
}

TEST(ExamPage, VitalsAndOthersTextsOpenWhileUnpostedAndTabTwoMarksTheVitals)
{
    const Values values{{"SYSTOLIC", "120"}};
    for (const int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        const FieldStates states = physicalExaminationPageRule(tab, rowOf(values));
        for (const QString &column : vitalColumns()) {
            EXPECT_EQ(enabledOf(states, column), "enabled") << column.toStdString();
            // Tab 3 leaves the marks undecided, which is not the same as plain. On tab 2 only
            // SYSTOLIC is filled, so the other six are marked.
            EXPECT_EQ(markedOf(states, column), tab == 3 ? "undecided" : column == "SYSTOLIC" ? "plain" : "marked") << column.toStdString();
        }
        // All eight Others texts are opened on either tab, including those of systems shown on the
        // other one. That is why the next test leaves them out of its check.
        for (const ExamSystem &system : examSystems())
            EXPECT_EQ(enabledOf(states, system.othersColumn), "enabled") << system.othersColumn.toStdString();
    }
}

TEST(ExamPage, SystemsOfTheOtherTabAreLeftAlone)
{
    for (const int tab : {2, 3}) {
        // Every entry is ticked so that a rule reaching into the other tab's systems would find
        // something to decide there.
        Values allTicked;
        for (const ExamSystem &system : examSystems()) {
            for (const ExamEntry &entry : system.entries)
                allTicked.insert(entry.column, "Y");
        }
        const FieldStates states = physicalExaminationPageRule(tab, rowOf(allTicked));
        for (const ExamSystem &system : examSystems()) {
            if (system.tab == tab)
                continue;
            for (const ExamEntry &entry : system.entries) {
                if (entry.column != system.othersColumn) {
                    EXPECT_FALSE(states.contains(entry.column)) << "tab " << tab << ": " << entry.column.toStdString();
                }
            }
        }
    }
}

// How the row of one system stands when its tab becomes active.
enum class Stored { Nothing, NormalOnly, FindingOnly, NormalAndFinding, StoredColumnOnly };

// The last four fields hold the expected words of enabledOf() and assignOf(), the findings field
// standing for each finding box of the system.
struct StandCase {
    const char *name;
    Stored stored;
    std::string normalBox;
    std::string findings;
    std::string othersEnabled;
    std::string othersAssign;
};

void PrintTo(const StandCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExamSystemOnEntry : public ::testing::TestWithParam<StandCase> {};

TEST_P(ExamSystemOnEntry, NormalBoxAndFindingsExcludeEachOther)
{
    const StandCase &c = GetParam();
    for (const ExamSystem &system : examSystems()) {
        const QStringList storedOnly = storedOnlyColumns(system);
        // A system whose entries all have boxes, apart from the Others text, has no such column to
        // tick, and first() on the empty list below would fail.
        if (c.stored == Stored::StoredColumnOnly && storedOnly.isEmpty())
            continue;
        SCOPED_TRACE(system.label.toStdString());
        const QString normal = system.entries.first().column;
        // The last finding is ticked, not the first, so a rule that stopped looking early would
        // miss it.
        const QString finding = findingBoxes(system).last();
        // The Others text is filled so that an expected null means real text is being emptied.
        Values values{{system.othersColumn, "seen by the resident"}};
        if (c.stored == Stored::NormalOnly || c.stored == Stored::NormalAndFinding)
            values.insert(normal, "Y");
        if (c.stored == Stored::FindingOnly || c.stored == Stored::NormalAndFinding)
            values.insert(finding, "Y");
        if (c.stored == Stored::StoredColumnOnly)
            values.insert(storedOnly.first(), "Y");

        const FieldStates states = physicalExaminationPageRule(system.tab, rowOf(values));
        EXPECT_EQ(enabledOf(states, normal), c.normalBox);
        EXPECT_EQ(assignOf(states, normal), "unassigned");
        for (const QString &column : findingBoxes(system)) {
            EXPECT_EQ(enabledOf(states, column), c.findings) << column.toStdString();
            EXPECT_EQ(assignOf(states, column), "unassigned") << column.toStdString() << ": stored ticks stay";
        }
        // The page rule reads these columns but never decides anything for them, as they have no
        // control on the page.
        for (const QString &column : storedOnly)
            EXPECT_FALSE(states.contains(column)) << column.toStdString();
        EXPECT_EQ(enabledOf(states, system.othersColumn), c.othersEnabled);
        EXPECT_EQ(assignOf(states, system.othersColumn), c.othersAssign);
    }
}

// Either side closes the other. A ticked normal box also closes and empties the Others text, while
// a finding leaves it open. With both stored, each closes the other, so the whole system is closed
// and its text emptied, yet neither tick is changed.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExamSystemOnEntry,
    ::testing::Values(StandCase{"nothing ticked", Stored::Nothing, "enabled", "enabled", "enabled", "unassigned"},
                      StandCase{"normal ticked", Stored::NormalOnly, "enabled", "disabled", "disabled", "null"},
                      StandCase{"a finding ticked", Stored::FindingOnly, "disabled", "enabled", "enabled", "unassigned"},
                      // stored data from before the rules held, e.g. HEENT normal with icteric sclerae
                      StandCase{"normal and a finding ticked", Stored::NormalAndFinding, "disabled", "disabled", "disabled", "null"},
                      // a Y in a column with no box on the page still counts as a finding
                      StandCase{"a stored column ticked", Stored::StoredColumnOnly, "disabled", "enabled", "enabled", "unassigned"}));

// One case of the table above with its columns written out, so it holds even if findingBoxes()
// returned the wrong ones. The stored ticks stay while the Others text, anicteric on admission, is
// emptied.
TEST(ExamPage, HeentNormalWithIctericScleraeStored)
{
    const FieldStates states =
        physicalExaminationPageRule(2, rowOf({{"HEENTEN", "Y"}, {"HEENTICTERIC", "Y"}, {"HEENOTH", "anicteric on admission"}}));
    EXPECT_EQ(enabledOf(states, "HEENTEN"), "disabled");
    for (const char *column :
         {"HEENABNORMALPR", "HEENCERVICALLYMP", "HEENDRYMUCUS", "HEENSUNKENFON", "HEENTICTERIC", "HEENTPALE", "HEENTSUNKENEB"})
        EXPECT_EQ(enabledOf(states, column), "disabled") << column;
    EXPECT_EQ(assignOf(states, "HEENTEN"), "unassigned");
    EXPECT_EQ(assignOf(states, "HEENTICTERIC"), "unassigned");
    EXPECT_EQ(enabledOf(states, "HEENOTH"), "disabled");
    EXPECT_EQ(assignOf(states, "HEENOTH"), "null");
}

// ---------------------------------------------------------------------------------------------
// Clicks on the boxes of a system

TEST(ExamClick, NormalBoxSetsEveryFindingAndTheOthersText)
{
    const ExamSystem &cvs = systemNamed("CVS");
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "checked" : "unchecked");
        // Position 12 goes with a click on the normal box, 0 with a click on a finding. The third
        // argument is whether the other side opens, hence the reverse of checked, and the row is
        // the one after the click. With CVSEN ticked it is false: the findings close and CVSMURMUR
        // goes from Y to N.
        const FieldStates states = SetPEFindings(cvs.number, 12, !checked, rowOf({{"CVSEN", checked ? "Y" : "N"}, {"CVSMURMUR", "Y"}}));
        for (const QString &column : findingBoxes(cvs)) {
            EXPECT_EQ(enabledOf(states, column), checked ? "disabled" : "enabled") << column.toStdString();
            // N is written in both directions, so unticking the normal box opens the findings
            // cleared and does not bring back earlier ticks.
            EXPECT_EQ(assignOf(states, column), "'N'") << column.toStdString();
        }
        EXPECT_EQ(enabledOf(states, "CVSOTHERS"), checked ? "disabled" : "enabled");
        // Only ticking empties the Others text; unticking opens it again and writes nothing.
        EXPECT_EQ(assignOf(states, "CVSOTHERS"), checked ? "null" : "unassigned");
        EXPECT_FALSE(states.contains("CVSEN")) << "the clicked box stays as clicked";
        for (const char *column : {"CVSBRAD", "CVSTACHY", "CVSTHRILLS"})
            EXPECT_FALSE(states.contains(column)) << column << " has no box";
    }
}

// GENALTEREDSENSORIUMTXT is treated as the Others text of this system: closed and emptied, where
// the finding itself gets an N.
TEST(ExamClick, AwakeAndAlertClosesAlteredSensorium)
{
    const FieldStates states =
        SetPEFindings(systemNamed("GENERAL SURVEY").number, 12, false,
                      rowOf({{"GENAWAKE", "Y"}, {"GENALTEREDSENSORIUM", "Y"}, {"GENALTEREDSENSORIUMTXT", "drowsy"}}));
    EXPECT_EQ(enabledOf(states, "GENALTEREDSENSORIUM"), "disabled");
    EXPECT_EQ(assignOf(states, "GENALTEREDSENSORIUM"), "'N'");
    EXPECT_EQ(enabledOf(states, "GENALTEREDSENSORIUMTXT"), "disabled");
    EXPECT_EQ(assignOf(states, "GENALTEREDSENSORIUMTXT"), "null");
}

struct FindingClickCase {
    const char *name;
    const char *system;
    // Already holds the clicked box's new value, so a rule counting the remaining ticks must not
    // expect the old one.
    Values rowAfterClick;
    bool enable;  // the clicked finding is now unticked
    std::string normalBox;
    std::string normalAssign;
};

void PrintTo(const FindingClickCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindingClick : public ::testing::TestWithParam<FindingClickCase> {};

TEST_P(FindingClick, DecidesTheNormalBoxOnly)
{
    const FindingClickCase &c = GetParam();
    const ExamSystem &system = systemNamed(c.system);
    const QString normal = system.entries.first().column;
    // For a click on a finding the rule looks at the ticks left in the row to decide whether the
    // normal box may open again.
    const FieldStates states = SetPEFindings(system.number, 0, c.enable, rowOf(c.rowAfterClick));
    EXPECT_EQ(enabledOf(states, normal), c.normalBox);
    EXPECT_EQ(assignOf(states, normal), c.normalAssign);
    // At most one state may come back, that of the normal box, and none at all when the click
    // decides nothing.
    EXPECT_EQ(states.size(), states.contains(normal) ? 1 : 0) << "findings and the Others text stay as they are";
}

// Checking a finding closes the normal box and writes N to it. Unchecking opens it only when no
// box is left ticked: with CHESTWHEEZING still Y nothing is decided, with both at N it opens. A
// ticked column without a box, such as CVSBRAD, does not count here, although it does when the
// page is entered.
INSTANTIATE_TEST_SUITE_P(
    Clicks, FindingClick,
    ::testing::Values(
        FindingClickCase{"first finding checked", "CHEST/LUNGS", {{"CHESTRALES", "Y"}}, false, "disabled", "'N'"},
        FindingClickCase{"second finding checked", "CHEST/LUNGS", {{"CHESTRALES", "Y"}, {"CHESTWHEEZING", "Y"}}, false, "disabled", "'N'"},
        FindingClickCase{
            "one of two unchecked", "CHEST/LUNGS", {{"CHESTRALES", "N"}, {"CHESTWHEEZING", "Y"}}, true, "undecided", "unassigned"},
        FindingClickCase{"the last one unchecked", "CHEST/LUNGS", {{"CHESTRALES", "N"}, {"CHESTWHEEZING", "N"}}, true, "enabled", "'N'"},
        // a Y in a column with no box does not hold the normal box back
        FindingClickCase{"unchecked with a stored column ticked", "CVS", {{"CVSMURMUR", "N"}, {"CVSBRAD", "Y"}}, true, "enabled", "'N'"},
        // the normal box itself counts: stored data can hold it ticked next to a finding
        FindingClickCase{"unchecked with the normal box stored ticked",
                         "HEENT",
                         {{"HEENTEN", "Y"}, {"HEENTICTERIC", "N"}},
                         true,
                         "undecided",
                         "unassigned"}));

// The result must be empty, not a set of closed states: closing the controls is the work of the
// page rules, and a click on a posted CF4 adds nothing to it.
TEST(ExamClick, NothingChangesOnAPostedCf4)
{
    for (const ExamSystem &system : examSystems()) {
        for (const auto &[lastPosition, enable] : {std::pair{12, true}, {12, false}, {0, true}, {0, false}})
            EXPECT_TRUE(SetPEFindings(system.number, lastPosition, enable, rowOf(posted({}))).isEmpty())
                << system.label.toStdString() << " " << lastPosition << " " << enable;
    }
}

// ---------------------------------------------------------------------------------------------
// A posted CF4

TEST(PostedCf4, EveryControlOfTheFourTabsIsClosedAndNothingWritten)
{
    // On an unposted row these values would open texts and the obstetric fields, and the ticked
    // normal boxes would empty the Others texts. Posting has to win over each of them.
    Values values = posted({{"PMH_OTHERS", "Y"}, {"PAIN", "Y"}, {"PERTINENT_OTHERS", "Y"}, {"OBAPPLICABLE", "N"}});
    for (const ExamSystem &system : examSystems())
        values.insert(system.entries.first().column, "Y");
    const RowValue row = rowOf(values);

    // Columns with no box that are not Others texts are left out: they have no control to close.
    QStringList controls{"TAVID",        kDeleteMedicineCommand, "CF4POSTED",      "CHIEFCOMPLAINT", "HISTORYOFPRESENTILLNESS",
                         "OBAPPLICABLE", "PMH_OTHERS",           "PMH_OTHERSTEXT", "PAIN_SITE",      "PERTINENT_OTHERS_STATE"};
    for (const PastHistoryItem &item : pastHistory())
        controls << item.column;
    for (const CheckItem &item : signsAndSymptoms())
        controls << item.column;
    controls << obstetricSeven() << vitalColumns();
    for (const ExamSystem &system : examSystems())
        controls << findingBoxes(system) << system.entries.first().column << system.othersColumn;

    // The page rule runs for one exam tab at a time, yet the controls of all eight systems must
    // come out closed. On a posted CF4 the rule therefore also closes the other tab's systems,
    // which it leaves alone while the CF4 is unposted.
    for (const int tab : {2, 3}) {
        SCOPED_TRACE(tab);
        FieldStates states = UIRFAExecute(row);
        tav::mergeStates(states, UIROSExecute(row));
        tav::mergeStates(states, physicalExaminationPageRule(tab, row));
        for (const QString &column : controls)
            EXPECT_EQ(enabledOf(states, column), "disabled") << column.toStdString();
        for (const auto &[column, state] : states.asKeyValueRange())
            EXPECT_FALSE(state.assign) << column.toStdString();
    }
}

TEST(PostedCf4, ExamPageDecidesNothingElseForTheSystems)
{
    // On an unposted row the ticked HEENTEN would empty HEENOTH, so the row shows that posting
    // stops the write and not just the input.
    const FieldStates states = physicalExaminationPageRule(2, rowOf(posted({{"HEENTEN", "Y"}})));
    for (const ExamSystem &system : examSystems()) {
        for (const ExamEntry &entry : system.entries) {
            const FieldState state = states.value(entry.column);
            EXPECT_FALSE(state.marked || state.assign) << entry.column.toStdString();
            if (entry.column != system.othersColumn && !entry.hasBox()) {
                EXPECT_FALSE(states.contains(entry.column)) << entry.column.toStdString();
            }
        }
    }
    // A posted summary takes no input, so nothing is marked as still required either.
    EXPECT_NE(markedOf(states, "SYSTOLIC"), "marked");
}

// ---------------------------------------------------------------------------------------------
// The composed past medical history

struct HistoryCase {
    const char *name;
    Values values;
    // Null when no box is ticked, which the test keeps apart from an empty text.
    QVariant composed;
};

void PrintTo(const HistoryCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComposedHistory : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(ComposedHistory, ListsTheTickedBoxesInTableOrder)
{
    const QVariant composed = composedPastHistory(rowOf(GetParam().values));
    // Compared separately because toString() gives an empty string for a null, so the text check
    // alone would let an empty string pass for it.
    EXPECT_EQ(composed.isNull(), GetParam().composed.isNull());
    EXPECT_EQ(composed.toString().toStdString(), GetParam().composed.toString().toStdString());
}

// Each ticked box adds its caption and "; ", the last one included, so a single hernia gives
// "HERNIA; ". The Others text follows trimmed and without a separator: diabetes with "  goiter "
// gives "DIABETES; goiter". The order is that of the table, not of the values, and text whose box
// is not ticked is left out.
INSTANTIATE_TEST_SUITE_P(
    Rows, ComposedHistory,
    ::testing::Values(HistoryCase{"nothing ticked", {{"PMH_ASTHMA", "N"}, {"PMH_OTHERSTEXT", "goiter"}}, QVariant()},
                      HistoryCase{"one box", {{"PMH_HERNIA", "Y"}}, QString("HERNIA; ")},
                      HistoryCase{"boxes in table order",
                                  {{"PMH_TYPHOIDFEVER", "Y"}, {"PMH_NOSETHROAT", "Y"}, {"PMH_ASTHMA", "Y"}, {"PMH_HERNIA", "N"}},
                                  QString("ASTHMA; NOSE/THROAT PROB.; TYPHOID FEVER; ")},
                      HistoryCase{"others after the boxes, trimmed",
                                  {{"PMH_DIABETES", "Y"}, {"PMH_OTHERS", "Y"}, {"PMH_OTHERSTEXT", "  goiter "}},
                                  QString("DIABETES; goiter")},
                      HistoryCase{"others alone", {{"PMH_OTHERS", "Y"}, {"PMH_OTHERSTEXT", "goiter"}}, QString("goiter")},
                      HistoryCase{"others text without its box",
                                  {{"PMH_MALARIA", "Y"}, {"PMH_OTHERS", "N"}, {"PMH_OTHERSTEXT", "goiter"}},
                                  QString("MALARIA; ")}));

}  // namespace
