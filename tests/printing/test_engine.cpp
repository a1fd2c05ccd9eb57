/*
 * Small in-memory tables are bound to hand-built reports of one or two pages, laid out with
 * layoutReport, and the resulting sheets are checked item by item, line by line or word by word. A
 * test fills its tables, puts text objects into bands or straight onto a page, wraps the pages
 * with reportOf and passes the tables by name as raw pointers, so the tables have to stay alive
 * during the call. The sheets are then searched with textsOf for whole texts, or with testWords
 * for the numbered words that prove nothing was lost, repeated or reordered. Positions and sizes
 * are in millimetres throughout, and one test also paints a sheet into an image to compare ink
 * with layout.
 */
#include "data/memtable.h"
#include "printedwords.h"
#include "printing/engine/layout.h"
#include "printing/engine/paint.h"
#include "printing/engine/sheetheading.h"
#include "printing/engine/textfit.h"
#include "printing/formparts.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using namespace tav::report;

// A one-field table with the given rows.
std::unique_ptr<tav::MemTable> table(const QString &name, const QStringList &values)
{
    // The table is opened before rows are added, and a row takes the full append, setField, post
    // sequence. An empty value list gives an open table without rows, which the tests of empty
    // sets depend on. The caller owns the result and has to keep it while its pointer is in use.
    auto rows = std::make_unique<tav::MemTable>(name, QList<tav::MemFieldGroup>{{tav::MemFieldType::Text, 1000, {"TEXT"}}});
    rows->open();
    for (const QString &value : values) {
        rows->append();
        rows->setField("TEXT", value);
        rows->post();
    }
    return rows;
}

// An empty dataset name is passed for titles, column heads and footers, which belong to no row
// set. A height of 0 is used for a holder band that prints nothing itself and only carries detail
// bands.
Band dataBand(const QString &dataset, double height, QList<ReportObject> objects, Band::Kind kind = Band::Kind::MasterData)
{
    Band band;
    band.kind = kind;
    band.dataset = dataset;
    band.height = height;
    band.objects = std::move(objects);
    return band;
}

// The first two heading strings are the ones later tests look for at the top of continued sheets,
// so changing them here means changing those expectations too.
Report reportOf(const QList<Page> &pages)
{
    Report report;
    report.name = "r";
    report.pages = pages;
    report.heading = {"DELA CRUZ, JUAN", "Test Form", dataFont()};
    return report;
}

// The match is on the whole text of an item, never on a part of it, so a column head "DATE" is not
// confused with a longer text containing that word. Matches come back as copies in the order of
// the sheet's items; no match gives an empty list.
QList<PlacedItem> textsOf(const Sheet &sheet, const QString &text)
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : sheet.items) {
        if (item.text == text)
            found << item;
    }
    return found;
}

// Words that tell themselves apart: x1, x2 ... each printed word of a test text begins with x.
QStringList numberedWords(int count)
{
    // Numbering starts at 1, so a count of 3 gives x1, x2, x3, and a count of 0 gives an empty
    // list, which stands for a report without rows.
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << QString("x%1").arg(i);
    return words;
}

// The printed words of the test texts, in print order: headings and notes left out.
QStringList testWords(const QList<Sheet> &sheets)
{
    // The test is for a small x, so any other text in a report checked this way must not start a
    // word with it; that is why filler rows hold "y" and captions are capitalised.
    QStringList words;
    for (const QString &word : tav::test::wordsOf(sheets)) {
        if (word.startsWith('x'))
            words << word;
    }
    return words;
}

void expectNoOverlaps(const QList<Sheet> &sheets)
{
    for (int i = 0; i < sheets.size(); ++i) {
        const QStringList overlaps = tav::test::overlappingWords(sheets.at(i));
        EXPECT_TRUE(overlaps.isEmpty()) << "sheet " << i + 1 << ": " << overlaps.join("; ").toStdString();
    }
}

// The most of the first words of `words` that fill no more than `lines` lines of the given width.
QString wordsFilling(const QStringList &words, int lines, const QFont &font, double width)
{
    // A binary search over the number of words. `fitting` words are known to fit, `tooMany` are
    // taken not to; starting `tooMany` one past the size lets the whole list be the answer. With
    // 100 words the first probe is (0 + 101) / 2 = 50; if that fits, the next is (50 + 101) / 2 =
    // 75. `middle` lies strictly between the bounds, so first(middle) stays in range. The search
    // relies on added words never lowering the line count.
    qsizetype fitting = 0;
    qsizetype tooMany = words.size() + 1;
    while (tooMany - fitting > 1) {
        const qsizetype middle = (fitting + tooMany) / 2;
        if (breakLines(words.first(middle).join(' '), font, width).size() <= lines)
            fitting = middle;
        else
            tooMany = middle;
    }
    return words.first(fitting).join(' ');
}

TEST(ReportEngine, AStretchingTextGrowsItsBandAndPushesTheNextDown)
{
    // The table "one" has a single row, so a band bound to it prints exactly once, before and
    // after the stretching band.
    auto one = table("one", {"x"});
    auto others = table("others", {QString("word ").repeated(300)});
    Page page;
    page.margin = 5;
    page.bands << dataBand("one", 10, {text(QRectF(0, 0, 50, 5), "FIRST", dataFont())})
               << dataBand("others", 5, {stretching(QRectF(20, 0, 100, 4.5), fieldRef("others", "TEXT"), dataFont())})
               << dataBand("one", 10, {text(QRectF(0, 0, 50, 5), "AFTER", dataFont())});
    const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"one", one.get()}, {"others", others.get()}});
    ASSERT_EQ(sheets.size(), 1);
    // Items follow the order of the bands, so index 1 is the stretching text that comes after
    // FIRST. Its expected top of 15 is the margin of 5 plus the 10 of the first band.
    const PlacedItem grown = sheets[0].items.at(1);
    EXPECT_GT(grown.rect.height(), 20) << "three hundred words need many lines";
    EXPECT_NEAR(grown.rect.top(), 15, 1e-6);
    const PlacedItem after = textsOf(sheets[0], "AFTER").first();
    // The tolerance of a whole millimetre leaves room for the gap a band keeps under its text:
    // here the box is 4.5 high in a band of 5.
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
    // The holder and its detail name the same data set. If both looped over it independently, rows
    // would print many times over, which the count of 120 further down rules out.
    Band holder = dataBand("orders", 0, {});
    holder.details << dataBand("orders", 4.8, {text(QRectF(0, 0, 100, 4.5), fieldRef("orders", "TEXT"), dataFont())},
                               Band::Kind::DetailData);
    Band empty = dataBand("none", 0, {});
    empty.details << dataBand("none", 4.8, {text(QRectF(0, 0, 100, 4.5), "NEVER", dataFont())}, Band::Kind::DetailData);
    page.bands << dataBand("one", 12, {text(QRectF(0, 0, 100, 5), "HEADS", titleFont())}) << holder << empty;
    const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"orders", orders.get()}, {"none", none.get()}, {"one", one.get()}});

    // The printable height is 330.2 - 2 * 5 = 320.2. After the 12 of the HEADS band 308.2 remains,
    // room for 64 rows of 4.8, so the other 56 rows, 268.8 in height, go to a second sheet.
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
    for (const PlacedItem &item : sheets[1].items) {
        if (item.text.startsWith("LINE ")) {
            // A continued sheet starts with the heading directly under the margin, so its first
            // row can be no higher than 5 plus kHeadingHeight.
            EXPECT_GE(item.rect.top(), 5 + kHeadingHeight - 1e-6) << "a continued sheet's rows start below its heading";
        }
    }
    EXPECT_EQ(textsOf(sheets[0], "HEADS").size(), 1);
}

TEST(ReportEngine, TheTitlePrintsOnceAndTheFooterOnEverySheet)
{
    // One hundred rows of 5 need 500, while a first sheet offers 330.2 - 20 - 10 - 6 = 294.2
    // between title and footer. That is 58 rows, and the remaining 42 fit on the second sheet.
    auto rows = table("rows", QStringList(100, "ROW"));
    Page page;
    page.margin = 10;
    Band title = dataBand({}, 10, {text(QRectF(0, 0, 100, 8), "TITLE", titleFont())}, Band::Kind::Title);
    Band footer = dataBand({}, 6, {text(QRectF(0, 0, 100, 5), "FOOTER", labelFont())}, Band::Kind::PageFooter);
    Band holder = dataBand("rows", 0, {});
    holder.details << dataBand("rows", 5, {text(QRectF(0, 0, 100, 4.5), fieldRef("rows", "TEXT"), dataFont())}, Band::Kind::DetailData);
    page.bands << title << holder << footer;
    const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", rows.get()}});
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(textsOf(sheets[0], "TITLE").size(), 1);
    EXPECT_TRUE(textsOf(sheets[1], "TITLE").isEmpty());
    for (const Sheet &sheet : sheets) {
        const QList<PlacedItem> footers = textsOf(sheet, "FOOTER");
        ASSERT_EQ(footers.size(), 1);
        // The footer band is 6 high and ends at the bottom margin of 10, so its top is at 314.2 on
        // both sheets, however far down the rows reach.
        EXPECT_NEAR(footers.first().rect.top(), 330.2 - 10 - 6, 1e-6) << "at the foot of the printable area";
        for (const PlacedItem &item : textsOf(sheet, "ROW"))
            EXPECT_LE(item.rect.bottom(), footers.first().rect.top() + 1e-6) << "rows stop above the footer";
    }
}

TEST(ReportEngine, AMarkIsTickedOnlyByP)
{
    // The four values cover the tick itself, an empty field, another letter and the small p: the
    // comparison is case-sensitive.
    auto marks = table("marks", {"P", "", "Y", "p"});
    Page page;
    Band holder = dataBand("marks", 0, {});
    holder.details << dataBand("marks", 5, {mark(QRectF(0, 0, 3, 3), "marks", "TEXT", true)}, Band::Kind::DetailData);
    page.bands << holder;
    const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"marks", marks.get()}});
    ASSERT_EQ(sheets.size(), 1);
    // An unticked mark still yields an item, so the list holds one flag for each row in row order,
    // and a skipped row would show up as a shorter list.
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
    // The text stands on the page and not in a band, so no row loop moves the table: it reads the
    // row where the cursor was left, here SECOND.
    names->moveTo(1);
    Page shown;
    shown.objects << text(QRectF(10, 10, 50, 5), "Name: " + fieldRef("names", "TEXT") + " / " + fieldRef("missing", "X"), dataFont());
    Page hidden;
    hidden.visible = false;
    hidden.objects << text(QRectF(10, 10, 50, 5), "HIDDEN", dataFont());
    const QList<Sheet> sheets = layoutReport(reportOf({hidden, shown}), {{"names", names.get()}});
    ASSERT_EQ(sheets.size(), 1);
    // The reference to a data set that was not supplied resolves to nothing, and the blank left
    // after the slash is trimmed from the end. The hidden page comes first in the report, so
    // printing it would put HIDDEN in this place.
    EXPECT_EQ(sheets[0].items.first().text, "Name: SECOND /");
    // A date and time at midnight prints as a bare date, any other time is added on a 12-hour
    // clock, and a whole number loses its decimals while 36.5 keeps them.
    EXPECT_EQ(printedText(QVariant(QDateTime(QDate(2021, 1, 9), QTime(0, 0)))), "01/09/2021");
    EXPECT_EQ(printedText(QVariant(QDateTime(QDate(2021, 1, 9), QTime(15, 7)))), "01/09/2021 03:07 PM");
    EXPECT_EQ(printedText(QVariant(37.0)), "37");
    EXPECT_EQ(printedText(QVariant(36.5)), "36.5");
}

TEST(ReportEngine, ADateTimeReferencePrintsItsTimeEvenAtMidnightAndThePrintDateIsToday)
{
    auto moments = std::make_unique<tav::MemTable>("moments", QList<tav::MemFieldGroup>{{tav::MemFieldType::DateTime, 0, {"AT"}}});
    moments->open();
    for (const QVariant &moment :
         {QVariant(QDateTime(QDate(2021, 1, 9), QTime(0, 0))), QVariant(QDateTime(QDate(2021, 1, 9), QTime(15, 7))), QVariant()}) {
        moments->append();
        moments->setField("AT", moment);
        moments->post();
    }
    const ReportData data{{"moments", moments.get()}};
    struct Case {
        int row;
        const char *plain;
        const char *withTime;
    };
    // Midnight is where the two references differ: the plain one drops the time, the other prints
    // 12:00 AM. A null moment gives an empty text for both, without a stray date or time.
    for (const Case &c :
         {Case{0, "01/09/2021", "01/09/2021 12:00 AM"}, Case{1, "01/09/2021 03:07 PM", "01/09/2021 03:07 PM"}, Case{2, "", ""}}) {
        moments->moveTo(c.row);
        EXPECT_EQ(resolveFields(fieldRef("moments", "AT"), data), c.plain) << c.row;
        EXPECT_EQ(resolveFields("In: " + dateTimeRef("moments", "AT"), data), QString("In: ") + c.withTime) << c.row;
    }

    // The date is read before and after the call because midnight may pass in between; either
    // reading is accepted. No tables are passed, so the print date has to resolve without data.
    const QString before = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QString printed = resolveFields("Date: " + QString(kPrintDate), {});
    const QString after = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_TRUE(printed == "Date: " + before || printed == "Date: " + after) << printed.toStdString();
    // With an empty date string the comparison above could pass although nothing had been printed.
    EXPECT_FALSE(before.isEmpty());
}

}  // namespace

namespace {

TEST(ReportEngine, AStretchingTextIsPaintedInTheLinesItWasMeasuredIn)
{
    const QRectF box(20, 0.3, 60, 4.2);
    // The text is measured with the engine's own breakLines at the box's inner width, so it fills
    // one line exactly with whichever font the machine supplies.
    const QString oneLine = wordsFilling(numberedWords(100), 1, dataFont(), textArea(box).width());
    // A text of n words has n - 1 spaces, so adding 2 to the spaces gives the number of the next
    // word: "x1 x2 x3" has two spaces and is followed by x4.
    const QString nextWord = QString("x%1").arg(oneLine.count(' ') + 2);
    struct Case {
        const char *name;
        QString text;
        int lines;
    };
    for (const Case &c : {Case{"just under its box", oneLine, 1}, Case{"just over its box", oneLine + ' ' + nextWord, 2}}) {
        SCOPED_TRACE(c.name);
        auto rows = table("rows", {c.text});
        Page page;
        // The paper of 100 by 50 mm at 10 dots per mm matches the image of 1000 by 500 pixels
        // below, so the whole sheet is visible in it.
        page.paper = QSizeF(100, 50);
        page.margin = 5;
        page.bands << dataBand("rows", 4.8, {stretching(box, fieldRef("rows", "TEXT"), dataFont())});
        const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", rows.get()}});
        ASSERT_EQ(sheets.size(), 1);
        const PlacedItem item = sheets[0].items.first();
        ASSERT_EQ(item.lines.size(), c.lines);
        EXPECT_EQ(item.lines.last().text, c.lines == 1 ? oneLine : nextWord);
        EXPECT_EQ(testWords(sheets), c.text.split(' '));

        // Every dot of ink lies inside the item's laid-out box: nothing is pushed below it.
        constexpr double dotsPerMm = 10;
        QImage image(1000, 500, QImage::Format_RGB32);
        // 10000 dots per metre is the same 10 dots per mm that paintSheet is given. With a
        // different image resolution, a font sized in points would be painted at another scale
        // than the boxes.
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read; an image should not be
            // inspected while a painter is still active on it.
            QPainter painter(&image);
            paintSheet(painter, sheets[0], dotsPerMm);
        }
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only pixels darker than middle grey count as ink, so the faint edge of smoothed
                // letters does not widen the rectangle.
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(ink.isEmpty());
        const QRectF inkMm(ink.x() / dotsPerMm, ink.y() / dotsPerMm, ink.width() / dotsPerMm, ink.height() / dotsPerMm);
        // The box is widened by 0.2 mm, two dots, above and below and by nothing at the sides. A
        // line painted lower than it was measured would stick out at the bottom.
        EXPECT_TRUE(item.rect.adjusted(0, -0.2, 0, 0.2).contains(inkMm))
            << "ink " << inkMm.top() << "-" << inkMm.bottom() << " mm, box " << item.rect.top() << "-" << item.rect.bottom() << " mm";
    }
}

TEST(ReportEngine, ABandTallerThanASheetPartsBetweenItsLines)
{
    struct Case {
        const char *name;
        int lines;
        bool withDate;
    };
    for (const Case &c : {Case{"an Others text of 300 lines", 300, false}, Case{"an order of 250 lines beside its date", 250, true}}) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        QStringList words;
        // A line carries three words, such as "x7a x7b x7c", so a line printed twice, dropped or
        // split in the wrong order changes the word list.
        for (int i = 0; i < c.lines; ++i) {
            lines << QString("x%1a x%1b x%1c").arg(i);
            words << QString("x%1a").arg(i) << QString("x%1b").arg(i) << QString("x%1c").arg(i);
        }
        auto rows = table("rows", {lines.join('\n')});
        auto one = table("one", {"y"});
        Band band = dataBand("rows", 4.8, {stretching(QRectF(31, 0.3, 150, 4.2), fieldRef("rows", "TEXT"), dataFont())});
        // The date needs one line while the text beside it needs hundreds, so the band has to part
        // although one of its texts has already ended.
        if (c.withDate)
            band.objects << stretching(QRectF(0, 0.3, 30, 4.2), "01/02/2021", dataFont(), Qt::AlignHCenter | Qt::AlignTop);
        Page page;
        page.margin = 5;
        page.bands << dataBand("one", 20, {text(QRectF(0, 0, 100, 5), "BEFORE", titleFont())}) << band
                   << dataBand("one", 10, {text(QRectF(0, 0, 100, 5), "AFTER", titleFont())})
                   << dataBand({}, 6, {text(QRectF(0, 0, 100, 5), "FOOTER", labelFont())}, Band::Kind::PageFooter);
        const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", rows.get()}, {"one", one.get()}});

        // At more than 3 mm a line, 250 lines take over 750 mm. Two sheets offer at most 2 *
        // (330.2 - 10 - 6) = 628.4, so at least three are needed in either case.
        ASSERT_GE(sheets.size(), 3) << "a line of 8 pt takes more than 3 mm";
        EXPECT_EQ(testWords(sheets), words) << "every line once, in order";
        for (const Sheet &sheet : sheets) {
            for (const PlacedItem &item : sheet.items) {
                for (const TextLine &line : item.lines) {
                    // The footer is the one text meant to stand below the limit of 319.2, so it is
                    // left out of the check.
                    if (line.text != "FOOTER") {
                        EXPECT_LE(line.rect.bottom(), 330.2 - 5 - 6 + 1e-6) << line.text.toStdString() << " falls below the rows' area";
                    }
                }
            }
        }
        EXPECT_EQ(textsOf(sheets.last(), "AFTER").size(), 1);
        expectNoOverlaps(sheets);
    }
}

TEST(ReportEngine, TextsBesideEachOtherKeepTheirParagraphsLevelAcrossSheets)
{
    // Codes beside descriptions, every third description wrapping over lines.
    QStringList codes;
    QStringList descriptions;
    for (int i = 1; i <= 80; ++i) {
        codes << QString("x%1c").arg(i);
        // Where i is divisible by 3 the description becomes forty words: for i = 3 the x of x1, x2
        // ... is replaced by x3w, giving x3w1 to x3w40. Otherwise it is the single word x1d, x2d
        // and so on.
        descriptions << (i % 3 ? QString("x%1d").arg(i) : numberedWords(40).replaceInStrings("x", QString("x%1w").arg(i)).join(' '));
    }
    tav::MemTable rows("rows", {{tav::MemFieldType::Text, 0, {"CODES", "DESCRIPTIONS"}}});
    rows.open();
    rows.append();
    // Both fields start with a line break and indent their paragraphs by a space, so the leveling
    // has to cope with an empty first paragraph and leading blanks.
    rows.setField("CODES", "\r\n " + codes.join("\r\n "));
    rows.setField("DESCRIPTIONS", "\r\n " + descriptions.join("\r\n "));
    rows.post();
    ReportObject left = stretching(QRectF(0, 0, 25, 4.5), fieldRef("rows", "CODES"), dataFont());
    left.name = "codes";
    // `linesWith` refers to the other text by its name, so the name given to `right` below has to
    // be the same string.
    left.linesWith = "descriptions";
    ReportObject right = stretching(QRectF(26, 0, 80, 4.5), fieldRef("rows", "DESCRIPTIONS"), dataFont());
    right.name = "descriptions";
    Page page;
    page.bands << dataBand("rows", 5, {left, right});
    const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", &rows}});

    ASSERT_GE(sheets.size(), 2);
    int level = 0;
    for (const Sheet &sheet : sheets) {
        const QList<tav::test::PrintedWord> words = tav::test::printedWords(sheet);
        for (int i = 1; i <= 80; ++i) {
            const auto at = [&](const QString &text) {
                return std::find_if(words.begin(), words.end(), [&](const tav::test::PrintedWord &word) { return word.text == text; });
            };
            const auto code = at(QString("x%1c").arg(i));
            const auto first = at(i % 3 ? QString("x%1d").arg(i) : QString("x%1w1").arg(i));
            // Two misses on a sheet are equal as well, so this alone would pass if neither word
            // were printed anywhere; the count of 80 at the end closes that gap.
            EXPECT_EQ(code == words.end(), first == words.end()) << "code and description on one sheet: " << i;
            if (code != words.end() && first != words.end()) {
                EXPECT_NEAR(code->rect.top(), first->rect.top(), 1e-6) << i;
                ++level;
            }
        }
    }
    EXPECT_EQ(level, 80);
    expectNoOverlaps(sheets);
}

// Two fixed boxes of codes and descriptions too long for them: what they cannot show continues
// on the continuation sheet beside each other, each code level with its description again, also
// when the boxes end inside a paragraph of either.
TEST(ReportEngine, FixedTextsBesideEachOtherContinueBesideEachOtherLevel)
{
    // words(3, "c", 2) gives "x3c1 x3c2": the paragraph number, the column's letter and the word's
    // number, so a word found on a sheet tells where it belongs.
    const auto words = [](int paragraph, const QString &kind, int count) {
        return numberedWords(count).replaceInStrings("x", QString("x%1%2").arg(paragraph).arg(kind)).join(' ');
    };
    struct Case {
        const char *name;
        int codeWords;
        int descriptionWords;
    };
    // The wrapping side changes between the cases, so the level has to be kept by whichever text
    // is longer, not by a fixed one of the two.
    for (const Case &c : {Case{"descriptions of several lines", 1, 24}, Case{"codes of several lines", 12, 1}}) {
        SCOPED_TRACE(c.name);
        QStringList codes;
        QStringList descriptions;
        for (int i = 1; i <= 30; ++i) {
            codes << words(i, "c", c.codeWords);
            descriptions << words(i, "d", c.descriptionWords);
        }
        tav::MemTable rows("rows", {{tav::MemFieldType::Text, 0, {"CODES", "DESCRIPTIONS"}}});
        rows.open();
        rows.append();
        rows.setField("CODES", "\r\n " + codes.join("\r\n "));
        rows.setField("DESCRIPTIONS", "\r\n " + descriptions.join("\r\n "));
        rows.post();
        ReportObject left = captioned(wrapped(QRectF(0, 20, 25, 30), fieldRef("rows", "CODES"), dataFont(9)), "Codes");
        left.name = "codes";
        left.linesWith = "descriptions";
        ReportObject right = captioned(wrapped(QRectF(26, 20, 80, 30), fieldRef("rows", "DESCRIPTIONS"), dataFont(9)), "Descriptions");
        right.name = "descriptions";
        Page page;
        page.objects << left << right;
        const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", &rows}});

        ASSERT_GE(sheets.size(), 2);
        // The captions of both boxes are joined in one heading, which shows that the two texts
        // were continued together and not one after the other.
        EXPECT_EQ(textsOf(sheets[1], "Codes and Descriptions (continued from sheet 1)").size(), 1);
        int parted = 0;
        for (int i = 1; i <= 30; ++i) {
            const QString code = QString("x%1c1").arg(i);
            const QString description = QString("x%1d1").arg(i);
            // Gives the index of the first sheet holding the word, or -1. The assertions below
            // have to come before `printed` and `at`, which use the index and dereference the
            // search result without a check.
            const auto sheetOf = [&](const QString &word) {
                for (int n = 0; n < sheets.size(); ++n) {
                    if (tav::test::wordsOf({sheets.at(n)}).contains(word))
                        return n;
                }
                return -1;
            };
            const int sheet = sheetOf(code);
            ASSERT_GE(sheet, 0) << i;
            ASSERT_EQ(sheetOf(description), sheet) << "code and description begin on one sheet: " << i;
            const QList<tav::test::PrintedWord> printed = tav::test::printedWords(sheets.at(sheet));
            const auto at = [&](const QString &text) {
                return *std::find_if(printed.begin(), printed.end(), [&](const tav::test::PrintedWord &word) { return word.text == text; });
            };
            EXPECT_NEAR(at(code).rect.top(), at(description).rect.top(), 1e-6) << i;
            EXPECT_NEAR(at(code).rect.height(), at(description).rect.height(), 1e-6) << "one size: " << i;
            EXPECT_LT(at(code).rect.right(), at(description).rect.left()) << i;
            // The last word of the longer side, x3d24 or x3c12 for paragraph 3. When it lies on
            // another sheet than the first word, the paragraph was parted by the end of the box.
            const QString lastWord =
                c.codeWords > 1 ? QString("x%1c%2").arg(i).arg(c.codeWords) : QString("x%1d%2").arg(i).arg(c.descriptionWords);
            parted += sheetOf(lastWord) != sheet ? 1 : 0;
        }
        EXPECT_EQ(parted, 1) << "the boxes end inside a paragraph";
        const QStringList printed = testWords(sheets);
        for (const QStringList &text : {codes.join(' ').split(' '), descriptions.join(' ').split(' ')}) {
            // Codes and descriptions mix in print order, so the printed words are filtered to one
            // column at a time before the order is compared.
            const QSet<QString> own(text.begin(), text.end());
            QStringList inPrintOrder;
            for (const QString &word : printed) {
                if (own.contains(word))
                    inPrintOrder << word;
            }
            EXPECT_EQ(inPrintOrder, text) << "each word once, in order";
        }
        expectNoOverlaps(sheets);
    }
}

TEST(ReportEngine, AFixedBoxDrawsALongTextSmallerAndContinuesWhatStillDoesNotFit)
{
    const QFont font = dataFont(8);
    const QRectF paragraphBox(10, 40, 190, 20);
    // The texts are cut by measured lines, not by fixed word counts, so that six, nine and forty
    // lines keep their relation to the box of 20 mm on any font.
    const QString sixLines = wordsFilling(numberedWords(400), 6, font, textArea(paragraphBox).width());
    const QString nineLines = wordsFilling(numberedWords(400), 9, font, textArea(paragraphBox).width());
    const QString fortyLines = wordsFilling(numberedWords(2000), 40, font, textArea(paragraphBox).width());
    struct Case {
        const char *name;
        QString text;
        QRectF box;
        bool wrap;
        bool shrinks;
        bool continues;
    };
    // The flags are wrap, shrinks and continues. They rise in steps: a text that fits keeps 8
    // points, a somewhat longer one is drawn smaller, and one still too long at the smallest size
    // also continues on a second sheet.
    const QList<Case> cases = {
        {"a text that fits at its size", sixLines, paragraphBox, true, false, false},
        {"a line too long for its one-line box", numberedWords(10).join(' '), QRectF(10, 40, 40, 4.2), false, true, false},
        {"a paragraph half as long again as its box", nineLines, paragraphBox, true, true, false},
        {"a paragraph far too long for its box", fortyLines, paragraphBox, true, true, true},
        {"one word longer than many lines", QString(400, 'x'), QRectF(10, 40, 30, 8.4), true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = table("rows", {c.text});
        Page page;
        page.objects << captioned(c.wrap ? wrapped(c.box, fieldRef("rows", "TEXT"), font) : text(c.box, fieldRef("rows", "TEXT"), font),
                                  "Remarks");
        const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", rows.get()}});

        ASSERT_EQ(sheets.size(), c.continues ? 2 : 1);
        const PlacedItem box = sheets[0].items.first();
        // Continuing is the last resort: a text that continues must already be at kFloorPoints,
        // while one that only shrinks may end anywhere from there to just under 8.
        if (!c.shrinks)
            EXPECT_EQ(box.font.pointSizeF(), 8);
        else if (c.continues)
            EXPECT_EQ(box.font.pointSizeF(), kFloorPoints);
        else
            EXPECT_TRUE(box.font.pointSizeF() < 8 && box.font.pointSizeF() >= kFloorPoints) << box.font.pointSizeF();
        for (const TextLine &line : box.lines)
            EXPECT_TRUE(c.box.adjusted(0, 0, 0, 1e-6).contains(line.rect)) << line.text.toStdString() << " stands outside its box";
        // The box ends with a note naming the next sheet, and that sheet carries the report's
        // heading, its page number and the box's caption.
        if (c.continues) {
            EXPECT_TRUE(box.lines.last().text.endsWith("(continued on sheet 2)")) << box.lines.last().text.toStdString();
            for (const char *heading : {"DELA CRUZ, JUAN", "Test Form", "Page 2 of 2", "Remarks (continued from sheet 1)"})
                EXPECT_EQ(textsOf(sheets[1], heading).size(), 1) << heading;
        }
        // The word of 400 letters is cut over lines and comes back as several pieces, each
        // beginning with x, so the comparison is made with the spaces taken out.
        EXPECT_EQ(testWords(sheets).join(QString()), QString(c.text).remove(' ')) << "every character once, in order";
        // Numbered words start with x1, so "xxx" identifies the one case in which cutting a word
        // is unavoidable.
        if (!c.text.startsWith("xxx")) {
            EXPECT_EQ(testWords(sheets), c.text.split(' ')) << "no word cut";
        }
        expectNoOverlaps(sheets);
    }
}

TEST(ReportEngine, ContinuedRowsRepeatTheirColumnHeadsAndCarryThePageNumber)
{
    // The count of 0 covers a list without rows: the report then stays on one sheet and still
    // prints its column heads.
    for (const int count : {150, 0}) {
        SCOPED_TRACE(count);
        const QStringList words = numberedWords(count);
        auto rows = table("rows", words);
        auto one = table("one", {"y"});
        Page page;
        page.margin = 5;
        Band holder = dataBand("rows", 0, {});
        holder.details << dataBand("rows", 4.8, {text(QRectF(30, 0.3, 100, 4.2), fieldRef("rows", "TEXT"), dataFont())},
                                   Band::Kind::DetailData);
        page.bands << dataBand({}, 10, {text(QRectF(0, 0, 100, 8), "TITLE", titleFont())}, Band::Kind::Title)
                   << dataBand({}, 8,
                               {text(QRectF(0, 2, 30, 5), "DATE", titleFont()), text(QRectF(30, 2, 100, 5), "DESCRIPTION", titleFont())},
                               Band::Kind::ColumnHeader)
                   << holder << dataBand("one", 10, {text(QRectF(0, 0, 100, 5), "AFTER", titleFont())});
        const QList<Sheet> sheets = layoutReport(reportOf({page}), {{"rows", rows.get()}, {"one", one.get()}});

        ASSERT_EQ(sheets.size() > 1, count > 0);
        EXPECT_EQ(testWords(sheets), words);
        for (int i = 0; i < sheets.size(); ++i) {
            const Sheet &sheet = sheets.at(i);
            const QList<PlacedItem> heads = textsOf(sheet, "DATE");
            QList<PlacedItem> printedRows;
            for (const PlacedItem &item : sheet.items) {
                if (item.text.startsWith('x'))
                    printedRows << item;
            }
            // Heads go with rows: a sheet holding only the band after the rows has none. The
            // exception is the count of 0, where the single sheet shows them once although nothing
            // follows beneath.
            ASSERT_EQ(heads.size(), printedRows.isEmpty() && count > 0 ? 0 : 1) << "sheet " << i + 1;
            for (const PlacedItem &row : printedRows)
                EXPECT_GT(row.rect.top(), heads.first().rect.bottom()) << "the heads stand above the rows";
            // The first sheet has the form's own title and carries neither patient name nor page
            // number; the sheets after it carry both.
            const bool headed = i > 0;
            EXPECT_EQ(textsOf(sheet, QString("Page %1 of %2").arg(i + 1).arg(sheets.size())).size(), headed ? 1 : 0) << "sheet " << i + 1;
            EXPECT_EQ(textsOf(sheet, "DELA CRUZ, JUAN").size(), headed ? 1 : 0) << "sheet " << i + 1;
        }
        expectNoOverlaps(sheets);
    }
}

}  // namespace
