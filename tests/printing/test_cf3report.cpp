/*
 * Lays out the printed CF3 for one admission and checks it by geometry: which text stands where on
 * the sheet, not just that it is there. The fixture writes the admission's records to the test
 * database, fills the print row tb_CF3 in memory, and opens the data sets that the report reads;
 * printed() then lays out the sheets from their current state. A change made straight in the
 * database therefore shows after openAdmission() has been called again. Some tests look at the
 * report's own definition, others at the sheets laid out, and FullCF3 fills the text columns to
 * their width to check the continuation sheets.
 */
#include "calculatedfields.h"
#include "data/dm1.h"
#include "data/memtable.h"
#include "data/schema.h"
#include "printedwords.h"
#include "printing/engine/layout.h"
#include "printing/fReport.h"
#include "printing/printdata.h"
#include "support/testdatabase.h"

#include <QLocale>
#include <algorithm>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using tav::report::Page;
using tav::report::PlacedItem;
using tav::report::ReportObject;
using tav::report::Sheet;

constexpr qint64 kAdmission = 41;
// Legal paper in millimetres: 8.5 x 14 inches times 25.4.
const QSizeF kLegal(215.9, 355.6);

// The data set and field of a report text that prints one field; empty for a fixed text.
std::pair<QString, QString> reference(const QString &text)
{
    // [db_CF3."OBINDEX"] gives db_CF3 and OBINDEX. The anchors demand that the reference is the
    // whole text, so a text that mixes words with a field counts as fixed.
    static const QRegularExpression field(QStringLiteral(R"re(^\[(\w+)\."(\w+)"\]$)re"));
    const QRegularExpressionMatch match = field.match(text);
    return match.hasMatch() ? std::pair{match.captured(1), match.captured(2)} : std::pair<QString, QString>{};
}

// Rectangles that share just an edge, or up to 0.01 mm from rounding, do not count as overlapping.
bool overlap(const QRectF &a, const QRectF &b)
{
    const QRectF shared = a.intersected(b);
    return shared.width() > 0.01 && shared.height() > 0.01;
}

// Matches the whole text, so a value is found by its content alone; the visit values of the
// fixture therefore have to occur once on the sheet.
QList<PlacedItem> textsOf(const Sheet &sheet, const QString &text)
{
    QList<PlacedItem> found;
    for (const PlacedItem &item : sheet.items) {
        if (item.kind == ReportObject::Kind::Text && item.text == text)
            found << item;
    }
    return found;
}

// A mother's admission with her hospital record, OB history, discharge summary and CF3 written,
// and the CF3's print row filled the way the print preparation fills it.
class PrintedCF3 : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        tav::installFeatures(dm);
        dm.connect(db.settings());
        insert("SYS_COMPANYLIST", {{"ID", 1}, {"NAME", "MERCY HOSPITAL"}, {"PHICACCREDITATIONNO", "H11012345"}});
        insert("HIS_DISPOSITION", {{"ID", 7}, {"NAME", "EXPIRED"}});
        insert("HIS_HOSPITALRECORD", {{"ID", kAdmission},
                                      {"LASTNAME", "DELA CRUZ"},
                                      {"FIRSTNAME", "MARIA"},
                                      {"MIDDLENAME", "SANTOS"},
                                      {"DATETIMEADMITTED", "2021-01-09 15:07:00.000"},
                                      {"DATETIMEDISCHARGED", "2021-01-12 09:30:00.000"},
                                      {"DISPOSITIONID", 7},
                                      {"CHIEFCOMPLAINT", "LABOR PAINS"},
                                      {"ADMITINGDIAGNOSIS", "PREGNANCY UTERINE 39 WEEKS"},
                                      {"ATNDGPHYSNAME", "ANA REYES MD"}});
        insert("HIS_PHICOB", {{"HOSPRECID", kAdmission},
                              {"HISTORYOFPRESENTILLNESS", "CONTRACTIONS SINCE MORNING"},
                              {"GENSURVEY", "AWAKE COHERENT"},
                              {"BP", "120/80"},
                              {"HR", "88"},
                              {"RR", "20"},
                              {"TEMP", "36.8"},
                              {"HEENT", "PINK CONJUNCTIVAE"},
                              {"CHEST", "CLEAR BREATH SOUNDS"},
                              {"CVS", "REGULAR RHYTHM"},
                              {"ABDOMEN", "GRAVID UTERUS"},
                              {"GENITOURINARY", "CERVIX 4 CM"},
                              {"SKIN", "NO EDEMA"},
                              {"NEURO", "NO DEFICITS"}});
        insert("HIS_PHICDISCHARGESUMMARY",
               {{"HOSPRECID", kAdmission}, {"COURSEINTHEWARD", "DELIVERED BY NSD"}, {"PERTINENTLABFINDINGS", "CBC NORMAL"}});
        QVariantMap cf3{{"HOSPRECID", kAdmission},
                        {"CLIN_C_AOM", "13"},
                        {"CLIN_GRAVIDA", "2"},
                        {"CLIN_PARITY", "1"},
                        {"CLIN_FULLTERM", "1"},
                        {"CLIN_PREMATURE", "0"},
                        {"CLIN_ABORTION", "0"},
                        {"CLIN_LIVING", "1"},
                        {"OBINDEX", "G2P2"},
                        {"AOGBYLMP", "39 WEEKS"},
                        {"MANNEROFDELIVERY", "NSD"},
                        {"PRESENTATION", "CEPHALIC"},
                        {"FETALOUTCOME", "ALIVE"},
                        {"SEX", "FEMALE"},
                        {"BIRTHWEIGHT", "3100"},
                        {"APGARSCORE", "9/10"},
                        {"PERINEALWOUNDCARE_REMARKS", "CLEAN AND DRY"},
                        {"SIGNSOFPOSTPARTUM_REMARKS", "NONE SEEN"},
                        {"BREASTFEEDING_REMARKS", "LATCHES WELL"},
                        {"FAMPLANNING_REMARKS", "PILLS DISCUSSED"},
                        {"PROVFAMPLANNING_REMARKS", "PILLS GIVEN"},
                        {"REFERREDTOPHYSICIAN_REMARKS", "NOT REQUESTED"},
                        {"SCHEDOFFOLLOWUP_REMARKS", "ONE WEEK"}};
        // Each visit's values name their measure and visit: R7 is the respiratory rate of visit 7.
        for (int visit = 2; visit <= 12; ++visit) {
            // RESPRATE_7 gets R7 and AOG_12 gets A12, so a value printed in a wrong row or column
            // can be recognised.
            for (const auto &[column, letter] : kVisitRows)
                cf3.insert(QStringLiteral("%1_%2").arg(QLatin1String(column)).arg(visit), QLatin1String(letter) + QString::number(visit));
            cf3.insert(QStringLiteral("TEMP_%1").arg(visit), temperature(visit));
        }
        insert("HIS_PHICCF3", cf3);

        // A P is what ticks a mark; these six are the ones that EachMarkTicksTheBoxOfItsCaption
        // expects on Part II.
        QVariantMap print{{"VITAL_A", "P"}, {"OB_C", "P"}, {"MED_F", "P"}, {"ORIENT_YES", "P"}, {"PERINEAL", "P"}, {"SCHEDULE", "P"}};
        dateBoxes(print, "IPC", "05/04/2020");
        dateBoxes(print, "LMP", "04/02/2020");
        dateBoxes(print, "EDOD", "01/07/2021");
        dateBoxes(print, "DATEDEL", "01/10/2021");
        dateBoxes(print, "SCHED", "01/17/2021");
        print.insert("DATEDELTIMEPM", "02:15 PM");
        for (int visit = 2; visit <= 12; ++visit) {
            print.insert(QStringLiteral("DOV%1M").arg(visit), "06");
            // The day is the visit plus ten, 12 for visit 2 up to 22 for visit 12, so no two
            // visits share a date.
            print.insert(QStringLiteral("DOV%1D").arg(visit), QStringLiteral("%1").arg(visit + 10));
            print.insert(QStringLiteral("DOV%1Y").arg(visit), "20");
        }
        fillPrintRow(print);
        // Last, because opening runs the queries: rows inserted later would not be in them.
        openAdmission();
    }

    static constexpr std::pair<const char *, const char *> kVisitRows[] = {
        {"AOG", "A"}, {"WEIGHT", "W"}, {"CARDIAC", "C"}, {"RESPRATE", "R"}, {"BP", "B"}};
    // The one character of visit n's temperature: b for visit 2 … l for visit 12.
    static QString temperature(int visit) { return QString(QChar('a' + visit - 1)); }

    // For the columns A and B the statement ends in (A, B) VALUES (:A, :B): the format supplies
    // the first colon, the join the others. The map must not be empty, or the column list would
    // be.
    void insert(const QString &table, const QVariantMap &columns)
    {
        QStringList names;
        QVariantMap values;
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values.insert(":" + it.key(), it.value());
        }
        db.direct().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)").arg(table, names.join(", "), names.join(", :")), values);
    }
    // Spreads a MM/DD/YYYY date over one-character fields. The positions leave out the slashes at
    // 2 and 5: 05/04/2020 with prefix IPC gives IPCM1 0, IPCM2 5, IPCD1 0, IPCD2 4 and 2, 0, 2, 0
    // for the year. Both lists must have the same length.
    static void dateBoxes(QVariantMap &row, const QString &prefix, const QString &date)
    {
        const QStringList boxes = {"M1", "M2", "D1", "D2", "Y1", "Y2", "Y3", "Y4"};
        const QList<int> positions = {0, 1, 3, 4, 6, 7, 8, 9};
        for (int i = 0; i < boxes.size(); ++i)
            row.insert(prefix + boxes.at(i), date.mid(positions.at(i), 1));
    }
    // Emptying first keeps the table at one row; fields not named in values stay as append()
    // leaves them.
    void fillPrintRow(const QVariantMap &values)
    {
        tav::MemTable &row = printData().tb_CF3;
        row.open();
        row.emptyTable();
        row.append();
        for (auto it = values.begin(); it != values.end(); ++it)
            row.setField(it.key(), it.value());
        row.post();
    }
    // The hospital record is looked up by its own ID, the three documents by HOSPRECID, and the
    // company row by the fixed ID 1 that SetUp inserted. Call it again after a direct UPDATE, or
    // the queries go on serving the old rows.
    void openAdmission()
    {
        const QVariantMap id{{":id", kAdmission}};
        printData().brw_IpdList.openWhere("WHERE D.ID = :id", id);
        printData().brw_Patient.openWhere("WHERE D.ID = :id", id);
        printData().qry_HospRec.openWhere("WHERE H.ID = :id", id);
        for (tav::Query *document : {&printData().qry_OB, &printData().qry_DisSum, &printData().qry_CF3})
            document->openWhere("WHERE HOSPRECID = :id", id);
        printData().brw_HCI.openWhere("WHERE ID = 1");
    }
    // The data sets the printed CF3 reads and fills.
    tav::PrintData &printData() { return dm.holder<tav::PrintData>(); }
    // Collects the report data anew on each call, so edits to the print row are included.
    QList<Sheet> printed() { return tav::report::layoutReport(reports.frp_CF3(), reports.reportData(dm)); }

    // db is declared first so that it outlives dm, which is connected to it.
    tav::test::TestDatabase db;
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

TEST_F(PrintedCF3, EveryValueNamesAFieldOfItsDataSetAndStandsInABoxClearOfTheCaptions)
{
    const tav::report::Report &cf3 = reports.frp_CF3();
    const tav::report::ReportData data = reports.reportData(dm);
    // Compared at the end with the sets actually used: a reference to an unknown set fails at
    // once, a set that no longer feeds any value fails there.
    const QSet<QString> declared = {"db_CF3", "db_CF31", "db_DS", "db_HCI", "db_HospRec", "db_IPD", "db_Patient", "ds_OB"};
    QSet<QString> used;
    ASSERT_EQ(cf3.pages.size(), 2);
    for (int p = 0; p < cf3.pages.size(); ++p) {
        const Page &page = cf3.pages.at(p);
        EXPECT_EQ(page.paper, kLegal);
        EXPECT_EQ(page.margin, 0);
        QList<QRectF> boxes;
        QList<const ReportObject *> fixedTexts;
        QList<const ReportObject *> values;
        // Sorts the page into boxes, values and captions. Marks count as values whatever their
        // text; a mark without a field reference then fails below for its empty data set name.
        for (const QList<ReportObject> *objects : {&page.background, &page.objects}) {
            for (const ReportObject &object : *objects) {
                if (object.kind == ReportObject::Kind::Box)
                    boxes << object.rect;
                else if (object.kind == ReportObject::Kind::Mark || !reference(object.text).first.isEmpty())
                    values << &object;
                else if (object.kind == ReportObject::Kind::Text)
                    fixedTexts << &object;
            }
        }
        // Guards against an empty pass: if no object were recognised as a value, the loop below
        // would check nothing.
        ASSERT_GT(values.size(), 50) << "page " << p + 1;
        for (const ReportObject *value : values) {
            const auto [dataset, field] = reference(value->text);
            const std::string what = QStringLiteral("page %1, %2.%3").arg(p + 1).arg(dataset, field).toStdString();
            // Has to stop the test, since the lines below dereference the data set found under
            // this name.
            ASSERT_TRUE(declared.contains(dataset)) << what;
            used << dataset;
            EXPECT_TRUE(data.value(dataset)->hasField(field)) << what;
            EXPECT_TRUE(QRectF(QPointF(0, 0), kLegal).contains(value->rect)) << what;
            // Each box is widened by 0.01 mm on all sides so that a value flush with its border
            // still counts as inside.
            EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                    [&](const QRectF &box) { return box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(value->rect); }))
                << what << " stands in no box of the form";
            for (const ReportObject *caption : fixedTexts)
                EXPECT_FALSE(overlap(value->rect, caption->rect)) << what << " covers \"" << caption->text.toStdString() << '"';
            // Each pair is met twice, once from either side; the value itself is left out by its
            // address.
            for (const ReportObject *other : values) {
                if (other != value) {
                    EXPECT_FALSE(overlap(value->rect, other->rect)) << what << " covers " << other->text.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(used, declared);
}

TEST_F(PrintedCF3, FollowUpVisitsStandInTheirColumnsAndAnUndatedVisitKeepsItsValues)
{
    tav::MemTable &row = printData().tb_CF3;
    row.edit();
    // Blanks DOV5M, DOV5D and DOV5Y in the print row; the measures of visit 5 stay in HIS_PHICCF3.
    for (const char *part : {"M", "D", "Y"})
        row.setField(QStringLiteral("DOV5%1").arg(part), QString());
    row.post();

    const QList<Sheet> sheets = printed();
    ASSERT_EQ(sheets.size(), 2);
    const Sheet &part2 = sheets.at(1);
    // Demands exactly one match. If there is none, value(0) returns a default item, so the test
    // reports the failure and goes on instead of reading past the list.
    const auto only = [&](const QString &text) {
        const QList<PlacedItem> found = textsOf(part2, text);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    };
    const auto within = [](double at, double from, double to) {
        return at > from && at < to;
    };
    // Caption of each row with the letter its values start with; the temperature has no letter,
    // because its values are the single characters from temperature().
    QList<std::pair<QString, QString>> rows = {{"c. AOG in weeks", "A"},      {"d.1 Weight", "W"},         {"d.2 Cardiac Rate", "C"},
                                               {"d.3 Respiratory Rate", "R"}, {"d.4 Blood Pressure", "B"}, {"d.5 Temperature", {}}};
    const QString ordinals[] = {"2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th", "11th", "12th"};
    const QRectF dateRow = only("b. Date of visits (mm/dd/yy)").rect;
    for (int visit = 2; visit <= 12; ++visit) {
        // Visit 2 is at index 0. The heading's rectangle gives the column's left and right edge,
        // the row caption's gives top and bottom; a value belongs to the cell that holds its
        // centre.
        const QRectF column = only(ordinals[visit - 2]).rect;
        for (const auto &[caption, letter] : rows) {
            const QRectF line = only(caption).rect;
            const QString value = letter.isEmpty() ? temperature(visit) : letter + QString::number(visit);
            const QRectF at = only(value).rect;
            EXPECT_TRUE(within(at.center().x(), column.left(), column.right()) && within(at.center().y(), line.top(), line.bottom()))
                << value.toStdString() << " is not in the row \"" << caption.toStdString() << "\" of the " << visit << " visit";
        }
        QStringList date;
        // Picks up whatever texts are centred in the date cell, in item order, so month, day and
        // year have to come in that order too.
        for (const PlacedItem &item : part2.items) {
            if (item.kind == ReportObject::Kind::Text && within(item.rect.center().x(), column.left(), column.right()) &&
                within(item.rect.center().y(), dateRow.top(), dateRow.bottom()))
                date << item.text;
        }
        // The undated visit still places its three date texts, but blank; visit 7 gives 06, 17,
        // 20.
        const QStringList expected = visit == 5 ? QStringList{"", "", ""} : QStringList{"06", QString::number(visit + 10), "20"};
        EXPECT_EQ(date, expected) << "the date of visit " << visit;
    }
}

TEST_F(PrintedCF3, EachMarkTicksTheBoxOfItsCaption)
{
    // The caption a mark answers: the text just right of it, or the caption of its row in the
    // postpartum table, where the marks stand in a column of their own.
    const auto captionOf = [](const Page &page, const QRectF &mark) {
        // Looks at texts whose height span includes the mark's centre, and keeps the nearest; if
        // there is no such text, the caption is empty.
        const ReportObject *best = nullptr;
        double bestGap = 1e9;
        for (const ReportObject &text : page.background) {
            if (text.kind != ReportObject::Kind::Text || mark.center().y() < text.rect.top() || mark.center().y() > text.rect.bottom())
                continue;
            // A text to the right counts its plain distance, one to the left 0.5 mm more, so the
            // right one wins a near tie: 2.0 mm right beats 1.6 mm left (2.1). A text across the
            // mark gets 1e9, which is not below the starting gap, and is passed over.
            const double gap = text.rect.left() >= mark.right() - 0.01   ? text.rect.left() - mark.right()
                               : text.rect.right() <= mark.left() + 0.01 ? mark.left() - text.rect.right() + 0.5
                                                                         : 1e9;
            if (gap < bestGap) {
                bestGap = gap;
                best = &text;
            }
        }
        return best ? best->text : QString();
    };
    const QHash<QString, QString> expected = {
        {"db_Patient.IMPROVED", "Improved"},
        {"db_Patient.TRANSFERRED", "Transferred"},
        {"db_Patient.HAMA", "HAMA"},
        {"db_Patient.ABSCONDED", "Absconded"},
        {"db_Patient.EXPIRED", "Expired"},
        {"db_CF31.VITAL_A", "a. Vital signs are normal"},
        {"db_CF31.VITAL_B", "b. Ascertain the present Pregnancy is low-Risk"},
        {"db_CF31.OB_A", "a. Multiple pregnancy"},
        {"db_CF31.OB_B", "b. Ovarian cyst"},
        {"db_CF31.OB_C", "c. Myoma uteri"},
        {"db_CF31.OB_D", "d. Placenta previa"},
        {"db_CF31.OB_E", "e. History of 3 miscarriages"},
        {"db_CF31.OB_F", "f. History of stillbirth"},
        {"db_CF31.OB_G", "g. History of pre-eclampsia"},
        {"db_CF31.OB_H", "h. History of eclampsia"},
        {"db_CF31.OB_I", "i. Premature contraction"},
        {"db_CF31.MED_A", "a. Hypertension"},
        {"db_CF31.MED_B", "b. Heart Disease"},
        {"db_CF31.MED_C", "c. Diabetes"},
        {"db_CF31.MED_D", "d. Thyroid Disorder"},
        {"db_CF31.MED_E", "e. Obesity"},
        {"db_CF31.MED_F", "f. Moderate to severe asthma"},
        {"db_CF31.MED_G", "g. Epilepsy"},
        {"db_CF31.MED_H", "h. Renal disease"},
        {"db_CF31.MED_I", "i. Bleeding disorders"},
        {"db_CF31.MED_J", "j. History of previous cesarian section"},
        {"db_CF31.MED_K", "k. History of uterine myomectomy"},
        {"db_CF31.ORIENT_YES", "YES"},
        {"db_CF31.ORIENT_NO", "NO"},
        {"db_CF31.PERINEAL", "13. Perineal wound care"},
        {"db_CF31.SIGNS", "14. Signs of Maternal Postpartum Complications"},
        {"db_CF31.BREASTFEED", "a. Breastfeeding and Nutrition"},
        {"db_CF31.FAMPLANNING", "b. Family Planning"},
        {"db_CF31.PROVIDED", "16. Provided family planning service to patient (as requested by pt.)"},
        {"db_CF31.REFERRED", "17. Referred to partner physician for Voluntary Surgical Sterilization (as requested by pt.)"},
        {"db_CF31.SCHEDULE", "18. Schedule the next postpartum follow-up"}};
    QHash<QString, QString> found;
    QList<QRectF> ticked[2];  // by page, the marks whose field holds "P"
    const tav::report::ReportData data = reports.reportData(dm);
    for (int p = 0; p < 2; ++p) {
        const Page &page = reports.frp_CF3().pages.at(p);
        for (const ReportObject &object : page.objects) {
            if (object.kind != ReportObject::Kind::Mark)
                continue;
            const auto [dataset, field] = reference(object.text);
            const QString name = dataset + '.' + field;
            // Two marks on the same field would hide each other in the hash, so the repeat is
            // reported here.
            EXPECT_FALSE(found.contains(name)) << name.toStdString() << " printed twice";
            found.insert(name, captionOf(page, object.rect));
            if (tav::report::resolveFields(object.text, data) == "P")
                ticked[p] << object.rect;
        }
    }
    // A mark that is missing yields an empty caption and fails here; one that is not expected is
    // caught by the size check after the loop.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(found.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    EXPECT_EQ(found.size(), expected.size());

    // The fixture ticks the expired box on Part I and six boxes of Part II.
    ASSERT_EQ(ticked[0].size(), 1);
    ASSERT_EQ(ticked[1].size(), 6);
    const QList<Sheet> sheets = printed();
    ASSERT_EQ(sheets.size(), 2);
    for (int p = 0; p < 2; ++p) {
        QList<QRectF> checked;
        for (const PlacedItem &item : sheets.at(p).items) {
            if (item.checked)
                checked << item.rect;
        }
        // Compares positions and order: the rectangles laid out as checked must be those of the
        // marks that resolved to P, with none added or lost.
        EXPECT_EQ(checked, ticked[p]) << "page " << p + 1;
    }
}

// Every text of the form written to the full width of its column.
class FullCF3 : public PrintedCF3 {
protected:
    // Distinct words, tagged with their text's number, that fill at most `characters`.
    static QStringList wordsOfLength(int tag, int characters)
    {
        static const QStringList vocabulary = {"mother", "delivered", "a", "live", "baby", "girl", "without", "complication"};
        QStringList words;
        for (int i = 0;; ++i) {
            // For tag 3: mother3x1, delivered3x2, a3x3. The x between tag and number keeps tag 1,
            // word 12 apart from tag 11, word 2. With 20 characters just the first fits, since the
            // first two need 22.
            const QString word = QStringLiteral("%1%2x%3").arg(vocabulary.at(i % vocabulary.size())).arg(tag).arg(i + 1);
            if ((words + QStringList{word}).join(' ').size() > characters)
                return words;
            words << word;
        }
    }
};

TEST_F(FullCF3, EveryWordPrintsOnceAndNoneOverlapsAnother)
{
    // db_CF31 is left out because its fields come from the print row in memory; a set not listed
    // here yields no table and its fields are skipped.
    const QHash<QString, QString> tables = {{"db_CF3", "HIS_PHICCF3"},
                                            {"ds_OB", "HIS_PHICOB"},
                                            {"db_DS", "HIS_PHICDISCHARGESUMMARY"},
                                            {"db_HospRec", "HIS_HOSPITALRECORD"},
                                            {"db_IPD", "HIS_HOSPITALRECORD"}};
    QList<std::pair<QString, QString>> columns;  // every text column the form prints, as table and column
    for (const Page &page : reports.frp_CF3().pages) {
        for (const ReportObject &object : page.objects) {
            const auto [dataset, field] = reference(object.text);
            const tav::Table *table = tav::Schema::instance().table(tables.value(dataset));
            // Columns of width 1 are left out, as no word of this test fits into one character.
            if (table && table->column(field) && table->column(field)->isText() && tav::Schema::textWidth(table->name, field) != 1)
                columns << std::pair{table->name, field};
        }
    }
    ASSERT_GT(columns.size(), 80);
    QList<QStringList> texts;
    for (const auto &[table, column] : columns) {
        const int width = tav::Schema::textWidth(table, column);
        // texts.size() is the index of this column, which makes its words unlike those of the
        // others. Width 0 is taken as no limit and gets 6000 characters.
        const QStringList words = wordsOfLength(int(texts.size()), width == 0 ? 6000 : width);
        texts << words;
        // The hospital record is keyed by ID, the documents by HOSPRECID.
        db.direct().execute(QStringLiteral("UPDATE %1 SET %2 = :text WHERE %3 = :id")
                                .arg(table, column, table == "HIS_HOSPITALRECORD" ? "ID" : "HOSPRECID"),
                            {{":text", words.join(' ')}, {":id", kAdmission}});
    }
    const QString lastName = QStringLiteral("VILLANUEVA-DELOS SANTOS ABAYA");
    // After the loop, so that the name overrides any filler words written to the name columns.
    db.direct().execute("UPDATE HIS_HOSPITALRECORD SET LASTNAME = :last, FIRSTNAME = 'MARIA CONCEPCION LUZVIMINDA', "
                        "MIDDLENAME = 'BUENAVENTURA-MACAPAGAL' WHERE ID = :id",
                        {{":last", lastName}, {":id", kAdmission}});
    openAdmission();

    const QList<Sheet> sheets = printed();
    ASSERT_GT(sheets.size(), 2) << "the long texts continue after the form";
    const QStringList printedWords = tav::test::wordsOf(sheets);
    for (const QStringList &text : texts) {
        const QSet<QString> own(text.begin(), text.end());
        QStringList inPrintOrder;
        // Filters by content but keeps repeats and order, so a lost, a doubled and a misplaced
        // word each make the lists differ.
        for (const QString &word : printedWords) {
            if (own.contains(word))
                inPrintOrder << word;
        }
        EXPECT_EQ(inPrintOrder, text) << "each word once, in order: " << text.first().toStdString();
    }
    const QString patient = printData().brw_IpdList.text("PATNAME");
    EXPECT_EQ(textsOf(sheets.at(0), patient).size(), 1) << "the whole name in its box";
    for (int i = 0; i < sheets.size(); ++i) {
        const Sheet &sheet = sheets.at(i);
        EXPECT_EQ(sheet.paper, kLegal) << "sheet " << i + 1;
        const QStringList overlaps = tav::test::overlappingWords(sheet);
        EXPECT_TRUE(overlaps.isEmpty()) << "sheet " << i + 1 << ": " << overlaps.join("; ").toStdString();
        const QRectF paper(QPointF(0, 0), kLegal);
        for (const PlacedItem &item : sheet.items) {
            EXPECT_TRUE(paper.contains(item.rect.topLeft()) && paper.contains(item.rect.bottomRight())) << "sheet " << i + 1;
            // The lines are checked against their own item's box, since an item can lie on the
            // paper while its text runs out of it.
            for (const tav::report::TextLine &line : item.lines)
                EXPECT_TRUE(item.rect.adjusted(-0.01, -0.01, 0.01, 0.01).contains(line.rect))
                    << "sheet " << i + 1 << ", out of its box: " << line.text.toStdString();
        }
        // Beyond the two form pages each sheet has to say whose form it continues: once the
        // patient's name, once the title.
        if (i >= 2) {
            EXPECT_EQ(textsOf(sheet, patient).size(), 1) << "sheet " << i + 1;
            EXPECT_EQ(textsOf(sheet, "CF3 (Claim Form 3)").size(), 1) << "sheet " << i + 1;
        }
    }
}

// The obstetric history prints each count in the box right of its letter, in the form's order
// G P (T P A L): with a number of its own for each, a count under another's letter shows.
TEST_F(PrintedCF3, EachObstetricCountStandsRightOfItsLetter)
{
    // Six different numbers replace the fixture's, where 1 and 0 occur several times and a swap
    // could go unseen.
    db.direct().execute("UPDATE HIS_PHICCF3 SET CLIN_GRAVIDA = '7', CLIN_PARITY = '6', CLIN_FULLTERM = '5', CLIN_PREMATURE = '4', "
                        "CLIN_ABORTION = '3', CLIN_LIVING = '2' WHERE HOSPRECID = :id",
                        {{":id", kAdmission}});
    openAdmission();
    const QList<Sheet> sheets = printed();
    QList<PlacedItem> row;
    for (const Sheet &sheet : sheets) {
        // The sheet is found by the heading, and its row is the texts whose centre lies within the
        // heading's height.
        const QList<PlacedItem> heading = textsOf(sheet, "d. Obstetric History:");
        if (heading.isEmpty())
            continue;
        const QRectF line = heading.first().rect;
        for (const PlacedItem &item : sheet.items) {
            if (item.kind == ReportObject::Kind::Text && item.rect.center().y() > line.top() && item.rect.center().y() < line.bottom())
                row << item;
        }
    }
    // Sorted by left edge, because the order of the items need not be the reading order.
    std::sort(row.begin(), row.end(), [](const PlacedItem &a, const PlacedItem &b) { return a.rect.left() < b.rect.left(); });
    QStringList texts;
    for (const PlacedItem &item : row)
        texts << item.text;
    // P occurs twice; the 6 and the 4 after it tell the two apart.
    EXPECT_EQ(texts, (QStringList{"d. Obstetric History:", "G", "7", "P", "6", "(", "T", "5", "P", "4", "A", "3", "L", "2", ")"}));
}

}  // namespace
