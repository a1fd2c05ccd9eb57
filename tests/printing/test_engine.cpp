#include "data/memtable.h"
#include "printing/engine/layout.h"
#include "printing/formparts.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using namespace tav::report;

// A one-field table with the given rows.
std::unique_ptr<tav::MemTable> table(const QString &name, const QStringList &values)
{
    auto rows = std::make_unique<tav::MemTable>(name, QList<tav::MemFieldGroup>{{tav::MemFieldType::Text, 1000, {"TEXT"}}});
    rows->open();
    for (const QString &value : values) {
        rows->append();
        rows->setField("TEXT", value);
        rows->post();
    }
    return rows;
}

Band dataBand(const QString &dataset, double height, QList<ReportObject> objects, Band::Kind kind = Band::Kind::MasterData)
{
    Band band;
    band.kind = kind;
    band.dataset = dataset;
    band.height = height;
    band.objects = std::move(objects);
    return band;
}

QList<PlacedItem> textsOf(const Sheet &sheet, const QString &text)
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : sheet.items) {
        if (item.text == text)
            found << item;
    }
    return found;
}

TEST(ReportEngine, AStretchingTextGrowsItsBandAndPushesTheNextDown)
{
    auto one = table("one", {"x"});
    auto others = table("others", {QString("word ").repeated(300)});
    Page page;
    page.margin = 5;
    page.bands << dataBand("one", 10, {text(QRectF(0, 0, 50, 5), "FIRST", dataFont())})
               << dataBand("others", 5, {stretching(QRectF(20, 0, 100, 4.5), fieldRef("others", "TEXT"), dataFont())})
               << dataBand("one", 10, {text(QRectF(0, 0, 50, 5), "AFTER", dataFont())});
    const QList<Sheet> sheets = layoutReport(Report{"r", {page}}, {{"one", one.get()}, {"others", others.get()}});
    ASSERT_EQ(sheets.size(), 1);
    const PlacedItem grown = sheets[0].items.at(1);
    EXPECT_GT(grown.rect.height(), 20) << "three hundred words need many lines";
    EXPECT_NEAR(grown.rect.top(), 15, 1e-6);
    const PlacedItem after = textsOf(sheets[0], "AFTER").first();
    EXPECT_NEAR(after.rect.top(), grown.rect.bottom(), 1.0) << "the next band starts below the grown one";
    EXPECT_GT(after.rect.top(), 35);
}

TEST(ReportEngine, RowsPastTheSheetContinueOnANewSheetAndEmptySetsPrintNothing)
{
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QString("LINE %1").arg(i);
    auto orders = table("orders", lines);
    auto none = table("none", {});
    auto one = table("one", {"x"});
    Page page;
    page.margin = 5;
    Band holder = dataBand("orders", 0, {});
    holder.details << dataBand("orders", 4.8, {text(QRectF(0, 0, 100, 4.5), fieldRef("orders", "TEXT"), dataFont())},
                               Band::Kind::DetailData);
    Band empty = dataBand("none", 0, {});
    empty.details << dataBand("none", 4.8, {text(QRectF(0, 0, 100, 4.5), "NEVER", dataFont())}, Band::Kind::DetailData);
    page.bands << dataBand("one", 12, {text(QRectF(0, 0, 100, 5), "HEADS", titleFont())}) << holder << empty;
    const QList<Sheet> sheets = layoutReport(Report{"r", {page}}, {{"orders", orders.get()}, {"none", none.get()}, {"one", one.get()}});

    ASSERT_EQ(sheets.size(), 2) << "120 lines of 4.8 mm do not fit one 330 mm sheet";
    int printed = 0;
    for (const Sheet &sheet : sheets) {
        for (const PlacedItem &item : sheet.items) {
            if (item.text.startsWith("LINE "))
                ++printed;
            EXPECT_LE(item.rect.bottom(), 330.2 - 5 + 1e-6) << item.text.toStdString();
            EXPECT_NE(item.text, "NEVER");
        }
    }
    EXPECT_EQ(printed, 120) << "a detail band over its master's set prints each row once";
    EXPECT_NEAR(sheets[1].items.first().rect.top(), 5, 1e-6) << "the second sheet starts at its margin";
    EXPECT_EQ(textsOf(sheets[0], "HEADS").size(), 1);
}

TEST(ReportEngine, TheTitlePrintsOnceAndTheFooterOnEverySheet)
{
    auto rows = table("rows", QStringList(100, "ROW"));
    Page page;
    page.margin = 10;
    Band title = dataBand({}, 10, {text(QRectF(0, 0, 100, 8), "TITLE", titleFont())}, Band::Kind::Title);
    Band footer = dataBand({}, 6, {text(QRectF(0, 0, 100, 5), "FOOTER", labelFont())}, Band::Kind::PageFooter);
    Band holder = dataBand("rows", 0, {});
    holder.details << dataBand("rows", 5, {text(QRectF(0, 0, 100, 4.5), fieldRef("rows", "TEXT"), dataFont())}, Band::Kind::DetailData);
    page.bands << title << holder << footer;
    const QList<Sheet> sheets = layoutReport(Report{"r", {page}}, {{"rows", rows.get()}});
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(textsOf(sheets[0], "TITLE").size(), 1);
    EXPECT_TRUE(textsOf(sheets[1], "TITLE").isEmpty());
    for (const Sheet &sheet : sheets) {
        const QList<PlacedItem> footers = textsOf(sheet, "FOOTER");
        ASSERT_EQ(footers.size(), 1);
        EXPECT_NEAR(footers.first().rect.top(), 330.2 - 10 - 6, 1e-6) << "at the foot of the printable area";
        for (const PlacedItem &item : textsOf(sheet, "ROW"))
            EXPECT_LE(item.rect.bottom(), footers.first().rect.top() + 1e-6) << "rows stop above the footer";
    }
}

TEST(ReportEngine, AMarkIsTickedOnlyByP)
{
    auto marks = table("marks", {"P", "", "Y", "p"});
    Page page;
    Band holder = dataBand("marks", 0, {});
    holder.details << dataBand("marks", 5, {mark(QRectF(0, 0, 3, 3), "marks", "TEXT", true)}, Band::Kind::DetailData);
    page.bands << holder;
    const QList<Sheet> sheets = layoutReport(Report{"r", {page}}, {{"marks", marks.get()}});
    ASSERT_EQ(sheets.size(), 1);
    QList<bool> ticked;
    for (const PlacedItem &item : sheets[0].items) {
        EXPECT_EQ(item.kind, ReportObject::Kind::Mark);
        EXPECT_TRUE(item.outlined);
        ticked << item.checked;
    }
    EXPECT_EQ(ticked, QList<bool>({true, false, false, false}));
}

TEST(ReportEngine, HiddenPagesAreLeftOutAndReferencesReadTheCurrentRow)
{
    auto names = table("names", {"FIRST", "SECOND"});
    names->moveTo(1);
    Page shown;
    shown.objects << text(QRectF(10, 10, 50, 5), "Name: " + fieldRef("names", "TEXT") + " / " + fieldRef("missing", "X"), dataFont());
    Page hidden;
    hidden.visible = false;
    hidden.objects << text(QRectF(10, 10, 50, 5), "HIDDEN", dataFont());
    const QList<Sheet> sheets = layoutReport(Report{"r", {hidden, shown}}, {{"names", names.get()}});
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].items.first().text, "Name: SECOND / ");
    EXPECT_EQ(printedText(QVariant(QDateTime(QDate(2021, 1, 9), QTime(0, 0)))), "01/09/2021");
    EXPECT_EQ(printedText(QVariant(QDateTime(QDate(2021, 1, 9), QTime(15, 7)))), "01/09/2021 03:07 PM");
    EXPECT_EQ(printedText(QVariant(37.0)), "37");
    EXPECT_EQ(printedText(QVariant(36.5)), "36.5");
}

}  // namespace
