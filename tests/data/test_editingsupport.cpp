// What the editors lean on: transactions that roll back cleanly, writes that notice another
// workstation, removing rows, and the signals that keep grids and controls up to date.
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/sqlitestatement.h"
#include "data/transaction.h"
#include "support/testdatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sqlite3.h>

using tav::DbError;
using tav::Query;
using tav::RecordChangedError;

namespace {

// Each test gets its own database and a data module connected to it in SetUp, and works along two
// routes. Edits go through the module's queries, which hold posted rows until applyUpdates.
// Statements run straight on db stand in for another workstation and read back what is really
// stored, so a check through db never sees a change that is only pending.
class EditingSupport : public ::testing::Test {
protected:
    void SetUp() override { dm.connect(db.settings()); }

    // The table name is pasted into the SQL as it stands, so pass only a plain table name.
    qint64 count(const QString &table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong(); }

    // Two new orders appended to an empty qry_DocOrder, not yet applied.
    Query &twoNewOrders(const QString &second)
    {
        Query &orders = dm.query("qry_DocOrder");
        orders.openWhere("WHERE ID = 0");
        for (const QString &text : {QStringLiteral("first"), second}) {
            orders.append();
            orders.setField("HOSPITALRECNO", 1);
            orders.setField("DOCTORSORDER", text);
            orders.post();
        }
        return orders;
    }

    // Declared before dm so that it is built first and destroyed last; the module never outlives
    // the database it is connected to.
    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
};

TEST_F(EditingSupport, ARolledBackTransactionLeavesEveryAppliedRowPendingAsTheUserLeftIt)
{
    // The trigger refuses only the text REFUSE, so the apply fails midway, after the first order
    // has been inserted. ABORT undoes just the failing statement and keeps the transaction open,
    // so the first order can vanish only through the transaction's own rollback.
    db.direct().run("CREATE TRIGGER refuse BEFORE INSERT ON HIS_DOCTORSORDER WHEN NEW.DOCTORSORDER = 'REFUSE' "
                    "BEGIN SELECT RAISE(ABORT, 'order refused'); END");
    Query &orders = twoNewOrders("REFUSE");
    try {
        // Declared inside the try block, so it is destroyed, and rolls back, before the handler
        // and the checks after it run.
        tav::Transaction transaction(dm.db_1());
        orders.applyUpdates();
        transaction.commit();
        FAIL() << "the refused row must be reported";
    } catch (const DbError &error) {
        EXPECT_TRUE(error.serverText().contains("order refused")) << error.serverText().toStdString();
    }
    EXPECT_EQ(count("HIS_DOCTORSORDER"), 0) << "the first row's insert was rolled back";
    EXPECT_TRUE(orders.hasPendingUpdates());
    // The first insert had succeeded and given this row an ID. Had the row kept it, it would point
    // to a record that no longer exists.
    EXPECT_TRUE(orders.value(0, "ID").isNull()) << "the rolled-back row loses the identity it was given";
    EXPECT_EQ(orders.text(0, "DOCTORSORDER"), "first");
    EXPECT_EQ(orders.text(1, "DOCTORSORDER"), "REFUSE");

    // Once the server accepts them, both rows are written exactly once.
    db.direct().run("DROP TRIGGER refuse");
    {
        tav::Transaction transaction(dm.db_1());
        orders.applyUpdates();
        transaction.commit();
    }
    EXPECT_FALSE(orders.hasPendingUpdates());
    EXPECT_EQ(count("HIS_DOCTORSORDER"), 2);
    EXPECT_EQ(orders.value(0, "ID").toLongLong(), 1);
}

TEST_F(EditingSupport, ARolledBackUpdateStaysPendingAndStillChecksTheValueItRelied)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (HOSPITALRECORDID, CF4POSTED) VALUES (1, 'Y')");
    Query &summary = dm.query("qry_RFA");
    summary.open();
    summary.edit();
    summary.setField("CF4POSTED", "N");
    summary.post();
    {
        // The apply succeeds here; only leaving the scope undoes it. The list names the columns
        // whose stored values must still be the ones that were read.
        tav::Transaction transaction(dm.db_1());
        summary.applyUpdates({"CF4POSTED"});
    }  // left without commit
    EXPECT_EQ(db.scalar("SELECT CF4POSTED FROM HIS_PHICCF4").toString(), "Y");
    ASSERT_TRUE(summary.hasPendingUpdates());

    // The other workstation writes the same 'N' that is pending here. If the row had taken 'N' as
    // its read value when it was applied, the check would find 'N' and pass; it must still look
    // for the 'Y' read at opening.
    db.direct().run("UPDATE HIS_PHICCF4 SET CF4POSTED = 'N'");  // another workstation
    EXPECT_THROW(summary.applyUpdates({"CF4POSTED"}), RecordChangedError)
        << "the pending row still relies on the value it read before the rollback";
}

TEST_F(EditingSupport, ARollbackFindsItsRowsWhateverCameAndWentMeanwhile)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP, GRAVIDA) VALUES (1, 'A', '1'), (1, 'B', '1'), (1, 'C', '1')");
    Query &ob = dm.query("qry_OB");
    ob.open();
    // Row numbers start at 0, so this is record B with ID 2.
    ob.moveTo(1);
    ob.edit();
    ob.setField("LMP", "B2");
    ob.post();
    {
        tav::Transaction transaction(dm.db_1());
        ob.applyUpdates();
        ob.edit();
        ob.setField("GRAVIDA", "5");  // a second edit of the same row, applied too
        ob.post();
        ob.applyUpdates();
        ob.first();
        // B moves from row 1 to row 0 and C from row 2 to row 1. A rollback that remembered row
        // numbers would hand B's edits to C. This removal is posted but not applied when the scope
        // ends.
        ob.remove();  // the rows after it move up
    }
    ASSERT_EQ(ob.recordCount(), 2);
    EXPECT_EQ(ob.value(0, "ID").toLongLong(), 2) << "the edited row keeps its own ID";
    EXPECT_EQ(ob.value(1, "ID").toLongLong(), 3) << "and the next row keeps its own";
    // Applied without a transaction, so the writes stay: one update carrying both edits (B2 and 5,
    // joined as B25) and the delete of A.
    ob.applyUpdates();
    EXPECT_EQ(db.scalar("SELECT LMP || GRAVIDA FROM HIS_PHICOB WHERE ID = 2").toString(), "B25") << "both edits are written";
    EXPECT_EQ(db.scalar("SELECT LMP || GRAVIDA FROM HIS_PHICOB WHERE ID = 3").toString(), "C1");
    EXPECT_EQ(count("HIS_PHICOB"), 2) << "the removal stayed pending and is written";

    // A delete rolled back after the query was closed does not come back into its next opening.
    ob.first();
    ob.remove();
    {
        tav::Transaction transaction(dm.db_1());
        ob.applyUpdates();
        // The query is closed first and the rollback follows at the end of the scope, when the
        // deleted row has no open row set to return to.
        ob.close();
    }
    ob.open();
    // Both stored records are read afresh; a deleted row put back on top of them would make three.
    EXPECT_EQ(ob.recordCount(), 2);
    EXPECT_FALSE(ob.hasPendingUpdates());

    // A row inserted and then removed inside a rolled-back transaction leaves nothing to do.
    ob.append();
    ob.setField("LMP", "NEW");
    ob.post();
    {
        tav::Transaction transaction(dm.db_1());
        ob.applyUpdates();
        ob.last();
        // The insert was already applied, so this removal would normally need a delete of its own.
        // The rollback takes the record back, and then neither an insert nor a delete is due.
        ob.remove();
    }
    EXPECT_FALSE(ob.hasPendingUpdates()) << "no delete of a record the rollback took back";
    EXPECT_EQ(count("HIS_PHICOB"), 2);
}

TEST_F(EditingSupport, AWriteThatFindsNoRowIsRefused)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (1, 'A'), (2, 'B')");
    // One change made between reading and writing, the columns the write relies on, and whether
    // the write must be refused.
    struct Case {
        const char *what;
        const char *otherWorkstation;
        QStringList reliedOn;
        bool refused;
    };
    // The first case relies on no column and is still refused, because the update finds no row.
    // The third changes GRAVIDA, which is not in the list, so the write goes through.
    const Case cases[] = {
        {"row deleted meanwhile", "DELETE FROM HIS_PHICOB WHERE ID = 1", {}, true},
        {"relied-on value changed meanwhile", "UPDATE HIS_PHICOB SET LMP = 'X' WHERE ID = 1", {"LMP"}, true},
        {"other column changed meanwhile", "UPDATE HIS_PHICOB SET GRAVIDA = '2' WHERE ID = 1", {"LMP"}, false},
        {"nothing changed meanwhile", "SELECT 1", {"LMP"}, false},
    };
    for (const Case &c : cases) {
        // The record is rebuilt with the fixed ID 1, which the statements in the cases address.
        db.direct().run("DELETE FROM HIS_PHICOB");
        db.direct().run("INSERT INTO HIS_PHICOB (ID, HOSPRECID, LMP) VALUES (1, 1, 'A')");
        Query &ob = dm.query("qry_OB");
        ob.refresh();
        ob.edit();
        // None of the cases touches this column, so a refusal comes from the missing row or the
        // relied-on LMP, not from the edited field itself.
        ob.setField("PARAGRAVIDA", "3");
        ob.post();
        db.direct().run(c.otherWorkstation);
        if (c.refused) {
            try {
                ob.applyUpdates(c.reliedOn);
                ADD_FAILURE() << c.what << ": reported as saved";
            } catch (const RecordChangedError &error) {
                EXPECT_EQ(error.serverText(), "The record was changed or deleted by another user.") << c.what;
            }
            EXPECT_TRUE(ob.hasPendingUpdates()) << c.what;
        } else {
            ob.applyUpdates(c.reliedOn);
            EXPECT_EQ(db.scalar("SELECT PARAGRAVIDA FROM HIS_PHICOB WHERE ID = 1").toString(), "3") << c.what;
        }
    }
}

TEST_F(EditingSupport, AValueSetBackToTheOneReadIsNoChange)
{
    db.direct().run("INSERT INTO HIS_PHICCF4 (ID, HOSPITALRECORDID, VITALHR, LMP, SYSTOLIC) VALUES "
                    "(1, 1, '88', '2021-02-01 00:00:00.000', '120')");
    Query &cf4 = dm.query("qry_RFA");
    cf4.refresh();
    cf4.edit();
    // VITALHR is char(100): stored padded, read and compared without its blanks.
    cf4.setField("VITALHR", "88");
    // The stored text carries milliseconds, yet it must count as equal to this date and time:
    // values are compared, not their spelling.
    cf4.setField("LMP", QDateTime(QDate(2021, 2, 1), QTime(0, 0)));
    cf4.setField("SYSTOLIC", "130");
    // The comparison is with the value read, not the one set last: 120 to 130 and back to 120 is
    // no change.
    cf4.setField("SYSTOLIC", "120");
    EXPECT_TRUE(cf4.changedFields().isEmpty()) << cf4.changedFields().join(',').toStdString();
    cf4.post();
    EXPECT_FALSE(cf4.hasPendingUpdates());

    cf4.edit();
    cf4.setField("SYSTOLIC", QVariant());
    cf4.setField("DIALOTIC", "");
    EXPECT_EQ(cf4.changedFields(), (QStringList{"SYSTOLIC", "DIALOTIC"})) << "null and empty text are values of their own";
    cf4.post();
    cf4.applyUpdates();
    EXPECT_TRUE(db.scalar("SELECT SYSTOLIC FROM HIS_PHICCF4").isNull());
    EXPECT_EQ(db.scalar("SELECT DIALOTIC FROM HIS_PHICCF4").toString(), "");
}

TEST_F(EditingSupport, RemovingRows)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (1, 'A'), (1, 'B'), (1, 'C')");
    Query &ob = dm.query("qry_OB");
    ob.open();
    ob.moveTo(1);
    ob.remove();
    EXPECT_EQ(ob.recordCount(), 2);
    EXPECT_EQ(ob.text("LMP"), "C") << "the next row becomes current";
    EXPECT_EQ(count("HIS_PHICOB"), 3) << "a query's removal waits for the apply";
    ob.append();
    ob.setField("LMP", "NEW");
    // The append has not been posted, so there is no record to delete and nothing is left for the
    // apply.
    ob.remove();
    EXPECT_EQ(ob.recordCount(), 2) << "removing an appended row only drops it";
    ob.last();
    ob.remove();
    EXPECT_EQ(ob.text("LMP"), "A") << "after the last row the new last one is current";

    {
        // Both deletes, of B and of C, are applied and then undone together when the scope ends
        // without a commit.
        tav::Transaction transaction(dm.db_1());
        ob.applyUpdates();
    }
    EXPECT_EQ(count("HIS_PHICOB"), 3) << "rolled back";
    EXPECT_TRUE(ob.hasPendingUpdates()) << "the deletes are pending again";
    ob.applyUpdates();
    EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(LMP) FROM HIS_PHICOB").toString(), "A");
    EXPECT_FALSE(ob.hasPendingUpdates());

    tav::MemTable &drugs = dm.table("tb_Drugs");
    drugs.append();
    drugs.setField("GENERICDESCRIPTION", "PARACETAMOL");
    drugs.post();
    // A memory table needs no apply; the row is gone at once, and with no row left the current row
    // number is -1.
    drugs.remove();
    EXPECT_TRUE(drugs.isEmpty());
    EXPECT_EQ(drugs.recNo(), -1);
}

TEST_F(EditingSupport, ObserversAreToldWhatChanged)
{
    db.direct().run("INSERT INTO HIS_PHICOB (HOSPRECID, LMP) VALUES (1, 'A'), (1, 'B')");
    Query &ob = dm.query("qry_OB");
    // The spies are attached before the opening and never cleared, so the counts below are running
    // totals.
    QSignalSpy opened(&ob, &tav::DataSet::opened);
    QSignalSpy closed(&ob, &tav::DataSet::closed);
    QSignalSpy moved(&ob, &tav::DataSet::currentRowChanged);
    QSignalSpy field(&ob, &tav::DataSet::fieldChanged);
    QSignalSpy row(&ob, &tav::DataSet::rowChanged);
    QSignalSpy inserted(&ob, &tav::DataSet::rowInserted);
    QSignalSpy removed(&ob, &tav::DataSet::rowRemoved);

    ob.open();
    EXPECT_EQ(opened.count(), 1);
    ob.next();
    // One move comes from the opening, which lands on row 0, and one from next().
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
    ob.edit();
    ob.setField("LMP", "Z");
    ASSERT_EQ(field.count(), 1);
    EXPECT_EQ(field.last().at(0).toInt(), 1);
    EXPECT_EQ(field.last().at(1).toInt(), ob.fieldIndex("LMP"));
    ob.post();
    EXPECT_EQ(row.count(), 1);
    ob.append();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.last().at(0).toInt(), 2);
    ob.cancel();
    EXPECT_EQ(removed.count(), 1) << "a cancelled append goes again";
    ob.applyUpdates();
    // One announcement came from the post and one from the apply; the cancelled append in between
    // added none.
    EXPECT_EQ(row.count(), 2) << "the applied row is announced";

    // Whoever hears of an appended row finds it current, and the other rows as they are.
    QString firstRowSeen;
    // The lambda runs inside append(), while the signal is being sent, so it sees the rows as an
    // observer would at that moment. It writes to a local variable and is disconnected as soon as
    // the append returns.
    const QMetaObject::Connection seeing =
        QObject::connect(&ob, &tav::DataSet::rowInserted, [&ob, &firstRowSeen] { firstRowSeen = ob.text(0, "LMP"); });
    ob.append();
    QObject::disconnect(seeing);
    EXPECT_EQ(firstRowSeen, "A");
    EXPECT_EQ(ob.recNo(), 2);
    ob.cancel();
    ob.close();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(EditingSupport, AStatementThatFailsToBindIsReleased)
{
    // Asked for the statement after null, SQLite returns the connection's first prepared
    // statement, or null if there is none. This works as a leak check because the test opens no
    // query of its own.
    sqlite3 *handle = tav::sqliteHandle(dm.db_1());
    const QStringList failures = {"SELECT * FROM HIS_PHICOB WHERE ID = :id"};
    // In turn: no value for :id, a value under the wrong name only, and the right value with one
    // that has no placeholder.
    const QList<QVariantMap> values = {{}, {{":other", 1}}, {{":id", 1}, {":extra", 2}}};
    for (const QVariantMap &given : values) {
        EXPECT_THROW(tav::SqliteStatement(dm.db_1(), failures.first(), given), DbError);
        EXPECT_EQ(sqlite3_next_stmt(handle, nullptr), nullptr) << "no statement is left prepared";
    }
    // An unknown table fails earlier, while the statement is being prepared, before any value is
    // bound.
    EXPECT_THROW(tav::SqliteStatement(dm.db_1(), "SELECT * FROM NOSUCHTABLE", {}), DbError);
    EXPECT_EQ(sqlite3_next_stmt(handle, nullptr), nullptr);
}

}  // namespace
