/*
 * Lays out three reports, the clinical record, the referral letter and the referral form, and
 * checks the placed items on the resulting sheets without painting anything. Tests describe the
 * data as field values, ReportRows turns them into one-row tables, and layoutReport combines those
 * with a report definition into sheets of items with positions in millimetres. Values are made of
 * words found nowhere else, which is how the helpers can tell on which sheet, in which order and
 * how often each was printed. Each report is tested with short values for its normal arrangement
 * and with very long ones for growth and continuation sheets. The shared helpers check the
 * printable margin, overlapping words, lines leaving their boxes and lost or repeated words.
 */
#include "data/memtable.h"
#include "printedwords.h"
#include "printing/engine/layout.h"
#include "printing/engine/textlines.h"
#include "printing/formparts.h"
#include "printing/reports/reports.h"

#include <gtest/gtest.h>

#include <optional>

// The patient's clinical record, the referral letter and the referral form, laid out over rows
// the tests compose.

namespace {

using namespace tav::report;

// Paper sizes are in millimetres: 215.9 x 279.4 is 8.5 x 11 inches at 25.4 mm to the inch.
constexpr QSizeF kLetterPaper(215.9, 279.4);
constexpr QSizeF kLongPaper(216, 330);
constexpr double kUnprintable = 6;  // mm at each edge a printer leaves blank

// A field of a report data set and what it holds.
struct FieldValue {
    // Both names are plain pointers that are not copied, so they have to come from string literals
    // or other text that outlives the value.
    const char *dataset;
    const char *field;
    QString value;
};

// One-row tables named like the report data sets, holding the given values.
class ReportRows {
public:
    // Works in two passes, because a MemTable is given its fields when it is constructed: first
    // the field names are gathered by data set, then each table is built with one appended row and
    // the values are written into it. Two values for the same field would declare that field
    // twice, so each pair of data set and field should be listed once.
    explicit ReportRows(const QList<FieldValue> &values)
    {
        QHash<QString, QStringList> fields;
        for (const FieldValue &value : values)
            fields[QLatin1String(value.dataset)] << QLatin1String(value.field);
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            // The field size is given as 0. The tests store texts of up to 8000 characters in
            // these fields and expect each word back, so that size must not act as a limit.
            auto table = std::make_unique<tav::MemTable>(it.key(), QList<tav::MemFieldGroup>{{tav::MemFieldType::Text, 0, it.value()}});
            table->open();
            table->append();
            // The plain pointer is taken before the unique_ptr is moved into the list. Moving the
            // owner does not move the table itself, so the pointer stays valid, even when the
            // vector grows.
            m_data.insert(it.key(), table.get());
            m_tables.push_back(std::move(table));
        }
        // The rows are still being edited from the append above. They are posted only after the
        // last value is in, since values of one table may be scattered through the list.
        for (const FieldValue &value : values)
            table(QLatin1String(value.dataset)).setField(QLatin1String(value.field), value.value);
        for (const auto &table : m_tables)
            table->post();
    }
    // The result points into tables owned by this object and must not be used after it is gone.
    // Passing ReportRows(...).data() straight to layoutReport works, because the temporary lives
    // until that call has returned.
    const ReportData &data() const { return m_data; }

private:
    tav::MemTable &table(const QString &name)
    {
        // The search result is used without a check, so the name has to be one of those the
        // constructor built tables for. It takes its names from the same list of values, which
        // guarantees that.
        return *std::find_if(m_tables.begin(), m_tables.end(), [&](const auto &table) { return table->name() == name; })->get();
    }

    // Owns the tables; m_data only refers to them by data set name.
    std::vector<std::unique_ptr<tav::MemTable>> m_tables;
    ReportData m_data;
};

// Words that tell their text and their place in it apart: t3w1, t3w2 ... for text 3.
QStringList numberedWords(int text, int characters)
{
    QStringList words;
    // Adds words until the joined text is at least as long as asked, so the result may be longer
    // by up to one word. For text 1 and 10 characters the lengths run 4, 9, 14 and the result is
    // t1w1 t1w2 t1w3. No word is ever cut, and callers must give each text its own number to keep
    // the words distinct.
    for (int i = 1; words.join(' ').size() < characters; ++i)
        words << QString("t%1w%2").arg(text).arg(i);
    return words;
}

// Compares the item's whole text, with case and punctuation, so "BP" on the first page is not
// mistaken for "BP:" on the second.
QList<PlacedItem> itemsWithText(const Sheet &sheet, const QString &text)
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : sheet.items) {
        if (item.text == text)
            found << item;
    }
    return found;
}

bool printsText(const QList<Sheet> &sheets, const QString &text)
{
    return std::any_of(sheets.begin(), sheets.end(), [&](const Sheet &sheet) { return !itemsWithText(sheet, text).isEmpty(); });
}

// Everything a sheet prints stands inside the part of the paper a printer prints.
void expectInsidePrintableArea(const QList<Sheet> &sheets)
{
    for (int i = 0; i < sheets.size(); ++i) {
        // The paper shrunk by 6 mm on each side. On letter paper that leaves 6 to 209.9 mm across
        // and 6 to 273.4 mm down.
        const QRectF area = QRectF(QPointF(0, 0), sheets.at(i).paper).adjusted(kUnprintable, kUnprintable, -kUnprintable, -kUnprintable);
        for (const PlacedItem &item : sheets.at(i).items) {
            // The lines are checked as well as the item's own rectangle, because text could run
            // past the box it was given while the box itself is well placed.
            QList<QRectF> rects = {item.rect};
            for (const TextLine &line : item.lines)
                rects << line.rect;
            for (const QRectF &rect : rects) {
                EXPECT_TRUE(rect.left() >= area.left() && rect.right() <= area.right() && rect.top() >= area.top() &&
                            rect.bottom() <= area.bottom())
                    << "sheet " << i + 1 << ": '" << item.text.toStdString() << "' at " << rect.x() << "," << rect.y();
            }
        }
    }
}

// No two words overlap but a text written on a printed blank, and each line stays in its box.
void expectNoOverlapsAndLinesInTheirBoxes(const QList<Sheet> &sheets)
{
    // Two checks share the loop: words are compared with each other across the whole sheet, and
    // lines with the box of their own item.
    for (int i = 0; i < sheets.size(); ++i) {
        QStringList overlaps = tav::test::overlappingWords(sheets.at(i));
        // Values such as the pain site are meant to stand on a row of underscores, so they always
        // overlap it. Pairs that mention such a row are dropped, and expectOnTheBlank checks those
        // places more closely.
        overlaps.removeIf([](const QString &overlap) { return overlap.contains("___"); });
        EXPECT_TRUE(overlaps.isEmpty()) << "sheet " << i + 1 << ": " << overlaps.join("; ").toStdString();
        for (const PlacedItem &item : sheets.at(i).items) {
            // The box is widened by a hundredth of a millimetre so that rounding in the
            // measurements doesn't fail a line that fits exactly.
            const QRectF box = item.rect.adjusted(-0.01, -0.01, 0.01, 0.01);
            for (const TextLine &line : item.lines) {
                EXPECT_TRUE(line.rect.left() >= box.left() && line.rect.right() <= box.right() && line.rect.top() >= box.top() &&
                            line.rect.bottom() <= box.bottom())
                    << "sheet " << i + 1 << ", out of its box: '" << line.text.toStdString() << "' of '" << item.text.toStdString() << "'";
            }
        }
    }
}

// Each text's words are printed once each, in their order.
void expectEveryWordOnceInOrder(const QList<Sheet> &sheets, const QList<QStringList> &texts)
{
    // Picks from all printed words those belonging to one text and compares them with the text
    // itself. A lost word leaves a gap, a word printed twice shows twice, and a swap changes the
    // order. This works only if the words occur in no other text and in no label of the report, as
    // those would be picked up too.
    const QStringList printed = tav::test::wordsOf(sheets);
    for (const QStringList &text : texts) {
        const QSet<QString> own(text.begin(), text.end());
        QStringList inPrintOrder;
        for (const QString &word : printed) {
            if (own.contains(word))
                inPrintOrder << word;
        }
        EXPECT_EQ(inPrintOrder.join(' ').toStdString(), text.join(' ').toStdString());
    }
}

// The sheet a word is printed on, -1 when none prints it.
int sheetOfWord(const QList<Sheet> &sheets, const QString &word)
{
    // Returns the first sheet when several print the word, counted from 0. A value repeated in the
    // heading of continuation sheets is therefore found where it first stands.
    for (int i = 0; i < sheets.size(); ++i) {
        if (tav::test::wordsOf({sheets.at(i)}).contains(word))
            return i;
    }
    return -1;
}

// Where a sheet prints a word (its first print), if it does.
std::optional<QRectF> wordRect(const Sheet &sheet, const QString &text)
{
    // Looks for a single word, not a phrase. Text with a blank in it has to be looked up through
    // itemsWithText.
    for (const tav::test::PrintedWord &word : tav::test::printedWords(sheet)) {
        if (word.text == text)
            return word.rect;
    }
    return std::nullopt;
}

// Every object list of a report: the fixed objects of each page and the objects of each band.
QList<QList<ReportObject>> objectLists(const Report &report, int page)
{
    // Background and page objects form one list, and each band gets a list of its own. The label
    // check further down compares positions only within one list, so objects of different bands
    // are never measured against each other.
    QList<QList<ReportObject>> lists = {report.pages.at(page).background + report.pages.at(page).objects};
    // A std::function is needed because the lambda calls itself for nested detail bands, which an
    // auto variable could not do in its own initialiser. Bands are added parent first.
    std::function<void(const Band &)> add = [&](const Band &band) {
        lists << band.objects;
        for (const Band &detail : band.details)
            add(detail);
    };
    for (const Band &band : report.pages.at(page).bands)
        add(band);
    return lists;
}

TEST(RecordAndReferralReports, EveryValueIsNamedForTheSheetItMayContinueOn)
{
    for (const Report &report : {makePCRReport(), makeRefLetterReport(), makeRefFormReport()}) {
        int values = 0;
        for (int page = 0; page < report.pages.size(); ++page) {
            for (const QList<ReportObject> &objects : objectLists(report, page)) {
                for (const ReportObject &object : objects) {
                    // A value is recognised by a reference to a data set in its text, written as
                    // "[db_" or "[ds_". Plain labels and marks are passed over.
                    if (object.kind != ReportObject::Kind::Text || (!object.text.contains("[db_") && !object.text.contains("[ds_")))
                        continue;
                    ++values;
                    // The caption is the name a value carries when it runs over to a continuation
                    // sheet. Without one, the rest of a long text would stand there with nothing
                    // to say what it is.
                    EXPECT_FALSE(object.caption.isEmpty()) << report.name.toStdString() << ": " << object.text.toStdString();
                }
            }
        }
        // Guards against a hollow pass: if references were written in another way, the loop would
        // find no values and check nothing.
        EXPECT_GT(values, 15) << report.name.toStdString();
    }
}

// ---------------------------------------------------------------------------------------------
// The patient's clinical record

const QString kRecordMarks = "db_RFA";

// The values the record prints, by page: each its own short word.
const QList<QList<std::pair<const char *, const char *>>> &recordFields()
{
    // The position in this list is the number of the value's short word, counted on across both
    // pages: LASTNAME is 0, ROOM is 4, and the second page starts at 22. Moving or inserting an
    // entry shifts the numbers that the test for an empty room uses directly.
    static const QList<QList<std::pair<const char *, const char *>>> pages = {{{"db_Patient", "LASTNAME"},
                                                                               {"db_Patient", "FIRSTNAME"},
                                                                               {"db_Patient", "AGEYY"},
                                                                               {"db_HospRec", "GENDER"},
                                                                               {"ds_Room", "ROOM"},
                                                                               {"db_IPD", "ADMITTED"},
                                                                               {"db_PCR", "PASTMEDHISTORY"},
                                                                               {"db_PCR", "FAMHISTORY"},
                                                                               {"db_PCR", "OBSHISTORY"},
                                                                               {"db_PCR", "NUTSTATUS"},
                                                                               {"db_PCR", "IMMUNIZATIONS"},
                                                                               {"db_RFA", "PAIN_SITE"},
                                                                               {"db_RFA", "PERTINENT_OTHERS_STATE"},
                                                                               {"db_PCR", "CHIEFCOMP"},
                                                                               {"db_PCR", "NOI"},
                                                                               {"db_PCR", "BP"},
                                                                               {"db_PCR", "HR"},
                                                                               {"db_PCR", "RR"},
                                                                               {"db_PCR", "TEMP"},
                                                                               {"db_PCR", "WT"},
                                                                               {"db_PCR", "HT"},
                                                                               {"db_Hospital", "NAME"}},
                                                                              {{"db_RFA", "GENALTEREDSENSORIUMTXT"},
                                                                               {"db_RFA", "VITALBP"},
                                                                               {"db_RFA", "VITALHR"},
                                                                               {"db_RFA", "VITALRR"},
                                                                               {"db_RFA", "VITALTEMP"},
                                                                               {"db_RFA", "HEENOTH"},
                                                                               {"db_RFA", "CHESOTHERS"},
                                                                               {"db_RFA", "CVSOTHERS"},
                                                                               {"db_RFA", "ABDOTHERS"},
                                                                               {"db_RFA", "GUOTHERS"},
                                                                               {"db_RFA", "SKINOTHERS"},
                                                                               {"db_RFA", "NEUROOTHERS"},
                                                                               {"db_PCR", "PAINASSESS"},
                                                                               {"db_PCR", "NEUROEXAM"},
                                                                               {"db_MedAbs1", "IMPRESSION"},
                                                                               {"db_RFA1", "TAVNAME"},
                                                                               {"db_IPD", "ATNDGPHYSNAME"},
                                                                               {"db_IPD", "DATE"}}};
    return pages;
}

// The marks of each page with the label printed after each, as the record has them.
const QList<QList<std::pair<const char *, const char *>>> &recordMarks()
{
    // The labels are compared character by character with the text objects of the report, so they
    // have to be spelled here as the report prints them. There are 36 marks on the first page and
    // 53 on the second. The same label may appear more than once, such as "Essentialy Normal" for
    // each body system, which is why a mark is identified by its field and its label only by being
    // next to it.
    static const QList<QList<std::pair<const char *, const char *>>> pages = {{{"ALTEREDMENTALSENSORIUM", "Altered mental sensorium"},
                                                                               {"ABDOMINALCRAMP", "Abdominal cramp/pain"},
                                                                               {"ANOREXIA", "Ancrexia"},
                                                                               {"BLEEDINGGUMS", "Bleeding gums"},
                                                                               {"BODYWEAKNESS", "Body weakness"},
                                                                               {"BLURREDVISION", "Blurring of vision"},
                                                                               {"CHESTPAIN", "Chest pain/discomfort"},
                                                                               {"CONSTIPATION", "Constipation"},
                                                                               {"COUGH", "Cough"},
                                                                               {"DIARRHEA", "Diarrhea"},
                                                                               {"DIZZINESS", "Dizziness"},
                                                                               {"DYSPHAGIA", "Dysphagia"},
                                                                               {"DYSPNEA", "Dyspnea"},
                                                                               {"DYSURIA", "Dysuria"},
                                                                               {"EPISTAXIS", "Epistaxis"},
                                                                               {"FEVER", "Fever"},
                                                                               {"FREQOFURINATION", "Frequency of urination"},
                                                                               {"HEADACHE", "Headache"},
                                                                               {"HEMATEMESIS", "Hemabemasis"},
                                                                               {"HEMATURIA", "Hemaburia"},
                                                                               {"HEMOPTYSIS", "Hemoptysis"},
                                                                               {"IRRITABILITY", "Irritability"},
                                                                               {"JAUNDICE", "Jaudince"},
                                                                               {"LOWEREXTREMITYEDEMA", "Lower exremity edema"},
                                                                               {"MYALGIA", "Myalgia"},
                                                                               {"ORTHOPNEA", "Orthopness"},
                                                                               {"PAIN", "Pain, _____________site"},
                                                                               {"PALPITATIONS", "Palpitations"},
                                                                               {"SEIZURES", "Setzures"},
                                                                               {"SKINRASHES", "Skin rashes"},
                                                                               {"STOOLBLOODY", "Stool, bloody/black tarry/mucold"},
                                                                               {"SWEATS", "Sweating"},
                                                                               {"URGENCYOFURINATION", "Urgency"},
                                                                               {"VOMITING", "Vomiting"},
                                                                               {"WEIGHTLOSS", "Weight loss"},
                                                                               {"PERTINENT_OTHERS", "Other_____________________"}},
                                                                              {{"GENAWAKE", "Awake and alert"},
                                                                               {"GENALTEREDSENSORIUM", "Altered sensorium:"},
                                                                               {"HEENTEN", "Essentialy Normal"},
                                                                               {"HEENABNORMALPR", "Abnormal pupillary reaction"},
                                                                               {"HEENCERVICALLYMP", "Cervical lymphadenopathy"},
                                                                               {"HEENDRYMUCUS", "Dry mucous membrane"},
                                                                               {"HEENTICTERIC", "Icteric sclerae"},
                                                                               {"HEENTPALE", "Pale conjuctivae"},
                                                                               {"HEENTSUNKENEB", "Sunken eyeballs"},
                                                                               {"HEENSUNKENFON", "Sunken fontanelle"},
                                                                               {"CHESTEN", "Essentialy Normal"},
                                                                               {"CHESTASYM", "Asymmetrical chest expansion"},
                                                                               {"CHESTDECREASEDBS", "Decreased breath sounds"},
                                                                               {"CHESTWHEEZING", "Wheezes"},
                                                                               {"CHESTLUMPS", "Lump/s over breast(s)"},
                                                                               {"CHESTRALES", "Rales/crackles/rhonchi"},
                                                                               {"CHESTINTER", "Intercostal rib/clavicular retraction"},
                                                                               {"CVSEN", "Essentialy Normal"},
                                                                               {"CVSDISPLACED", "Displaced apex beat"},
                                                                               {"CVSHEAVES", "Heaves and/or thrills"},
                                                                               {"CVSPERI", "Pericardial bulge"},
                                                                               {"CVSIRREG", "Irregular rhythm"},
                                                                               {"CVSMUFFLED", "Muffled heart sounds"},
                                                                               {"CVSMURMUR", "Murmur"},
                                                                               {"ABDEN", "Essentialy Normal"},
                                                                               {"ABDRIGIDITY", "Abdominal rigidity"},
                                                                               {"ABDTENDER", "Abdomen tenderness"},
                                                                               {"ABDHYPERACTIVE", "Hyperactive bowel sounds"},
                                                                               {"ABDMASS", "Palpable mass(es)"},
                                                                               {"ABDLYMPANITIC", "Tympanitic/dull abdomen"},
                                                                               {"ABDUTERINE", "Uterine contraction"},
                                                                               {"GUEN", "Essentialy Normal"},
                                                                               {"GUBLOOD", "Blood stained in exam finger"},
                                                                               {"GUCERVICAL", "Cervical dilatation"},
                                                                               {"GUDISCHARGE", "Presence of abnormal discharge"},
                                                                               {"SKINEN", "Essentialy Normal"},
                                                                               {"SKINCLUBBING", "Clubbing"},
                                                                               {"SKINCOLD", "Cold clammy skin"},
                                                                               {"SKINCYANOSIS", "Cyanosis/mottled skin"},
                                                                               {"SKINEDEMA", "Edema/swelling"},
                                                                               {"SKINMUSCLES", "Decreased mobility"},
                                                                               {"SKINPALE", "Pale nailbeds"},
                                                                               {"SKINPOOR", "Poor skin turgor"},
                                                                               {"SKINPETECHIAE", "Rashes/petechiae"},
                                                                               {"SKINWEAK", "Weak pulses"},
                                                                               {"NEUROEN", "Essentialy Normal"},
                                                                               {"NEUROGAIT", "Abnormal gait"},
                                                                               {"NEUROPOSITION", "Abnormal position sense"},
                                                                               {"NEUROSENSATION", "Abnormal/decreased sensation"},
                                                                               {"NEUROREFLEXES", "Abnormal reflex(es)"},
                                                                               {"NEUROPOORMEMORY", "Poor/altered memory"},
                                                                               {"NEUROPOORMUSCLE", "Poor muscle tone/strength"},
                                                                               {"NEUROPOORCOORDINATION", "Poor coordination"}}};
    return pages;
}

// Every value of the record, the short word `value(n)` for the n-th, every mark holding `mark`.
QList<FieldValue> recordRows(const std::function<QString(int)> &value, const QString &mark)
{
    // The counter runs on over both pages in list order, and tests rely on that when they look up
    // the n-th word. Marks go into db_RFA, which also holds some of the values; ReportRows merges
    // both into one table row.
    QList<FieldValue> rows;
    int n = 0;
    for (const auto &page : recordFields()) {
        for (const auto &[dataset, field] : page)
            rows << FieldValue{dataset, field, value(n++)};
    }
    for (const auto &page : recordMarks()) {
        for (const auto &[field, label] : page)
            rows << FieldValue{"db_RFA", field, mark};
    }
    return rows;
}

QString shortWord(int n)
{
    // The closing letter keeps one word from being the start of another: q1z is not contained in
    // q11z. The words are also short enough to fit the narrowest box without wrapping.
    return QString("q%1z").arg(n);
}

// With short values nothing needs to continue, so the record has to come out as exactly two
// sheets, one for each page of the definition.
TEST(ClinicalRecord, PrintsTwoLetterPagesWithEachValueOnItsPage)
{
    const Report report = makePCRReport();
    EXPECT_EQ(report.name, "frp_PCR");
    ASSERT_EQ(report.pages.size(), 2);
    for (const Page &page : report.pages) {
        EXPECT_EQ(page.paper, kLetterPaper);
        EXPECT_TRUE(page.background.isEmpty()) << "the record prints on plain paper";
    }
    EXPECT_EQ(report.pages.at(0).margin, 0);
    EXPECT_EQ(report.pages.at(1).margin, 10);

    const ReportRows rows(recordRows(shortWord, "P"));
    const QList<Sheet> sheets = layoutReport(report, rows.data());
    ASSERT_EQ(sheets.size(), 2);
    // Counts in step with recordRows: both walk recordFields page by page, so the n-th word
    // belongs to the n-th field and should be on that field's page.
    int n = 0;
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(sheets.at(page).paper, kLetterPaper);
        for (const auto &[dataset, field] : recordFields().at(page))
            EXPECT_EQ(sheetOfWord(sheets, shortWord(n++)), page) << dataset << "." << field;
    }
    for (const char *title : {"PATIENT'S CLINICAL RECORD",
                              "SURNAME",
                              "FIRST NAME",
                              "AGE",
                              "SEX",
                              "RM.#",
                              "DATE ADMITTED",
                              "PAST MEDICAL HISTORY:",
                              "FAMILY HISTORY",
                              "(INDICATE RELATIONSHIP)",
                              "OB-GYNE/PEDIATRIC/SURGICAL HISTORY",
                              "NUTRITIONAL STATUS",
                              "IMMUNIZATIONS",
                              "REVIEW OF SYSTEMS:",
                              "CHIEF COMPLAINT(S)",
                              "BREIF HISTORY OF PRESENT ILLNESS/MEDICO LEGAL CASE:",
                              "VITAL SIGNS:",
                              "BP",
                              "HR",
                              "RR",
                              "TEMP",
                              "WT",
                              "HT"})
        EXPECT_FALSE(itemsWithText(sheets[0], title).isEmpty()) << title;
    // Several captions differ from those of the first page only by a colon, and since whole texts
    // are compared, the two lists can't be merged.
    for (const char *title : {"PHYSICAL EXAMINATION:",
                              "GENERAL SURVEY:",
                              "VITAL SIGNS:",
                              "BP:",
                              "HR:",
                              "RR:",
                              "Temp:",
                              "HEENT:",
                              "CHEST/LUNGS:",
                              "CVS:",
                              "ABDOMEN:",
                              "GU (IE):",
                              "SKIN/EXTREMITIES:",
                              "NEURO-EXAM:",
                              "PAIN ASSESSMENT (IF APPLICABLE)",
                              "NUEROLOGIC EXAM (IF APPLICABLE)",
                              "ADMITTING DIAGNOSIS:",
                              "ADMITTING PHYSICIAN:",
                              "ATTENDING PHYSICIAN'S NAME & SIGNATURE:",
                              "DATE DISCHARGED:"})
        EXPECT_FALSE(itemsWithText(sheets[1], title).isEmpty()) << title;
    // One for each of the seven systems from HEENT to the neurological examination, matching the
    // seven fields for other findings in recordFields.
    EXPECT_EQ(itemsWithText(sheets[1], "Others:").size(), 7) << "one a system";

    // The form code at the foot of the second page, at the right.
    const QList<PlacedItem> code = itemsWithText(sheets[1], "F-ER-16.00");
    // An ASSERT and not an EXPECT, because the next lines read the first element and an empty list
    // has none.
    ASSERT_EQ(code.size(), 1);
    // The line's rectangle is measured instead of the item's, since an item box may be wide while
    // the text in it stands at the right.
    EXPECT_GT(code.first().lines.first().rect.left(), kLetterPaper.width() / 2);
    // The code has to begin in the last 25 mm of the sheet, so below 254.4 mm on letter paper.
    EXPECT_GT(code.first().rect.top(), kLetterPaper.height() - 25);
    expectInsidePrintableArea(sheets);
    expectNoOverlapsAndLinesInTheirBoxes(sheets);

    // An admission with no room assignment prints an empty room, and the rest as before.
    tav::MemTable noRoom("ds_Room", {{tav::MemFieldType::Text, 50, {"ROOM"}}});
    // Opened but given no row, which is what an admission without a room looks like to the report.
    // The table itself still has to be there under its name.
    noRoom.open();
    // Works on a copy of the map, so the insert replaces the room table for this layout only. The
    // other entries still point to the tables owned by rows.
    ReportData withoutRoom = rows.data();
    withoutRoom.insert("ds_Room", &noRoom);
    const QList<Sheet> roomless = layoutReport(report, withoutRoom);
    ASSERT_EQ(roomless.size(), 2);
    const QStringList printed = tav::test::wordsOf(roomless);
    // The numbers are positions in recordFields: 4 is the room, and 3 and 5 are its neighbours on
    // the same line.
    EXPECT_FALSE(printed.contains(shortWord(4))) << "the room";
    EXPECT_TRUE(printed.contains(shortWord(3)) && printed.contains(shortWord(5))) << "the sex and the date admitted beside it";
    // Exactly one word less than before shows that the empty table removed the room and nothing
    // else from either page.
    EXPECT_EQ(printed.size(), tav::test::wordsOf(sheets).size() - 1);
}

// Checks the marks twice: first in the report definition, where each mark and its label have to be
// neighbours, then in the laid-out sheets, where ticks have to follow the data.
TEST(ClinicalRecord, EachMarkIsFollowedByItsLabelAndPageTwoOutlinesItsBoxes)
{
    const Report report = makePCRReport();
    for (int page = 0; page < 2; ++page) {
        const QList<QList<ReportObject>> lists = objectLists(report, page);
        for (const auto &[field, label] : recordMarks().at(page)) {
            // Builds the reference the way the report does, so a mark is found by the field it
            // reads and not by its place.
            const QString reference = fieldRef(kRecordMarks, field);
            int found = 0;
            for (const QList<ReportObject> &objects : lists) {
                for (const ReportObject &mark : objects) {
                    if (mark.kind != ReportObject::Kind::Mark || mark.text != reference)
                        continue;
                    ++found;
                    // Only the second page draws a box around its marks. The page index is counted
                    // from 0, so that is page 1 here.
                    EXPECT_EQ(mark.outlined, page == 1) << field;
                    // The label has to start at or to the right of the mark's edge, less than 2 mm
                    // away, with the two centres less than 1 mm apart in height. That rules out
                    // the label of the next column or row, even where the same words are used
                    // again.
                    const bool labelled = std::any_of(objects.begin(), objects.end(), [&](const ReportObject &text) {
                        return text.kind == ReportObject::Kind::Text && text.text == QLatin1String(label) &&
                               text.rect.left() >= mark.rect.right() && text.rect.left() - mark.rect.right() < 2 &&
                               std::abs(text.rect.center().y() - mark.rect.center().y()) < 1;
                    });
                    EXPECT_TRUE(labelled) << field << " followed by '" << label << "'";
                }
            }
            // Zero would mean that a field of the record is not printed at all, two that the same
            // finding is ticked in two places.
            EXPECT_EQ(found, 1) << field;
        }
    }

    // Ticked where the print row holds "P" and nowhere else; page two's boxes print either way.
    for (const QString &mark : {QString("P"), QString()}) {
        // The same rows are laid out with "P" and with an empty text in each mark field. The
        // number of marks and outlines has to stay the same, and only the number of ticks may
        // change.
        const QList<Sheet> sheets = layoutReport(report, ReportRows(recordRows(shortWord, mark)).data());
        ASSERT_EQ(sheets.size(), 2);
        for (int page = 0; page < 2; ++page) {
            int marks = 0;
            int checked = 0;
            int outlined = 0;
            for (const PlacedItem &item : sheets.at(page).items) {
                marks += item.kind == ReportObject::Kind::Mark ? 1 : 0;
                checked += item.checked ? 1 : 0;
                outlined += item.outlined ? 1 : 0;
            }
            // The list's size has a wider type than the counters, so it is converted once to let
            // the comparisons be made between ints.
            const int expected = int(recordMarks().at(page).size());
            EXPECT_EQ(marks, expected);
            EXPECT_EQ(checked, mark.isEmpty() ? 0 : expected);
            EXPECT_EQ(outlined, page == 1 ? expected : 0);
        }
    }
}

// A value written on the blank of a label stays between the blank's ends and stands on it: no
// line of it lies lower than the label's baseline (the underscores hang below it), and its last
// line stands there. Returns how many lines it takes.
qsizetype expectOnTheBlank(const Sheet &sheet, const QString &label, const QString &firstWord)
{
    // The label has to be on the sheet exactly once and on one line, otherwise the ends of its
    // blank can't be worked out.
    const QList<PlacedItem> labels = itemsWithText(sheet, label);
    EXPECT_EQ(labels.size(), 1) << label.toStdString();
    // The failure is reported by an EXPECT, followed by a return of 0. The ASSERT macros return
    // without a value and can't be used in a function that returns one. As callers expect 1 or 2
    // lines, the 0 fails their check too.
    if (labels.size() != 1 || labels.first().lines.size() != 1)
        return 0;
    const PlacedItem &printed = labels.first();
    const TextLine &line = printed.lines.first();
    // Works out the ends of the blank by measuring the label's text in its own font. For the pain
    // label, the left end comes after "Pain, " and the right end after the last underscore, so the
    // word "site" stays outside the blank.
    const double left = line.rect.left() + textWidth(label.left(label.indexOf('_')), printed.font);
    const double right = line.rect.left() + textWidth(label.left(label.lastIndexOf('_') + 1), printed.font);
    const QList<tav::test::PrintedWord> words = tav::test::printedWords(sheet);
    // The value is found by its first word, and the item of that word then stands for the whole
    // value. The first word must therefore not be printed earlier on the sheet by anything else.
    const auto first = std::find_if(words.begin(), words.end(), [&](const auto &word) { return word.text == firstWord; });
    EXPECT_NE(first, words.end()) << firstWord.toStdString();
    if (first == words.end())
        return 0;
    // Only words of the value's own item are measured. The part of a long value that continues
    // elsewhere belongs to another item and is not bound to the blank.
    for (const tav::test::PrintedWord &word : words) {
        if (word.item != first->item)
            continue;
        EXPECT_GE(word.rect.left(), left - 0.01) << word.text.toStdString();
        EXPECT_LE(word.rect.right(), right + 0.01) << word.text.toStdString();
    }
    const PlacedItem &value = sheet.items.at(first->item);
    // Positions grow downwards, so a baseline that is smaller or equal means on the rule or above
    // it. A value of two lines grows upwards from the blank and not down into the row below.
    for (const TextLine &valueLine : value.lines)
        EXPECT_LE(valueLine.baseline, line.baseline + 0.01) << "under the rule: " << valueLine.text.toStdString();
    // The last line may be off by 0.3 mm, a wider margin than the 0.01 used for rounding, since
    // value and label can be set in different font sizes.
    EXPECT_NEAR(value.lines.last().baseline, line.baseline, 0.3) << "on the rule: " << value.lines.last().text.toStdString();
    return value.lines.size();
}

// The expected line counts show the limit: a short value takes one line, and both longer ones take
// two. For texts of 100 characters the rest has to be printed elsewhere, which the check on word
// order then confirms.
TEST(ClinicalRecord, ThePainSiteAndTheOtherSignAreWrittenOnTheirBlanks)
{
    // A short value, one that takes two lines, one as long as the column that continues.
    const QString longPain = numberedWords(1, 100).join(' ');
    const QString longOther = numberedWords(2, 100).join(' ');
    for (const auto &[pain, other, lines] : {std::tuple{QString("RLQ"), QString("HICCUPS"), 1},
                                             {QString("RIGHT LOWER QUADRANT"), QString("HICCUPS AND NIGHT SWEATS SINCE MAY"), 2},
                                             {longPain, longOther, 2}}) {
        SCOPED_TRACE(pain.toStdString());
        QList<FieldValue> values = recordRows(shortWord, "P");
        // Only the two values under test are replaced. All others keep their short words, so an
        // overlap points to these two.
        for (FieldValue &value : values) {
            if (QLatin1String(value.field) == "PAIN_SITE")
                value.value = pain;
            else if (QLatin1String(value.field) == "PERTINENT_OTHERS_STATE")
                value.value = other;
        }
        // At least two sheets, not exactly two, because the longest values may need a continuation
        // sheet.
        const QList<Sheet> sheets = layoutReport(makePCRReport(), ReportRows(values).data());
        ASSERT_GE(sheets.size(), 2);
        // section(' ', 0, 0) gives the text up to the first blank, so "RIGHT LOWER QUADRANT" is
        // looked up by "RIGHT".
        EXPECT_EQ(expectOnTheBlank(sheets[0], "Pain, _____________site", pain.section(' ', 0, 0)), lines);
        EXPECT_EQ(expectOnTheBlank(sheets[0], "Other_____________________", other.section(' ', 0, 0)), lines);
        // The real words used here are all in upper case and are compared with their case. A new
        // example must not use a word that one of the form's labels also prints in that form, or
        // the label's word would be counted as part of the value.
        expectEveryWordOnceInOrder(sheets, {pain.split(' '), other.split(' ')});
        expectNoOverlapsAndLinesInTheirBoxes(sheets);
    }
}

TEST(ClinicalRecord, LongTextsGrowOrContinueAndNoWordIsLostOrOverlapped)
{
    // The texts as long as their columns take; the vital signs and the names short ones.
    QHash<QString, int> lengths = {{"PASTMEDHISTORY", 8000},
                                   {"FAMHISTORY", 500},
                                   {"OBSHISTORY", 500},
                                   {"NUTSTATUS", 500},
                                   {"IMMUNIZATIONS", 500},
                                   {"CHIEFCOMP", 500},
                                   {"NOI", 2000},
                                   {"PAINASSESS", 500},
                                   {"NEUROEXAM", 500},
                                   {"IMPRESSION", 500},
                                   {"HEENOTH", 1500},
                                   {"CHESOTHERS", 1500},
                                   {"CVSOTHERS", 1500},
                                   {"ABDOTHERS", 1500},
                                   {"GUOTHERS", 1500},
                                   {"SKINOTHERS", 1500},
                                   {"NEUROOTHERS", 1500},
                                   {"PAIN_SITE", 100},
                                   {"TAVNAME", 100},
                                   {"VITALHR", 100},
                                   {"PERTINENT_OTHERS_STATE", 100},
                                   {"GENALTEREDSENSORIUMTXT", 200}};
    QList<QStringList> texts;
    QList<FieldValue> values = recordRows(shortWord, "P");
    for (FieldValue &value : values) {
        // A field that is not in the table gives 0 and keeps its short word. The lookup goes by
        // field name alone, without the data set, so a name used in two data sets would become
        // long in both.
        const int length = lengths.value(QLatin1String(value.field));
        if (length == 0)
            continue;
        // Texts are numbered from 1 in the order of recordFields. The first four are thus the past
        // medical, family and obstetric histories and the nutritional status, and the labels below
        // are matched to them by position.
        texts << numberedWords(int(texts.size()) + 1, length);
        value.value = texts.last().join(' ');
    }
    const Report report = makePCRReport();
    const QList<Sheet> sheets = layoutReport(report, ReportRows(values).data());
    // The two pages need more than one extra sheet between them. With no overflow, the checks that
    // follow would say nothing about continuation.
    ASSERT_GT(sheets.size(), 3) << "both pages continue, and the fixed boxes on continuation sheets";

    expectEveryWordOnceInOrder(sheets, texts);
    expectNoOverlapsAndLinesInTheirBoxes(sheets);
    expectInsidePrintableArea(sheets);

    // The histories grow, each label below the end of the history before it.
    const QStringList labels = {"PAST MEDICAL HISTORY:", "FAMILY HISTORY", "OB-GYNE/PEDIATRIC/SURGICAL HISTORY", "NUTRITIONAL STATUS"};
    // Starts at the second history, as each one is compared with the one before it. A label has to
    // be on the sheet where its own text begins, so that a heading is not left behind at the foot
    // of the sheet before.
    for (int i = 1; i < labels.size(); ++i) {
        const int sheet = sheetOfWord(sheets, texts.at(i).first());
        const int before = sheetOfWord(sheets, texts.at(i - 1).last());
        ASSERT_GE(sheet, before);
        const QList<PlacedItem> label = itemsWithText(sheets.at(sheet), labels.at(i));
        ASSERT_EQ(label.size(), 1) << labels.at(i).toStdString() << " on the sheet its history begins on";
        // Heights can be compared only within one sheet. When the earlier history ends on a
        // previous sheet, the order of the sheets already puts this label after it.
        if (sheet == before) {
            EXPECT_GE(label.first().rect.top(), wordRect(sheets.at(sheet), texts.at(i - 1).last())->bottom()) << labels.at(i).toStdString();
        }
    }
    // Text 0 is the one of 8000 characters, so its last word has to be on a later sheet than the
    // first.
    EXPECT_GT(sheetOfWord(sheets, texts.at(0).last()), 0) << "the past medical history continues on a second sheet";
    // The heading is in mixed case, unlike the title "PATIENT'S CLINICAL RECORD" on the first
    // sheet, so finding it shows a heading for continuation and not a repeated title.
    EXPECT_TRUE(printsText({sheets[1]}, "Patient's Clinical Record")) << "that sheet is headed";
}

// ---------------------------------------------------------------------------------------------
// The referral letter

// The top of a word on a sheet; -1 when the sheet does not print it.
double topOfWord(const Sheet &sheet, const QString &text)
{
    // The -1 lies above any printed position, so a word that is not printed fails the "greater
    // than" checks made with it. In a "less than" check it would pass, so such checks need a lower
    // bound as well.
    const std::optional<QRectF> rect = wordRect(sheet, text);
    return rect ? rect->top() : -1;
}

// One value of the letter: its column in db_refLetter and the exact text printed beside, above or
// below it.
struct LetterField {
    const char *field;
    const char *label;
};

// The letter's values, each under the label it prints with.
const QList<LetterField> kLetterLines = {{"REFFEREDTO", "REFFERED TO:"},     {"REFFEREDDATE", "DATE:"}, {"REFFEREDADDRESS", "ADDRESS:"},
                                         {"PATIENTNAME", "PATIENT'S NAME:"}, {"HOSPNO", "HOSP NO."},    {"ADDRESS", "ADDRESS:"},
                                         {"OCCUPATION", "OCCUPATION:"},      {"SEX", "SEX:"},           {"AGE", "AGE:"}};
// Listed in the order the sections stand on the letter, from top to bottom. The layout test
// depends on that order, as it requires each heading to be lower than the text before it.
const QList<LetterField> kLetterSections = {{"HISTORYOFPRESENTILLNESS", "HISTORY OF PRESENT ILLNESS:"},
                                            {"PHYSICALEXAMINATION", "PHYSICAL EXAMINATION:"},
                                            {"COURSEINTHEWARD", "COURSE IN THE WARD:"},
                                            {"MEDICATIONGIVEN", "MEDICINE GIVEN:"},
                                            {"LABORATORYEXAMINATION", "LABORATORY EXAMINATION:"},
                                            {"FINALDIAGNOSIS", "FINAL DIAGNOSIS"},
                                            {"LATESTPHYSICALEXAMINATION", "LATEST PHYSICAL EXAMINATION"},
                                            {"PLANS", "PLANS:"},
                                            {"REASONFORREFFERAL", "REASON FOR REFFERAL:"}};
// The runs of blanks inside these labels are part of the expected text. They have to survive the
// layout unchanged, or the label would not be found by its whole text.
const QList<LetterField> kLetterSignatures = {{"MEDICALDIRECTOR", "NOTED BY:               MEDICAL DIRECTOR"},
                                              {"REFFEREDBY", "REFFERED BY:      ATTENDING/RESIDENT PHYSICIAN"}};

QList<FieldValue> letterRows(const std::function<QString(int)> &value)
{
    QList<FieldValue> rows = {{"db_Hospital", "NAME", "MERCY HOSPITAL"}};
    int n = 0;
    // The counter runs on through the three groups, which gives the lines the numbers 0 to 8, the
    // sections 9 to 17 and the signatures 18 and 19. Tests that pick a group by number depend on
    // this order.
    for (const QList<LetterField> &group : {kLetterLines, kLetterSections, kLetterSignatures}) {
        for (const LetterField &field : group)
            rows << FieldValue{"db_refLetter", field.field, value(n++)};
    }
    return rows;
}

TEST(ReferralLetter, PrintsEachValueUnderItsLabelAndTheSectionsInOrder)
{
    const Report report = makeRefLetterReport();
    EXPECT_EQ(report.name, "frp_RefLetter");
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(report.pages[0].paper, kLongPaper);
    EXPECT_EQ(report.pages[0].margin, 10);
    EXPECT_TRUE(report.pages[0].background.isEmpty());

    // Short words keep the letter on one sheet, so positions of any two items can be compared
    // directly in the rest of the test.
    const QList<Sheet> sheets = layoutReport(report, ReportRows(letterRows(shortWord)).data());
    ASSERT_EQ(sheets.size(), 1);
    const Sheet &sheet = sheets[0];
    EXPECT_EQ(sheet.paper, kLongPaper);
    EXPECT_EQ(itemsWithText(sheet, "REFFERAL LETTER").size(), 1);
    EXPECT_EQ(itemsWithText(sheet, "MERCY HOSPITAL").size(), 1) << "the letterhead";

    // Each value on the line of its label, to its right; the sections' headings in order, each
    // text under its heading.
    int n = 0;
    for (const LetterField &line : kLetterLines) {
        // "ADDRESS:" labels two of the lines, one for the place referred to and one for the
        // patient, so a label may be found more than once. It is enough that one of the matches
        // has the value beside it.
        const QList<PlacedItem> labels = itemsWithText(sheet, line.label);
        ASSERT_FALSE(labels.isEmpty()) << line.label;
        const std::optional<QRectF> value = wordRect(sheet, shortWord(n++));
        ASSERT_TRUE(value) << line.field;
        // Beside means that the centres are less than 1 mm apart in height and that the value
        // starts at the label's right edge or less than 1 mm after it.
        const bool beside = std::any_of(labels.begin(), labels.end(), [&](const PlacedItem &label) {
            return std::abs(label.lines.first().rect.center().y() - value->center().y()) < 1 && value->left() >= label.rect.right() &&
                   value->left() - label.rect.right() < 1;
        });
        EXPECT_TRUE(beside) << line.field << " right of '" << line.label << "'";
    }
    // Holds the top of the last section text seen. It is updated after each section, so the next
    // heading is compared with the text above it and not just with the heading before.
    double previous = 0;
    for (const LetterField &section : kLetterSections) {
        const QList<PlacedItem> heading = itemsWithText(sheet, section.label);
        ASSERT_EQ(heading.size(), 1) << section.label;
        EXPECT_TRUE(heading.first().font.bold()) << section.label;
        EXPECT_GT(heading.first().rect.top(), previous) << section.label;
        const double text = topOfWord(sheet, shortWord(n++));
        // The text has to start more than 3 mm below the top of its heading, which puts it on a
        // line of its own and not beside the heading.
        EXPECT_GT(text, heading.first().rect.top() + 3) << section.field;
        previous = text;
    }
    for (const LetterField &signature : kLetterSignatures) {
        const QList<PlacedItem> labels = itemsWithText(sheet, signature.label);
        ASSERT_EQ(labels.size(), 1) << "with its blanks: " << signature.label;
        const PlacedItem &label = labels.first();
        ASSERT_EQ(label.lines.size(), 1) << signature.label;
        // The line is compared as well as the item, because wrapping or joining of blanks would
        // change the line while the item kept its full text.
        EXPECT_EQ(label.lines.first().text, QLatin1String(signature.label)) << "one line, the blanks as they are";
        const double name = topOfWord(sheet, shortWord(n++));
        // After the loop above, previous is still the top of the last section's text, so both
        // names have to stand below all sections.
        EXPECT_GT(name, previous) << signature.field;
        // Signatures are arranged the other way round from the sections: the name comes first and
        // its label stands below it.
        EXPECT_LT(name, label.rect.top()) << "the name over its label";
    }
    expectInsidePrintableArea(sheets);
    expectNoOverlapsAndLinesInTheirBoxes(sheets);
}

TEST(ReferralLetter, ALetterLongerThanASheetContinuesWithoutLosingOrOverlappingAWord)
{
    QList<QStringList> texts;
    // Only the numbers 9 to 17, the nine sections, get long texts. The callback runs in list
    // order, so texts fills up in the order of the sections and its last entry is the reason for
    // referral.
    const QList<FieldValue> values = letterRows([&](int n) {
        if (n < kLetterLines.size() || n >= kLetterLines.size() + kLetterSections.size())
            return shortWord(n);
        // The field's own number marks the words, so those of section 9 read t9w1, t9w2 and so on,
        // and no two sections share a word.
        texts << numberedWords(n, 1800);
        return texts.last().join(' ');
    });
    const QList<Sheet> sheets = layoutReport(makeRefLetterReport(), ReportRows(values).data());
    ASSERT_GE(sheets.size(), 2);
    // The last word's sheet is counted from 0, so adding 1 gives the number of sheets the letter
    // needs. One more sheet would mean that part of a text had been pushed out of the letter onto
    // a continuation sheet.
    EXPECT_EQ(sheets.size(), sheetOfWord(sheets, texts.last().last()) + 1) << "the letter itself: nothing left for a continuation sheet";
    expectEveryWordOnceInOrder(sheets, texts);
    expectNoOverlapsAndLinesInTheirBoxes(sheets);
    expectInsidePrintableArea(sheets);
    // The signatures after the last section, on the letter's last sheet; further sheets headed.
    const Sheet &last = sheets.last();
    for (const LetterField &signature : kLetterSignatures)
        EXPECT_EQ(itemsWithText(last, signature.label).size(), 1) << signature.label;
    // The first signature's label has to be below the end of the last section on the same sheet.
    // Being on the last sheet alone would not show that it follows the text.
    EXPECT_GT(itemsWithText(last, kLetterSignatures.first().label).first().rect.top(), topOfWord(last, texts.last().last()));
    // Starts at the second sheet. The heading is in mixed case, so the title "REFFERAL LETTER" of
    // the first sheet would not match it.
    for (int i = 1; i < sheets.size(); ++i)
        EXPECT_TRUE(printsText({sheets.at(i)}, "Refferal Letter")) << "sheet " << i + 1;
}

// ---------------------------------------------------------------------------------------------
// The referral form

const QList<const char *> kFormFields = {"DATEOFREFFERAL",
                                         "TIMEOFREFFERAL",
                                         "HCINAME",
                                         "ACCREDITATIONNO",
                                         "ADDRESSOFHCI",
                                         "ATNDGPHYSICIAN",
                                         "PATIENTNAME",
                                         "DOB",
                                         "AGE",
                                         "REASONFORREFFERAL",
                                         "DATEOFRECEIPT",
                                         "TIMEOFRECEIPT",
                                         "RHCIHCI",
                                         "RHCIACCREDITATION",
                                         "RHCIADDRESSOFHCI",
                                         "RHCIRECEIVINGPHYSICIAN",
                                         "RHCINURSEONDUTY"};

// The codes and descriptions of the diagnoses as the print row holds them: each after a line
// break and a blank.
std::pair<QString, QString> diagnosisColumns(const QList<std::pair<QString, QString>> &diagnoses)
{
    // Both columns get one entry for each diagnosis, so the n-th code and the n-th description
    // belong together by position alone. J18.9 and E11.9 give "\r\n J18.9\r\n E11.9", which means
    // that each column also begins with a line break.
    QString codes;
    QString descriptions;
    for (const auto &[code, description] : diagnoses) {
        codes += "\r\n " + code;
        descriptions += "\r\n " + description;
    }
    return {codes, descriptions};
}

QList<FieldValue> formRows(const std::function<QString(int)> &value, const QList<std::pair<QString, QString>> &diagnoses)
{
    QList<FieldValue> rows;
    int n = 0;
    // The word's number is the field's place in kFormFields. The layout test uses these places to
    // say which field stands above which.
    for (const char *field : kFormFields)
        rows << FieldValue{"db_tb_refForm", field, value(n++)};
    // The two diagnosis columns are added last and take no number, so the words of the other
    // fields don't depend on how many diagnoses there are.
    const auto [codes, descriptions] = diagnosisColumns(diagnoses);
    rows << FieldValue{"db_tb_refForm", "ICD10CODE", codes} << FieldValue{"db_tb_refForm", "DIAGNOSIS", descriptions};
    return rows;
}

// Each code's line is the line of the first word of its diagnosis, on the form or on the
// continuation sheet it continues on, at one size, the code at the left; every pair prints.
void expectCodesBesideTheirDiagnoses(const QList<Sheet> &sheets, const QList<std::pair<QString, QString>> &diagnoses)
{
    for (const auto &[code, description] : diagnoses) {
        // A description may wrap over several lines, and only its first word has to be level with
        // the code. That word has to be unique on the sheets, as the lookup takes the first match.
        const QString firstWord = description.section(' ', 0, 0);
        const int sheet = sheetOfWord(sheets, code);
        // A failed ASSERT leaves only this helper and not the test that called it, so the caller's
        // further checks still run. Here it also prevents reading the sheets at index -1.
        ASSERT_GE(sheet, 0) << code.toStdString();
        EXPECT_EQ(sheetOfWord(sheets, firstWord), sheet) << "on one sheet: " << code.toStdString();
        const std::optional<QRectF> codeWord = wordRect(sheets.at(sheet), code);
        const std::optional<QRectF> diagnosisWord = wordRect(sheets.at(sheet), firstWord);
        // Skips the comparison when either word is not found on the sheet, since an empty optional
        // must not be read. The sheet check above has already reported a diagnosis that is on
        // another sheet.
        if (!codeWord || !diagnosisWord)
            continue;
        // Equal tops and equal heights together mean the same line in the same size. If one column
        // were shrunk to fit and the other not, the pairs would drift apart further down the list.
        EXPECT_NEAR(codeWord->top(), diagnosisWord->top(), 0.01) << code.toStdString() << " on sheet " << sheet + 1;
        EXPECT_NEAR(codeWord->height(), diagnosisWord->height(), 0.01) << "one size: " << code.toStdString();
        EXPECT_LT(codeWord->right(), diagnosisWord->left()) << code.toStdString();
    }
}

TEST(ReferralForm, PrintsTheDrawnFormWithEachValueInItsBox)
{
    const Report report = makeRefFormReport();
    EXPECT_EQ(report.name, "frp_RefForm");
    ASSERT_EQ(report.pages.size(), 1);
    EXPECT_EQ(report.pages[0].paper, kLongPaper);
    EXPECT_EQ(report.pages[0].margin, 10);
    // Unlike the other two reports, which print on plain paper, this one draws its form as the
    // page background. The lower bound shows that the drawing is there without fixing the number
    // of its parts.
    EXPECT_GT(report.pages[0].background.size(), 20) << "the form's boxes, captions and rules";

    const QList<std::pair<QString, QString>> diagnoses = {{"J18.9", "PNEUMONIA"}, {"E11.9", "DIABETES"}};
    const QList<Sheet> sheets = layoutReport(report, ReportRows(formRows(shortWord, diagnoses)).data());
    ASSERT_EQ(sheets.size(), 1);
    const Sheet &sheet = sheets[0];
    EXPECT_EQ(sheet.paper, kLongPaper);
    for (const char *caption : {"Patient Information", "Patient Name:", "Date of Birth:", "Age:", "ICD Code                  Diagnosis",
                                "Reason for referral / transfer:"})
        EXPECT_EQ(itemsWithText(sheet, caption).size(), 1) << caption;

    // The fields from top to bottom as the form lists them, the codes and diagnoses under their
    // heading, the line of underscores between the two institutions.
    QList<double> tops;
    // Collects the top of each field by its place in kFormFields. A word that is not printed gives
    // -1 and fails here, before the order of the fields is looked at.
    for (int n = 0; n < kFormFields.size(); ++n) {
        tops << topOfWord(sheet, shortWord(n));
        EXPECT_GT(tops.last(), 0) << kFormFields.at(n);
    }
    // Places in kFormFields that have to follow each other down the page. The times at 1 and 11
    // and the age at 8 are left out, because they don't start a row of their own in this sequence;
    // 1 and 8 are compared with their neighbours below, and 11 is only required to be printed.
    const QList<int> order = {0, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16};
    for (int i = 1; i < order.size(); ++i)
        EXPECT_GT(tops.at(order.at(i)), tops.at(order.at(i - 1))) << kFormFields.at(order.at(i));
    EXPECT_NEAR(tops.at(1), tops.at(0), 0.01) << "the time beside the date";
    EXPECT_NEAR(tops.at(8), tops.at(7), 0.01) << "the age beside the date of birth";
    // The number of blanks in this heading is part of the text it is found by, as the one item
    // heads both columns.
    const double heading = itemsWithText(sheet, "ICD Code                  Diagnosis").first().rect.bottom();
    EXPECT_GT(topOfWord(sheet, "J18.9"), heading);
    // DIABETES is the second and last diagnosis, so if it is above the reason for referral, which
    // is field 9, the first one is too.
    EXPECT_LT(topOfWord(sheet, "DIABETES"), tops.at(9)) << "above the reason for referral";
    // Finds an item of at least five characters that consists of underscores alone, so a label
    // with a blank in it is not taken for the line.
    const auto underscores = std::find_if(sheet.items.begin(), sheet.items.end(), [](const PlacedItem &item) {
        return item.text.startsWith("_____") && item.text.count('_') == item.text.size();
    });
    ASSERT_NE(underscores, sheet.items.end());
    // Fields 9 and 10 are the last one of the referring institution and the first one of the
    // receiving institution, so the line has to lie between them.
    EXPECT_GT(underscores->rect.top(), tops.at(9));
    EXPECT_LT(underscores->rect.bottom(), tops.at(10));

    expectCodesBesideTheirDiagnoses(sheets, diagnoses);
    expectInsidePrintableArea(sheets);
    expectNoOverlapsAndLinesInTheirBoxes(sheets);
}

TEST(ReferralForm, EachCodeStaysOnTheLineOfItsDiagnosisWhenDiagnosesWrapOrOverflow)
{
    // A few diagnoses, one of them wrapping over lines; then more than the columns hold.
    const auto diagnosesOf = [](int count, int characters) {
        // The second diagnosis is three times as long as the others, which makes it wrap and would
        // push the codes after it out of line if the columns were laid out separately. Text
        // numbers start at 101, well clear of the numbers 1 to 17 used for the other fields.
        QList<std::pair<QString, QString>> diagnoses;
        for (int i = 1; i <= count; ++i)
            diagnoses << std::pair{QString("C%1.9").arg(i), numberedWords(100 + i, i == 2 ? characters * 3 : characters).join(' ')};
        return diagnoses;
    };
    // First four diagnoses of about 120 characters, the second about 360; then forty of about 250,
    // the second about 750, which is more than the form's box holds.
    for (const auto &[count, characters] : {std::pair{4, 120}, std::pair{40, 250}}) {
        const QList<std::pair<QString, QString>> diagnoses = diagnosesOf(count, characters);
        // Every field as long as its column; the patient's name, which heads further sheets too,
        // a short one.
        QList<QStringList> texts;
        // The patient's name is printed again on further sheets, so a long one would break the
        // rule that each word is printed once. It therefore gets a short word and is not added to
        // texts.
        const auto longText = [&](int n) {
            if (QLatin1String(kFormFields.at(n)) == "PATIENTNAME")
                return shortWord(n);
            // Fields are counted from 0 and texts from 1, hence the n + 1. The length of 255 is
            // reached and passed by at most one word.
            texts << numberedWords(n + 1, 255);
            return texts.last().join(' ');
        };
        const QList<Sheet> sheets = layoutReport(makeRefFormReport(), ReportRows(formRows(longText, diagnoses)).data());
        QStringList codes;
        // The descriptions are checked each as a text of its own, while the codes are gathered
        // into a single text. That way the order of the codes among themselves is checked too,
        // along with each being printed once.
        for (const auto &[code, description] : diagnoses) {
            codes << code;
            texts << description.split(' ');
        }
        texts << codes;
        // Adds the number of diagnoses to failures reported inside the helpers, which otherwise
        // would not tell which of the two rounds they belong to.
        SCOPED_TRACE(count);
        expectEveryWordOnceInOrder(sheets, texts);
        expectCodesBesideTheirDiagnoses(sheets, diagnoses);
        expectNoOverlapsAndLinesInTheirBoxes(sheets);
        expectInsidePrintableArea(sheets);
    }
}

}  // namespace
