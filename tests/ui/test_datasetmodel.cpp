#include "data/memtable.h"
#include "ui/datasetmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList g_modelFailures;

void recordModelFailures(QtMsgType type, const QMessageLogContext &, const QString &message)
{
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
    const QtMessageHandler previous = qInstallMessageHandler(recordModelFailures);
    {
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
        EXPECT_EQ(inserted.count(), 3);
        ASSERT_EQ(model.rowCount(), 3);
        EXPECT_EQ(name(2), "CARLO");

        table.moveTo(0);
        table.edit();
        changed.clear();
        table.setField("NAME", "ANNA");
        EXPECT_EQ(changed.count(), 1) << "a field as it is typed";
        EXPECT_EQ(name(0), "ANNA");
        table.cancel();
        EXPECT_EQ(name(0), "ANA");

        table.moveTo(1);
        table.remove();
        EXPECT_EQ(removed.count(), 1);
        ASSERT_EQ(model.rowCount(), 2);
        EXPECT_EQ(name(1), "CARLO");

        table.emptyTable();
        EXPECT_EQ(model.rowCount(), 0);
        table.append();
        table.close();
        EXPECT_EQ(model.rowCount(), 0);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelFailures.isEmpty()) << g_modelFailures.join('\n').toStdString();
}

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

}  // namespace
