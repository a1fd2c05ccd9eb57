/*
 * Exercises the datasets on a test database that is also written and read directly, so that what a
 * query shows can be compared with what the server holds. The usual path is setCondition or
 * openWhere to place a condition and its bound values, open to read, edit or append with setField
 * and post to leave a pending change, and applyUpdates to write it. Further tests cover calculated
 * fields, navigation, in-memory tables, refused statements and the packed storage of rows. The
 * date-time expectations hold only when the tests run in the Asia/Manila zone.
 */
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/packedrows.h"
#include "support/testdatabase.h"

#include <gtest/gtest.h>
#include <limits>

using tav::DataSetState;
using tav::DbError;
using tav::Query;

namespace {

// GoogleTest constructs the fixture anew for each test, so rows, conditions and pending changes do
// not carry over from one test to the next.
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override { dm.connect(db.settings()); }

    // Counts through the test database, past the datasets, and so sees only what has really been
    // written. Table and condition are pasted into the statement as text, so they should be
    // literals of the test; the default 1 = 1 keeps the statement valid when no condition is
    // given.
    qint64 count(const QString &table, const QString &where = QStringLiteral("1 = 1"))
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).toLongLong();
    }

    // Declared before dm and therefore destroyed after it, so the data module goes while its
    // database still exists.
    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
};

TEST_F(DatasetTest, ConditionLineNarrowsAndStaysUntilReplaced)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (1, 'A'), (2, 'B'), (2, 'C')");
    Query &ob = dm.query("qry_OB");
    ob.open();
    EXPECT_EQ(ob.recordCount(), 3) << "a condition line never replaced selects every row";

    ob.setCondition("WHERE HOSPRECID = :id", {{":id", 2}});
    EXPECT_FALSE(ob.isOpen()) << "replacing the condition closes the query";
    EXPECT_EQ(ob.lines().at(2), "WHERE HOSPRECID = :id");
    EXPECT_EQ(ob.lines().at(3), "ORDER BY ID");
    ob.open();
    EXPECT_EQ(ob.recordCount(), 2);
    // After opening, the current row is the first one; ordered by ID, B comes before C.
    EXPECT_EQ(ob.text("LMP"), "B");

    // One new row matches the condition and one does not. Of the five rows now stored, a reopening
    // that lost the condition would show all five, and one that kept it shows B, C and D.
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (2, 'D'), (3, 'E')");
    ob.close();
    ob.open();
    EXPECT_EQ(ob.recordCount(), 3) << "reopening repeats the last condition and its values";
    ob.refresh();
    EXPECT_EQ(ob.recordCount(), 3);
}

TEST_F(DatasetTest, EmptyConditionOpensForAnAppendThatInsertsOneRowAndReadsItsId)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID) VALUES (1), (2)");
    Query &ob = dm.query("qry_OB");
    // Generated IDs start at 1, so this condition matches nothing: the query is open and knows its
    // columns, but an append does not have to load existing rows first.
    ob.openWhere("WHERE ID = 0");
    EXPECT_TRUE(ob.isEmpty());

    ob.append();
    EXPECT_EQ(ob.state(), DataSetState::Insert);
    ob.setField("HOSPRECID", 5021);
    ob.setField("LMP", "12/01/2020");
    // post ends the edit and keeps the row as a pending change; the INSERT is sent by
    // applyUpdates.
    ob.post();
    EXPECT_TRUE(ob.hasPendingUpdates());
    EXPECT_EQ(count("HIS_PHICOB"), 2) << "nothing reaches the server before the apply";
    ob.applyUpdates();

    EXPECT_FALSE(ob.hasPendingUpdates());
    EXPECT_EQ(count("HIS_PHICOB"), 3);
    // Two rows were there before, so the server assigns 3. The query shows it in the current row
    // without being reopened.
    EXPECT_EQ(ob.field("ID").toLongLong(), 3) << "the new ID is read back";
    EXPECT_EQ(db.scalar("SELECT LMP FROM HIS_PHICOB WHERE ID = 3").toString(), "12/01/2020");
    EXPECT_TRUE(db.scalar("SELECT GRAVIDA FROM HIS_PHICOB WHERE ID = 3").isNull()) << "unassigned columns stay null";
}

TEST_F(DatasetTest, BoundValuesAreStoredAndMatchedLiterally)
{
    // Each text holds something that would change a statement if it were pasted in: a quote ends a
    // literal, % and _ are LIKE wildcards, and the fourth text would widen the condition to every
    // row. The last one covers letters outside ASCII.
    const QStringList texts = {"O'HARA, give 1 tab", "50% OFF", "A_B", "x' OR '1'='1", "\"quoted\" & <tag>", "ÑAÑO"};
    Query &orders = dm.query("qry_DocOrder");
    orders.openWhere("WHERE ID = 0");
    // The posted rows collect as pending inserts, and a single applyUpdates writes all six.
    for (const QString &text : texts) {
        orders.append();
        orders.setField("HOSPITALRECNO", 1);
        orders.setField("DOCTORSORDER", text);
        orders.post();
    }
    orders.applyUpdates();
    // These two are decoys: as LIKE patterns, 50% OFF would also match 50X OFF, and A_B would
    // match AXB, making the counts below 2 instead of 1.
    db.direct().run("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DOCTORSORDER) VALUES (1, '50X OFF'), (1, 'AXB')");

    Query &browse = dm.query("brw_DocOrder");
    for (const QString &text : texts) {
        browse.openWhere("WHERE DOCTORSORDER = :text AND HOSPITALRECNO = :id", {{":text", text}, {":id", 1}});
        ASSERT_EQ(browse.recordCount(), 1) << text.toStdString();
        EXPECT_EQ(browse.text("DOCTORSORDER"), text);
    }
    EXPECT_EQ(count("HIS_DOCTORSORDER"), texts.size() + 2);
}

TEST_F(DatasetTest, AnUpdateWritesOnlyTheChangedColumns)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID, VITALRR, VITALTEMP) VALUES (5, '20', '37.0')");
    Query &cf4 = dm.query("qry_RFA");
    cf4.openWhere("WHERE HOSPITALRECORDID = :id", {{":id", 5}});
    // Another workstation changes the temperature after this one read the row.
    db.direct().run("UPDATE HIS_PHICCF4 SET VITALTEMP = '39.1'");

    // The edit starts from the row as it was read, where VITALTEMP is still 37.0. Only VITALRR
    // differs when it is posted, so the UPDATE must name that column alone; writing the whole row
    // would put 37.0 back over the 39.1 stored meanwhile.
    cf4.edit();
    cf4.setField("VITALRR", "24");
    cf4.post();
    cf4.applyUpdates();

    EXPECT_EQ(db.scalar("SELECT VITALRR FROM HIS_PHICCF4").toString(), "24");
    EXPECT_EQ(db.scalar("SELECT VITALTEMP FROM HIS_PHICCF4").toString(), "39.1") << "an unchanged column is not written back";
    EXPECT_EQ(cf4.field("ID").toLongLong(), 1) << "the ID is not touched";
}

TEST_F(DatasetTest, JoinedAndCalculatedColumnsAreNeverWritten)
{
    db.direct().run("INSERT INTO HIS_DISPOSITION (ID, NAME) VALUES (6, 'IMPROVED')");
    db.direct().run("INSERT INTO HIS_HOSPITALRECORD (ID, CHIEFCOMPLAINT, DISPOSITIONID) VALUES (7, 'FEVER', 6)");
    Query &hosp = dm.query("qry_HospRec");
    hosp.openWhere("WHERE H.ID = :id", {{":id", 7}});
    ASSERT_EQ(hosp.text("DISPOSITION"), "IMPROVED");

    hosp.edit();
    hosp.setField("CHIEFCOMPLAINT", "FEVER AND COUGH");
    // DISPOSITION comes from the joined table. Setting it is accepted, unlike setting a calculated
    // field, which throws at once, but the value is left out of what applyUpdates sends.
    hosp.setField("DISPOSITION", "EXPIRED");
    EXPECT_THROW(hosp.setField("ADDRESS", "somewhere"), std::logic_error) << "a calculated field cannot be set";
    hosp.post();
    hosp.applyUpdates();

    EXPECT_EQ(db.scalar("SELECT CHIEFCOMPLAINT FROM HIS_HOSPITALRECORD").toString(), "FEVER AND COUGH");
    // Neither the joined table nor the key pointing to it may change: disposition 6 is still
    // IMPROVED, and the admission still refers to 6.
    EXPECT_EQ(db.scalar("SELECT NAME FROM HIS_DISPOSITION").toString(), "IMPROVED");
    EXPECT_EQ(db.scalar("SELECT DISPOSITIONID FROM HIS_HOSPITALRECORD").toInt(), 6);
}

TEST_F(DatasetTest, ARefusedRowRaisesDbErrorStaysPendingAndDoesNotStopTheOthers)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID) VALUES (1), (2)");
    // The trigger makes the server refuse just the row carrying this text. RAISE(ABORT) supplies
    // the message that the DbError must pass on.
    db.direct().run("CREATE TRIGGER refuse BEFORE UPDATE ON HIS_PHICCF4 WHEN NEW.UNPOSTREMARKS = 'REFUSE' "
                    "BEGIN SELECT RAISE(ABORT, 'row refused by the server'); END");
    Query &cf4 = dm.query("qry_RFA");
    cf4.open();
    cf4.edit();
    cf4.setField("UNPOSTREMARKS", "REFUSE");
    // Moving to the next row posts the first edit, so two changes are pending although post is
    // called only once.
    cf4.next();
    cf4.edit();
    cf4.setField("UNPOSTREMARKS", "fine");
    cf4.post();

    try {
        cf4.applyUpdates();
        FAIL() << "the refusal must be reported";
    } catch (const DbError &error) {
        EXPECT_TRUE(error.serverText().contains("row refused by the server")) << error.serverText().toStdString();
    }
    // Row 1 stays pending while row 2 was written by the same call, so a DbError from applyUpdates
    // does not mean that nothing was stored.
    EXPECT_TRUE(cf4.hasPendingUpdates());
    EXPECT_EQ(db.scalar("SELECT UNPOSTREMARKS FROM HIS_PHICCF4 WHERE ID = 2").toString(), "fine");

    // With the trigger gone, calling applyUpdates again is enough: the refused change was kept
    // with its value, and no new edit is needed.
    db.direct().run("DROP TRIGGER refuse");
    cf4.applyUpdates();
    EXPECT_FALSE(cf4.hasPendingUpdates());
    EXPECT_EQ(db.scalar("SELECT UNPOSTREMARKS FROM HIS_PHICCF4 WHERE ID = 1").toString(), "REFUSE");
}

TEST_F(DatasetTest, ServerTimeIsTheDatabaseClockAndNeedsTheProfileRow)
{
    // The time is selected together with the company profile, so an empty profile table gives no
    // row and the result is an invalid date-time, which callers have to test for.
    EXPECT_FALSE(dm.serverTime().isValid()) << "no profile row, no time";
    db.direct().run("INSERT INTO SYS_COMPANYLIST (ID, NAME) VALUES (1, 'A'), (2, 'B')");
    // One second of tolerance on either side allows for a server time that carries a coarser
    // fraction of the second than the local clock.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QDateTime now = dm.serverTime();
    EXPECT_TRUE(now.isValid());
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime().addSecs(1));
    // The statement gives one row for each profile row, two here, yet serverTime still returns a
    // single value.
    EXPECT_EQ(dm.query("brw_ServerDateTime").recordCount(), 2);
    dm.query("brw_ST").open();
    // SQLite has no date-time type of its own, so the typed value shows that the data layer
    // converted the text.
    EXPECT_EQ(dm.query("brw_ST").field("NOW").typeId(), QMetaType::QDateTime);
}

TEST_F(DatasetTest, CharColumnsLoseTheirTrailingBlanksVarcharKeepsThem)
{
    // The blanks are written out because SQLite neither pads nor trims CHAR values; they imitate a
    // server that fills such columns to their full width.
    db.direct().run("INSERT INTO HIS_DISPOSITION (ID, NAME) VALUES (1, 'DISCHARGED          ')");
    db.direct().run("INSERT INTO HIS_HOSPITALRECORD (ID, LASTNAME, SEX, AGE, NURSE, DISPOSITIONID, CANCELLED) "
                    "VALUES (1, 'DELA CRUZ           ', 'MALE      ', '34  ', 'JOY  ', 1, 'N')");
    Query &list = dm.query("brw_IpdList");
    list.open();
    EXPECT_EQ(list.text("LASTNAME"), "DELA CRUZ");
    EXPECT_EQ(list.text("SEX"), "MALE");
    // NURSE is a varchar column, so its two trailing blanks belong to the value and must survive.
    EXPECT_EQ(list.text("NURSE"), "JOY  ");
    Query &patient = dm.query("brw_Patient");
    patient.open();
    EXPECT_EQ(patient.text("AGEYY"), "34") << "a renamed char column is trimmed too";
    EXPECT_EQ(patient.field("ID").toLongLong(), 1) << "DISTINCT(D.ID) is read as ID";
    EXPECT_EQ(patient.text("DISPOSITION"), "DISCHARGED") << "and so is a joined one";
}

// Nine in the morning here is 01:00 UTC, an offset of 28800 seconds. The zone comes from the
// environment of the test run, so a failure points there and not at the datasets.
TEST(TimeZone, TestsRunInTheHospitalsZone)
{
    // Without it a date-time stored in UTC instead of local time would pass unnoticed.
    EXPECT_EQ(QDateTime(QDate(2026, 12, 14), QTime(9, 0)).offsetFromUtc(), 8 * 3600) << "TZ=Asia/Manila";
}

TEST_F(DatasetTest, DateTimesAndTimesRoundTripExactly)
{
    // The moments sit at edges: midnight on a leap day, the last millisecond of a year, and 5
    // milliseconds, which would read back as 500 if they were written unpadded as .5.
    const QList<QDateTime> moments = {QDateTime(QDate(2021, 1, 9), QTime(15, 7, 0, 0)), QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                                      QDateTime(QDate(2020, 12, 31), QTime(23, 59, 59, 999)),
                                      QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0, 5))};
    Query &orders = dm.query("qry_DocOrder");
    orders.openWhere("WHERE ID = 0");
    for (const QDateTime &moment : moments) {
        orders.append();
        orders.setField("DATEORDERED", moment);
        orders.post();
    }
    orders.applyUpdates();
    EXPECT_EQ(db.scalar("SELECT DATEORDERED FROM HIS_DOCTORSORDER WHERE ID = 1").toString(), "2021-01-09 15:07:00.000")
        << "stored in the hospital's local time, as typed";
    orders.refresh();
    // Both bounds are inclusive, so 2021-01-09 and 2024-02-29 00:00 match while the moments in
    // 2020 and 2026 do not. The stored values are text and compare character by character, so a
    // bound value needs the same full form: a bare 2024-02-29 sorts before 2024-02-29 00:00:00.000
    // and would lose that row.
    orders.setCondition("WHERE DATEORDERED BETWEEN :from AND :to",
                        {{":from", QDate(2021, 1, 1)}, {":to", QDateTime(QDate(2024, 2, 29), QTime(0, 0))}});
    orders.open();
    ASSERT_EQ(orders.recordCount(), 2) << "bound date-times compare as date-times";
    EXPECT_EQ(orders.field("DATEORDERED").toDateTime(), moments.at(0));
    orders.setCondition("WHERE ID > 0");
    orders.open();
    for (int row = 0; row < moments.size(); ++row)
        EXPECT_EQ(orders.value(row, "DATEORDERED").toDateTime(), moments.at(row));

    Query &form = dm.query("qry_refForm");
    form.openWhere("WHERE ID = 0");
    form.append();
    // RFTIME must keep its milliseconds. RFDATE is given a plain date but is read back as a
    // date-time, at midnight of that day.
    form.setField("RFTIME", QTime(15, 7, 30, 250));
    form.setField("RFDATE", QDate(2021, 1, 9));
    form.post();
    form.applyUpdates();
    form.openWhere("WHERE ID > 0");
    EXPECT_EQ(form.field("RFTIME").toTime(), QTime(15, 7, 30, 250));
    EXPECT_EQ(form.field("RFDATE").toDateTime(), QDateTime(QDate(2021, 1, 9), QTime(0, 0)));
}

TEST_F(DatasetTest, EditAppendPostCancelAndNavigation)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (1, 'A'), (2, 'B'), (3, 'C')");
    Query &ob = dm.query("qry_OB");
    ob.open();
    EXPECT_TRUE(ob.bof());
    ob.edit();
    ob.setField("LMP", "changed");
    EXPECT_EQ(ob.text("LMP"), "changed") << "the edit buffer is what the row shows";
    // setField wrote only to the edit buffer, so cancel brings back the value that was read.
    ob.cancel();
    EXPECT_EQ(ob.text("LMP"), "A");
    ob.edit();
    ob.post();
    EXPECT_FALSE(ob.hasPendingUpdates()) << "posting nothing changes nothing";

    // An appended row counts at once, before it is posted, and cancel takes it away again.
    ob.append();
    EXPECT_EQ(ob.recordCount(), 4);
    ob.cancel();
    EXPECT_EQ(ob.recordCount(), 3);
    EXPECT_EQ(ob.state(), DataSetState::Browse);

    QStringList seen;
    // eof turns true only when next is called on the last row, so the loop body still sees C.
    for (ob.first(); !ob.eof(); ob.next())
        seen << ob.text("LMP");
    EXPECT_EQ(seen, QStringList({"A", "B", "C"}));
    EXPECT_TRUE(ob.locate("HOSPRECID", 2));
    EXPECT_EQ(ob.text("LMP"), "B");
    EXPECT_FALSE(ob.locate("HOSPRECID", 9));
    // recNo counts from zero: B, the second row, is 1.
    EXPECT_EQ(ob.recNo(), 1) << "a failed locate does not move";
    EXPECT_THROW(ob.field("NOSUCHFIELD"), std::invalid_argument);

    ob.edit();
    ob.setField("LMP", "moved away");
    // Any edit in progress is posted by the move, but it is still only pending; the close below
    // drops it without writing.
    ob.last();
    EXPECT_EQ(ob.state(), DataSetState::Browse) << "moving posts the edit";
    EXPECT_TRUE(ob.hasPendingUpdates());
    ob.close();
    EXPECT_EQ(db.scalar("SELECT LMP FROM HIS_PHICOB WHERE HOSPRECID = 2").toString(), "B") << "closing drops what was not applied";
}

TEST_F(DatasetTest, CalculatedFieldsFollowTheRowEditsIncluded)
{
    db.direct().run("INSERT INTO HIS_HOSPITALRECORD (ID, NOSTREET, CITY, CHIEFCOMPLAINT) VALUES (1, 'PUROK 1', 'TAGUM CITY', 'FEVER')");
    Query &hosp = dm.query("qry_HospRec");
    // A calculation receives the dataset and a row number and should read that row, not the
    // current one. Because value returns the edit buffer for the row being edited, the address
    // follows an edit before it is posted.
    hosp.setCalculation("ADDRESS", [](const tav::DataSet &data, int row) {
        return data.value(row, "NOSTREET").toString() + ", " + data.value(row, "CITY").toString();
    });
    // Only fields declared as calculated accept a calculation; CHIEFCOMPLAINT is a column of the
    // statement.
    EXPECT_THROW(hosp.setCalculation("CHIEFCOMPLAINT", {}), std::invalid_argument);
    hosp.open();
    EXPECT_EQ(hosp.text("ADDRESS"), "PUROK 1, TAGUM CITY");
    EXPECT_TRUE(hosp.isCalculated(hosp.fieldIndex("ADDRESS")));
    EXPECT_TRUE(hosp.field("GENDER").isNull()) << "a declared field without its calculation stays null";
    hosp.edit();
    hosp.setField("NOSTREET", "PUROK 2");
    EXPECT_EQ(hosp.text("ADDRESS"), "PUROK 2, TAGUM CITY") << "the edit buffer counts";
    hosp.cancel();
    EXPECT_EQ(hosp.text("ADDRESS"), "PUROK 1, TAGUM CITY");
}

TEST_F(DatasetTest, InMemoryTablesHoldRowsUntilEmptied)
{
    // The table is open without a call to open, and having no server behind it, it keeps posted
    // rows without applyUpdates.
    tav::MemTable &temp = dm.table("tb_TempID");
    EXPECT_TRUE(temp.isOpen());
    EXPECT_EQ(temp.fieldNames(), QStringList({"TYPE", "ID"}));
    temp.append();
    temp.setField("TYPE", "D");
    temp.setField("ID", 5);
    temp.post();
    EXPECT_EQ(temp.text("TYPE"), "D");
    EXPECT_EQ(temp.field("ID").toInt(), 5);
    temp.emptyTable();
    EXPECT_TRUE(temp.isEmpty());
    EXPECT_TRUE(dm.table("tb_Drugs").hasField("TOTALCOST"));
}

TEST_F(DatasetTest, ARefusedStatementRaisesTheServerTextAndLeavesTheQueryClosed)
{
    Query &ob = dm.query("qry_OB");
    // setCondition does not check the text; the unknown column comes to light only when open sends
    // the statement.
    ob.setCondition("WHERE NOSUCHCOLUMN = :id", {{":id", 1}});
    try {
        ob.open();
        FAIL();
    } catch (const DbError &error) {
        // The expected words are SQLite's own, so the server's message must reach the caller
        // through serverText.
        EXPECT_TRUE(error.serverText().contains("no such column")) << error.serverText().toStdString();
    }
    EXPECT_FALSE(ob.isOpen());

    // Opening without a connection raises the same DbError as a refused statement, so callers need
    // to catch only one type.
    tav::Tdm_1 unconnected;
    EXPECT_THROW(unconnected.query("qry_OB").open(), DbError);
}

// Every kind of value a reading packs reads back as it came: whole numbers at and past the widest
// kept in place, reals, texts on both sides of the seven bytes kept in place and of a length
// needing more than one byte, UTF-8, the date-time kinds, and rows removed between others.
TEST(PackedRowsTest, EveryValueReadsBackAsItWasRead)
{
    using Kind = tav::PackedRows::Kind;
    // This is 2^60 - 1, or 1152921504606846975. Whole numbers from -2^60 up to it are kept in
    // place; the list below holds both ends of that range and the first value beyond each.
    const qint64 widestInPlace = (qint64(1) << 60) - 1;
    // The null value and the empty text are separate cases and must not turn into each other. The
    // character U+00F1 takes two bytes in UTF-8, so the last two texts have 20000 and 600000
    // characters but 40000 and 1200000 bytes, which shows up any mix of the two lengths.
    const QList<QVariant> values = {QVariant(),
                                    QVariant(qint64(0)),
                                    QVariant(qint64(-1)),
                                    QVariant(widestInPlace),
                                    QVariant(-widestInPlace - 1),
                                    QVariant(widestInPlace + 1),
                                    QVariant(-widestInPlace - 2),
                                    QVariant(std::numeric_limits<qint64>::max()),
                                    QVariant(std::numeric_limits<qint64>::min()),
                                    QVariant(-2.5),
                                    QVariant(QString()),
                                    QVariant(QStringLiteral("IPD")),
                                    QVariant(QStringLiteral("1234567")),
                                    QVariant(QStringLiteral("12345678")),
                                    QVariant(QStringLiteral("MUÑOZ")),  // seven bytes
                                    QVariant(QStringLiteral("PEÑAFLOR")),
                                    QVariant(QString(127, QLatin1Char('A'))),
                                    QVariant(QString(128, QLatin1Char('B'))),
                                    QVariant(QString(20000, QChar(0x00F1))),
                                    QVariant(QString(600000, QChar(0x00F1)))};
    // Rows are filled cell by cell, and with two columns every second add completes a row. The
    // constant 7 after each value shows whether a value of unusual size has shifted the cell
    // beside it.
    tav::PackedRows rows(2);
    for (const QVariant &value : values) {
        rows.addVariant(value);
        rows.addInteger(7);
    }
    // These four cells make two more rows, the first with a date-time and a date, the second with
    // two times. The number passed is the length of the text, 23 characters for the full
    // date-time.
    rows.addText("2021-05-02 08:30:00.000", 23, Kind::DateTime);
    rows.addText("2021-05-02", 10, Kind::Date);
    rows.addText("08:30:15", 8, Kind::Time);
    rows.addText("08:30", 5, Kind::Time);
    ASSERT_EQ(rows.rowCount(), int(values.size()) + 2);
    for (int row = 0; row < int(values.size()); ++row) {
        EXPECT_EQ(rows.value(row, 0), values.at(row)) << "row " << row;
        // QVariant compares numbers across types, so 0 equals 0.0; only the type check notices a
        // whole number that comes back as a real.
        EXPECT_EQ(rows.value(row, 0).typeId(), values.at(row).typeId()) << "row " << row;
        EXPECT_EQ(rows.value(row, 1), QVariant(qint64(7)));
    }
    const int dates = int(values.size());
    EXPECT_EQ(rows.value(dates, 0), QVariant(QDateTime(QDate(2021, 5, 2), QTime(8, 30))));
    EXPECT_EQ(rows.value(dates, 1), QVariant(QDate(2021, 5, 2)));
    EXPECT_EQ(rows.value(dates + 1, 0), QVariant(QTime(8, 30, 15)));
    EXPECT_EQ(rows.value(dates + 1, 1), QVariant(QTime(8, 30)));

    // Many long texts one after another in the buffer.
    tav::PackedRows texts(1);
    // All 60 texts, 2400000 bytes together, are added before any is read, so growth of the buffer
    // must leave earlier ones intact. Neighbouring rows use different letters, so a wrong offset
    // would show.
    for (int row = 0; row < 60; ++row)
        texts.addVariant(QString(40000, QLatin1Char('A' + row % 26)));
    for (int row = 0; row < 60; ++row)
        ASSERT_EQ(texts.value(row, 0).toString(), QString(40000, QLatin1Char('A' + row % 26))) << "row " << row;

    // Row numbers close up after each removal. Once row 0 is gone, row 2 is the value first added
    // as 3, so rows 0 and 2 now hold the former 1 and 4. The last of the 20 values moves from row
    // 19 to row 17, and the two date rows follow it.
    rows.removeRow(0);
    rows.removeRow(2);
    EXPECT_EQ(rows.rowCount(), int(values.size()));
    EXPECT_EQ(rows.value(0, 0), values.at(1));
    EXPECT_EQ(rows.value(2, 0), values.at(4));
    EXPECT_EQ(rows.value(int(values.size()) - 3, 0), values.last());
}

}  // namespace
