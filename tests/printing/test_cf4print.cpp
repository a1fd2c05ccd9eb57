#include "app/config.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "calculatedfields.h"
#include "printing/documents.h"
#include "printing/fReport.h"
#include "ui/reportpreview.h"
#include "support/recordingdialogs.h"

#include <QAction>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small demo hospital shared by the tests of this file.
class PrintedCF4 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        tav::createDemoDatabase(folder->filePath("ward.db"), {300, 11, QDate(2026, 12, 14)});
        QFile config(folder->filePath("config.txt"));
        config.open(QIODevice::WriteOnly);
        config.write("driver:sqlite\ndb:ward.db\n");
    }
    static void TearDownTestSuite() { delete folder; }

    void SetUp() override
    {
        settings.driver = "sqlite";
        settings.db = folder->filePath("ward.db");
        tav::installFeatures(dm);
        dm.connect(settings);
        reports.connect(settings);
    }
    qint64 admissionWhere(const QString &condition)
    {
        QSqlQuery query = dm.db_1().execute("SELECT H.ID FROM HIS_HOSPITALRECORD H JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = H.ID WHERE " +
                                            condition + " ORDER BY H.ID LIMIT 1");
        return query.next() ? query.value(0).toLongLong() : 0;
    }
    QList<tav::report::Sheet> printed(qint64 admission)
    {
        tav::loadAdmissionForPrinting(dm, admission);
        return tav::layoutCF4(dm, reports, admission);
    }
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

    static QTemporaryDir *folder;
    tav::ConnectionSettings settings;
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

QTemporaryDir *PrintedCF4::folder = nullptr;

TEST_F(PrintedCF4, APostedSummaryPrintsItsTwoStandardPages)
{
    const qint64 admission =
        admissionWhere("C.CF4POSTED = 'Y' AND LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108 AND LENGTH(TRIM(H.PRINCIPALDIAGNOSIS)) <= 108 "
                       "AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS D WHERE D.HOSPID = H.ID) AND C.WB <> 'Y'");
    ASSERT_GT(admission, 0);
    const QList<tav::report::Sheet> sheets = printed(admission);
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_TRUE(hasText(sheets, "I. HEALTH CARE INSTITUTION (HCI) INFORMATION"));
    EXPECT_TRUE(hasText(sheets, "DAVAO NORTE MERCY HOSPITAL"));
    EXPECT_TRUE(hasText(sheets, "IV. COURSE IN THE WARD (Attach photocopy of laboratory/imaging results)"));
    EXPECT_TRUE(hasText(sheets, "Signature over Printed Name of Attending Health Care Professional"));
    EXPECT_FALSE(hasText(sheets, "DRUGS AND MEDICINE NOT REQUIRED"));
    int ticks = 0;
    for (const tav::report::PlacedItem &item : sheets[0].items) {
        ticks += item.checked ? 1 : 0;
        const QRectF paper(0, 0, 215.9, 330.2);
        EXPECT_TRUE(paper.contains(item.rect.topLeft()) && paper.contains(item.rect.bottomRight())) << item.text.toStdString();
    }
    EXPECT_GT(ticks, 3) << "sex, awake and alert, essentially normal and the admission's AM/PM at least";
    const tav::DataSet &orders = dm.dataset("tb_DocOrders");
    EXPECT_GT(orders.recordCount(), 0);
    EXPECT_TRUE(hasText(sheets, orders.value(0, "DESCRIPTION").toString()));
    EXPECT_GT(dm.dataset("tb_Meds").recordCount(), 0);
}

TEST_F(PrintedCF4, ALongDiagnosisPrintsTheOtherPagesAndWellBabyTheNotice)
{
    const qint64 longOne = admissionWhere("LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) > 108");
    ASSERT_GT(longOne, 0);
    const QList<tav::report::Sheet> sheets = printed(longOne);
    ASSERT_GE(sheets.size(), 2);
    // The long layout prints the HEENT others at the top of its second page, and no notice field.
    EXPECT_FALSE(hasText(sheets, "DRUGS AND MEDICINE NOT REQUIRED"));
    EXPECT_EQ(sheets[1].items.first().text, "Others:");

    const qint64 wellBaby = admissionWhere("C.WB = 'Y' AND LENGTH(TRIM(H.ADMITINGDIAGNOSIS)) <= 108");
    ASSERT_GT(wellBaby, 0);
    EXPECT_TRUE(hasText(printed(wellBaby), "DRUGS AND MEDICINE NOT REQUIRED"));
    EXPECT_FALSE(hasText(printed(longOne), "DRUGS AND MEDICINE NOT REQUIRED")) << "the notice is set again at each print";
}

TEST_F(PrintedCF4, TheCommandWritesAPdfWithoutAWindow)
{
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

    struct Failure {
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    for (const Failure &f : {Failure{{"print", "--admission", "99999", "--document", "cf4", "--pdf", pdf}, 1, "no admission"},
                             Failure{{"print", "--admission", "1", "--document", "ds", "--pdf", pdf}, 2, "not available yet"},
                             Failure{{"print", "--admission", "1", "--document", "invoice", "--pdf", pdf}, 2, "Unknown document"},
                             Failure{{"print", "--admission", "one", "--document", "cf4", "--pdf", pdf}, 2, "usage"}}) {
        process.start(TAV_BINARY, f.arguments);
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), f.exitCode) << f.message;
        EXPECT_TRUE(process.readAllStandardError().contains(f.message)) << f.message;
    }
}

TEST_F(PrintedCF4, EveryReportDataSetIsBound)
{
    const tav::report::ReportData data = reports.reportData(dm);
    EXPECT_EQ(data.size(), 21);
    EXPECT_EQ(data.value("db_DocOrder"), data.value("db_DocOrderCont")) << "two names for the same rows";
    EXPECT_EQ(data.value("db_RFA1"), &dm.dataset("qry_RFA"));
    EXPECT_EQ(data.value("db_refLetter"), &reports.query("brw_refLetter"));
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        EXPECT_NE(it.value(), nullptr) << it.key().toStdString();
}

TEST_F(PrintedCF4, ThePreviewOffersPdfExport)
{
    tav::test::RecordingDialogs dialogs;
    const qint64 admission = admissionWhere("C.CF4POSTED = 'Y'");
    std::unique_ptr<QPrintPreviewDialog> preview(tav::makeReportPreview(dialogs, printed(admission), "CF4"));
    QAction *exportPdf = preview->findChild<QAction *>("exportPdf");
    ASSERT_NE(exportPdf, nullptr);
    EXPECT_EQ(exportPdf->text(), "Export PDF");
    EXPECT_EQ(preview->windowTitle(), "CF4");
}

}  // namespace
