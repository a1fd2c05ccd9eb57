/*
 * Prints the documents of admissions from a small generated SQLite database and checks the
 * results. One temporary folder holds the database and its config file for the whole suite, while
 * each test opens its own connections to it. Some tests call the layout and batch functions in
 * process; others start the real program in that folder and judge its exit code, its standard
 * error and the files it leaves. Because the database is shared, a test that changes rows must
 * work on a copy or undo its change. The last test needs no database and checks only how lines of
 * text are counted.
 */
#include "app/config.h"
#include "calculatedfields.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "printing/batchprint.h"
#include "printing/displayedlines.h"
#include "printing/documents.h"
#include "printing/fReport.h"
#include "printing/unreadablevalues.h"
#include "support/testdatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every document of a small demo hospital, printed without the editor.
class PrintedDocuments : public ::testing::Test {
protected:
    // Runs once, before the first test. The config names the database by a bare file name, which
    // fits because run() starts the program with this folder as its working directory. The config
    // object closes its file on leaving the function, so the text is on disk before any test
    // starts a process.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        tav::createDemoDatabase(folder->filePath("ward.db"), {120, 5, QDate(2026, 12, 14)});
        QFile config(folder->filePath("config.txt"));
        config.open(QIODevice::WriteOnly);
        config.write("driver:sqlite\ndb:ward.db\n");
    }
    // Deleting the QTemporaryDir also removes the directory with the database and the PDFs the
    // tests wrote there.
    static void TearDownTestSuite() { delete folder; }

    // googletest builds a new fixture object for each test, so dm and reports start fresh each
    // time, but both connect to the same ward.db as the tests before them.
    void SetUp() override
    {
        settings = tav::test::TestDatabase::connectionTo(folder->filePath("ward.db"));
        tav::installFeatures(dm);
        dm.connect(settings);
        reports.connect(settings);
    }
    // The condition is pasted into the SQL as it stands and refers to the admission row as H.
    // Returns at most the three lowest ids, in ascending order, and an empty list when nothing
    // matches, so check the size before relying on a position.
    QList<qint64> admissions(const QString &condition)
    {
        QSqlQuery query = dm.db_1().execute("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE " + condition + " ORDER BY H.ID LIMIT 3");
        QList<qint64> ids;
        while (query.next())
            ids << query.value(0).toLongLong();
        return ids;
    }
    // Hashes the raw bytes of the file rather than selected rows, so a change in any table shows,
    // including tables a test never thought of.
    static QByteArray databaseHash()
    {
        QFile file(folder->filePath("ward.db"));
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    // Blocks until the program ends or two minutes have passed, then hands the process over for
    // its exit code and output to be read. The caller owns the pointer; the tests put it in a
    // unique_ptr.
    static QProcess *run(const QStringList &arguments)
    {
        auto *process = new QProcess;
        process->setWorkingDirectory(folder->path());
        process->start(TAV_BINARY, arguments);
        process->waitForFinished(120000);
        return process;
    }

    // Static because the suite's set-up and tear-down run without a fixture object, and so that
    // the tests share one folder.
    static QTemporaryDir *folder;
    tav::ConnectionSettings settings;
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

QTemporaryDir *PrintedDocuments::folder = nullptr;

TEST_F(PrintedDocuments, EveryDocumentOfAnAdmissionPrintsAndNothingIsWritten)
{
    // Must be taken before the first layout, as it is the reference for the comparison after the
    // loop.
    const QByteArray before = databaseHash();
    // With and without a CF4, discharged or not.
    QList<qint64> ids =
        admissions("EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) AND H.DATETIMEDISCHARGED IS NOT NULL");
    // mid(0, 1) takes one admission at most and gives an empty list instead of failing when there
    // is none. With up to three from the first query, the loop handles four at most.
    ids << admissions("NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID)").mid(0, 1);
    ASSERT_GE(ids.size(), 2);
    for (const qint64 admission : ids) {
        for (const QString &name : tav::documentNames()) {
            SCOPED_TRACE(QStringLiteral("%1 of %2").arg(name).arg(admission).toStdString());
            // Dereferencing the result of documentNamed relies on the name coming from
            // documentNames() itself.
            EXPECT_FALSE(tav::layoutAdmission(dm, reports, admission, *tav::documentNamed(name)).isEmpty());
        }
    }
    EXPECT_EQ(databaseHash(), before);
    // An id that no admission has must raise an error rather than give an empty layout.
    EXPECT_THROW(tav::layoutAdmission(dm, reports, 999999, tav::Document::OBHistory), std::runtime_error);
    const QList<qint64> cancelled = admissions("H.CANCELLED = 'Y'");
    ASSERT_FALSE(cancelled.isEmpty());
    EXPECT_THROW(tav::layoutAdmission(dm, reports, cancelled.first(), tav::Document::CF4), std::runtime_error)
        << "a cancelled admission does not print";
}

TEST_F(PrintedDocuments, ABatchReportsTheAdmissionItCannotPrintAndPrintsTheRest)
{
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2020, 1, 1), QDate(2026, 12, 31));
    ASSERT_GE(discharged.size(), 3);
    const QString file = folder->filePath("batch.pdf");
    tav::PdfFile pdf(file);
    QList<qint64> heard;
    // The unknown id stands between two good ones, so the test shows both that the batch goes on
    // after a failure and that the earlier admission is not lost.
    const QList<qint64> asked = {discharged.at(0), 999999, discharged.at(1)};
    const QList<tav::BatchFailure> failures =
        tav::printAdmissions(dm, reports, asked, tav::Document::CF4, pdf, [&heard](int, int, qint64 admission) { heard << admission; });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().admission, 999999);
    EXPECT_TRUE(failures.first().reason.contains("999999"));
    // Progress is reported for the failing admission too: three asked, three heard, one failure.
    EXPECT_EQ(heard, asked);
    // The file is read back only after finish() has completed it.
    EXPECT_TRUE(pdf.finish());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

TEST_F(PrintedDocuments, TheCommandPrintsADischargeRangeIntoOneFile)
{
    const QString pdf = folder->filePath("range.pdf");
    // The expected count comes from the same date range the command gets below, so the test does
    // not depend on how many admissions the demo data puts in November.
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2026, 11, 1), QDate(2026, 11, 30));
    ASSERT_FALSE(discharged.isEmpty());
    std::unique_ptr<QProcess> batch(run({"print", "--discharged", "2026-11-01", "2026-11-30", "--document", "cf4", "--pdf", pdf}));
    const QString said = QString::fromLocal8Bit(batch->readAllStandardError());
    EXPECT_EQ(batch->exitCode(), 0) << said.toStdString();
    // arg() replaces both %1 markers at once: with 7 admissions the text looked for is "printing 7
    // of 7", the progress line of the last one.
    EXPECT_TRUE(said.contains(QStringLiteral("printing %1 of %1").arg(discharged.size()))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("%1 of %1 admissions printed").arg(discharged.size()))) << said.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // A range without admissions is a failure with exit code 1, not an empty success.
    std::unique_ptr<QProcess> empty(run({"print", "--discharged", "1990-01-01", "1990-01-31", "--document", "ds", "--pdf", pdf}));
    EXPECT_EQ(empty->exitCode(), 1);
    EXPECT_TRUE(empty->readAllStandardError().contains("nothing was printed"));
}

// Gives empty bytes when the file cannot be opened, so a deleted file fails a comparison with its
// expected text just as a changed one does.
QByteArray contentOf(const QString &file)
{
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
}

TEST_F(PrintedDocuments, TheCommandReplacesOnlyAnEmptyFileOrAPdfAndNeverTheDatabase)
{
    const QString admission = QString::number(admissions("H.CANCELLED = 'N'").first());
    QFile notes(folder->filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("ward round at 7\n");
    // Closing flushes the text to disk; the program started below has to find a file with content,
    // since an empty one may be replaced.
    notes.close();
    const QByteArray database = databaseHash();
    const QByteArray config = contentOf(folder->filePath("config.txt"));
    // The database is tried by relative and by absolute path, so the refusal cannot rest on
    // comparing the path as typed.
    for (const QString &kept : {QString("ward.db"), folder->filePath("ward.db"), QString("config.txt"), QString("notes.txt")}) {
        SCOPED_TRACE(kept.toStdString());
        std::unique_ptr<QProcess> print(run({"print", "--admission", admission, "--document", "cf4", "--pdf", kept}));
        // Refusing the target gives exit code 2, apart from the 1 used when nothing was printed or
        // writing failed.
        EXPECT_EQ(print->exitCode(), 2);
        const QByteArray said = print->readAllStandardError();
        EXPECT_TRUE(said.contains("never replaced") || said.contains("is not a PDF; it is left as it is.")) << said.toStdString();
    }
    EXPECT_EQ(databaseHash(), database);
    EXPECT_EQ(contentOf(folder->filePath("config.txt")), config);
    EXPECT_EQ(contentOf(folder->filePath("notes.txt")), "ward round at 7\n");

    QFile empty(folder->filePath("empty.pdf"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // The first pass finds an empty file, the second the PDF the first pass left, so one loop
    // covers both kinds of file that may be replaced.
    for (int time = 0; time < 2; ++time) {
        std::unique_ptr<QProcess> print(run({"print", "--admission", admission, "--document", "ds", "--pdf", "empty.pdf"}));
        EXPECT_EQ(print->exitCode(), 0) << "an empty file, then the PDF written there, is replaced";
        EXPECT_TRUE(contentOf(folder->filePath("empty.pdf")).startsWith("%PDF-"));
    }
}

TEST_F(PrintedDocuments, ABatchWhoseFileCannotBeWrittenStopsWithTheSystemsReason)
{
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2020, 1, 1), QDate(2026, 12, 31));
    // With a single admission, the first and last progress lines would be the same text, and the
    // checks for "printing 1 of" and for the last line would contradict each other.
    ASSERT_GE(discharged.size(), 3);
    // beforeTheFirstAdmission tells whether the failure comes on opening the file, before any
    // progress line, or only once data is written.
    struct Target {
        QString pdf;
        const char *reason;
        bool beforeTheFirstAdmission;
    };
    // The first path lies in a directory that does not exist; the second treats the config file as
    // a directory. Neither can be opened, so no admission is begun.
    QList<Target> targets = {{"missing/day.pdf", "The file missing/day.pdf cannot be written: No such file or directory", true},
                             {"config.txt/day.pdf", "The file config.txt/day.pdf cannot be written: Not a directory", true}};
    // /dev/full opens normally and then refuses each write as if the disk were full, which makes
    // the batch fail after it has started. Systems without this device skip the case.
    if (QFile::exists("/dev/full"))
        targets.append({"/dev/full", "The file /dev/full cannot be written: No space left on device", false});
    for (const Target &target : targets) {
        SCOPED_TRACE(target.pdf.toStdString());
        std::unique_ptr<QProcess> batch(
            run({"print", "--discharged", "2020-01-01", "2026-12-31", "--document", "cf4", "--pdf", target.pdf}));
        const QString said = QString::fromLocal8Bit(batch->readAllStandardError());
        EXPECT_EQ(batch->exitCode(), 1);
        EXPECT_TRUE(said.contains(target.reason)) << said.toStdString();
        // Compares two truth values: the first progress line must be present for /dev/full and
        // absent for the other targets.
        EXPECT_EQ(said.contains("printing 1 of"), !target.beforeTheFirstAdmission) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("printing %1 of %1").arg(discharged.size()))) << "the batch stopped at once";
        if (!target.beforeTheFirstAdmission) {
            EXPECT_TRUE(said.contains(
                QStringLiteral("The batch stopped at admission %1 (1 of %2).").arg(discharged.first()).arg(discharged.size())))
                << said.toStdString();
        }
    }
    // The failed run must not have created the missing directory either.
    EXPECT_FALSE(QFileInfo::exists(folder->filePath("missing")));
}

TEST_F(PrintedDocuments, ABatchNamesTheStoredValuesItCannotPrintAndPrintsTheRest)
{
    // The damage goes into a copy, so ward.db stays intact for the other tests. The folder is
    // declared before the objects connected to the file in it, and so is destroyed after them.
    QTemporaryDir copy;
    ASSERT_TRUE(QFile::copy(folder->filePath("ward.db"), copy.filePath("ward.db")));
    tav::Tdm_1 damaged;
    tav::installFeatures(damaged);
    damaged.connect(tav::test::TestDatabase::connectionTo(copy.filePath("ward.db")));
    tav::Tf_Report damagedReports;
    damagedReports.connect(tav::test::TestDatabase::connectionTo(copy.filePath("ward.db")));
    // Returns the first column of the first row. No row gives an invalid QVariant and MIN over no
    // rows gives NULL; both become 0 through toLongLong(), which the check for an id above 0
    // catches.
    const auto scalar = [&](const QString &statement) {
        QSqlQuery query = damaged.db_1().execute(statement);
        return query.next() ? query.value(0) : QVariant();
    };
    const qint64 withMedicines =
        scalar("SELECT MIN(D.HOSPID) FROM HIS_PHICDRUGS D JOIN HIS_HOSPITALRECORD H ON H.ID = D.HOSPID "
               "WHERE H.CANCELLED = 'N' AND H.DATETIMEDISCHARGED IS NOT NULL AND (D.CANCELLED = 'N' OR D.CANCELLED IS NULL)")
            .toLongLong();
    const qint64 line =
        scalar(QStringLiteral("SELECT MIN(ID) FROM HIS_PHICDRUGS WHERE HOSPID = %1 AND (CANCELLED = 'N' OR CANCELLED IS NULL)")
                   .arg(withMedicines))
            .toLongLong();
    // Read through the undamaged dm; the ids hold for the copy too, since it is a copy of the same
    // file.
    const QList<qint64> others =
        admissions(QStringLiteral("H.CANCELLED = 'N' AND H.DATETIMEDISCHARGED IS NOT NULL AND H.ID <> %1").arg(withMedicines));
    ASSERT_GT(withMedicines, 0);
    // Three is also the most admissions() returns; the batch below uses all of them.
    ASSERT_EQ(others.size(), 3);
    // SQLite accepts text in a numeric column, so 'abc' is stored as it is. 1e300 is a valid
    // number, yet it must be reported as well.
    damaged.db_1().execute(QStringLiteral("UPDATE HIS_PHICDRUGS SET COST = 'abc', QTY = 1e300 WHERE ID = %1").arg(line));
    // Month 13 and day 45 do not exist, so the text is stored but cannot be read as a date.
    damaged.db_1().execute(
        QStringLiteral("UPDATE HIS_HOSPITALRECORD SET DATETIMEADMITTED = '2026-13-45 10:00' WHERE ID = %1").arg(others.at(1)));

    tav::PdfFile pdf(copy.filePath("batch.pdf"));
    // The two damaged admissions stand between good ones, and the failures are expected in this
    // same order.
    const QList<qint64> asked = {others.at(0), withMedicines, others.at(1), others.at(2)};
    const QList<tav::BatchFailure> failures = tav::printAdmissions(damaged, damagedReports, asked, tav::Document::CF4, pdf);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_EQ(failures.at(0).admission, withMedicines);
    // QTY comes before COST although the update names COST first; each is quoted with its stored
    // value, while a bad date is named without it.
    EXPECT_EQ(failures.at(0).reason, "stored values that cannot be printed: QTY \"1e+300\", COST \"abc\"");
    EXPECT_EQ(failures.at(1).admission, others.at(1));
    EXPECT_EQ(failures.at(1).reason, "stored values that cannot be printed: DATETIMEADMITTED (not a date)");
    EXPECT_TRUE(pdf.finish()) << "the rest still print";
    // The layout itself does not fail on the bad date; the batch refuses the admission through a
    // separate check. That check is given no admission id, so this call must come first to load
    // the one it looks at.
    EXPECT_FALSE(tav::layoutAdmission(damaged, damagedReports, others.at(1), tav::Document::DischargeSummary).isEmpty());
    EXPECT_EQ(tav::unreadableValuesOfDocument(damaged, tav::Document::DischargeSummary), QStringList({"DATETIMEADMITTED (not a date)"}))
        << "every document checks the admission's own values";
}

TEST_F(PrintedDocuments, StoredOnlyPrintsOnlyTheAdmissionsThatHaveTheDocumentStored)
{
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2020, 1, 1), QDate(2026, 12, 31));
    for (const QString &name : tav::documentNames()) {
        SCOPED_TRACE(name.toStdString());
        const tav::Document document = *tav::documentNamed(name);
        const QList<qint64> stored = tav::admissionsWithDocumentStored(dm, discharged, document);
        for (const qint64 admission : discharged) {
            // Each entry holds a table together with its key column, so the statement becomes for
            // example "SELECT COUNT(*) FROM HIS_PHICCF4 WHERE HOSPITALRECORDID = 12". A new
            // document name needs an entry here, because value() gives an empty string for an
            // unknown key.
            const QString table =
                QMap<tav::Document, QString>{{tav::Document::CF4, "HIS_PHICCF4 WHERE HOSPITALRECORDID"},
                                             {tav::Document::DischargeSummary, "HIS_PHICDISCHARGESUMMARY WHERE HOSPRECID"},
                                             {tav::Document::MedicalAbstract, "HIS_PHICMEDABSTRACT WHERE HOSPRECID"},
                                             {tav::Document::ClinicalRecord, "HIS_PHICPCR WHERE HOSPRECID"},
                                             {tav::Document::OBHistory, "HIS_PHICOB WHERE HOSPRECID"},
                                             {tav::Document::CF3, "HIS_PHICCF3 WHERE HOSPRECID"},
                                             {tav::Document::ReferralForm, "HIS_REFFERALFORM WHERE HOSPRECID"},
                                             {tav::Document::ReferralLetter, "HIS_REFFERALLETTER WHERE HOSPRECID"}}
                    .value(document);
            QSqlQuery query = dm.db_1().execute(QStringLiteral("SELECT COUNT(*) FROM %1 = %2").arg(table).arg(admission));
            ASSERT_TRUE(query.next());
            // Row count and stored state agree only as long as the demo rows have something
            // written in them; the block below shows that a row alone does not count.
            EXPECT_EQ(stored.contains(admission), query.value(0).toInt() > 0) << admission;
        }
    }
    const QList<qint64> withOB = tav::admissionsWithDocumentStored(dm, discharged, tav::Document::OBHistory);
    ASSERT_FALSE(withOB.isEmpty());
    {
        // Rows the editor stored when the ward only looked at the document (a boy's OB history,
        // a CF3 holding the orientation's "no") hold nothing written: they are left out.
        const qint64 boy = *std::find_if(discharged.begin(), discharged.end(), [&](qint64 admission) {
            return !withOB.contains(admission) &&
                   !tav::admissionsWithDocumentStored(dm, {admission}, tav::Document::CF3).contains(admission);
        });
        // Only the key and the creation columns are filled, and these do not count as written.
        dm.db_1().execute(QStringLiteral("INSERT INTO HIS_PHICOB (HOSPRECID, CREATEDBYID, CREATEDDATETIME) VALUES (%1, 2, "
                                         "'2026-12-14 08:00:00.000')")
                              .arg(boy));
        dm.db_1().execute(QStringLiteral("INSERT INTO HIS_PHICCF3 (HOSPRECID, DEVORIENTATION, CREATEDBY) VALUES (%1, 'N', 2)").arg(boy));
        EXPECT_FALSE(tav::admissionsWithDocumentStored(dm, {boy}, tav::Document::OBHistory).contains(boy));
        EXPECT_FALSE(tav::admissionsWithDocumentStored(dm, {boy}, tav::Document::CF3).contains(boy));
        dm.db_1().execute(QStringLiteral("UPDATE HIS_PHICOB SET AOG = ' 12 WEEKS' WHERE HOSPRECID = %1").arg(boy));
        EXPECT_TRUE(tav::admissionsWithDocumentStored(dm, {boy}, tav::Document::OBHistory).contains(boy)) << "one value written counts";
        // Both rows must go again: the program started below reads this same database, and its
        // counts are compared with the lists taken before the inserts.
        dm.db_1().execute(QStringLiteral("DELETE FROM HIS_PHICOB WHERE HOSPRECID = %1").arg(boy));
        dm.db_1().execute(QStringLiteral("DELETE FROM HIS_PHICCF3 WHERE HOSPRECID = %1").arg(boy));
    }
    // Makes sure the option has something to leave out; otherwise the run would look the same
    // without it.
    ASSERT_LT(withOB.size(), discharged.size());
    std::unique_ptr<QProcess> batch(run(
        {"print", "--discharged", "2020-01-01", "2026-12-31", "--document", "ob", "--stored-only", "--pdf", folder->filePath("ob.pdf")}));
    const QString said = QString::fromLocal8Bit(batch->readAllStandardError());
    EXPECT_EQ(batch->exitCode(), 0) << said.toStdString();
    // The total counts only the admissions that have the document: with 20 discharged and 4
    // stored, the last line reads "printing 4 of 4" and the summary says 16 were left out.
    EXPECT_TRUE(said.contains(QStringLiteral("printing %1 of %1 (admission %2)").arg(withOB.size()).arg(withOB.last())))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("%1 of %1 admissions printed to %2; %3 without the document stored left out")
                                  .arg(withOB.size())
                                  .arg(folder->filePath("ob.pdf"))
                                  .arg(discharged.size() - withOB.size())))
        << said.toStdString();
}

TEST(DisplayedLines, TheCourseBoxCountsLinesAsItShowsThem)
{
    const QFont font;
    const double width = 300;
    const QString word = "W";
    // A word wider than the box, and the widest run of short words on one line.
    QString unbroken = word.repeated(int(3 * width / QFontMetricsF(font).horizontalAdvance(word)));
    struct Case {
        QString text;
        int lines;
    };
    // A carriage return with line feed is one break, and either character alone is a break too. An
    // empty line between two others counts, an empty text has no lines.
    const QList<Case> cases = {
        {"", 0},
        {"ONE", 1},
        {"ONE\r\nTWO", 2},
        {"ONE\r\nTWO\r\n", 2},  // the final break opens no line of text
        {"ONE\r\n\r\nTHREE", 3},
        {"ONE\nTWO\rTHREE", 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tav::displayedLineCount(c.text, font, width), c.lines) << c.text.toStdString();
    // If a W is 12 units wide, unbroken holds int(3 * 300 / 12) = 75 letters, or 900 units, which
    // fills three lines of 25.
    EXPECT_GE(tav::displayedLineCount(unbroken, font, width), 3) << "a word too long for a line breaks anywhere";
    // The exact count depends on the default font, so the test asks only that 372 characters wrap
    // at all.
    EXPECT_GT(tav::displayedLineCount("SHORT WORDS " + QString("AND MORE ").repeated(40), font, width), 1);
    const tav::TextBoxMetrics box{font, width};
    // Four lines still fit on the first page, and the break after the fourth does not make a
    // fifth; text after that break does.
    EXPECT_FALSE(tav::courseContinuesOnSecondPage("1\r\n2\r\n3\r\n4\r\n", box));
    EXPECT_TRUE(tav::courseContinuesOnSecondPage("1\r\n2\r\n3\r\n4\r\n5", box));
}

}  // namespace
