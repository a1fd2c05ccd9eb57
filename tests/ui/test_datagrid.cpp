#include "data/memtable.h"
#include "ui/datagrid.h"
#include "ui/datasetmodel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A grid whose rows just fill its height: whichever side of the vertical scroll bar's threshold a
// resize lands on, each column takes its width once, the width that leaves room for the bar when
// the rows need it, and nothing is left to fit (no window kept busy showing and hiding the bar).
TEST(DataGrid, FittingTheColumnsSettlesAcrossTheScrollBarsThreshold)
{
    tav::MemTable table("tb_Lines", {{tav::MemFieldType::Text, 40, {"MEDICINE"}}, {tav::MemFieldType::Text, 20, {"DOSAGE"}}});
    table.open();
    for (int row = 0; row < 12; ++row) {
        table.append();
        table.setField("MEDICINE", QStringLiteral("PARACETAMOL %1").arg(row));
        table.setField("DOSAGE", "500 MG");
        table.post();
    }
    tav::GridColumn medicine("Medicine", "MEDICINE");
    medicine.sample = QStringLiteral("PARACETAMOL 500 MG TABLET");
    medicine.takesRemainingWidth = true;
    tav::GridColumn dosage("Dosage", "DOSAGE");
    dosage.sample = QStringLiteral("500 MG TABLET(s) AFTER MEALS THREE TIMES A DAY");
    dosage.wraps = true;
    tav::DataSetModel model(table, {medicine, dosage});
    tav::DataGrid grid(model);
    grid.setTextLines(2);
    const auto columnsWidth = [&grid] {
        return grid.horizontalHeader()->sectionSize(0) + grid.horizontalHeader()->sectionSize(1);
    };
    grid.resize(100, 600);
    grid.show();
    QCoreApplication::processEvents();
    const int narrowest = columnsWidth();  // each column at its narrowest

    const int frame = 2 * grid.frameWidth();
    const int rowsHeight = grid.verticalHeader()->length() + grid.horizontalHeader()->height() + frame;
    const int barWidth = grid.verticalScrollBar()->sizeHint().width();
    QSignalSpy fits(grid.horizontalHeader(), &QHeaderView::sectionResized);
    const auto settle = [] {
        for (int round = 0; round < 50; ++round)
            QCoreApplication::processEvents();
    };
    for (int width = narrowest + frame - 2; width <= narrowest + frame + barWidth + 2; ++width) {
        for (int height = rowsHeight - 3; height <= rowsHeight + 3; ++height) {
            SCOPED_TRACE(testing::Message() << width << "x" << height);
            fits.clear();
            grid.resize(width, height);
            settle();
            for (int section = 0; section < 2; ++section) {
                const auto timesResized =
                    std::count_if(fits.begin(), fits.end(), [section](const QList<QVariant> &fit) { return fit.at(0).toInt() == section; });
                EXPECT_LE(timesResized, 1) << "column " << section << " is fitted once, to the width the scroll bar leaves";
            }
            fits.clear();
            settle();
            EXPECT_EQ(fits.count(), 0) << "no fit pending once the events are processed";
            EXPECT_TRUE(columnsWidth() <= grid.viewport()->width() || columnsWidth() == narrowest)
                << "the columns fit the grid unless they cannot";
        }
    }
}

}  // namespace
