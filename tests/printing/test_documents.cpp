/*
 * Prints the documents of a small demo hospital both in-process and through the program's command
 * line, and checks the line counting that decides when the course text moves to the second page.
 * The fixture builds one database per suite and connects fresh data and report objects for each
 * test. Tests fetch admission IDs with a query, lay them out singly or as a batch, and look at the
 * sheets, the reported failures or the PDF. The line counting test stands alone and needs only a
 * font and a width.
 */
#include "app/config.h"
#include "calculatedfields.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "printing/batchprint.h"
#include "printing/displayedlines.h"
#include "printing/documents.h"
#include "printing/fReport.h"
#include "support/testdatabase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every document of a small demo hospital, printed without the editor.
class PrintedDocuments : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        tav::createDemoDatabase(folder->filePath("ward.db"), {120, 5, QDate(2026, 12, 14)});
        QFile config(folder->filePath("config.txt"));
        config.open(QIODevice::WriteOnly);
        config.write("driver:sqlite\ndb:ward.db\n");
    }
    static void TearDownTestSuite() { delete folder; }

    void SetUp() override
    {
        settings = tav::test::TestDatabase::connectionTo(folder->filePath("ward.db"));
        tav::installFeatures(dm);
        dm.connect(settings);
        reports.connect(settings);
    }
    QList<qint64> admissions(const QString &condition)
    {
        // At most three IDs, lowest first, and an empty list when nothing matches. Unlike the CF4
        // fixture's query there is no join, so admissions without a CF4 can be found too.
        QSqlQuery query = dm.db_1().execute("SELECT H.ID FROM HIS_HOSPITALRECORD H WHERE " + condition + " ORDER BY H.ID LIMIT 3");
        QList<qint64> ids;
        while (query.next())
            ids << query.value(0).toLongLong();
        return ids;
    }
    static QByteArray databaseHash()
    {
        // Hashes the whole file, so a change to any stored byte shows up as a different value.
        QFile file(folder->filePath("ward.db"));
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    static QProcess *run(const QStringList &arguments)
    {
        // The caller owns the returned process, which the tests put into a unique_ptr. It is
        // returned after the wait, so exit code and error output can be read at once.
        auto *process = new QProcess;
        process->setWorkingDirectory(folder->path());
        process->start(TAV_BINARY, arguments);
        process->waitForFinished(120000);
        return process;
    }

    static QTemporaryDir *folder;
    tav::ConnectionSettings settings;
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

QTemporaryDir *PrintedDocuments::folder = nullptr;

TEST_F(PrintedDocuments, EveryDocumentOfAnAdmissionPrintsAndNothingIsWritten)
{
    const QByteArray before = databaseHash();
    // With and without a CF4, discharged or not.
    QList<qint64> ids =
        admissions("EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) AND H.DATETIMEDISCHARGED IS NOT NULL");
    // Up to three admissions with a CF4 and one without. Taking mid(0, 1) of an empty list is
    // harmless, and the check on the size follows.
    ids << admissions("NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID)").mid(0, 1);
    ASSERT_GE(ids.size(), 2);
    for (const qint64 admission : ids) {
        for (const QString &name : tav::documentNames()) {
            // Adds the document and the admission to any failure message in the loop, which would
            // otherwise look the same for every pair.
            SCOPED_TRACE(QStringLiteral("%1 of %2").arg(name).arg(admission).toStdString());
            EXPECT_FALSE(tav::layoutAdmission(dm, reports, admission, tav::documentNamed(name)).isEmpty());
        }
    }
    EXPECT_EQ(databaseHash(), before);
    // An ID that no admission has must raise an error and not give an empty print.
    EXPECT_THROW(tav::layoutAdmission(dm, reports, 999999, tav::OBHistoryDocument), std::runtime_error);
    const QList<qint64> cancelled = admissions("H.CANCELLED = 'Y'");
    ASSERT_FALSE(cancelled.isEmpty());
    EXPECT_THROW(tav::layoutAdmission(dm, reports, cancelled.first(), tav::CF4Document), std::runtime_error)
        << "a cancelled admission does not print";
}

TEST_F(PrintedDocuments, ABatchReportsTheAdmissionItCannotPrintAndPrintsTheRest)
{
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2020, 1, 1), QDate(2026, 12, 31));
    ASSERT_GE(discharged.size(), 3);
    const QString file = folder->filePath("batch.pdf");
    tav::PdfFile pdf(file);
    QList<qint64> heard;
    // The unknown admission stands between two real ones, so the batch has to go on after the
    // failure to reach the last.
    const QList<qint64> asked = {discharged.at(0), 999999, discharged.at(1)};
    const QList<tav::BatchFailure> failures =
        tav::printAdmissions(dm, reports, asked, tav::CF4Document, pdf, [&heard](int, int, qint64 admission) { heard << admission; });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.first().admission, 999999);
    EXPECT_TRUE(failures.first().reason.contains("999999"));
    // The progress callback is called for the failing admission as well, and in the order asked.
    EXPECT_EQ(heard, asked);
    // The file is finished before it is opened for reading below.
    EXPECT_TRUE(pdf.finish());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
}

TEST_F(PrintedDocuments, TheCommandPrintsADischargeRangeIntoOneFile)
{
    const QString pdf = folder->filePath("range.pdf");
    // The same range is counted here in-process, to be compared with the numbers the command
    // reports.
    const QList<qint64> discharged = tav::admissionsDischarged(dm, QDate(2026, 11, 1), QDate(2026, 11, 30));
    ASSERT_FALSE(discharged.isEmpty());
    std::unique_ptr<QProcess> batch(run({"print", "--discharged", "2026-11-01", "2026-11-30", "--document", "cf4", "--pdf", pdf}));
    const QString said = QString::fromLocal8Bit(batch->readAllStandardError());
    EXPECT_EQ(batch->exitCode(), 0) << said.toStdString();
    // Both places take the same number: with 7 admissions the last progress line reads "printing 7
    // of 7".
    EXPECT_TRUE(said.contains(QStringLiteral("printing %1 of %1").arg(discharged.size()))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("%1 of %1 admissions printed").arg(discharged.size()))) << said.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    // A valid range without discharges counts as a failure with exit code 1, not as an empty
    // success.
    std::unique_ptr<QProcess> empty(run({"print", "--discharged", "1990-01-01", "1990-01-31", "--document", "ds", "--pdf", pdf}));
    EXPECT_EQ(empty->exitCode(), 1);
    EXPECT_TRUE(empty->readAllStandardError().contains("nothing was printed"));
}

TEST(DisplayedLines, TheCourseBoxCountsLinesAsItShowsThem)
{
    const QFont font;
    const double width = 300;
    // The repeat count below is rounded down: if a W is 12 wide, 3 * 300 / 12 gives 75 of them, or
    // 25 to a line and three lines.
    const QString word = "W";
    // A word wider than the box, and the widest run of short words on one line.
    QString unbroken = word.repeated(int(3 * width / QFontMetricsF(font).horizontalAdvance(word)));
    struct Case {
        QString text;
        int lines;
    };
    // A carriage return with a line feed is one break, and either of them alone is one too. An
    // empty line between two texts counts, so "ONE\r\n\r\nTHREE" makes three, while an empty text
    // makes none.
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
    EXPECT_GE(tav::displayedLineCount(unbroken, font, width), 3) << "a word too long for a line breaks anywhere";
    EXPECT_GT(tav::displayedLineCount("SHORT WORDS " + QString("AND MORE ").repeated(40), font, width), 1);
    const tav::TextBoxMetrics box{font, width};
    // Four lines are the limit of the first page: the final break after the 4 adds no line, but a
    // 5 after it makes the fifth and the course continues.
    EXPECT_FALSE(tav::courseContinuesOnSecondPage("1\r\n2\r\n3\r\n4\r\n", box));
    EXPECT_TRUE(tav::courseContinuesOnSecondPage("1\r\n2\r\n3\r\n4\r\n5", box));
}

}  // namespace
