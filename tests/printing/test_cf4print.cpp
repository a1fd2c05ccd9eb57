/*
 * Checks the printed CF4 from ward database to finished sheets: a fixture builds a demo database
 * once per suite, each test picks an admission by SQL condition, loads it and lays it out, then
 * looks at the texts, ticks and positions on the sheets. Other tests drive the command-line
 * program, the preview's PDF export and the stress case of very long texts. The last part needs no
 * database: it compares the form layouts, the print row and the referral letter with the shared
 * CF4 tables, so that a column added in one place and forgotten in another shows up as a
 * difference.
 */
#include "admission/cf4fields.h"
#include "app/config.h"
#include "calculatedfields.h"
#include "data/catalogue.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "editor/referralletter.h"
#include "editor/reportpreview.h"
#include "printedwords.h"
#include "printing/cf4print.h"
#include "printing/documents.h"
#include "printing/fReport.h"
#include "printing/printdata.h"
#include "printing/reports/reports.h"
#include "support/recordingdialogs.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A small demo hospital shared by the tests of this file.
class PrintedCF4 : public ::testing::Test {
protected:
    // Runs once per suite, since building the database is the costly part. The config names the
    // database by a relative path, which is why the command test starts its process inside this
    // folder. The file is flushed and closed when the local QFile goes out of scope.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        tav::createDemoDatabase(folder->filePath("ward.db"), {300, 11, QDate(2026, 12, 14)});
        QFile config(folder->filePath("config.txt"));
        config.open(QIODevice::WriteOnly);
        config.write("driver:sqlite\ndb:ward.db\n");
    }
    // Deleting the QTemporaryDir also removes the folder with the database, the config and
    // whatever the tests wrote there.
    static void TearDownTestSuite() { delete folder; }

    // Runs before each test on a new fixture object, so data sets filled by one test never reach
    // the next. The database file behind them is shared by the suite, so a test that changes rows
    // must restore them or work on a copy.
    void SetUp() override
    {
        settings.driver = "sqlite";
        settings.db = folder->filePath("ward.db");
        tav::installFeatures(dm);
        dm.connect(settings);
        reports.connect(settings);
    }
    // Returns the lowest matching id, so that the same admission is picked on each run, or 0 when
    // nothing matches. The condition is pasted into the statement and refers to the record as H
    // and to its CF4 row as C. The inner join leaves out records without a CF4 row.
    qint64 admissionWhere(const QString &condition)
    {
        QSqlQuery query = dm.db_1().execute("SELECT H.ID FROM HIS_HOSPITALRECORD H JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = H.ID WHERE " +
                                            condition + " ORDER BY H.ID LIMIT 1");
        return query.next() ? query.value(0).toLongLong() : 0;
    }
    // Loading must come before the layout, because the layout reads the data sets that the load
    // fills. Each call fills them anew, so afterwards the overload without an argument gives the
    // data of the admission printed last.
    QList<tav::report::Sheet> printed(qint64 admission)
    {
        tav::loadAdmissionForPrinting(dm, admission);
        return tav::layoutCF4(dm, reports, admission);
    }
    // Compares the whole text of an item, not a part of it, so a caption with anything added
    // before or after it does not count as found.
    static bool hasText(const QList<tav::report::Sheet> &sheets, const QString &text)
    {
        for (const tav::report::Sheet &sheet : sheets) {
            for (const tav::report::PlacedItem &item : sheet.items) {
                if (item.text == text)
                    return true;
            }
        }
        return false;
    }

    // The data sets the printed CF4 reads and fills.
    tav::PrintData &printed() { return dm.holder<tav::PrintData>(); }

    // Static because the suite's set-up and tear-down are static functions, while the members
    // below are made anew for each test.
    static QTemporaryDir *folder;
    tav::ConnectionSettings settings;
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

QTemporaryDir *PrintedCF4::folder = nullptr;

TEST_F(PrintedCF4, APostedSummaryPrintsItsTwoStandardPages)
{
    // The length limits select the standard layout; a longer diagnosis is printed on the other
    // pages. A null WB does not satisfy the last comparison in SQL, so the admission found holds a
    // real value other than Y.
    const qint64 admission =
        admissionWhere("C.CF4POSTED = 'Y' AND LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108 AND LENGTH(TRIM(H.PRINCIPALDIAGNOSIS)) <= 108 "
                       "AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS D WHERE D.HOSPID = H.ID) AND C.WB <> 'Y'");
    ASSERT_GT(admission, 0);
    const QList<tav::report::Sheet> sheets = printed(admission);
    // Fatal on a mismatch, because the loop below indexes the first sheet.
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(hasText(sheets, "I. HEALTH CARE INSTITUTION (HCI) INFORMATION"));
    EXPECT_TRUE(hasText(sheets, "DAVAO NORTE MERCY HOSPITAL"));
    EXPECT_TRUE(hasText(sheets, "IV. COURSE IN THE WARD (Attach photocopy of laboratory/imaging results)"));
    EXPECT_TRUE(hasText(sheets, "Signature over Printed Name of Attending Health Care Professional"));
    EXPECT_FALSE(hasText(sheets, "DRUGS AND MEDICINE NOT REQUIRED"));
    int ticks = 0;
    for (const tav::report::PlacedItem &item : sheets[0].items) {
        ticks += item.checked ? 1 : 0;
        // Both opposite corners must lie on the paper, which puts the whole rectangle on it. A
        // corner exactly on the edge still counts as inside.
        const QRectF paper(0, 0, 215.9, 330.2);
        EXPECT_TRUE(paper.contains(item.rect.topLeft()) && paper.contains(item.rect.bottomRight())) << item.text.toStdString();
    }
    // Every mark of the first page whose field holds "P" is ticked, and nothing else is.
    int marked = 0;
    // Taken after printing, so that the marks are resolved against the same rows the sheets were
    // made from. The expected number comes from the form's definition and the data, independently
    // of the ticks that the layout placed.
    const tav::report::ReportData data = reports.reportData(dm);
    for (const tav::report::ReportObject &object : reports.frp_CF4().pages.at(0).objects) {
        if (object.kind == tav::report::ReportObject::Kind::Mark)
            marked += tav::report::resolveFields(object.text, data) == "P" ? 1 : 0;
    }
    EXPECT_EQ(ticks, marked);
    EXPECT_GE(marked, 4) << "sex, awake and alert, essentially normal and the admission's AM/PM at least";
    const tav::DataSet &orders = printed().tb_DocOrders;
    EXPECT_GT(orders.recordCount(), 0);
    EXPECT_TRUE(hasText(sheets, orders.value(0, "DESCRIPTION").toString()));
    EXPECT_GT(printed().tb_Meds.recordCount(), 0);
}

// The OB/GYN history prints each count in the box right of its letter, in the form's order
// G P (T P A L) before the LMP: with a number of its own for each, a count under another's letter
// shows.
TEST_F(PrintedCF4, EachObstetricCountStandsRightOfItsLetter)
{
    const qint64 admission =
        admissionWhere("LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108 AND LENGTH(TRIM(H.PRINCIPALDIAGNOSIS)) <= 108 AND C.OBAPPLICABLE = 'Y'");
    ASSERT_GT(admission, 0);
    const QStringList columns{"GRAVIDITY", "PARITY", "FULLTERM", "PREMATURE", "ABORTION", "LIVING"};
    // Reads the stored counts before they are overwritten, in the order of the column list, so
    // that value i belongs to column i when they are put back.
    QSqlQuery before =
        dm.db_1().execute("SELECT " + columns.join(", ") + " FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = :id", {{":id", admission}});
    ASSERT_TRUE(before.next());
    // Both maps use the same placeholders, so a single statement serves first to write the test
    // counts and then to restore the stored ones.
    QVariantMap counts{{":id", admission}};
    QVariantMap stored{{":id", admission}};
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i) {
        // Gives 7 to GRAVIDITY at i = 0, then 6, 5, 4 and 3, down to 2 for LIVING at i = 5.
        // Because no two are equal, swapped boxes change the row read back below.
        counts.insert(":" + columns.at(i), QString::number(7 - i));
        stored.insert(":" + columns.at(i), before.value(i));
        assignments << columns.at(i) + " = :" + columns.at(i);
    }
    const QString update = "UPDATE HIS_PHICCF4 SET " + assignments.join(", ") + " WHERE HOSPITALRECORDID = :id";
    dm.db_1().execute(update, counts);
    // The sheets are returned by value and keep the test counts, so the rows can be restored at
    // once. This has to happen before the next assertion: a failed ASSERT leaves the function and
    // would skip the restoring update.
    const QList<tav::report::Sheet> sheets = printed(admission);
    dm.db_1().execute(update, stored);  // the shared demo holds what it held

    ASSERT_FALSE(sheets.isEmpty());
    const tav::report::Sheet &first = sheets.first();
    // The LMP caption serves as the anchor: its rectangle tells the height of the row and where
    // the counts must end.
    const auto lmp = std::find_if(first.items.begin(), first.items.end(),
                                  [](const tav::report::PlacedItem &item) { return item.text == QLatin1String("LMP"); });
    ASSERT_NE(lmp, first.items.end());
    QList<tav::report::PlacedItem> row;
    for (const tav::report::PlacedItem &item : first.items) {
        // Keeps the text items that end left of the caption and whose vertical centre falls within
        // its height. Using the centre lets boxes of slightly different heights still count as one
        // row.
        if (item.kind == tav::report::ReportObject::Kind::Text && item.rect.right() <= lmp->rect.left() &&
            item.rect.center().y() > lmp->rect.top() && item.rect.center().y() < lmp->rect.bottom())
            row << item;
    }
    // Items are stored in the order they were placed, which need not be the reading order, so the
    // row is sorted from left to right before it is compared.
    std::sort(row.begin(), row.end(), [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
    QStringList texts;
    for (const tav::report::PlacedItem &item : row)
        texts << item.text;
    EXPECT_EQ(texts, (QStringList{"G", "7", "P", "6", "(", "T", "5", "P", "4", "A", "3", "L", "2", ")"}));
}

TEST_F(PrintedCF4, ALongDiagnosisPrintsTheOtherPagesAndWellBabyTheNotice)
{
    // One overlong diagnosis is enough to get the other layout, so the principal diagnosis is left
    // out of the condition.
    const qint64 longOne = admissionWhere("LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) > 108");
    ASSERT_GT(longOne, 0);
    const QList<tav::report::Sheet> sheets = printed(longOne);
    ASSERT_GE(sheets.size(), 2);
    // The long layout prints the HEENT others at the top of its second page, and no notice field.
    EXPECT_FALSE(hasText(sheets, "DRUGS AND MEDICINE NOT REQUIRED"));
    EXPECT_EQ(sheets[1].items.first().text, "Others:");

    // Ends in AND so that a further condition can be added directly. Both diagnoses must fit,
    // since either of them could otherwise bring in the long layout.
    const QString standardLayout = "LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108 AND LENGTH(TRIM(H.PRINCIPALDIAGNOSIS)) <= 108 AND ";
    const qint64 wellBaby = admissionWhere(standardLayout + "C.WB = 'Y'");
    // COALESCE makes an unset flag count as N. A plain comparison with a null would drop those
    // admissions from the search.
    const qint64 withMedicines = admissionWhere(standardLayout + "COALESCE(C.WB, 'N') <> 'Y' AND COALESCE(C.NB, 'N') <> 'Y' AND "
                                                                 "COALESCE(C.OPD, 'N') <> 'Y'");
    ASSERT_GT(wellBaby, 0);
    ASSERT_GT(withMedicines, 0);
    // The well baby is printed first on purpose: a notice left in the data module by this print
    // would then appear in the next one and fail the second check.
    EXPECT_TRUE(hasText(printed(wellBaby), "DRUGS AND MEDICINE NOT REQUIRED"));
    EXPECT_FALSE(hasText(printed(withMedicines), "DRUGS AND MEDICINE NOT REQUIRED")) << "the notice is set again at each print";
}

// A well baby's record with more medicine lines than one sheet holds: the heads repeat on each
// sheet the lines continue on, the notice under them prints once.
TEST_F(PrintedCF4, TheNoMedicineNoticePrintsOnceWhereTheHeadsRepeat)
{
    // This test adds many rows, so it works on a copy and leaves the shared database alone.
    // QFile::copy refuses to overwrite an existing file, hence the removal before it.
    const QString copy = folder->filePath("notice.db");
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(folder->filePath("ward.db"), copy));
    tav::ConnectionSettings copied = settings;
    copied.db = copy;
    // A second data module and report set, connected to the copy. The fixture's own pair stays on
    // the shared file.
    tav::Tdm_1 ward;
    tav::Tf_Report forms;
    tav::installFeatures(ward);
    ward.connect(copied);
    forms.connect(copied);
    const QString standardLayout = "LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108 AND LENGTH(TRIM(H.PRINCIPALDIAGNOSIS)) <= 108";
    // Looked up in the shared database, but the id is equally valid in the copy, which was taken
    // from the same file.
    const qint64 admission = admissionWhere(standardLayout + " AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS D WHERE D.HOSPID = H.ID)");
    ASSERT_GT(admission, 0);
    const QVariantMap id = {{":id", admission}};
    ward.db_1().execute("UPDATE HIS_PHICCF4 SET WB = 'Y' WHERE HOSPITALRECORDID = :id", id);
    const QString columns = "HOSPID, INVID, DRUGCODE, DRUGDESCRIPTION, GENERIC, ITEMDESCRIPTION, QTY, DOSSAGE, FREQUENCYID, FREQNAME, "
                            "ROUTEID, ROUTENAME, COST, UNIT, STRENGTH, FORM, PACKAGE, ISMANUAL, DATEGENERATED, GENERATEDBY";
    // Each pass inserts a copy of all the active lines, including those added by earlier passes,
    // so the number doubles: one line becomes 2, 4, 8, 16, 32 and then 64. That is where the lower
    // limit of 64 below comes from.
    for (int copyOf = 0; copyOf < 6; ++copyOf) {
        ward.db_1().execute("INSERT INTO HIS_PHICDRUGS (" + columns + ") SELECT " + columns +
                                " FROM HIS_PHICDRUGS WHERE HOSPID = :id AND COALESCE(CANCELLED, 'N') <> 'Y'",
                            id);
    }
    tav::loadAdmissionForPrinting(ward, admission);
    const QList<tav::report::Sheet> sheets = tav::layoutCF4(ward, forms, admission);
    ASSERT_GE(ward.holder<tav::PrintData>().tb_Meds.recordCount(), 64);
    int notices = 0;
    int heads = 0;
    // Counts over all sheets together: the head has to appear at least twice, which proves that
    // the lines really ran over, while the notice has to appear once in total.
    for (const tav::report::Sheet &sheet : sheets) {
        for (const tav::report::PlacedItem &item : sheet.items) {
            notices += item.text == "DRUGS AND MEDICINE NOT REQUIRED" ? 1 : 0;
            heads += item.text == "QUANTITY/DOSAGE/ROUTE" ? 1 : 0;
        }
        EXPECT_TRUE(tav::test::overlappingWords(sheet).isEmpty()) << tav::test::overlappingWords(sheet).join("; ").toStdString();
    }
    EXPECT_GE(heads, 2) << "the lines continue on a further sheet under their heads";
    EXPECT_EQ(notices, 1);
}

TEST_F(PrintedCF4, TheCommandWritesAPdfWithoutAWindow)
{
    // Any posted CF4 will do, because only the command's exit code and the start of the written
    // file are checked.
    const qint64 admission = admissionWhere("C.CF4POSTED = 'Y'");
    QProcess process;
    process.setWorkingDirectory(folder->path());
    const QString pdf = folder->filePath("cf4.pdf");
    process.start(TAV_BINARY, {"print", "--admission", QString::number(admission), "--document", "cf4", "--pdf", pdf});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // One refused call: its arguments, the expected exit code and a part of the expected error
    // output. Wrong arguments end with 2; a well-formed call that cannot be carried out, for want
    // of the admission or a writable target, ends with 1.
    struct Failure {
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    // The last case writes to /dev/full, a Linux device that can be opened but fails each write
    // for lack of space. It therefore tests an error while writing, not one at opening.
    for (const Failure &f :
         {Failure{{"print", "--admission", "99999", "--document", "cf4", "--pdf", pdf}, 1, "no admission"},
          Failure{{"print", "--discharged", "2026-02-01", "2026-01-01", "--document", "cf4", "--pdf", pdf}, 2, "FROM not after TO"},
          Failure{
              {"print", "--admission", "1", "--discharged", "2026-01-01", "2026-01-31", "--document", "cf4", "--pdf", pdf}, 2, "not both"},
          Failure{{"print", "--admission", "1", "--document", "invoice", "--pdf", pdf}, 2, "Unknown document"},
          Failure{{"print", "--admission", "one", "--document", "cf4", "--pdf", pdf}, 2, "usage"},
          Failure{
              {"print", "--admission", QString::number(admission), "--document", "cf4", "--pdf", "/dev/full"}, 1, "cannot be written"}}) {
        process.start(TAV_BINARY, f.arguments);
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), f.exitCode) << f.message;
        EXPECT_TRUE(process.readAllStandardError().contains(f.message)) << f.message;
    }
}

TEST_F(PrintedCF4, EveryReportDataSetIsBound)
{
    // The map holds pointers to data sets, so the comparisons below test that a name is bound to
    // the very same object, not merely to equal rows.
    const tav::report::ReportData data = reports.reportData(dm);
    // Counts names, not distinct data sets: db_DocOrder and db_DocOrderCont are two entries for
    // one set.
    EXPECT_EQ(data.size(), 22);
    EXPECT_EQ(data.value("db_Hospital"), &printed().brw_CompanyInfo) << "the letterhead reads the profile read at start-up";
    EXPECT_EQ(data.value("db_DocOrder"), data.value("db_DocOrderCont")) << "two names for the same rows";
    EXPECT_EQ(data.value("db_RFA1"), &printed().qry_RFA);
    EXPECT_EQ(data.value("db_refLetter"), &reports.brw_refLetter());
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        EXPECT_NE(it.value(), nullptr) << it.key().toStdString();
}

TEST_F(PrintedCF4, ThePreviewOffersPdfExport)
{
    // Stands in for the user's answers and records each dialog. It is declared before the preview
    // and so is destroyed after it, which matters because the preview's export goes through it.
    tav::test::RecordingDialogs dialogs;
    const qint64 admission = admissionWhere("C.CF4POSTED = 'Y'");
    std::unique_ptr<QPrintPreviewDialog> preview(tav::makeReportPreview(dialogs, printed(admission), "CF4"));
    // Found by its object name, so renaming the action in the preview breaks this lookup even when
    // its caption stays the same.
    QAction *exportPdf = preview->findChild<QAction *>("exportPdf");
    ASSERT_NE(exportPdf, nullptr);
    EXPECT_EQ(exportPdf->text(), "Export PDF");
    EXPECT_EQ(preview->windowTitle(), "CF4");

    // The file is chosen through the program's dialogs: cancelled, then written, then refused.
    exportPdf->trigger();
    EXPECT_EQ(dialogs.messages.size(), 1) << "a cancelled choice writes nothing and says nothing";
    const QString file = folder->filePath("exported.pdf");
    // The answers are used up in order: the first for the next export, the second for the one
    // after. The second path lies in a folder that does not exist, so writing there has to fail.
    dialogs.fileNames = {file, folder->filePath("no such folder/exported.pdf")};
    exportPdf->trigger();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    exportPdf->trigger();
    // One record from the cancelled choice, one from the written file, and two from the refused
    // one, its file question and then the warning. The warning is thus the fourth, at index 3, and
    // the assertion protects that access.
    ASSERT_EQ(dialogs.messages.size(), 4);
    EXPECT_EQ(dialogs.messages.at(0).kind, "file");
    EXPECT_EQ(dialogs.messages.at(0).text, "CF4.pdf") << "the suggested name";
    EXPECT_EQ(dialogs.messages.at(3).kind, "warning");
    EXPECT_TRUE(dialogs.messages.at(3).text.contains("cannot be written"));
}

TEST(CF4PrintRow, EachTextIsAsWideAsTheColumnItIsCopiedFrom)
{
    // Compares the definition of the print row with the schema of the table it is filled from. A
    // field narrower than its source column would have no room for the longest values.
    const QList<tav::DatasetDefinition> &catalogue = tav::datasetCatalogue();
    const auto printRow =
        std::find_if(catalogue.begin(), catalogue.end(), [](const auto &definition) { return definition.name == "tb_RFA"; });
    ASSERT_NE(printRow, catalogue.end());
    const tav::Table *source = tav::Schema::instance().table("HIS_PHICCF4");
    ASSERT_NE(source, nullptr);
    int compared = 0;
    for (const tav::MemFieldGroup &group : printRow->fieldGroups) {
        if (group.type != tav::MemFieldType::Text)
            continue;
        for (const QString &field : group.names) {
            // Fields of the print row without a column of the same name in the table have no width
            // to be compared with.
            if (!source->column(field))
                continue;
            // A width of 0 means long text on both sides and must be matched by 0. Otherwise the
            // field may be wider but not narrower: for a source of 30, sizes 30 and 50 pass while
            // 20 fails, and so does 0.
            const int sourceWidth = tav::Schema::textWidth("HIS_PHICCF4", field);
            EXPECT_TRUE(sourceWidth == 0 ? group.size == 0 : group.size >= sourceWidth)
                << field.toStdString() << " holds " << group.size << " of " << sourceWidth << " (0: long text)";
            ++compared;
        }
    }
    // Keeps the test from passing emptily, for instance when renamed columns make the loop skip
    // nearly every field.
    EXPECT_GT(compared, 100) << "the marks and the texts";
}

// The longest texts a ward writes, on a database of their own.
class LongTextsOnTheCF4 : public PrintedCF4 {
protected:
    // Clinical words numbered within their text, so that each is found exactly once on the form.
    static QStringList wordsOfLength(const QString &tag, int characters)
    {
        static const QStringList vocabulary = {"patient", "complained", "of",   "severe", "abdominal", "pain",     "radiating", "to",
                                               "the",     "back",       "with", "nausea", "and",       "vomiting", "since",     "morning"};
        QStringList words;
        // Adds words until the next one might exceed the limit; the 8 leaves room for the space,
        // the tag and the number, so the joined text stays within the requested length. With tag C
        // the words run patientC1, complainedC2, ofC3, and after the sixteenth the vocabulary
        // starts again with patientC17.
        for (int i = 0; words.join(' ').size() + vocabulary.at(i % vocabulary.size()).size() + 8 <= characters; ++i)
            words << QString("%1%2%3").arg(vocabulary.at(i % vocabulary.size()), tag).arg(i + 1);
        return words;
    }
    void run(const QString &statement, const QVariantMap &values) { dm.db_1().execute(statement, values); }
};

TEST_F(LongTextsOnTheCF4, EveryWordIsPrintedOnceAndNoneOverlapsAnother)
{
    const qint64 admission = admissionWhere("LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108 AND LENGTH(TRIM(H.PRINCIPALDIAGNOSIS)) <= 108");
    ASSERT_GT(admission, 0);
    const QVariantMap id{{":id", admission}};
    const QString lastName = "VILLANUEVA-DELOS SANTOS ABAYA";
    ASSERT_EQ(lastName.size(), 29) << "one short of its column";
    // Collects what is written to the database, to be compared with what comes out on the sheets.
    QList<QStringList> texts;  // every text written, as its words
    QSet<QString> medicineWords;
    const QStringList complaint = wordsOfLength("C", 250);
    const QStringList history = wordsOfLength("H", 2000);
    const QStringList pastHistory = wordsOfLength("P", 600);
    QStringList othersLines;
    // The letters a to d and the line number make each of the 1200 words distinct, as in
    // crackles1a over1b both1c bases1d. The lines are stored with line breaks but compared as
    // single words.
    for (int line = 1; line <= 300; ++line)
        othersLines << QString("crackles%1a over%1b both%1c bases%1d").arg(line);
    run("UPDATE HIS_HOSPITALRECORD SET LASTNAME = :last, CHIEFCOMPLAINT = :complaint WHERE ID = :id",
        {{":last", lastName}, {":complaint", complaint.join(' ')}, {":id", admission}});
    // The OPD, WB and NB flags are cleared so that the notice about medicines does not come into
    // play, whatever the demo admission held.
    run("UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = :history, PERTINENTMEDHISTORY = :past, PAIN = 'Y', "
        "PAIN_SITE = 'RIGHT LOWER QUADRANT', VITALHR = '112 BPM IRREGULARLY IRREGULAR', CHESOTHERS = :others, "
        "OPD = 'N', WB = 'N', NB = 'N' WHERE HOSPITALRECORDID = :id",
        {{":history", history.join(' ')}, {":past", pastHistory.join(' ')}, {":others", othersLines.join('\n')}, {":id", admission}});
    texts << complaint << history << pastHistory << QString(othersLines.join(' ')).split(' ');

    // Removes the demo's own orders, so that only the texts written here are printed. The
    // medicines are cleared below for the same reason.
    run("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = :id", id);
    QStringList longOrder;
    for (int line = 1; line <= 250; ++line)
        longOrder << QString("ivf%1").arg(line);
    // The first order is 250 very short lines, which tests the height; the others are running text
    // of up to 600 characters, which tests the wrapping. The x in the tag keeps order and word
    // numbers apart: without it, order 2 with word 12 and order 21 with word 2 would both end in
    // R212.
    for (int order = 1; order <= 40; ++order) {
        const QStringList words = order == 1 ? longOrder : wordsOfLength(QString("R%1x").arg(order), 600);
        run("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DATEORDERED, DOCTORSORDER, VALIDATE, CANCELLED) "
            "VALUES (:id, '2026-12-01 08:00:00.000', :order, 'Y', 'N')",
            {{":id", admission}, {":order", words.join(order == 1 ? '\n' : ' ')}});
        texts << words;
    }
    run("DELETE FROM HIS_PHICDRUGS WHERE HOSPID = :id", id);
    // Sixty lines with long generic names force the medicine table over several sheets. The words
    // are also gathered in one set, by which the sheets that list medicines are recognised later.
    for (int medicine = 1; medicine <= 60; ++medicine) {
        const QStringList generic = wordsOfLength(QString("G%1x").arg(medicine), 150);
        run("INSERT INTO HIS_PHICDRUGS (HOSPID, DRUGCODE, DRUGDESCRIPTION, GENERIC, QTY, DOSSAGE, FREQNAME, ROUTENAME, COST, UNIT, "
            "STRENGTH, FORM, ISMANUAL, CANCELLED) VALUES (:id, 'D1', 'PARACETAMOL', :generic, 12, '1 TAB', 'EVERY 4 HOURS AS NEEDED', "
            "'ORAL', 2.5, 'TAB', '500 MG', 'TABLET', 'N', 'N')",
            {{":id", admission}, {":generic", generic.join(' ')}});
        texts << generic;
        medicineWords.unite(QSet<QString>(generic.begin(), generic.end()));
    }

    const QList<tav::report::Sheet> sheets = printed(admission);
    ASSERT_GT(sheets.size(), 4);

    const QStringList printedWords = tav::test::wordsOf(sheets);
    QHash<QString, int> timesPrinted;
    for (const QString &word : printedWords)
        ++timesPrinted[word];
    // Picks each text's own words out of everything printed and compares the list with the
    // original. A lost word, a word printed twice and two words in the wrong order all make the
    // lists differ. The order of the texts among themselves is not tested.
    for (const QStringList &text : texts) {
        const QSet<QString> ownWords(text.begin(), text.end());
        QStringList inPrintOrder;
        for (const QString &word : printedWords) {
            if (ownWords.contains(word))
                inPrintOrder << word;
        }
        EXPECT_EQ(inPrintOrder, text) << "each word once, in order: " << text.first().toStdString();
    }
    for (const char *value : {"RIGHT", "LOWER", "QUADRANT", "112", "BPM", "IRREGULARLY", "IRREGULAR"})
        EXPECT_EQ(timesPrinted.value(value), 1) << value;
    EXPECT_TRUE(hasText({sheets[0]}, lastName)) << "the whole last name in its box";

    for (int i = 0; i < sheets.size(); ++i) {
        const tav::report::Sheet &sheet = sheets.at(i);
        const QStringList overlaps = tav::test::overlappingWords(sheet);
        EXPECT_TRUE(overlaps.isEmpty()) << "sheet " << i + 1 << ": " << overlaps.join("; ").toStdString();
        for (const tav::report::PlacedItem &item : sheet.items) {
            // Each wrapped line must lie inside the box of its item. The box is widened by 0.01 on
            // each side to allow for rounding.
            for (const tav::report::TextLine &line : item.lines)
                EXPECT_TRUE(item.rect.adjusted(-0.01, -0.01, 0.01, 0.01).contains(line.rect))
                    << "out of its box: " << line.text.toStdString();
            // A quick test that spares the regular expression for most items: the note ends in a
            // closing bracket and stands on an item's last line.
            if (item.lines.isEmpty() || !item.lines.last().text.endsWith(')'))
                continue;
            static const QRegularExpression note("\\(continued on sheet (\\d+)\\)$");
            const QRegularExpressionMatch match = note.match(item.lines.last().text);
            if (!match.hasMatch())
                continue;
            // The notes count sheets from 1 while i counts from 0. On the second sheet, i is 1 and
            // a note naming sheet 3 must lead to index 2, where some heading ends in "(continued
            // from sheet 2)".
            const int continuation = match.captured(1).toInt();
            // A continuation has to lie on a later sheet that exists. The assertion is fatal
            // because the number is used as an index right after it.
            ASSERT_TRUE(continuation > i + 1 && continuation <= sheets.size()) << continuation;
            bool headed = false;
            for (const tav::report::PlacedItem &heading : sheets.at(continuation - 1).items)
                headed = headed || heading.text.endsWith(QString("(continued from sheet %1)").arg(i + 1));
            EXPECT_TRUE(headed) << "sheet " << continuation << " carries the continuation of sheet " << i + 1;
        }
        const QList<tav::test::PrintedWord> words = tav::test::printedWords(sheet);
        // A single word of a generic name is enough to make this a medicine sheet, so a sheet that
        // only carries the rest of a split line needs the heads as well.
        const bool listsMedicines =
            std::any_of(words.begin(), words.end(), [&](const tav::test::PrintedWord &word) { return medicineWords.contains(word.text); });
        if (listsMedicines) {
            EXPECT_TRUE(hasText({sheet}, "GENERIC NAME")) << "the column heads over the medicines of sheet " << i + 1;
        }
        // The first two sheets are the form's own pages. From the third on, each must tell its
        // number and the patient, so that a loose sheet can be put back: index 2 must show "Page 3
        // of" the total.
        if (i >= 2) {
            EXPECT_TRUE(hasText({sheet}, QString("Page %1 of %2").arg(i + 1).arg(sheets.size()))) << "sheet " << i + 1;
            const tav::DataSet &patient = printed().brw_Patient;
            EXPECT_TRUE(hasText({sheet}, QString(lastName + ", " + patient.text("FIRSTNAME") + " " + patient.text("MIDDLENAME")).trimmed()))
                << "sheet " << i + 1;
        }
    }
}

}  // namespace

// Every list the documents print or compose is built from the CF4's tables: a finding added to
// the table reaches each of them, and none writes a column the table does not hold.
namespace cf4lists {

using tav::cf4::CheckItem;
using tav::cf4::ExamEntry;
using tav::cf4::ExamSystem;

// Takes a copy and keeps duplicates, so comparing two sorted lists also finds a column that is
// listed twice on one side.
QStringList sorted(QStringList columns)
{
    columns.sort();
    return columns;
}

QStringList tableSigns()
{
    QStringList columns;
    for (const CheckItem &sign : tav::cf4::signsAndSymptoms())
        columns << sign.column;
    return columns;
}

QStringList tableFindings()
{
    QStringList columns;
    for (const ExamSystem &system : tav::cf4::examSystems()) {
        for (const ExamEntry &entry : system.entries) {
            // Entries without a box print no mark and would be missing from the form's list, so
            // they are left out here too.
            if (entry.hasBox())
                columns << entry.column;
        }
    }
    return columns;
}

// The texts written beside the boxes: the pain site, the other sign, each system's Others text.
QStringList tableTexts()
{
    QStringList columns;
    for (const CheckItem &sign : tav::cf4::signsAndSymptoms()) {
        // Only some signs have a text beside their box; for the others the column name is empty.
        if (!sign.text.column.isEmpty())
            columns << sign.text.column;
    }
    for (const ExamSystem &system : tav::cf4::examSystems())
        columns << system.othersColumn;
    return columns;
}

// The fields of a report data set (the CF4 print row, db_RFA, unless told) that the pages'
// objects of `kind` refer to, once a reference.
QStringList referencedFields(const QList<tav::report::Page> &pages, tav::report::ReportObject::Kind kind,
                           const QString &dataset = QStringLiteral("db_RFA"))
{
    // Matches references such as [db_RFA."PAIN"] and captures the column. The dot and quote after
    // the data set name keep db_RFA from matching db_RFA1 as well. The raw string needs its own
    // delimiter because the pattern itself contains a bracket followed by a quote.
    const QRegularExpression reference(QStringLiteral(R"re(\[%1\."([A-Z0-9_]+)"\])re").arg(dataset));
    QStringList fields;
    const auto collect = [&](const QList<tav::report::ReportObject> &objects) {
        for (const tav::report::ReportObject &object : objects) {
            if (object.kind != kind)
                continue;
            for (const QRegularExpressionMatch &match : reference.globalMatch(object.text))
                fields << match.captured(1);
        }
    };
    // A std::function rather than a plain lambda, because it calls itself for the detail bands,
    // which can be nested to any depth.
    const std::function<void(const tav::report::Band &)> walk = [&](const tav::report::Band &band) {
        collect(band.objects);
        for (const tav::report::Band &detail : band.details)
            walk(detail);
    };
    for (const tav::report::Page &page : pages) {
        collect(page.background);
        collect(page.objects);
        for (const tav::report::Band &band : page.bands)
            walk(band);
    }
    return fields;
}

TEST(CF4Lists, EachPrintedFormMarksExactlyTheTablesBoxesAndWritesEachTextOnce)
{
    using Kind = tav::report::ReportObject::Kind;
    // The report holds both layouts in one list: pages 0 and 1 are the standard form, pages 2 and
    // 3 the one for long diagnoses. Each pair must be complete in itself, since an admission is
    // printed on one or the other.
    const QList<tav::report::Page> cf4 = tav::report::makeCF4Report().pages;
    ASSERT_EQ(cf4.size(), 4);
    const QList<tav::report::Page> record = tav::report::makePCRReport().pages;
    const QList<std::pair<const char *, QList<tav::report::Page>>> layouts = {
        {"CF4, standard pages", cf4.mid(0, 2)}, {"CF4, long-diagnosis pages", cf4.mid(2, 2)}, {"clinical record", record}};
    for (const auto &[layout, pages] : layouts) {
        SCOPED_TRACE(layout);
        // Equality works both ways: a box missing from the form fails, and so does a mark for a
        // column the tables do not know. The texts below are only checked for appearing once, so
        // further text fields are allowed.
        EXPECT_EQ(sorted(referencedFields(pages, Kind::Mark)), sorted(tableSigns() + tableFindings()));
        const QStringList texts = referencedFields(pages, Kind::Text);
        for (const QString &column : tableTexts())
            EXPECT_EQ(texts.count(column), 1) << column.toStdString();
        for (const tav::cf4::VitalSign &sign : tav::cf4::printedVitalSigns())
            EXPECT_EQ(texts.count(sign.printRowColumn), 1) << sign.printRowColumn.toStdString();
    }
    // The obstetric history comes from a data set of its own, db_RFA1, and is checked on the two
    // CF4 layouts but not on the clinical record.
    for (const auto &[layout, pages] : {std::pair{"standard pages", cf4.mid(0, 2)}, {"long-diagnosis pages", cf4.mid(2, 2)}}) {
        SCOPED_TRACE(layout);
        const QStringList history = referencedFields(pages, Kind::Text, QStringLiteral("db_RFA1"));
        for (const CheckItem &field : tav::cf4::obstetricFields())
            EXPECT_EQ(history.count(field.column), 1) << field.column.toStdString();
        EXPECT_EQ(history.count(tav::cf4::kLmpColumn), 1);
    }
}

TEST(CF4Lists, ThePrintRowCopiesExactlyTheTablesBoxesAndTexts)
{
    // The marks must match exactly, while the copied texts may include more columns than those
    // written beside the boxes.
    EXPECT_EQ(sorted(tav::cf4MarkColumns()), sorted(tableSigns() + tableFindings()));
    for (const QString &column : tableTexts())
        EXPECT_TRUE(tav::cf4CopiedTexts().contains(column)) << column.toStdString();
}

TEST(CF4Lists, NoTwoBoxesOfASectionSharePrintedPlaceAndEachHasItsCaptions)
{
    // Generic because signs and findings are different types with the same printed members. The
    // set of places starts empty at each call, so two sections may use the same column and row,
    // but two boxes of one section may not.
    const auto check = [](const QString &section, const auto &boxes) {
        QSet<std::pair<int, int>> places;
        for (const auto *box : boxes) {
            SCOPED_TRACE((section + ", " + box->column).toStdString());
            EXPECT_FALSE(places.contains({box->printed.column, box->printed.row})) << "two boxes on one place";
            places.insert({box->printed.column, box->printed.row});
            EXPECT_FALSE(box->printed.cf4Form.isEmpty());
            EXPECT_FALSE(box->printed.clinicalRecord.isEmpty());
        }
    };
    check("signs and symptoms", tav::cf4::inFormOrder(tav::cf4::signsAndSymptoms()));
    for (const ExamSystem &system : tav::cf4::examSystems()) {
        check(system.label, tav::cf4::inFormOrder(system));
        for (const ExamEntry *finding : tav::cf4::inFormOrder(system))
            EXPECT_FALSE(finding->printed.referralLetter.isEmpty()) << finding->column.toStdString();
    }
}

TEST(CF4Lists, TheReferralLetterLooksAtExactlyTheTablesFindingsAndWritesEach)
{
    QStringList asked;
    // Answers each question with an empty value and notes which column was asked for. This shows
    // what the letter reads without needing a database.
    const auto nothingWritten = [&asked](const QString &column) {
        asked << column;
        return QVariant();
    };
    const QStringList blank = tav::referral::physicalExaminationLines(nothingWritten);
    EXPECT_EQ(blank.size(), tav::cf4::examSystems().size() + 1) << "a line a system and the vital signs";
    QStringList others;
    for (const ExamSystem &system : tav::cf4::examSystems())
        others << system.othersColumn;
    const QStringList vitals = {"SYSTOLIC", "DIALOTIC", "VITALHR", "VITALRR", "VITALTEMP"};
    // Since sorting keeps duplicates, this also proves that the letter asks for each column once
    // and for no column beyond the tables and the vital signs.
    EXPECT_EQ(sorted(asked), sorted(tableFindings() + others + vitals));

    for (const ExamSystem &system : tav::cf4::examSystems()) {
        for (const ExamEntry *finding : tav::cf4::inFormOrder(system)) {
            // Ticks one finding at a time and leaves all else empty. The list's contains compares
            // entire lines, so the finding's wording must then make up a line by itself.
            const QStringList lines = tav::referral::physicalExaminationLines(
                [finding](const QString &column) { return column == finding->column ? QVariant("Y") : QVariant(); });
            EXPECT_TRUE(lines.contains(finding->printed.referralLetter)) << finding->column.toStdString();
        }
    }
}

}  // namespace cf4lists
