/*
 * The three hospital forms, discharge summary, OB history and medical abstract, are laid out with
 * the data of a made-up admission and checked for what a reader must find on paper. A Ward owns
 * one memory table per data set; admission() fills it with short values, a test changes some of
 * them, and data() hands the tables to layoutReport by name. The resulting sheets are searched by
 * whole text or by numbered words, and expectReadable checks overlaps, boxes and paper edges.
 * Because data() gives out plain pointers, the ward has to outlive the layout, and the map has to
 * be fetched again after a data set is replaced.
 */
#include "data/dm1.h"
#include "data/memtable.h"
#include "printedwords.h"
#include "printing/engine/layout.h"
#include "printing/engine/textlines.h"
#include "printing/fReport.h"
#include "printing/reports/reports.h"

#include <QLocale>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

using namespace tav::report;

// Width and height in millimetres: 8.5 by 11 inches at 25.4 mm to the inch.
const QSizeF kLetter(215.9, 279.4);

// The report data sets of one admission, one memory table each, filled by the test.
class Ward {
public:
    // One row of the given values; the field types follow the values.
    void row(const QString &dataset, const QVariantMap &values) { rows(dataset, {values}); }
    // The first row fixes the table's fields and their types: a QDateTime value makes a DateTime
    // field, an int an Int field, and anything else Text. The list must therefore hold at least
    // one row, and later rows should use the same keys.
    void rows(const QString &dataset, const QList<QVariantMap> &rows)
    {
        QList<tav::MemFieldGroup> groups;
        for (auto it = rows.first().constBegin(); it != rows.first().constEnd(); ++it) {
            const int type = it.value().typeId();
            groups << tav::MemFieldGroup{type == QMetaType::QDateTime ? tav::MemFieldType::DateTime
                                         : type == QMetaType::Int     ? tav::MemFieldType::Int
                                                                      : tav::MemFieldType::Text,
                                         0,
                                         {it.key()}};
        }
        auto table = std::make_unique<tav::MemTable>(dataset, groups);
        table->open();
        for (const QVariantMap &values : rows) {
            table->append();
            for (auto it = values.constBegin(); it != values.constEnd(); ++it)
                table->setField(it.key(), it.value());
            table->post();
        }
        // Appending moves the cursor, so it is put back on the first row. Texts outside the bands
        // read the current row, and set() edits it.
        table->moveTo(0);
        // An existing table of the same name is destroyed here, which leaves pointers from an
        // earlier data() call dangling. Tests that refill a data set call data() anew for the next
        // layout.
        m_tables[dataset] = std::move(table);
    }
    // Changes one field of the current row, the first one after rows(). The data set must have
    // been filled before, since map::at throws for an unknown name, and the field keeps the type
    // it got from its first value.
    void set(const QString &dataset, const QString &field, const QVariant &value)
    {
        tav::MemTable &table = *m_tables.at(dataset);
        table.edit();
        table.setField(field, value);
        table.post();
    }
    // The map holds borrowed pointers: they are good while the ward lives and until rows()
    // replaces a table. Changes made by set() go to the same table, so they need no new one.
    ReportData data() const
    {
        ReportData data;
        for (const auto &[name, table] : m_tables)
            data.insert(name, table.get());
        return data;
    }

private:
    // The ward owns its tables through unique pointers. It can therefore be moved but not copied,
    // and admission() can still return it by value.
    std::map<QString, std::unique_ptr<tav::MemTable>> m_tables;
};

// An admission as the ward prints it: every field the three reports print, with short values.
Ward admission()
{
    // Most texts are chosen to differ from one another, since the tests look up a printed value by
    // its whole text and expect to find it exactly once. The time of admission is midnight on
    // purpose: a plain reference would print only the date, so "12:00 AM" on a form shows that the
    // date-and-time reference was used.
    Ward ward;
    ward.row("db_Hospital", {{"NAME", "DAVAO NORTE MERCY HOSPITAL"}, {"ADDRESS", "PUROK 3, POBLACION, TAGUM CITY"}, {"ZIPCODE", "8100"}});
    ward.row("db_Patient", {{"LASTNAME", "DELA CRUZ"},
                            {"FIRSTNAME", "MARIA"},
                            {"MI", "S."},
                            {"CASENO", "21-0042"},
                            {"SEX", "FEMALE"},
                            {"AGEYY", 27},
                            {"DATETIMEADMITTED", QDateTime(QDate(2021, 1, 9), QTime(0, 0))},
                            {"DATETIMEDISCHARGED", QDateTime(QDate(2021, 1, 12), QTime(15, 7))},
                            {"ADMITINGDIAGNOSIS", "G2P1 PREGNANCY UTERINE 39 WEEKS AOG IN LABOR"},
                            {"PRINCIPALDIAGNOSIS", "G2P2 (2002) DELIVERED VIA NSD"}});
    ward.row("db_IPD", {{"PATNAME", "DELA CRUZ, MARIA SANTOS"},
                        {"ATNDGPHYSNAME", "DR. JOSE RIZAL"},
                        {"ADMITTED", "01/09/2021"},
                        {"MEDABSDISCHARGE", "STILL ADMITTED"}});
    ward.row(
        "db_HospRec",
        {{"CHIEFCOMPLAINT", "LABOR PAINS"}, {"DISPOSITION", "IMPROVED"}, {"ADDRESS", "PUROK 1, MAGUGPO, TAGUM CITY, DAVAO DEL NORTE"}});
    ward.row("ds_Room", {{"ROOM", "WARD 3 BED 12"}});
    ward.row("db_RFA1", {{"TAVNAME", "DR. ANDRES BONIFACIO"}});
    ward.row("db_DS", {{"BRIEFCLINICALHISTORY", "HISTORY"}, {"PERTINENTLABFINDINGS", "CBC NORMAL"}, {"COURSEINTHEWARD", "COURSE"}});
    // The counts of the OB score repeat "1" and "0" here, so they cannot be told apart on a sheet;
    // the test of the score gives each field its own text first.
    QVariantMap ob{{"LMP", "04/05/2020"},
                   {"EDC", "01/10/2021"},
                   {"AOG", "39 WEEKS"},
                   {"GRAVIDA", "2"},
                   {"PARAGRAVIDA", "1"},
                   {"FULLTERM", "1"},
                   {"PREMATURE", "0"},
                   {"ABORTION", "0"},
                   {"LIVING", "1"},
                   {"HISTORYOFPRESENTILLNESS", "HPI"},
                   {"PRENATALHISTORY", "PRENATAL"},
                   {"PHYSICALEXAM", "PE"},
                   {"BP", "110/70"},
                   {"HR", "88"},
                   {"RR", "20"},
                   {"TEMP", "36.8"},
                   {"PATWEIGHT", "61 KG"}};
    // A finding's value is its own field name in small letters, SKIN becoming "skin", so a value
    // printed in the wrong place can be recognised and does not equal a heading in capitals.
    for (const char *finding : {"SKIN", "HEENT", "CHEST", "CVS", "ABDOMEN", "GENITOURINARY", "EXTRMITIES"})
        ob.insert(finding, QString(finding).toLower());
    // Pregnancy n gets the year 2010 + n and values ending in its row label: for n = 3 these are
    // 2013, "placeofconf-G3", "aog-G3" and so on. The suffix shows which row a printed value
    // belongs to.
    for (int n = 1; n <= 5; ++n) {
        ob.insert(QString("YEAR%1").arg(n), 2010 + n);
        for (const char *column : {"PLACEOFCONF", "AOG", "MANNEROFDEL", "PRESENTATION", "COMPLICATIONS"})
            ob.insert(QString("%1%2").arg(column).arg(n), QString("%1-G%2").arg(QString(column).toLower()).arg(n));
    }
    ward.row("ds_OB", ob);
    ward.row("db_MedAbs1", {{"DATE", "01/12/2021"}});
    // Seven rows with a title and an empty content: the medical abstract has to print the titles
    // even when nothing was written under them.
    QList<QVariantMap> sections;
    for (const char *title : {"1. BRIEF HISTORY", "2. PHYSICAL ASSESSMENT", "3. IMPRESSION", "4. MEDICATION", "5. PROCEDURES",
                              "6. FINAL DIAGNOSIS", "7. RECOMMENDATION"})
        sections << QVariantMap{{"TITLE", title}, {"CONTENT", QString()}};
    ward.rows("db_MedAbstract", sections);
    return ward;
}

// Words numbered within their text, so that each is found exactly once on a sheet: clinical
// words, or the bare numbers where the text is as short as a code.
QStringList wordsOfLength(const QString &tag, int characters)
{
    static const QStringList vocabulary = {"PATIENT", "COMPLAINED", "OF",   "SEVERE", "ABDOMINAL", "PAIN",     "RADIATING", "TO",
                                           "THE",     "BACK",       "WITH", "NAUSEA", "AND",       "VOMITING", "SINCE",     "MORNING"};
    // Up to 30 characters the vocabulary is left out, as a clinical word would use up most of the
    // space. Tag T4x then gives "T4x1", while a long text with tag L1x begins "PATIENTL1x1".
    const bool code = characters <= 30;
    QStringList words;
    for (int i = 0;; ++i) {
        const QString word = QString("%1%2%3").arg(code ? QString() : vocabulary.at(i % vocabulary.size()), tag).arg(i + 1);
        // The word is added only if the joined text stays within the limit, counting a space
        // before it. For T4x and 10 characters: "T4x1" gives 5, "T4x2" gives 4 + 1 + 4 = 9, and a
        // third would give 14, so two words are returned. The first word is charged a space as
        // well, and a limit too small for it gives an empty list.
        if (words.join(' ').size() + 1 + word.size() > characters)
            return words;
        words << word;
    }
}

// Collects matches over several sheets in sheet order; one sheet is searched by passing it in
// braces. The whole text has to match, so the value "COURSE" is not confused with the caption of
// its box.
QList<PlacedItem> textsOf(const QList<Sheet> &sheets, const QString &text)
{
    QList<PlacedItem> found;
    for (const Sheet &sheet : sheets) {
        for (const PlacedItem &item : sheet.items) {
            if (item.text == text)
                found << item;
        }
    }
    return found;
}

// The texts of a report that print a field, fixed and in bands.
QList<ReportObject> valueTexts(const Report &report)
{
    QList<ReportObject> values;
    const auto add = [&](const QList<ReportObject> &objects) {
        for (const ReportObject &object : objects) {
            // Values are what the ward wrote: page numbers are the engine's.
            if (object.kind == ReportObject::Kind::Text && object.text.contains('[') && !object.text.contains(kTotalPages))
                values << object;
        }
    };
    // Detail bands can hold further detail bands, so the function calls itself. It is a
    // std::function because a plain lambda cannot name itself.
    std::function<void(const QList<Band> &)> addBands = [&](const QList<Band> &bands) {
        for (const Band &band : bands) {
            add(band.objects);
            addBands(band.details);
        }
    };
    for (const Page &page : report.pages) {
        add(page.background);
        add(page.objects);
        addBands(page.bands);
    }
    return values;
}

// What every printed form must keep: no word over another, every line in its box, every box on
// the paper.
void expectReadable(const QList<Sheet> &sheets)
{
    // Called at the end of the layout tests, with short and with longest values, so a change to a
    // form's boxes is checked at both extremes.
    for (int i = 0; i < sheets.size(); ++i) {
        const Sheet &sheet = sheets.at(i);
        const QStringList overlaps = tav::test::overlappingWords(sheet);
        EXPECT_TRUE(overlaps.isEmpty()) << "sheet " << i + 1 << ": " << overlaps.join("; ").toStdString();
        const QRectF paper(QPointF(0, 0), sheet.paper);
        for (const PlacedItem &item : sheet.items) {
            // For an upright rectangle the top left and bottom right corners are enough, and a
            // corner lying exactly on the paper's edge still counts as inside.
            EXPECT_TRUE(paper.contains(item.rect.topLeft()) && paper.contains(item.rect.bottomRight()))
                << "off the paper: " << item.text.toStdString();
            // The margin of 0.01 mm absorbs rounding in the line positions; a line sticking out by
            // a visible amount still fails.
            for (const TextLine &line : item.lines)
                EXPECT_TRUE(item.rect.adjusted(-0.01, -0.01, 0.01, 0.01).contains(line.rect))
                    << "out of its box: " << line.text.toStdString();
        }
    }
}

TEST(HospitalForms, EachReportIsBoundToTheHoldersDataSetsAndCaptionsEveryValue)
{
    tav::Tdm_1 dm;
    tav::Tf_Report holder;
    // The map comes from the real holder and data module, not from a Ward, so a form that refers
    // to a data set the program does not supply is caught here.
    const ReportData bound = holder.reportData(dm);
    // The first group captures the data set: [db_DS."COURSEINTHEWARD"] yields db_DS. A reference
    // may end in :datetime, and one text may hold several references, hence the loop over all
    // matches.
    static const QRegularExpression reference(R"re(\[(\w+)\."\w+"(:datetime)?\])re");
    for (const Report &report : {makeDSReport(), makeOBReport(), makeMedAbsReport()}) {
        SCOPED_TRACE(report.name.toStdString());
        for (const Page &page : report.pages)
            EXPECT_EQ(page.paper, kLetter);
        for (const ReportObject &value : valueTexts(report)) {
            // The caption heads the remainder when a value is continued on another sheet, so a
            // value without one would leave that remainder unnamed.
            EXPECT_FALSE(value.caption.isEmpty()) << value.text.toStdString();
            for (auto it = reference.globalMatch(value.text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                // The print date is recognised by its full reference, because it has no data set
                // of its own in the map.
                EXPECT_TRUE(bound.contains(match.captured(1)) || match.captured() == kPrintDate) << value.text.toStdString();
            }
        }
    }
}

TEST(HospitalForms, TheDischargeSummaryPrintsItsFormWithTheCourseOnPageOne)
{
    Report report = makeDSReport();
    ASSERT_EQ(report.name, "frp_DS");
    ASSERT_EQ(report.pages.size(), 2);
    EXPECT_EQ(report.pages[0].margin, 0);
    EXPECT_TRUE(report.pages[0].visible);
    EXPECT_FALSE(report.pages[0].background.isEmpty()) << "the form is drawn";
    EXPECT_EQ(report.pages[1].margin, 10);
    EXPECT_FALSE(report.pages[1].visible) << "page 2 prints only when the print shows it";
    // The object is looked up as MEMO16 and memo24 here and as Memo16 and Memo24 in the next test,
    // so finding it must not depend on capitals. The pointers refer into `report` and are good
    // only while its pages are not rebuilt.
    const ReportObject *course = findObject(report, "MEMO16");
    const ReportObject *pageNumber = findObject(report, "memo24");
    ASSERT_TRUE(course && pageNumber);
    EXPECT_EQ(course->text, "[db_DS.\"COURSEINTHEWARD\"]");
    EXPECT_EQ(pageNumber->text, "Page 1");
    // Reading through as_const keeps the list from detaching. A detached copy would hold its
    // objects at other addresses, and the search below compares addresses to show that the course
    // box belongs to page 1.
    const QList<ReportObject> &formObjects = std::as_const(report).pages[0].objects;
    EXPECT_TRUE(std::any_of(formObjects.begin(), formObjects.end(), [&](const ReportObject &object) { return &object == course; }))
        << "on the form's page";

    Ward ward = admission();
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QList<Sheet> sheets = layoutReport(report, ward.data());
    const QString todayAfter = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);  // printed as midnight passed
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].paper, kLetter);
    // Each of these must print exactly once as an item of its own, so a missing field, a value
    // printed twice and a value run together with its caption all fail.
    for (const char *printed : {"DAVAO NORTE MERCY HOSPITAL",
                                "DISCHARGE SUMMARY",
                                "DELA CRUZ",
                                "S.",
                                "21-0042",
                                "MARIA",
                                "FEMALE",
                                "27",
                                "WARD 3 BED 12",
                                "01/09/2021 12:00 AM",
                                "01/12/2021 03:07 PM",
                                "DR. JOSE RIZAL",
                                "G2P1 PREGNANCY UTERINE 39 WEEKS AOG IN LABOR",
                                "G2P2 (2002) DELIVERED VIA NSD",
                                "LABOR PAINS",
                                "HISTORY",
                                "CBC NORMAL",
                                "COURSE",
                                "IMPROVED",
                                "DR. ANDRES BONIFACIO",
                                "Page 1"})
        EXPECT_EQ(textsOf(sheets, printed).size(), 1) << printed;
    // The second search is added only if the date changed during the layout; otherwise the same
    // item would be counted twice.
    const qsizetype datesPrinted = textsOf(sheets, today).size() + (today == todayAfter ? 0 : textsOf(sheets, todayAfter).size());
    EXPECT_EQ(datesPrinted, 1) << "the date of printing, " << today.toStdString();
    expectReadable(sheets);

    // Four lines of the editor's box, each as wide as a wide editor shows, print whole in the
    // course's box at the box's own size.
    QStringList lines;
    // The tags L1x to L4x keep the words of the four lines apart, and each line stays within 130
    // characters.
    for (int line = 1; line <= 4; ++line)
        lines << wordsOfLength(QString("L%1x").arg(line), 130).join(' ');
    ward.set("db_DS", "COURSEINTHEWARD", lines.join('\n'));
    const QList<Sheet> fourLines = layoutReport(report, ward.data());
    ASSERT_EQ(fourLines.size(), 1) << "nothing continues elsewhere";
    const QList<PlacedItem> shown = textsOf(fourLines, lines.join('\n'));
    ASSERT_EQ(shown.size(), 1);
    // An unchanged font size together with the single sheet shows that the text was neither drawn
    // smaller nor carried over.
    EXPECT_EQ(shown.first().font.pointSizeF(), course->font.pointSizeF());
}

TEST(HospitalForms, ALongCourseContinuesOnPageTwoOverAsManySheetsAsItNeeds)
{
    Report report = makeDSReport();
    // These three changes turn the short form into the one for a long course: the box points to
    // page 2, the footer counts the sheets through the [TotalPages#] placeholder, and the second
    // page, hidden by default, is shown. The report is changed before the layout, as visibility
    // and totals are worked out there.
    findObject(report, "Memo16")->text = "(see page 2)";
    findObject(report, "Memo24")->text = "Page 1 of [TotalPages#]";
    report.pages[1].visible = true;
    Ward ward = admission();
    QStringList course;
    for (int paragraph = 1; paragraph <= 12; ++paragraph)
        course << wordsOfLength(QString("C%1x").arg(paragraph), 1000).join(' ');
    ward.set("db_DS", "COURSEINTHEWARD", course.join('\n'));

    const QList<Sheet> sheets = layoutReport(report, ward.data());
    ASSERT_GE(sheets.size(), 3) << "twelve thousand characters fill more than one sheet";
    EXPECT_EQ(textsOf({sheets[0]}, "(see page 2)").size(), 1);
    // The expected total is the number of sheets actually laid out, so the placeholder has to
    // include the sheets the second page spills onto, not just the report's two pages.
    const QString pages = QString::number(sheets.size());
    EXPECT_EQ(textsOf({sheets[0]}, "Page 1 of " + pages).size(), 1) << "every sheet counted";
    EXPECT_EQ(textsOf({sheets[1]}, "COURSE IN THE WARD (CONT.)").size(), 1);
    EXPECT_EQ(textsOf({sheets[1]}, "DELA CRUZ, MARIA SANTOS").size(), 1);
    EXPECT_EQ(textsOf(sheets, "COURSE IN THE WARD (CONT.)").size(), 1) << "the title band prints once";
    const QStringList words = QString(course.join(' ')).split(' ');
    const QSet<QString> own(words.begin(), words.end());
    QStringList printed;
    // The first sheet is left out because its box holds only the pointer to page 2; the course
    // itself must run through the sheets after it. Filtering by `own` drops headings and footers
    // from the comparison.
    for (const QString &word : tav::test::wordsOf(sheets.mid(1))) {
        if (own.contains(word))
            printed << word;
    }
    EXPECT_EQ(printed, words) << "every word once, in order";
    for (int i = 1; i < sheets.size(); ++i) {
        QList<PlacedItem> footer = textsOf({sheets[i]}, QString("Page %1 of %2").arg(i + 1).arg(pages));
        // A further sheet's heading names its number too, at the top.
        footer.removeIf([](const PlacedItem &item) { return item.rect.top() < 279.4 / 2; });
        ASSERT_EQ(footer.size(), 1) << "sheet " << i + 1;
        // The footer must start within 8 mm of the bottom margin, below 279.4 - 10 - 8 = 261.4,
        // and the next check puts it in the right half of the page, beyond 107.95.
        EXPECT_GT(footer.first().rect.top(), 279.4 - 10 - 8);
        EXPECT_GT(footer.first().rect.left(), 215.9 / 2) << "at the right";
    }
    expectReadable(sheets);
}

TEST(HospitalForms, TheOBHistoryPrintsEachPregnancyOnItsOwnRow)
{
    const Report report = makeOBReport();
    ASSERT_EQ(report.name, "frp_OB");
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(report.pages[0].margin, 0);
    const Ward ward = admission();
    const QList<Sheet> sheets = layoutReport(report, ward.data());
    ASSERT_EQ(sheets.size(), 1);
    for (const char *printed : {"OB HISTORY AND PHYSICAL EXAMINATION",
                                "DELA CRUZ, MARIA SANTOS",
                                "27",
                                "01/09/2021 12:00 AM",
                                "DR. JOSE RIZAL",
                                "04/05/2020",
                                "01/10/2021",
                                "39 WEEKS",
                                "HPI",
                                "PRENATAL",
                                "PE",
                                "110/70",
                                "88",
                                "20",
                                "36.8",
                                "61 KG",
                                "skin",
                                "heent",
                                "chest",
                                "cvs",
                                "abdomen",
                                "genitourinary",
                                "extrmities",
                                "DR. ANDRES BONIFACIO"})
        EXPECT_EQ(textsOf(sheets, printed).size(), 1) << printed;
    // The OB score, one value a line, top to bottom.
    double above = 0;
    for (const char *label : {"Gravida:", "Para:", "Full term:", "Premature:", "Abortion:", "Living:"}) {
        const QList<PlacedItem> found = textsOf(sheets, label);
        ASSERT_EQ(found.size(), 1) << label;
        EXPECT_GT(found.first().rect.top(), above) << label;
        above = found.first().rect.top();
    }
    // Row Gn holds the values numbered n, in the grid's column order.
    for (int n = 1; n <= 5; ++n) {
        const QList<PlacedItem> label = textsOf(sheets, QString("G%1").arg(n));
        ASSERT_EQ(label.size(), 1);
        // `left` holds the right edge of the previous cell, starting with the row's label. Taking
        // off 0.01 mm lets a cell begin exactly where its neighbour ends, while a real overlap or
        // a swapped column still fails.
        double left = label.first().rect.right() - 0.01;
        for (const QString &value :
             {QString::number(2010 + n), QString("placeofconf-G%1").arg(n), QString("aog-G%1").arg(n), QString("mannerofdel-G%1").arg(n),
              QString("presentation-G%1").arg(n), QString("complications-G%1").arg(n)}) {
            const QList<PlacedItem> found = textsOf(sheets, value);
            ASSERT_EQ(found.size(), 1) << value.toStdString();
            // Value and label need only overlap in height, because boxes in one row may differ in
            // top and height. Together with the check of the left edge this places a value in its
            // row and in its column order.
            EXPECT_TRUE(found.first().rect.top() < label.first().rect.bottom() && found.first().rect.bottom() > label.first().rect.top())
                << value.toStdString() << " on the row of G" << n;
            EXPECT_GT(found.first().rect.left(), left) << value.toStdString();
            left = found.first().rect.right() - 0.01;
        }
    }
    expectReadable(sheets);
}

// Each count of the OB score prints on the line of its own label: with a value of its own for
// each, a count beside another's label shows.
TEST(HospitalForms, EachOBScoreCountPrintsBesideItsLabel)
{
    Ward ward = admission();
    // Pairs the printed label with the field that belongs beside it; "Para:" takes PARAGRAVIDA,
    // which a look at the names alone could mistake for another count.
    const std::pair<const char *, const char *> score[] = {{"Gravida:", "GRAVIDA"},    {"Para:", "PARAGRAVIDA"},
                                                           {"Full term:", "FULLTERM"}, {"Premature:", "PREMATURE"},
                                                           {"Abortion:", "ABORTION"},  {"Living:", "LIVING"}};
    // With values such as "count-GRAVIDA" two exchanged fields show up, which the repeated ones
    // and zeros of the admission would hide.
    for (const auto &[label, field] : score)
        ward.set("ds_OB", field, QStringLiteral("count-%1").arg(field));
    const QList<Sheet> sheets = layoutReport(makeOBReport(), ward.data());
    for (const auto &[label, field] : score) {
        SCOPED_TRACE(label);
        const QList<PlacedItem> caption = textsOf(sheets, label);
        const QList<PlacedItem> count = textsOf(sheets, QStringLiteral("count-%1").arg(field));
        ASSERT_EQ(caption.size(), 1);
        ASSERT_EQ(count.size(), 1);
        const QRectF at = count.first().rect;
        EXPECT_GT(at.left(), caption.first().rect.right() - 0.01);
        // The middle of the count must lie within the label's height. This is stricter than an
        // overlap, which a box reaching slightly into the neighbouring line would also pass.
        EXPECT_TRUE(at.center().y() > caption.first().rect.top() && at.center().y() < caption.first().rect.bottom());
    }
}

TEST(HospitalForms, TheMedicalAbstractPrintsItsSevenSectionsInOrderEachAsLongAsItRuns)
{
    const Report report = makeMedAbsReport();
    ASSERT_EQ(report.name, "frp_MedAbs");
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(report.pages[0].margin, 10);
    EXPECT_TRUE(report.pages[0].background.isEmpty());
    const QStringList titles = {"1. BRIEF HISTORY", "2. PHYSICAL ASSESSMENT", "3. IMPRESSION",    "4. MEDICATION",
                                "5. PROCEDURES",    "6. FINAL DIAGNOSIS",     "7. RECOMMENDATION"};
    Ward ward = admission();

    // Empty sections still print their titles, in order, on one sheet with everything else.
    QList<Sheet> sheets = layoutReport(report, ward.data());
    ASSERT_EQ(sheets.size(), 1);
    double above = 0;
    for (const QString &title : titles) {
        const QList<PlacedItem> found = textsOf(sheets, title);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        EXPECT_GT(found.first().rect.top(), above);
        above = found.first().rect.top();
    }
    for (const char *printed : {"DAVAO NORTE MERCY HOSPITAL",
                                "MEDICAL ABSTRACT",
                                "NAME:",
                                "DELA CRUZ, MARIA SANTOS",
                                "AGE:",
                                "27",
                                "SEX:",
                                "FEMALE",
                                "ADDRESS:",
                                "PUROK 1, MAGUGPO, TAGUM CITY, DAVAO DEL NORTE",
                                "DATE:",
                                "01/12/2021",
                                "DATE OF ADMISSION:",
                                "01/09/2021",
                                "DATE OF DISCHARGE:",
                                "STILL ADMITTED",
                                "ORDER OF RECORDING",
                                "PHYSICIAN SIGNATURE OVER PRINTED NAME",
                                "LICENSE NO.",
                                "PTR NO.",
                                "F-HD-07.00"})
        EXPECT_EQ(textsOf(sheets, printed).size(), 1) << printed;

    // A long content grows its row and pushes the next section down.
    const QString medication = wordsOfLength("M", 1000).join(' ');
    QList<QVariantMap> sections;
    for (const QString &title : titles)
        sections << QVariantMap{{"TITLE", title}, {"CONTENT", title.endsWith("MEDICATION") ? medication : QString("NONE")}};
    // The whole data set is replaced, which frees the old table, so the layout below has to take
    // its pointers from a new data() call.
    ward.rows("db_MedAbstract", sections);
    sheets = layoutReport(report, ward.data());
    ASSERT_EQ(sheets.size(), 1);
    // value(0) returns an empty item when nothing is found, so a missing text fails the height
    // check instead of reading past the end of the list.
    const PlacedItem content = textsOf(sheets, medication).value(0);
    EXPECT_GT(content.rect.height(), 20) << "a thousand characters take several lines";
    // The next section must begin at or below the end of the grown content; the title's position
    // is compared with the content's full height, not with a fixed row height.
    EXPECT_GE(textsOf(sheets, "5. PROCEDURES").value(0).rect.top(), content.rect.bottom());
    expectReadable(sheets);
}

// Every text as long as its column holds: each word printed exactly once, none over another, none
// out of its box or off the paper; a text too long for its box continues on a continuation sheet.
TEST(HospitalForms, TheLongestTextsAreEachPrintedWholeAndReadable)
{
    // `characters` is the greatest length the joined test words may reach for this field, so the
    // generated text comes close to it without going over.
    struct Field {
        QString dataset;
        QString field;
        int characters;
    };
    const QList<Field> patient = {{"db_Patient", "LASTNAME", 30},
                                  {"db_Patient", "FIRSTNAME", 30},
                                  {"db_Patient", "CASENO", 10},
                                  {"db_Patient", "SEX", 10},
                                  {"db_Patient", "ADMITINGDIAGNOSIS", 255},
                                  {"db_Patient", "PRINCIPALDIAGNOSIS", 255},
                                  {"db_IPD", "ATNDGPHYSNAME", 60},
                                  {"db_RFA1", "TAVNAME", 100}};
    QList<Field> ds = patient;
    ds << Field{"ds_Room", "ROOM", 30} << Field{"db_HospRec", "CHIEFCOMPLAINT", 255} << Field{"db_HospRec", "DISPOSITION", 20}
       << Field{"db_DS", "BRIEFCLINICALHISTORY", 2000} << Field{"db_DS", "PERTINENTLABFINDINGS", 500}
       << Field{"db_DS", "COURSEINTHEWARD", 600};
    QList<Field> ob = {{"db_IPD", "ATNDGPHYSNAME", 60},
                       {"db_RFA1", "TAVNAME", 100},
                       {"ds_OB", "LMP", 50},
                       {"ds_OB", "EDC", 100},
                       {"ds_OB", "AOG", 100},
                       {"ds_OB", "HISTORYOFPRESENTILLNESS", 2000},
                       {"ds_OB", "PRENATALHISTORY", 500},
                       {"ds_OB", "PHYSICALEXAM", 500}};
    // Short codes stay under the 30 characters at which wordsOfLength adds clinical words, so
    // these fields are filled with bare numbered tags.
    for (const char *field :
         {"GRAVIDA", "PARAGRAVIDA", "FULLTERM", "PREMATURE", "ABORTION", "LIVING", "BP", "HR", "RR", "TEMP", "PATWEIGHT"})
        ob << Field{"ds_OB", field, 20};
    for (const char *field : {"SKIN", "HEENT", "CHEST", "CVS", "ABDOMEN", "GENITOURINARY", "EXTRMITIES"})
        ob << Field{"ds_OB", field, 200};
    QStringList obColumns;
    for (int n = 1; n <= 5; ++n) {
        for (const char *column : {"PLACEOFCONF", "MANNEROFDEL", "PRESENTATION", "COMPLICATIONS"})
            obColumns << QString("%1%2").arg(column).arg(n);
        obColumns << QString("AOG%1").arg(n);
    }
    for (const QString &column : obColumns)
        ob << Field{"ds_OB", column, column.startsWith("AOG") ? 20 : 100};
    // An address of four parts as long as their columns runs to 126 characters, in the
    // letterhead and beside "ADDRESS:".
    const QList<Field> medAbs = {
        {"db_Patient", "SEX", 10}, {"db_Hospital", "ADDRESS", 126}, {"db_HospRec", "ADDRESS", 126}, {"db_IPD", "MEDABSDISCHARGE", 14}};

    // A count of 0 in `sections` leaves the seven short sections from admission() in place; only
    // the medical abstract replaces them.
    struct Case {
        Report report;
        QList<Field> fields;
        int sections;  // long medical abstract sections
    };
    for (const Case &c : {Case{makeDSReport(), ds, 0}, Case{makeOBReport(), ob, 0}, Case{makeMedAbsReport(), medAbs, 7}}) {
        SCOPED_TRACE(c.report.name.toStdString());
        Ward ward = admission();
        QList<QStringList> texts;
        // The running number goes into the tag, T1x, T2x and so on, so a word belongs to one field
        // only. The x between the numbers keeps T1x12 apart from T11x2.
        int tag = 0;
        for (const Field &field : c.fields) {
            texts << wordsOfLength(QString("T%1x").arg(++tag), field.characters);
            // The listed fields were all filled with strings by admission() and so are Text
            // fields. The years, the age and the dates have other types and are not in the lists.
            ward.set(field.dataset, field.field, texts.last().join(' '));
        }
        QList<QVariantMap> sections;
        for (int section = 1; section <= c.sections; ++section) {
            texts << wordsOfLength(QString("S%1x").arg(section), 1000);
            sections << QVariantMap{{"TITLE", QString("%1. SECTION").arg(section)}, {"CONTENT", texts.last().join(' ')}};
        }
        // The check is needed because rows() reads the first row to find the fields and cannot
        // take an empty list.
        if (c.sections > 0)
            ward.rows("db_MedAbstract", sections);

        const QList<Sheet> sheets = layoutReport(c.report, ward.data());
        const QStringList printed = tav::test::wordsOf(sheets);
        for (const QStringList &text : texts) {
            // Words of neighbouring boxes and the forms' own captions mix in print order, so the
            // printed words are narrowed to one text before comparing. Equality then proves at
            // once that no word is missing, repeated or out of order, also across a continuation
            // sheet.
            const QSet<QString> own(text.begin(), text.end());
            QStringList inPrintOrder;
            for (const QString &word : printed) {
                if (own.contains(word))
                    inPrintOrder << word;
            }
            EXPECT_EQ(inPrintOrder, text) << "each word once, in order: " << text.first().toStdString();
        }
        expectReadable(sheets);
        // Only the abstract is expected to run over: its seven contents of up to 1000 characters
        // each need a second sheet, and the column head and form number have to appear exactly
        // once on each sheet.
        if (c.sections > 0) {
            ASSERT_GT(sheets.size(), 1) << "seven thousand characters fill more than a sheet";
            for (const Sheet &sheet : sheets) {
                EXPECT_EQ(textsOf({sheet}, "ORDER OF RECORDING").size(), 1) << "the heads over the sections of every sheet";
                EXPECT_EQ(textsOf({sheet}, "F-HD-07.00").size(), 1) << "the footer on every sheet";
            }
        }
    }
}

}  // namespace
