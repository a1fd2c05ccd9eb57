/*
 * Checks that a grid's model mirrors the data set beneath it and lets typing through only where a
 * column allows it. The tests change a MemTable directly and watch the DataSetModel's signals and
 * cells, then go the other way and write through the model's setData into the table. While the
 * first test runs, Qt's model tester reports breaches of the model rules as warnings, which a
 * message handler gathers in a global list that must end empty.
 */
#include "data/memtable.h"
#include "ui/datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Global because a Qt message handler is a plain function and cannot capture a test's local
// variables.
QStringList g_modelFailures;

void recordModelFailures(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Debug and info messages are let go; the tester's reports come as warnings and are kept.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_modelFailures << message;
}

// Grids show what their data sets hold without being told: every change of the data set reaches
// the views as the matching change of the model, checked by Qt's own model tester.
TEST(DataSetModel, FollowsEveryChangeOfItsDataSet)
{
    tav::MemTable table("tb_Lines", {{tav::MemFieldType::Text, 20, {"NAME"}}});
    tav::DataSetModel model(table, {{"NAME", "NAME"}});
    g_modelFailures.clear();
    // The previous handler is kept to be put back, or later tests would go on writing into the
    // list.
    const QtMessageHandler previous = qInstallMessageHandler(recordModelFailures);
    {
        // The inner block ends the tester's life before the handler is restored, so whatever it
        // reports up to then is still recorded.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const auto name = [&model](int row) {
            return model.data(model.index(row, 0), Qt::DisplayRole).toString();
        };

        EXPECT_EQ(model.rowCount(), 0);
        table.open();
        EXPECT_EQ(resets.count(), 1);
        for (const char *value : {"ANA", "BEN", "CARLO"}) {
            table.append();
            table.setField("NAME", value);
            table.post();
        }
        // One insertion a row: posting an appended row must not announce it a second time.
        EXPECT_EQ(inserted.count(), 3);
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_EQ(name(2), "CARLO");

        table.moveTo(0);
        table.edit();
        // Cleared after edit(), so that the count of one below belongs to setField alone.
        changed.clear();
        table.setField("NAME", "ANNA");
        EXPECT_EQ(changed.count(), 1) << "a field as it is typed";
        EXPECT_EQ(name(0), "ANNA");
        table.cancel();
        EXPECT_EQ(name(0), "ANA");

        // Removing the middle of ANA, BEN, CARLO moves CARLO up from row 2 to row 1.
        table.moveTo(1);
        table.remove();
        EXPECT_EQ(removed.count(), 1);
        ASSERT_EQ(model.rowCount(), 2);
        EXPECT_EQ(name(1), "CARLO");

        table.emptyTable();
        EXPECT_EQ(model.rowCount(), 0);
        // Closing while an appended row is still unposted must leave no row behind in the model.
        table.append();
        table.close();
        EXPECT_EQ(model.rowCount(), 0);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelFailures.isEmpty()) << g_modelFailures.join('\n').toStdString();
}

// The model is made after the table was opened and filled, so no signal tells it of the row; it
// has to read what is already there.
TEST(DataSetModel, ShowsTheRowsOfADataSetOpenedBeforeIt)
{
    tav::MemTable table("tb_Lines", {{tav::MemFieldType::Text, 20, {"NAME"}}});
    table.open();
    table.append();
    table.setField("NAME", "ANA");
    table.post();
    const tav::DataSetModel model(table, {{"NAME", "NAME"}});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), "ANA");
}

// A grid that edits in place writes into the data set's row, and only in its editable columns.
TEST(DataSetModel, EditableColumnsWriteIntoTheirRow)
{
    tav::MemTable table("tb_Lines", {{tav::MemFieldType::Text, 20, {"NAME", "DOSAGE"}}});
    table.declareCalculatedFields({"LABEL"});
    table.setCalculation("LABEL",
                         [](const tav::DataSet &data, int row) { return data.text(row, "NAME") + ": " + data.text(row, "DOSAGE"); });
    table.open();
    for (const char *name : {"PARACETAMOL", "CEFUROXIME"}) {
        table.append();
        table.setField("NAME", name);
        table.post();
    }
    tav::GridColumn dosage{"DOSAGE", "DOSAGE"};
    dosage.editable = true;
    tav::GridColumn label{"LABEL", "LABEL"};
    label.editable = true;  // a calculated field takes no typing even so
    tav::DataSetModel model(table, {{"NAME", "NAME"}, dosage, label});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(1, 0), "CHANGED"));
    // BEFORE this write CEFUROXIME was the row posted last, yet the text must land in row 0, the
    // row of the index.
    EXPECT_TRUE(model.setData(model.index(0, 1), "500 MG"));
    EXPECT_EQ(table.text(0, "DOSAGE"), "500 MG");
    EXPECT_EQ(table.text(1, "NAME"), "CEFUROXIME");
    EXPECT_FALSE(table.isEditing()) << "the row is posted, pending its save";
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "PARACETAMOL: 500 MG");
    // At least one, since how many signals announce the edit is left open.
    EXPECT_GE(changed.count(), 1) << "the edited row repaints";
}

}  // namespace
