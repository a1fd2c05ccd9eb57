/*
 * Checks the patient list window against a test database: rows are written through the ward
 * helper, a search runs, and the list dataset, grid, labels, status bar and recorded messages are
 * compared with what those rows should give. Admissions are mostly added before start(), because
 * the start-up itself already searches. After start() the range runs from 1 February to 31 May
 * 2021, and the rows' dates are chosen around it. A direct main().search() has its rows when it
 * returns and throws on a database error; the timer, the Enter key and startSearch() work in the
 * background, so waitForSearch() must come before their results are compared. Later tests lock the
 * database, drop tables or add triggers to see running, superseded and refused searches.
 */
#include "app/patientlist.h"
#include "data/dberror.h"
#include "data/memtable.h"
#include "data/odbcstatement.h"
#include "data/rowreading.h"
#include "data/sqllog.h"
#include "editor/fRFA.h"
#include "editor/pages/doctororderspage.h"
#include "printing/batchprint.h"
#include "printing/printfields.h"
#include "support/controls.h"
#include "support/searchwait.h"
#include "support/ward.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStyleOptionHeader>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QEventLoop>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::waitForSearch;
using tav::test::Ward;

// The year is fixed at 2021, so month and day alone place a row inside or outside the range the
// window opens with.
QDateTime at(int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2021, month, day), QTime(hour, minute, second));
}

// GoogleTest builds a new fixture object for each test, and with it a new ward, so rows, messages
// and control settings do not carry over from one test to the next.
class PatientList : public ::testing::Test {
protected:
    // The default locale belongs to the whole process. Setting it here keeps the machine's own
    // locale from changing the grouping of numbers in the expected texts.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A failed ASSERT leaves this function but not the test that called it, so the test body still
    // runs on after a failed start-up.
    void start()
    {
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        // Messages from the start-up are dropped, so that later checks count the ones their own
        // steps caused.
        ward.dialogs->messages.clear();
    }
    tav::Tf_Main &main() { return ward.workspace->f_Main(); }
    // The dataset a search fills. It keeps the order the rows were read in, while the grid sorts
    // on top of it; the grid's dataRow() leads from a row on the screen back to a row here.
    tav::Query &list() { return ward.workspace->listData().brw_IpdList; }
    // The controls, found by the names the hospital system gives them.
    QDateEdit &rangeEnd() { return control<QDateEdit>(main(), "cxDateEdit2"); }
    // The index picks the searched column: 0 is the last name, 1 the first name and 2 the ID.
    QComboBox &filter() { return control<QComboBox>(main(), "cxComboBox1"); }
    QLineEdit &searchBox() { return control<QLineEdit>(main(), "cxButtonEdit2"); }
    // Button 0 lists by admission date those not yet discharged, button 1 lists by discharge date.
    QButtonGroup &admittedOrDischarged() { return control<QButtonGroup>(main(), "cxRadioGroup1"); }
    tav::DataGrid &grid() { return control<tav::DataGrid>(main(), "cxGrid1"); }
    QCheckBox &autoRefresh() { return control<QCheckBox>(main(), "cxCheckBox1"); }
    QString label(const char *name) { return control<QLabel>(main(), name).text(); }
    // The IDs listed by a search with these choices.
    QList<qint64> listed(int filter, bool discharged, const QString &text)
    {
        // The choices are made before search(), which lists by what the controls hold at that
        // moment. They stay as set, so a later search in the same test starts from them.
        this->filter().setCurrentIndex(filter);
        admittedOrDischarged().button(discharged ? 1 : 0)->setChecked(true);
        main().search(text);
        QList<qint64> ids;
        // The IDs are taken in the dataset's order, so an expected list checks the order of the
        // rows as well as which ones are there.
        for (int row = 0; row < list().recordCount(); ++row)
            ids << list().value(row, "ID").toLongLong();
        return ids;
    }

    Ward ward;
};

TEST_F(PatientList, AdmittedAndDischargedListsByTheRangeAndTheSearchedColumn)
{
    // SANTOS is the last name of 12 and the first name of 120, so the filter decides which of them
    // is found. The two dates of a row are admission and discharge; a row without the second is
    // still admitted.
    ward.addAdmission({12, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({120, "REYES", "SANTOS", "CRUZ", at(5, 3, 8)});
    ward.addAdmission({3125, "GARCIA", "JOSE", "LIM", at(4, 1, 8), at(4, 5, 10)});
    ward.addAdmission({13, "SANTOSA", "MARIA", "DY", at(3, 1, 8), at(5, 20, 10)});
    ward.addAdmission({14, "SANTOS", "PEDRO", "GO", at(1, 20, 8)});                        // before the range
    ward.addAdmission({15, "SANTOS", "LUZ", "UY", at(5, 4, 8), QDateTime(), "IPD", "Y"});  // cancelled
    start();
    // The expected lists run from the highest ID down: 120 before 12 here, and 3125 before 13
    // among the discharged.
    EXPECT_EQ(listed(0, false, ""), QList<qint64>({120, 12})) << "admitted in the range and not discharged, newest first";
    EXPECT_EQ(listed(0, false, "SANTOS"), QList<qint64>({12}));
    EXPECT_EQ(listed(1, false, "SANTOS"), QList<qint64>({120}));
    EXPECT_EQ(listed(2, false, "12"), QList<qint64>({120, 12}));
    // 3125 holds the digits 12 in its middle, while 13 does not hold them and stays out.
    EXPECT_EQ(listed(2, true, "12"), QList<qint64>({3125})) << "the ID is matched anywhere in its digits";
    // 13 was admitted on 1 March and discharged on 20 May. What counts for this list is that the
    // discharge lies in the range.
    EXPECT_EQ(listed(0, true, ""), QList<qint64>({3125, 13})) << "discharged in the range, whenever admitted";
    // SANTOSA is found by SANTOS, so the text need not be the whole name.
    EXPECT_EQ(listed(0, true, "SANTOS"), QList<qint64>({13}));
}

TEST_F(PatientList, SearchTextsAreMatchedLiterallyButWildcardsKeepTheirMeaning)
{
    // 2 and 3 differ by a single blank, which is what tells the two wildcards apart below.
    ward.addAdmission({1, "O'HARA", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "DELA CRUZ", "JUAN", "REYES", at(5, 2, 9)});
    ward.addAdmission({3, "DELACRUZ", "JUAN", "REYES", at(5, 2, 10)});
    start();
    EXPECT_EQ(listed(0, false, "O'HARA"), QList<qint64>({1}));
    // The quotes must stay part of the searched name. No last name holds this text, so nothing is
    // listed; taken as part of the statement, the condition after OR would be true for any row.
    EXPECT_EQ(listed(0, false, "' OR '1'='1"), QList<qint64>());
    // DELACRUZ has no character between the A and the C for the _ to stand for, so 3 is left out.
    // The % also stands for no character at all and finds both.
    EXPECT_EQ(listed(0, false, "DELA_CRUZ"), QList<qint64>({2})) << "_ stands for one character";
    EXPECT_EQ(listed(0, false, "DE%CRUZ"), QList<qint64>({3, 2})) << "% for any";
    // The blank lies inside DELA CRUZ, so this also shows that a last name is matched in its
    // middle, not just from its start.
    EXPECT_EQ(listed(0, false, " CRUZ"), QList<qint64>({2})) << "a typed leading blank is matched";
}

// The search is LIKE, case-blind for the letters A to Z on SQLite and on the hospital's server
// alike (the server folds accented letters too, SQLite does not: the box types upper case). The
// admission's flag is the one lower-case 'n' reads differently: live on a case-blind server.
TEST_F(PatientList, TheSearchIgnoresTheCaseOfEnglishLettersOnEitherServer)
{
    // Asked of the test database at run time, because the same tests run on databases that compare
    // text differently and one expected list depends on it.
    const bool caseBlind = tav::test::TestDatabase::textComparison() == tav::TextComparison::CaseBlind;
    ward.addAdmission({1, "dela Cruz", "JUAN", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "PEÑA", "ANA", "LIM", at(5, 2, 9)});
    ward.addAdmission({3, "DELA CRUZ", "JOSE", "GO", at(5, 2, 10), QDateTime(), "IPD", "y"});
    ward.addAdmission({4, "DELA CRUZ", "LUZ", "UY", at(5, 2, 11), QDateTime(), "IPD", "n"});
    start();
    // The name itself matches in either case on both kinds of database. What differs is row 4: its
    // flag n equals N where the comparison ignores case and is then listed. Row 3, flagged y, is
    // left out on both.
    EXPECT_EQ(listed(0, false, "DELA CRUZ"), caseBlind ? QList<qint64>({4, 1}) : QList<qint64>({1}));
    EXPECT_EQ(listed(0, false, "Dela"), caseBlind ? QList<qint64>({4, 1}) : QList<qint64>({1}));
    // The stored name and the searched one are both upper case here, so the result does not depend
    // on whether the database folds Ñ.
    EXPECT_EQ(listed(0, false, "PEÑA"), QList<qint64>({2}));
}

TEST_F(PatientList, TheRangeTakesTheWholeOfItsLastDay)
{
    // The rows stand at the edges of 1 February to 31 May. Row 1 lies 30 seconds past 23:59, where
    // an end at 23:59:00 would lose it; 3 is the first moment after the range, 4 the first moment
    // inside it and 5 the last second before it.
    ward.addAdmission({1, "A", "A", "A", at(5, 31, 23, 59, 30)});
    ward.addAdmission({2, "B", "B", "B", at(5, 31, 23, 58)});
    ward.addAdmission({3, "C", "C", "C", at(6, 1, 0, 0)});
    ward.addAdmission({4, "D", "D", "D", at(2, 1, 0, 0)});
    ward.addAdmission({5, "E", "E", "E", at(1, 31, 23, 59, 59)});
    start();
    // 4 was admitted in February, long before the other two, and still comes first: the order
    // follows the ID, not the date.
    EXPECT_EQ(listed(0, false, ""), QList<qint64>({4, 2, 1}));
    // The start stays at 1 February, so this end lies a month before it. The search must take that
    // as an empty range, without a message.
    rangeEnd().setDate(QDate(2021, 1, 1));
    EXPECT_EQ(listed(0, false, ""), QList<qint64>()) << "an end before the start lists nothing";
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
}

// One case of the last-day test: a range and the admissions discharged within it.
struct LastDayRange {
    const char *what;
    QDate start;
    QDate end;
    QList<qint64> listed;  // in ascending order
};

// Takes its list by value, so sorting leaves the caller's alone. It lets the window's list and the
// batch function's be compared with one expected list, whatever order either gives.
QList<qint64> ascending(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LastDayRange. Without it a failing case would be printed as raw bytes.
void PrintTo(const LastDayRange &c, std::ostream *os)
{
    *os << c.what;
}

// PatientList already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class PatientListLastDay : public PatientList, public ::testing::WithParamInterface<LastDayRange> {};

// After 9999-12-31 no date-time column holds a next midnight: that day ends at its last moment
// SQL Server holds, 23:59:59.997, in the window's list and in the batch commands' alike.
TEST_P(PatientListLastDay, TakesTheWholeOfTheLastDayAColumnHolds)
{
    const LastDayRange &c = GetParam();
    const QDate last(9999, 12, 31);
    // Row 1 is discharged at the first moment of the last day, 2 at its last moment, 3 at the last
    // moment of the day before and 4 on an ordinary day. A range up to 9999-12-30 ends at a
    // midnight that exists, and row 1, standing exactly on it, must stay out: {3, 4}.
    ward.addAdmission({1, "A", "A", "A", at(5, 1, 8), QDateTime(last, QTime(0, 0))});
    ward.addAdmission({2, "B", "B", "B", at(5, 1, 8), QDateTime(last, QTime(23, 59, 59, 997))});
    ward.addAdmission({3, "C", "C", "C", at(5, 1, 8), QDateTime(last.addDays(-1), QTime(23, 59, 59, 997))});
    ward.addAdmission({4, "D", "D", "D", at(5, 1, 8), at(5, 31, 10)});
    start();
    control<QDateEdit>(main(), "cxDateEdit1").setDate(c.start);
    rangeEnd().setDate(c.end);
    EXPECT_EQ(ascending(listed(0, true, "")), c.listed) << c.what;
    // The batch function gets the same two dates and must pick the same admissions as the window,
    // or a batch would cover other patients than the list shows.
    EXPECT_EQ(ascending(tav::admissionsDischarged(ward.workspace->dm_1(), c.start, c.end)), c.listed) << c.what;
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << c.what;
}

// The cases are named by their index, because their descriptions hold blanks, which GoogleTest
// does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    PatientList, PatientListLastDay,
    ::testing::Values(LastDayRange{"to the last day", QDate(2021, 1, 1), QDate(9999, 12, 31), {1, 2, 3, 4}},
                      LastDayRange{"the last day alone", QDate(9999, 12, 31), QDate(9999, 12, 31), {1, 2}},
                      LastDayRange{"to the day before it", QDate(2021, 1, 1), QDate(9999, 12, 30), {3, 4}},
                      LastDayRange{"an ordinary range", QDate(2021, 5, 1), QDate(2021, 5, 31), {4}}),
    [](const auto &parameter) { return std::to_string(parameter.index); });

// Here the range is laid on the admission date instead of the discharge date, with its start left
// at 1 February 2021, so both rows lie inside.
TEST_F(PatientList, TheLastDayOfAnAdmittedRangeIsTakenWholeToo)
{
    ward.addAdmission({5, "E", "E", "E", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 997))});
    ward.addAdmission({6, "F", "F", "F", at(5, 2, 8)});
    start();
    rangeEnd().setDate(QDate(9999, 12, 31));
    EXPECT_EQ(listed(0, false, ""), QList<qint64>({6, 5}));
}

TEST_F(PatientList, TheRefreshTimerSearchesTheTrimmedText)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    start();
    searchBox().setText(" SANTOS");
    // The stored last name has no blank before SANTOS, so the text with its leading blank finds
    // nothing. That makes the one row found below the work of the trimming.
    main().search(searchBox().text());
    EXPECT_EQ(list().recordCount(), 0) << "typed and searched as it stands";
    EXPECT_FALSE(main().tmr_Refresh.isActive());
    autoRefresh().setChecked(true);
    EXPECT_TRUE(main().tmr_Refresh.isActive());
    // In milliseconds: the list refreshes every 20 seconds while the box is ticked.
    EXPECT_EQ(main().tmr_Refresh.interval(), 20000);
    // The timer's handler is called directly instead of waiting out the interval. It starts a
    // background search, hence the wait that follows.
    main().tmr_RefreshTimer();
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(list().recordCount(), 1) << "the timer trims it";
    autoRefresh().setChecked(false);
    EXPECT_FALSE(main().tmr_Refresh.isActive());
}

TEST_F(PatientList, EnterAndTheButtonSearchTheTextAsTyped)
{
    ward.addAdmission({1, "MUÑOZ", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "PEÑA", "JUAN", "REYES", at(5, 2, 9)});
    start();
    QLineEdit *box = &searchBox();
    box->setFocus();
    QTest::keyClicks(box, "mu");
    // keyClicks() works from ASCII key codes, so the ñ is sent as a key event of its own that
    // carries the character as its text.
    QKeyEvent ntilde(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, QStringLiteral("ñ"));
    QApplication::sendEvent(box, &ntilde);
    EXPECT_EQ(box->text(), "MUÑ") << "typing becomes upper case";
    // The box holds MUÑ at this point, which finds MUÑOZ and not PEÑA.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(list().recordCount(), 1);
    box->setText("PEÑA");
    // The button inside the box is the first action of the line edit; triggering it stands for a
    // click on it.
    box->actions().first()->trigger();
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(list().text("LASTNAME"), "PEÑA");
    // Nothing may be selected before the click, or a selection left from earlier could pass for
    // the one the click makes.
    box->setSelection(0, 0);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->selectedText(), "PEÑA") << "a click selects the whole text";
}

TEST_F(PatientList, StatesColoursCountersAndLegend)
{
    // The four listed rows cover the states: 2 has no CF4 and is E, 1 has an unposted one and is
    // N, 3 a posted one and is Y, and 4 has both kinds and is N by its first.
    ward.addAdmission({1, "DRAFT", "B", "B", at(5, 2, 9)});
    ward.addAdmission({2, "EMPTY", "A", "A", at(5, 2, 8)});
    ward.addAdmission({3, "POSTED", "C", "C", at(5, 2, 10)});
    ward.addAdmission({4, "TWICE", "D", "D", at(5, 2, 11)});
    ward.addAdmission({5, "CANCELLED", "E", "E", at(5, 2, 12), QDateTime(), "IPD", "Y"});
    ward.addSummary(4, "N");  // the lower CF4 ID decides
    ward.addSummary(3, "Y");
    ward.addSummary(1, "N");
    ward.addSummary(4, "Y");
    ward.addSummary(5, "Y");  // not listed, not counted
    start();
    QHash<QString, QString> states;
    for (int row = 0; row < list().recordCount(); ++row)
        states.insert(list().value(row, "LASTNAME").toString(), list().value(row, "CF4POSTED").toString());
    // Compared as a hash, so the order of the rows plays no part here.
    EXPECT_EQ(states, (QHash<QString, QString>{{"EMPTY", "E"}, {"DRAFT", "N"}, {"POSTED", "Y"}, {"TWICE", "N"}}));
    const tav::Tdm_1 &dm = ward.workspace->dm_1();
    // Draft counts admissions 1 and 4, so 1 + 2 + 1 gives the 4 patients of the footer. The
    // cancelled admission adds to neither side, although it has a posted CF4.
    EXPECT_EQ(dm.session().empty, 1);
    EXPECT_EQ(dm.session().draft, 2);
    EXPECT_EQ(dm.session().posted, 1);
    EXPECT_EQ(label("cxLabel6"), "Empty (1)");
    EXPECT_EQ(label("cxLabel5"), "Draft (2)");
    EXPECT_EQ(label("cxLabel7"), "Posted (1)");
    EXPECT_EQ(label("footerLabel"), "No of Pat(s): 4");

    // The data model is the unsorted one under the grid. Its rows stand in the dataset's order, so
    // the same row number can be used for both in the loop.
    const QAbstractItemModel &model = grid().dataModel();
    const int nameColumn = grid().dataModel().columnOf("PATNAME");
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString state = list().value(row, "CF4POSTED").toString();
        const QVariant background = model.data(model.index(row, nameColumn), Qt::BackgroundRole);
        // An empty admission gives no background at all, which leaves the cell to the view's own
        // colours; a draft is yellow and a posted one green. The icon is there in all three
        // states.
        if (state == "E")
            EXPECT_FALSE(background.isValid());
        else
            EXPECT_EQ(background.value<QBrush>().color(), state == "Y" ? QColor(102, 204, 102) : QColor(Qt::yellow));
        const QVariant icon = model.data(model.index(row, grid().dataModel().columnOf("CF4POSTED")), Qt::DecorationRole);
        EXPECT_TRUE(icon.isValid());
    }
}

TEST_F(PatientList, AnEmptyListSaysSoAndCountsZero)
{
    start();
    EXPECT_EQ(list().recordCount(), 0);
    EXPECT_EQ(grid().emptyText(), "No Data To Display");
    EXPECT_EQ(label("cxLabel6"), "Empty (0)");
    EXPECT_EQ(label("cxLabel5"), "Draft (0)");
    EXPECT_EQ(label("cxLabel7"), "Posted (0)");
    // The footer leaves the number out when there are no patients, where the legend writes 0.
    // legendNumber() and footerNumber() differ in the same way at zero.
    EXPECT_EQ(label("footerLabel"), "No of Pat(s): ");
}

TEST(PatientListFormats, NumbersAreGroupedByThousands)
{
    // This test has no fixture and so no SetUp(), so it sets the locale that the grouping commas
    // depend on itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(tav::legendNumber(1234), "1,234");
    EXPECT_EQ(tav::legendNumber(0), "0");
    EXPECT_EQ(tav::footerNumber(1234567), "1,234,567");
    EXPECT_EQ(tav::footerNumber(999), "999");
    EXPECT_EQ(tav::footerNumber(0), "");
}

TEST(PatientListColumns, CalculatedFromTheAdmission)
{
    EXPECT_EQ(tav::patientName("DELA CRUZ", "JUAN", "SANTOS"), "DELA CRUZ, JUAN SANTOS");
    // An empty middle name still leaves the blank that would stand before it.
    EXPECT_EQ(tav::patientName("DELA CRUZ", "JUAN", ""), "DELA CRUZ, JUAN ");
    // IDs count from 1, so ID 1 is the first name and ID 9 the last. The spellings are the texts
    // the list shows and must match letter for letter.
    const QStringList names = {"DISCHARGED", "TRANSFFERED", "HAMA",      "ABSCONDED", "UNIMPROVED",
                               "IMPROVED",   "EXPIRED",     "WELL BABY", "OTHERS"};
    for (int id = 1; id <= 9; ++id)
        EXPECT_EQ(tav::dispositionName(id), names.at(id - 1));
    // 0 and 10 lie just outside the known IDs, and the empty QVariant stands for a null column.
    // None of them may reach for a name outside the nine.
    for (const QVariant &other : {QVariant(0), QVariant(10), QVariant()})
        EXPECT_EQ(tav::dispositionName(other), "");
    EXPECT_EQ(tav::listAddress({"PUROK 1", "APOKON", "TAGUM CITY", "DAVAO DEL NORTE", "8100"}),
              "PUROK 1, APOKON, TAGUM CITY, DAVAO DEL NORTE, 8100");
    // Empty parts keep their separators: five parts give four commas whatever they hold.
    EXPECT_EQ(tav::listAddress({"", "", "TAGUM CITY", "", ""}), ", , TAGUM CITY, , ");
    // In these four calls the mark is P where the presence of a text and the flag agree: a text
    // with true, or no text with false. A text of blanks counts as no text, so with true it gives
    // no mark.
    EXPECT_EQ(tav::transferMark("FOR HIGHER LEVEL OF CARE", true), "P");
    EXPECT_EQ(tav::transferMark("FOR HIGHER LEVEL OF CARE", false), "");
    EXPECT_EQ(tav::transferMark("   ", true), "");
    EXPECT_EQ(tav::transferMark(QVariant(), false), "P");
    EXPECT_EQ(tav::dateBox(QDateTime(QDate(2021, 1, 9), QTime(15, 7))), "01/09/2021");
    EXPECT_EQ(tav::dateBox(QVariant()), "");
    // A missing discharge date is written out in words here, while dateBox() leaves it empty.
    EXPECT_EQ(tav::medicalAbstractDischarge(QVariant()), "STILL ADMITTED");
    EXPECT_EQ(tav::medicalAbstractDischarge(QDateTime(QDate(2021, 12, 31), QTime(23, 0))), "12/31/2021");
}

TEST(PatientListStates, TheLowestCF4IdDecidesWhateverOrderTheRowsComeIn)
{
    // HOSPITALRECORDID is a Float column while state() is asked with whole numbers, so the lookup
    // must bring 4.0 and 4 together.
    tav::MemTable summaries("tb_Summaries", {{tav::MemFieldType::BigInt, 0, {"ID"}},
                                             {tav::MemFieldType::Float, 0, {"HOSPITALRECORDID"}},
                                             {tav::MemFieldType::Text, 1, {"CF4POSTED"}}});
    summaries.open();
    // For admission 4 the rows come as ID 9 posted, then ID 3 not posted, and 3 decides: N. For 7
    // they come as 5 not posted, then 2 posted, and 2 decides: Y. So neither the first row read
    // nor a posted one wins by itself. The first element spells out std::tuple to give the whole
    // list its type.
    for (const auto &[id, admission, posted] : {std::tuple{9, 4.0, "Y"}, {3, 4.0, "N"}, {5, 7.0, "N"}, {2, 7.0, "Y"}, {6, 8.0, ""}}) {
        summaries.append();
        summaries.setField("ID", id);
        summaries.setField("HOSPITALRECORDID", admission);
        summaries.setField("CF4POSTED", posted);
        summaries.post();
    }
    const tav::SummaryStates states(summaries);
    EXPECT_EQ(states.state(4), "N");
    EXPECT_EQ(states.state(7), "Y");
    EXPECT_EQ(states.state(8), "N") << "a CF4 row that is not posted is a draft";
    // No row names admission 1, so it has no CF4 and is E, unlike 8, which has a row with an empty
    // flag.
    EXPECT_EQ(states.state(1), "E");
}

TEST_F(PatientList, TheListRowsCarryTheirCalculatedColumns)
{
    // The last value is the disposition ID. 2 is the second of the nine names, TRANSFFERED, and
    // the row also gets its P in TRANSNO.
    ward.addAdmission({7, "REYES", "ANA", "CRUZ", at(4, 2, 8), at(4, 9, 10), "IPD", "N", 2});
    start();
    listed(0, true, "");
    ASSERT_EQ(list().recordCount(), 1);
    EXPECT_EQ(list().text("PATNAME"), "REYES, ANA CRUZ");
    EXPECT_EQ(list().text("DISPOSITION"), "TRANSFFERED");
    EXPECT_EQ(list().text("ADMITTED"), "04/02/2021");
    // DATE holds the discharge date in this list, next to the admission date in ADMITTED.
    EXPECT_EQ(list().text("DATE"), "04/09/2021");
    EXPECT_EQ(list().text("MEDABSDISCHARGE"), "04/09/2021");
    EXPECT_EQ(list().text("TRANSNO"), "P");
    EXPECT_EQ(list().text("CF4POSTED"), "E");
}

TEST_F(PatientList, TheDispositionColumnShowsFromTheNextDischargedSearch)
{
    start();
    const int column = grid().dataModel().columnOf("DISPOSITION");
    EXPECT_TRUE(grid().isColumnHidden(column));
    // The column follows the search and not the button, so the columns on the screen keep fitting
    // the rows that are still there until new ones are read.
    admittedOrDischarged().button(1)->setChecked(true);
    EXPECT_TRUE(grid().isColumnHidden(column)) << "choosing alone changes nothing";
    main().search("");
    EXPECT_FALSE(grid().isColumnHidden(column));
}

TEST_F(PatientList, TheLastOpenedAdmissionIsFoundAgain)
{
    for (qint64 id : {5019, 5020, 5021, 5022})
        ward.addAdmission({id, "P" + QString::number(id), "A", "A", at(5, 2, 8)});
    start();
    // With the highest ID first, 5021 stands in row 1, so a search that simply stayed on row 0
    // would fail here.
    ward.workspace->dm_1().session().hospid = 5021;
    main().search("");
    EXPECT_EQ(list().field("ID").toLongLong(), 5021);
    // The grid's current row and the dataset's must point at the same admission, or the user would
    // see one selected and work on another.
    EXPECT_EQ(grid().currentDataRow(), list().recNo());
    // No listed admission has the ID 1, so there is nothing to find again.
    ward.workspace->dm_1().session().hospid = 1;
    main().search("");
    EXPECT_EQ(list().recNo(), 0) << "without it the first row is current";
}

TEST_F(PatientList, OnlyTheRecordNumberAndPostedHeadersSort)
{
    ward.addAdmission({1, "B", "A", "A", at(5, 2, 8)});
    ward.addAdmission({2, "A", "A", "A", at(5, 2, 9)});
    ward.addSummary(1, "Y");
    start();
    tav::DataGrid &grid = this->grid();
    // Reads through the grid's sorted model, so this is the ID in the top row of the screen, not
    // the first one in the dataset.
    const auto firstId = [&grid] {
        return grid.model()->data(grid.model()->index(0, 0)).toString();
    };
    EXPECT_EQ(firstId(), "2");
    // The header's signal is emitted directly, which stands for a click without needing a shown
    // window or a mouse position.
    grid.horizontalHeader()->sectionClicked(grid.dataModel().columnOf("PATNAME"));
    EXPECT_EQ(firstId(), "2") << "the name does not sort";
    // The first click sorts upwards and puts 1 on top, the second turns the order round and puts 2
    // there.
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(firstId(), "1");
    grid.horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(firstId(), "2");
    // Admission 1 is posted and 2 has no CF4, so upwards by state gives E, then Y, and 2 stays on
    // top.
    grid.horizontalHeader()->sectionClicked(grid.dataModel().columnOf("CF4POSTED"));
    EXPECT_EQ(firstId(), "2") << "E sorts before Y";
}

TEST_F(PatientList, BeforeTheSessionRowTheListIsNotLoaded)
{
    ward.addAdmission({1, "A", "A", "A", at(5, 2, 8)});
    start();
    // Takes away the session's row, which a search needs before it loads anything.
    ward.workspace->listData().tb_TempID.emptyTable();
    // The admission is deleted behind the list's back: a search that did load would now find 0
    // rows, so the 1 that remains shows that nothing was read.
    ward.db.direct().run("DELETE FROM HIS_HOSPITALRECORD");
    main().search("");
    EXPECT_EQ(list().recordCount(), 1) << "the list keeps what it had";
}

TEST_F(PatientList, ThePostedSortFollowsTheStatesOfTheNextSearch)
{
    for (qint64 id : {1, 2, 3})
        ward.addAdmission({id, "P" + QString::number(id), "A", "A", at(5, 2, 8)});
    ward.addSummary(1, "Y");
    start();
    tav::DataGrid &grid = this->grid();
    const int posted = grid.dataModel().columnOf("CF4POSTED");
    // Two clicks, the first sorting upwards from E to Y and the second downwards, so that Y comes
    // first.
    grid.horizontalHeader()->sectionClicked(posted);
    grid.horizontalHeader()->sectionClicked(posted);
    EXPECT_EQ(grid.dataRow(0), list().find("ID", 1)) << "posted first";
    // Now 1 and 3 are posted and 2 is empty. Sorted downwards, the two posted ones keep the list's
    // own order of highest ID first, so 3 is on top, and 2 falls to the last row.
    ward.addSummary(3, "Y");
    main().search("");
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 0)).toString(), "3") << "sorted by the states just read";
    EXPECT_EQ(grid.model()->data(grid.model()->index(2, 0)).toString(), "2");
}

TEST_F(PatientList, TheRefreshKeepsTheSelectedAdmissionWhileItIsListed)
{
    for (qint64 id : {1, 2, 3, 4, 5})
        ward.addAdmission({id, "P" + QString::number(id), "A", "A", at(5, 2, 8)});
    start();
    // Goes through the grid's current index and its sorted model, so it tells what is selected on
    // the screen, apart from the dataset's current record.
    const auto selectedId = [this] {
        return grid().model()->data(grid().model()->index(grid().currentIndex().row(), 0)).toString();
    };
    // The rows are 5, 4, 3, 2, 1 at this point, so admission 3 is in row 2. Once 6 is added it
    // moves to row 3, and a refresh that kept the row number instead of the ID would select 4.
    grid().setCurrentDataRow(list().find("ID", 3));
    ward.addAdmission({6, "P6", "A", "A", at(5, 2, 9)});  // listed first from now on
    main().tmr_RefreshTimer();
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(list().recordCount(), 6);
    EXPECT_EQ(list().field("ID").toLongLong(), 3);
    EXPECT_EQ(selectedId(), "3");

    // A cancelled admission drops out of the list, so the refresh has no row to return to.
    ward.db.direct().run("UPDATE HIS_HOSPITALRECORD SET CANCELLED = 'Y' WHERE ID = 3");
    main().tmr_RefreshTimer();
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(list().field("ID").toLongLong(), 6) << "no longer listed: the first row";
    EXPECT_EQ(selectedId(), "6");

    // Row 0 is left on purpose, so that the return to it after Enter can be seen.
    grid().setCurrentDataRow(list().find("ID", 4));
    QTest::keyClick(&searchBox(), Qt::Key_Return);
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(selectedId(), "6") << "a search of the user's own starts at the first row";
}

TEST_F(PatientList, AfterTheLoginTypingGoesIntoTheSearchBox)
{
    ward.addAdmission({12, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    // The window is shown before the start-up, so the focus is settled in a window that is already
    // visible, and focusWidget() gives a widget once that window is active.
    main().show();
    start();
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    // Kept for comparison: if a date box had the focus, the digits typed below would change its
    // date instead of reaching the search box.
    const QDate end = rangeEnd().date();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(searchBox().text(), "12");
    EXPECT_EQ(control<QDateEdit>(main(), "cxDateEdit1").date(), QDate(2021, 2, 1));
    EXPECT_EQ(rangeEnd().date(), end);
}

TEST_F(PatientList, ASearchShowsTheWaitCursorAndSearchingUntilItEnds)
{
    ward.addAdmission({1, "A", "A", "A", at(5, 2, 8)});
    start();
    QList<Qt::CursorShape> cursors;
    QStringList messages;
    // The dataset's opened signal comes while search() is still at work, so the slot sees the
    // cursor and the message of a running search. A single entry in each list also means the
    // dataset was opened once.
    QObject::connect(&list(), &tav::DataSet::opened, &main(), [&] {
        // Without an override cursor the arrow is recorded, so a missing wait cursor fails the
        // comparison instead of reading through a null pointer.
        cursors << (QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor);
        messages << main().statusBar()->currentMessage();
    });
    main().search("");
    EXPECT_EQ(cursors, QList<Qt::CursorShape>({Qt::WaitCursor}));
    EXPECT_EQ(messages, QStringList({"Searching…"}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main().statusBar()->currentMessage(), "");

    // The search needs this table for the CF4 states. Called directly, it passes the failure on as
    // an exception, and must still take back the cursor and the message on the way out.
    ward.db.direct().run("DROP TABLE HIS_PHICCF4");
    EXPECT_THROW(main().search(""), tav::DbError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "restored when the search fails";
    EXPECT_EQ(main().statusBar()->currentMessage(), "");
}

// The list's own connection waits while another connection holds the database locked: a search
// that lasts exactly as long as the test wants.
class LockedDatabase {
public:
    // In SQLite an exclusive transaction takes its lock at once, where a plain BEGIN would wait
    // for the first statement that needs one.
    explicit LockedDatabase(tav::Database &other) : m_other(other) { m_other.run("BEGIN EXCLUSIVE"); }
    // Also covers a test that leaves early through a failed ASSERT; the waiting search would
    // otherwise stay blocked by the open transaction.
    ~LockedDatabase() { release(); }
    void release()
    {
        // Makes a second call harmless: the tests release by hand and the destructor releases
        // again, when there is no transaction left to commit.
        if (m_locked)
            m_other.run("COMMIT");
        m_locked = false;
    }

private:
    // Held by reference, so the database must outlive the lock. The tests keep the lock in an
    // inner block for this.
    tav::Database &m_other;
    bool m_locked = true;
};

TEST_F(PatientList, TheWindowGoesOnWhileASearchRunsAndSearchingShowsUntilItEnds)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "REYES", "JUAN", "CRUZ", at(5, 2, 9)});
    start();
    {
        LockedDatabase locked(ward.db.direct());
        searchBox().setText("SANTOS");
        QTest::keyClick(&searchBox(), Qt::Key_Return);
        // A timer of the window's thread keeps ticking while the search waits for the database.
        int ticks = 0;
        // The loop runs until the fifth tick of this 1 ms timer. If the search held up the
        // window's thread, no tick could come in while the lock stands.
        QTimer ticker;
        QEventLoop loop;
        QObject::connect(&ticker, &QTimer::timeout, &main(), [&] {
            if (++ticks == 5)
                loop.quit();
        });
        ticker.start(1);
        loop.exec();
        // The lock is still held here, so the search cannot have finished by itself, however fast
        // the machine.
        EXPECT_TRUE(main().isSearching());
        EXPECT_EQ(main().statusBar()->currentMessage(), "Searching…");
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Typing goes on meanwhile.
        QTest::keyClicks(&searchBox(), "X");
        EXPECT_EQ(searchBox().text(), "SANTOSX");
        // Must come before the wait, since the search cannot end while the lock stands.
        locked.release();
        ASSERT_TRUE(waitForSearch(main()));
    }
    // The search keeps the text it began with: SANTOS finds one row, while the SANTOSX now in the
    // box would find none.
    EXPECT_EQ(list().recordCount(), 1);
    EXPECT_EQ(list().text("LASTNAME"), "SANTOS");
    EXPECT_EQ(main().footerLabel->text(), "No of Pat(s): 1");
    EXPECT_EQ(main().statusBar()->currentMessage(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PatientList, ASupersededSearchShowsOnlyTheRowsOfTheSearchAfterIt)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    ward.addAdmission({2, "REYES", "JUAN", "CRUZ", at(5, 2, 9)});
    ward.addAdmission({3, "REYES", "ROSA", "CRUZ", at(5, 2, 10)});
    ward.addSummary(2, "Y");
    start();
    int finished = 0;
    // Counts the ends reported to the window: two searches start below and one end is expected.
    QObject::connect(&main(), &tav::Tf_Main::searchFinished, &main(), [&finished] { ++finished; });
    {
        LockedDatabase locked(ward.db.direct());
        main().startSearch("SANTOS");
        // The blank shows that this search is the timer's, which trims; the text as typed would
        // find neither REYES.
        searchBox().setText(" REYES");
        main().tmr_RefreshTimer();  // the Auto-Refresh's tick supersedes it
        locked.release();
        ASSERT_TRUE(waitForSearch(main()));
    }
    // Lets events still queued from the superseded search arrive, so that a late end of it would
    // be counted and its rows would show.
    QCoreApplication::processEvents();
    QList<qint64> ids;
    for (int row = 0; row < list().recordCount(); ++row)
        ids << list().value(row, "ID").toLongLong();
    EXPECT_EQ(ids, QList<qint64>({3, 2}));
    EXPECT_EQ(finished, 1) << "the superseded search never ends on the screen";
    EXPECT_EQ(label("cxLabel7"), "Posted (1)");
    EXPECT_EQ(label("cxLabel6"), "Empty (1)");
    EXPECT_EQ(main().statusBar()->currentMessage(), "");
    // Two searches began but one reported its end. Override cursors are stacked in Qt, so a wait
    // cursor set twice and taken back once would still be there.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
}

TEST_F(PatientList, TheStartUpsSearchRunsOnTheListsThreadWhileTheWindowShowsSearching)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    ward.addSummary(1, "Y");
    // The login is answered beforehand, because startUp() asks for it before it returns.
    ward.answerLogin("ADMIN", "admin");
    // Calls the workspace directly: after the ward's own startUp() the first rows are already
    // there, and the running search could no longer be seen.
    ASSERT_EQ(ward.workspace->startUp(QDateTime(QDate(2021, 5, 15), QTime(9, 0))), tav::Workspace::StartUp::Ready);
    EXPECT_TRUE(main().isSearching()) << "the start-up returns before the rows are read";
    EXPECT_FALSE(list().isOpen());
    EXPECT_EQ(main().statusBar()->currentMessage(), "Searching…");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_EQ(list().recordCount(), 1);
    EXPECT_EQ(main().footerLabel->text(), "No of Pat(s): 1");
    EXPECT_EQ(label("cxLabel7"), "Posted (1)");
    EXPECT_EQ(main().statusBar()->currentMessage(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
}

TEST_F(PatientList, AStartUpSearchTheDatabaseRefusesShowsItsMessageAndAnEmptyList)
{
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", at(5, 2, 8)});
    // Dropped before the start-up so that the very first search fails. start() is not used,
    // because it would clear the message looked for here.
    ward.db.direct().run("DROP TABLE HIS_PHICCF4");
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    ASSERT_EQ(ward.dialogs->messages.size(), 1) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(ward.dialogs->messages.first().kind, "error");
    EXPECT_TRUE(ward.dialogs->messages.first().text.contains("HIS_PHICCF4")) << ward.dialogs->messages.first().text.toStdString();
    EXPECT_EQ(grid().model()->rowCount(), 0);
    EXPECT_EQ(main().footerLabel->text(), "No of Pat(s): ");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A reading cancelled while its statement runs reads no row and fails; its connection reads the
// next statement. Through ODBC the driver is asked to stop the statement itself.
TEST_F(PatientList, ACancelledReadingStopsAndItsConnectionReadsOn)
{
    for (int id = 1; id <= 3; ++id)
        ward.addAdmission({id, "SANTOS", "ANA", "REYES", at(5, 2, 8 + id)});
    start();
    const tav::Database &database = ward.workspace->dm_1().db_1();
    const QString statement = QStringLiteral("SELECT ID FROM HIS_HOSPITALRECORD ORDER BY ID");
    tav::ReadingCancel cancel;
    // The observer gives the test a moment inside readRows() to cancel in. Cancelling before the
    // call would show no more than the refusal to start, which comes next.
    tav::setStatementObserver([&cancel](const QString &, const QVariantMap &) { cancel.cancel(); });
    EXPECT_THROW(tav::readRows(database, statement, {}, &cancel), tav::DbError);
    // The observer holds a reference to the local cancel, so it is taken off before that variable
    // goes away.
    tav::setStatementObserver({});
    EXPECT_THROW(tav::readRows(database, statement, {}, &cancel), tav::DbError) << "no statement runs once cancelled";
    // Without the cancelled object the same connection reads all three rows, so the cancelling
    // left nothing behind on it.
    EXPECT_EQ(tav::readRows(database, statement, {}).rows.rowCount(), 3);

    // The rest needs an ODBC statement handle, which a connection through the SQLite library does
    // not have.
    if (database.usesSqliteLibrary())
        return;
    QSqlQuery running = database.execute(statement);
    void *handle = tav::odbcStatementHandle(running);
    ASSERT_NE(handle, nullptr);
    // One of three rows is read first, so the statement is under way with two rows left. The
    // next() that fails afterwards then fails by the cancelling and not because the rows ran out.
    ASSERT_TRUE(running.next());
    tav::cancelOdbcStatement(handle);
    EXPECT_FALSE(running.next()) << "the driver stopped the statement";
    EXPECT_EQ(tav::readRows(database, statement, {}).rows.rowCount(), 3);
}

TEST_F(PatientList, AFailedSearchLeavesNoHalfReadList)
{
    ward.addAdmission({1, "POSTED", "A", "A", at(5, 2, 8)});
    ward.addAdmission({2, "EMPTY", "A", "A", at(5, 3, 8)});
    ward.addSummary(1, "Y");
    start();
    ASSERT_EQ(main().patientGrid->model()->rowCount(), 2);
    // The list statement still works; the states statement after it fails.
    ward.db.direct().run("DROP TABLE HIS_PHICCF4");
    EXPECT_THROW(main().search(""), tav::DbError);
    EXPECT_EQ(main().patientGrid->model()->rowCount(), 0) << "no rows without their states";
    // The counters read Posted (1) and Empty (1) after the start-up; they must go back to zero
    // together with the rows they counted.
    EXPECT_EQ(control<QLabel>(main(), "cxLabel7").text(), "Posted (0)");
    EXPECT_EQ(control<QLabel>(main(), "cxLabel6").text(), "Empty (0)");
    EXPECT_EQ(main().footerLabel->text(), "No of Pat(s): ");
}

// What a user reads on a screen of this width: every column on the screen, no caption cut,
// date-times on one line, and the diagnosis with room to read.
class PatientListWidths : public PatientList, public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(PatientListWidths, EveryColumnIsReadable)
{
    const auto [width, discharged] = GetParam();
    // 40 admissions for each of the two lists, enough to need the vertical scroll bar, which takes
    // its width from the columns. The IDs run from 1234500 to 1234539 and, for the discharged,
    // from 1234600 to 1234639, so they never meet.
    for (qint64 id = 1234500; id < 1234540; ++id) {
        ward.addAdmission({id, "DELA CRUZ", "MARIA CRISTINA", "SANTOS", at(4, 30, 0, 59)});
        ward.addAdmission({id + 100, "DELA CRUZ", "JUAN", "SANTOS", at(4, 30, 0, 59), at(5, 1, 0, 58), "IPD", "N", 2});
    }
    start();
    // Sized and shown before the search, because scroll bars and header sections get their real
    // measures in a window that is laid out.
    main().resize(width, 768);
    main().show();
    listed(0, discharged, "");
    tav::DataGrid &grid = this->grid();
    ASSERT_TRUE(grid.verticalScrollBar()->isVisible()) << "a list longer than the screen";
    QHeaderView &header = *grid.horizontalHeader();
    const QAbstractItemModel &model = *grid.model();
    const int viewportWidth = grid.viewport()->width();
    int shown = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        if (grid.isColumnHidden(column))
            continue;
        ++shown;
        const QString caption = model.headerData(column, Qt::Horizontal).toString();
        // The right edge of the section in viewport coordinates; beyond the viewport's width the
        // column would be cut or need scrolling.
        EXPECT_LE(header.sectionViewportPosition(column) + header.sectionSize(column), viewportWidth) << caption.toStdString();

        QStyleOptionHeader option;
        option.initFrom(&header);
        option.rect = QRect(0, 0, header.sectionSize(column), header.height());
        option.state |= QStyle::State_Horizontal;
        // A sortable column is measured with its arrow even if it is not sorted now, so the
        // caption still fits once the user sorts by it.
        option.sortIndicator = grid.dataModel().column(column).sortable ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
        // The style takes its margins and the arrow off the section and gives what is left for the
        // caption.
        const QRect label = grid.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
        // The caption is wrapped at the label's width with ample height. A single word too long
        // for the label makes the result too wide, and too many lines make it too high, so both
        // are checked.
        const QRect needed = header.fontMetrics().boundingRect(QRect(0, 0, label.width(), 1000), Qt::TextWordWrap, caption);
        EXPECT_LE(needed.width(), label.width()) << caption.toStdString();
        EXPECT_LE(needed.height(), label.height()) << caption.toStdString();

        const QModelIndex cell = model.index(0, column);
        const QString text = cell.data().toString();
        // Columns that wrap may use several lines, and an empty cell has nothing to measure; the
        // others must fit on one.
        if (!text.isEmpty() && !grid.dataModel().column(column).wraps) {
            QStyleOptionViewItem item;
            item.initFrom(grid.viewport());
            item.font = grid.font();
            item.features = QStyleOptionViewItem::HasDisplay;
            item.text = text;
            // Asks the style for the width of the whole item, its margins included, as the view
            // would draw this text on one line.
            const int oneLine = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), &grid).width();
            EXPECT_LE(oneLine, header.sectionSize(column)) << text.toStdString() << " on one line";
        }
    }
    // The one column more among the discharged is DISPOSITION, hidden in the admitted list.
    EXPECT_EQ(shown, discharged ? 10 : 9);
    // A maximum of 0 means there is nothing to scroll sideways to.
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
    const int diagnosis = grid.dataModel().columnOf("ADMITINGDIAGNOSIS");
    EXPECT_GE(header.sectionSize(diagnosis), 120) << "room for a diagnosis";
}

// Three widths times admitted and discharged give six runs.
INSTANTIATE_TEST_SUITE_P(ScreenWidths, PatientListWidths, ::testing::Combine(::testing::Values(1024, 1366, 1600), ::testing::Bool()));

TEST_F(PatientList, ThePostedIconSitsInTheMiddleOfItsCell)
{
    ward.addAdmission({1, "A", "A", "A", at(5, 2, 8)});
    start();
    main().resize(1366, 768);
    main().show();
    tav::DataGrid &grid = this->grid();
    // A selected or current cell is painted with a highlight or a focus frame, which could disturb
    // the search for red pixels.
    grid.clearSelection();
    grid.setCurrentIndex({});
    // visualRect() is in the viewport's coordinates, so the picture is taken from the viewport and
    // not from the grid, whose origin lies above the header.
    const QRect cell = grid.visualRect(grid.model()->index(0, grid.dataModel().columnOf("CF4POSTED")));
    const QImage image = grid.viewport()->grab(cell).toImage();
    // Starts empty and is united with each red pixel found, so it ends as the smallest rectangle
    // around the cross.
    QRect cross;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Clearly red and little of the other two, which leaves out white, grey and black
            // pixels.
            if (pixel.red() > 150 && pixel.green() < 110 && pixel.blue() < 110)
                cross |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(cross.isEmpty()) << "the red cross of a summary not posted";
    // Two pixels of play allow for rounding and for smoothed edges at the rim of the icon.
    EXPECT_NEAR(cross.center().x(), cell.width() / 2.0, 2.0);
    EXPECT_NEAR(cross.center().y(), cell.height() / 2.0, 2.0);
}

// A statement the database refuses under the list's controls is shown as an error; the list stays
// as it was and usable.
class RefusedByTheDatabase : public PatientList {
protected:
    // The start-up lists both, 2 first, as the starting point the later checks compare with.
    void startWithTwoAdmissions()
    {
        ward.addAdmission({1, "ABAD", "ANA", "A", at(5, 2, 8)});
        ward.addAdmission({2, "BAUTISTA", "BEN", "B", at(5, 3, 8)});
        start();
    }
    // The one message shown since the last check: an error holding the server's text.
    void expectOneError(const char *serverText)
    {
        // An ASSERT, because the lines after it read the first message, which must exist.
        ASSERT_EQ(ward.dialogs->messages.size(), 1) << ward.dialogs->texts().join('|').toStdString();
        EXPECT_EQ(ward.dialogs->messages.at(0).kind, "error");
        EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains(QLatin1String(serverText)))
            << ward.dialogs->messages.at(0).text.toStdString();
        // Clearing makes the next call count from zero, so one test can check several refusals in
        // a row.
        ward.dialogs->messages.clear();
    }
    bool editorShown() { return ward.workspace->f_RFA().isVisible(); }
    // The row count and the footer show that the list was not emptied; the current admission is
    // the one the user tried to open.
    void expectTheListAsItWas(qint64 currentAdmission)
    {
        EXPECT_EQ(grid().model()->rowCount(), 2);
        EXPECT_EQ(list().field("ID").toLongLong(), currentAdmission);
        EXPECT_EQ(main().footerLabel->text(), "No of Pat(s): 2");
    }
};

TEST_F(RefusedByTheDatabase, AnAdmissionThatCannotBeReadOpensNoEditorAndTheRefreshGoesOn)
{
    startWithTwoAdmissions();
    // Opening an admission reads this table, so the opening fails before there is anything for an
    // editor to show.
    ward.db.direct().run("DROP TABLE HIS_ROOMRECORD");

    EXPECT_FALSE(ward.openInEditor(2));
    expectOneError("HIS_ROOMRECORD");
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(main().tmr_Refresh.isActive()) << "not ticked: no refresh";
    expectTheListAsItWas(2);

    // With the box ticked the refresh rests during an opening. A failed opening has no editor
    // whose closing could wake it, so it must start again by itself.
    autoRefresh().setChecked(true);
    EXPECT_FALSE(ward.openInEditor(1));
    expectOneError("HIS_ROOMRECORD");
    EXPECT_FALSE(editorShown());
    EXPECT_TRUE(main().tmr_Refresh.isActive()) << "ticked: the refresh resting for the editor runs again";
    expectTheListAsItWas(1);

    // The list still searches and opens once the database answers again.
    ward.db.direct().run("CREATE TABLE HIS_ROOMRECORD (ID INTEGER PRIMARY KEY, HOSPITALRECORDID INTEGER, ROOMLISTID INTEGER)");
    // The failed openings may not have left the list stuck: a search by Enter and an opening both
    // work again.
    QTest::keyClick(&searchBox(), Qt::Key_Return);
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_TRUE(ward.openInEditor(2));
    EXPECT_FALSE(main().tmr_Refresh.isActive()) << "resting while the editor is open";
}

TEST_F(RefusedByTheDatabase, AnOpeningWhoseFirstStoreIsRefusedShowsTheEditorAndTheMessage)
{
    startWithTwoAdmissions();
    autoRefresh().setChecked(true);
    // The trigger refuses new CF4 rows while reading goes on as before. So the admission can be
    // read and the editor opens, and what fails is the first store of its CF4.
    ward.db.direct().run("CREATE TRIGGER REFUSE_CF4 BEFORE INSERT ON HIS_PHICCF4 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");

    EXPECT_TRUE(ward.openInEditor(2)) << "the editor shows what it started";
    expectOneError("the disk is full");
    EXPECT_FALSE(main().tmr_Refresh.isActive()) << "resting while the editor is open";
    expectTheListAsItWas(2);
    // RAISE(ABORT) undoes the refused insert, so no CF4 row is left behind.
    EXPECT_EQ(ward.db.scalar("SELECT COUNT(*) FROM HIS_PHICCF4").toInt(), 0);
}

TEST_F(RefusedByTheDatabase, AnOpeningWhoseFirstStoreIsRefusedFollowsTheAdmissionOpenedNotThePostedOneBefore)
{
    startWithTwoAdmissions();
    ward.addSummary(1, "Y");
    ASSERT_TRUE(ward.openInEditor(1));
    tav::Tf_RFA &editor = ward.workspace->f_RFA();
    // The page belongs to the editor, which is used for both admissions, so the same button is
    // looked at before and after.
    auto *orders = editor.findChild<tav::DoctorOrdersPage *>();
    ASSERT_FALSE(orders->addButton->isEnabled()) << "a posted CF4's orders are read-only";
    editor.close();
    ward.dialogs->messages.clear();
    // Set up after the first opening, so that the refusal falls on admission 2, which has no CF4
    // yet.
    ward.db.direct().run("CREATE TRIGGER REFUSE_CF4 BEFORE INSERT ON HIS_PHICCF4 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");

    EXPECT_TRUE(ward.openInEditor(2));
    expectOneError("the disk is full");
    // The refused store cuts the opening short, yet the page must already have let go of the
    // read-only state of the posted CF4 shown before.
    EXPECT_TRUE(orders->addButton->isEnabled()) << "the draft's orders may be written";
}

TEST_F(RefusedByTheDatabase, ASearchTypedIntoTheBoxShowsTheMessageAndNoHalfReadList)
{
    startWithTwoAdmissions();
    ward.db.direct().run("DROP TABLE HIS_PHICCF4");
    // Started from the box, a failed search has no caller to throw to, so the error comes as a
    // message, unlike the exception of main().search().
    QTest::keyClick(&searchBox(), Qt::Key_Return);
    ASSERT_TRUE(waitForSearch(main()));
    expectOneError("HIS_PHICCF4");
    EXPECT_EQ(grid().model()->rowCount(), 0);
    EXPECT_EQ(main().footerLabel->text(), "No of Pat(s): ");
    EXPECT_EQ(label("cxLabel6"), "Empty (0)");
}

TEST_F(RefusedByTheDatabase, ARefusedAutoRefreshShowsTheMessageAndTheNextOneFillsTheListAgain)
{
    startWithTwoAdmissions();
    // Renaming takes the table away and can give it back unchanged, which dropping it could not.
    ward.db.direct().run("ALTER TABLE HIS_PHICCF4 RENAME TO HIS_PHICCF4_AWAY");
    main().tmr_RefreshTimer();
    ASSERT_TRUE(waitForSearch(main()));
    expectOneError("HIS_PHICCF4");
    EXPECT_EQ(grid().model()->rowCount(), 0);
    EXPECT_EQ(label("cxLabel6"), "Empty (0)");
    EXPECT_EQ(main().statusBar()->currentMessage(), "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ward.db.direct().run("ALTER TABLE HIS_PHICCF4_AWAY RENAME TO HIS_PHICCF4");
    // The failed refresh must not have blocked the next one: the same handler fills the list again
    // without any step by the user.
    main().tmr_RefreshTimer();
    ASSERT_TRUE(waitForSearch(main()));
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << ward.dialogs->texts().join('|').toStdString();
    EXPECT_EQ(grid().model()->rowCount(), 2);
    EXPECT_EQ(label("cxLabel6"), "Empty (2)");
}

}  // namespace
