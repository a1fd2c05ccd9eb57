/*
 * Guards and performs the writing of output files. A caller asks replacementRefusal() first, opens
 * with openOutput(), writes, and ends with finishOutput(); without that last call a regular file
 * never takes its name. folderProblem() tests a target folder before a batch begins.
 */
#include "data/outputfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace tav {

namespace {

bool holdsKind(const QString &file, OutputKind kind)
{
    // A file that cannot be read counts as not of the kind, so a non-empty one is refused.
    QFile existing(file);
    if (!existing.open(QIODevice::ReadOnly))
        return false;
    if (kind == OutputKind::Pdf)
        return existing.read(5) == "%PDF-";
    const QJsonDocument json = QJsonDocument::fromJson(existing.readAll());
    return json.isObject() && json.object().value(QStringLiteral("resourceType")).toString() == QLatin1String("Bundle");
}

QString kindName(OutputKind kind)
{
    return kind == OutputKind::Pdf ? QStringLiteral("a PDF") : QStringLiteral("a FHIR bundle");
}

}  // namespace

QString replacementRefusal(const QString &file, OutputKind kind, const QStringList &neverReplaced)
{
    const QFileInfo target(file);
    if (!target.exists())
        return {};
    for (const QString &kept : neverReplaced) {
        // Canonical paths resolve links and relative parts, so another spelling of a kept file's
        // path is still recognised.
        if (!kept.isEmpty() && QFileInfo(kept).canonicalFilePath() == target.canonicalFilePath())
            return QStringLiteral("The file %1 is the program's database or its config.txt; it is never replaced.").arg(file);
    }
    // A device or pipe is written in place; a folder is refused by the write itself.
    if (!target.isFile() || target.size() == 0 || holdsKind(file, kind))
        return {};
    return QStringLiteral("The file %1 exists and is not %2; it is left as it is.").arg(file, kindName(kind));
}

// The message is stored in the local 8-bit encoding, which a reader of what() must use to decode
// it.
WriteError::WriteError(const QString &file, const QString &reason)
    : std::runtime_error(QStringLiteral("The file %1 cannot be written: %2").arg(file, reason).toLocal8Bit().toStdString())
{}

std::unique_ptr<QFileDevice> openOutput(const QString &file)
{
    const QFileInfo target(file);
    std::unique_ptr<QFileDevice> output;
    // A device or pipe cannot be replaced by a finished file.
    if (target.exists() && !target.isFile() && !target.isDir())
        output = std::make_unique<QFile>(file);
    else
        output = std::make_unique<QSaveFile>(file);
    // The result is not returned separately; the caller must check that the device is open.
    output->open(QIODevice::WriteOnly);
    return output;
}

void flushOutput(QFileDevice &output)
{
    // error() also catches a write that failed earlier, when flush() has nothing left to report.
    if (!output.flush() || output.error() != QFileDevice::NoError)
        throw WriteError(output.fileName(), output.errorString());
}

void finishOutput(QFileDevice &output)
{
    flushOutput(output);
    // Only a QSaveFile has a rename to do; for a device written in place the cast gives null and
    // the flush was enough.
    auto *whole = qobject_cast<QSaveFile *>(&output);
    if (whole && !whole->commit())
        throw WriteError(output.fileName(), output.errorString());
}

QString folderProblem(const QString &folder)
{
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    // Creating a real file tests the actual permission; the probe is removed when it goes out of
    // scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tav-XXXXXX")));
    return probe.open() ? QString() : probe.errorString();
}

}  // namespace tav
