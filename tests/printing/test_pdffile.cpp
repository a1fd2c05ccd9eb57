/*
 * Writes a one-page report to PDF and checks both outcomes. A path that cannot take the whole
 * document must give false and leave no stray files, while a good path must give true and a file
 * with both its PDF header and its end marker.
 */
#include "printing/documents.h"
#include "printing/formparts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tav::report;

QList<Sheet> oneSheet()
{
    Page page;
    page.objects << text(QRectF(10, 10, 100, 5), "Patient's Clinical Summary", dataFont());
    return layoutReport(Report{"r", {page}, {}}, {});
}

TEST(PdfFile, AFileThatCannotBeWrittenWholeIsReportedAndNothingIsLeftBehind)
{
    QTemporaryDir folder;
    QStringList unwritable = {folder.filePath("missing/cf4.pdf")};
    if (QFile::exists("/dev/full"))
        unwritable << "/dev/full";  // a device that refuses every byte: the disk is full
    for (const QString &file : unwritable) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(tav::writePdf(oneSheet(), file));
    }
    // The first path lies in a folder that does not exist, so a failed write must not create that
    // folder on the way.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("missing")));
    EXPECT_EQ(QDir("/dev").entryList({"full*"}, QDir::AllEntries | QDir::System), QStringList({"full"}))
        << "no half-written file beside the device";

    // The ASSERTs stop the test here, since the content checks need a file that opens.
    const QString written = folder.filePath("cf4.pdf");
    ASSERT_TRUE(tav::writePdf(oneSheet(), written));
    QFile pdf(written);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    EXPECT_TRUE(content.startsWith("%PDF-"));
    EXPECT_TRUE(content.trimmed().endsWith("%%EOF")) << "the file is whole";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"cf4.pdf"})) << "no temporary file stays";
}

}  // namespace
