/*
 * Checks how output files are written and when an existing one may be replaced, against real
 * files, devices and a pipe. Each test works in its own QTemporaryDir, so the tests share no state
 * and can run in any order. Small helpers supply a laid-out page and files with given bytes. The
 * answers come in three forms: writePdf returns a bool, replacementRefusal and folderProblem
 * return a text that is empty when there is no objection, and PdfFile keeps an opening error but
 * throws WriteError from add.
 */
#include "data/outputfile.h"
#include "printing/documents.h"
#include "printing/formparts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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
    // The folder "missing" is never made, so the path has no parent; the check after the loop
    // proves that writePdf did not create it.
    QStringList unwritable = {folder.filePath("missing/cf4.pdf")};
    if (QFile::exists("/dev/full"))
        unwritable << "/dev/full";  // a device that refuses every byte: the disk is full
    for (const QString &file : unwritable) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(tav::writePdf(oneSheet(), file));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("missing")));
    // QDir lists device files only with QDir::System. The pattern would also match a leftover
    // whose name starts with the device's, such as full.tmp.
    EXPECT_EQ(QDir("/dev").entryList({"full*"}, QDir::AllEntries | QDir::System), QStringList({"full"}))
        << "no half-written file beside the device";

    const QString written = folder.filePath("cf4.pdf");
    ASSERT_TRUE(tav::writePdf(oneSheet(), written));
    QFile pdf(written);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    EXPECT_TRUE(content.startsWith("%PDF-"));
    // The end marker may be followed by a line break, hence trimmed().
    EXPECT_TRUE(content.trimmed().endsWith("%%EOF")) << "the file is whole";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList({"cf4.pdf"})) << "no temporary file stays";
}

// An ASSERT in a helper leaves only the helper, which must return void; the calling test is marked
// failed but runs on. The bytes reach the disk when output is closed on return.
void writeFile(const QString &file, const QByteArray &content)
{
    QFile output(file);
    ASSERT_TRUE(output.open(QIODevice::WriteOnly));
    output.write(content);
}

TEST(OutputFile, AnExistingFileIsReplacedOnlyByOneOfItsKind)
{
    QTemporaryDir folder;
    struct Existing {
        const char *name;
        QByteArray content;
        bool pdfMay;
        bool bundleMay;
    };
    // Content decides, not the name. An empty file may become either kind, "%PDF" without the dash
    // is not enough, and a bundle must be a complete JSON object that is itself a Bundle, not a
    // list holding one. The database header needs its explicit size of 16: 15 characters and a
    // zero byte, at which a plain C string would end.
    const QList<Existing> files = {
        {"empty", "", true, true},
        {"a.pdf", "%PDF-1.4\n...", true, false},
        {"ward.db", QByteArray("SQLite format 3\0", 16), false, false},
        {"notes.txt", "server:HOSPSRV\n", false, false},
        {"pdf-ish", "%PDF", false, false},
        {"b.json", R"({"resourceType": "Bundle", "type": "collection"})", false, true},
        {"patient.json", R"({"resourceType": "Patient"})", false, false},
        {"list.json", R"([{"resourceType": "Bundle"}])", false, false},
        {"broken.json", R"({"resourceType": "Bundle",)", false, false},
    };
    for (const Existing &existing : files) {
        SCOPED_TRACE(existing.name);
        const QString file = folder.filePath(existing.name);
        writeFile(file, existing.content);
        EXPECT_EQ(tav::replacementRefusal(file, tav::OutputKind::Pdf).isEmpty(), existing.pdfMay);
        EXPECT_EQ(tav::replacementRefusal(file, tav::OutputKind::FhirBundle).isEmpty(), existing.bundleMay);
    }
    EXPECT_EQ(tav::replacementRefusal(folder.filePath("notes.txt"), tav::OutputKind::Pdf),
              QStringLiteral("The file %1 exists and is not a PDF; it is left as it is.").arg(folder.filePath("notes.txt")));
    EXPECT_TRUE(tav::replacementRefusal(folder.filePath("new.pdf"), tav::OutputKind::Pdf).isEmpty()) << "nothing there";
    EXPECT_TRUE(tav::replacementRefusal("/dev/null", tav::OutputKind::FhirBundle).isEmpty()) << "a device is written in place";
#ifdef Q_OS_UNIX
    // Opening a pipe for reading blocks until a writer comes, so a check that read its content
    // would hang here.
    const QString fifo = folder.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(tav::replacementRefusal(fifo, tav::OutputKind::Pdf).isEmpty()) << "a pipe is written in place";
#endif

    // The program's own files are never replaced, even empty or of the kind, and by whatever path.
    writeFile(folder.filePath("config.txt"), "");
    // Without this list both files could be replaced by a PDF: one is empty, the other starts as a
    // PDF.
    const QStringList own = {folder.filePath("config.txt"), folder.filePath("a.pdf")};
    EXPECT_FALSE(tav::replacementRefusal(folder.filePath("config.txt"), tav::OutputKind::Pdf, own).isEmpty());
    // For a folder /tmp/x this gives /tmp/x/../x/a.pdf, the same file spelled differently, so
    // comparing the path texts would miss it.
    EXPECT_FALSE(
        tav::replacementRefusal(folder.filePath("../") + QDir(folder.path()).dirName() + "/a.pdf", tav::OutputKind::Pdf, own).isEmpty());
    EXPECT_TRUE(tav::replacementRefusal(folder.filePath("empty"), tav::OutputKind::Pdf, own).isEmpty());
}

// A batch's file or folder that cannot be written is known, with the system's reason, before
// the first admission; a write the disk refuses midway stops the writing at once.
TEST(OutputFile, ATargetThatCannotBeWrittenIsToldWithTheSystemsReason)
{
    QTemporaryDir folder;
    writeFile(folder.filePath("notes.txt"), "server:HOSPSRV\n");
    struct Unwritable {
        QString file;
        QString reason;
    };
    for (const Unwritable &c : {Unwritable{folder.filePath("missing/cf4.pdf"), "No such file or directory"},
                                Unwritable{folder.filePath("notes.txt/cf4.pdf"), "Not a directory"}}) {
        SCOPED_TRACE(c.file.toStdString());
        const tav::PdfFile pdf(c.file);
        EXPECT_FALSE(pdf.isOpen());
        EXPECT_EQ(pdf.errorString(), c.reason);
    }
    EXPECT_EQ(tav::folderProblem(folder.filePath("notes.txt/claims")), "Not a directory");
    EXPECT_EQ(tav::folderProblem(folder.filePath("notes.txt")), "Not a directory");
    EXPECT_EQ(tav::folderProblem(folder.filePath("claims/november")), "") << "a missing folder is made";
    EXPECT_TRUE(QFileInfo(folder.filePath("claims/november")).isDir());
    // Hidden entries are listed too, so a dot-named probe file would show.
    EXPECT_EQ(QDir(folder.filePath("claims/november")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "the check leaves nothing behind";

    if (!QFile::exists("/dev/full"))
        return;
    // The device opens normally and refuses only writes, so the error has to come from add.
    tav::PdfFile full("/dev/full");
    ASSERT_TRUE(full.isOpen());
    try {
        full.add(oneSheet());
        ADD_FAILURE() << "a full disk is told at the first write";
    } catch (const tav::WriteError &error) {
        EXPECT_STREQ(error.what(), "The file /dev/full cannot be written: No space left on device");
    }
}

TEST(OutputFile, AReadOnlyFolderIsToldBeforeTheFirstWrite)
{
    QTemporaryDir folder;
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readOnly));
    // Only a real attempt shows whether the permission bits hold for this user.
    if (QFile created(folder.filePath("probe")); created.open(QIODevice::WriteOnly)) {
        created.remove();
        QFile::setPermissions(folder.path(), readOnly | QFileDevice::WriteOwner);
        GTEST_SKIP() << "running as root: permission bits do not stop root's writes, so no folder of ours is read-only";
    }
    EXPECT_EQ(tav::folderProblem(folder.path()), "Permission denied");
    const tav::PdfFile pdf(folder.filePath("cf4.pdf"));
    EXPECT_FALSE(pdf.isOpen());
    EXPECT_EQ(pdf.errorString(), "Permission denied");
    // Removing entries from a folder needs write permission on it, so this is given back before
    // QTemporaryDir cleans up. The checks above are EXPECTs, so a failed one still gets here.
    QFile::setPermissions(folder.path(), readOnly | QFileDevice::WriteOwner);
}

}  // namespace
