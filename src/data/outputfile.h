#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QFileDevice;

namespace tav {

// The files the program writes for the records section (printed PDFs, FHIR bundles), and the
// rules they are written by.

enum class OutputKind { Pdf, FhirBundle };

// Why the file may not be replaced by one of `kind`; empty when it may. Nothing there, a device or
// pipe, written in place, an empty regular file and a file of the same kind may be replaced (a
// PDF begins with "%PDF-"; a FHIR bundle is a JSON object whose resourceType is "Bundle"); any
// other file is left as it is, and so is each of `neverReplaced` (the database, config.txt),
// whatever it holds.
QString replacementRefusal(const QString &file, OutputKind kind, const QStringList &neverReplaced = {});

// A write to a file the program is writing that failed: the work writing it stops there. The
// text names the file and the reason the system gives.
class WriteError : public std::runtime_error {
public:
    WriteError(const QString &file, const QString &reason);
};

// Opens the file to be written whole or not at all: a regular file is written under a temporary
// name in its folder and takes its name only at finishOutput(); a device or pipe is written in
// place. The device's errorString() says why when it does not open.
std::unique_ptr<QFileDevice> openOutput(const QString &file);
// Flushes what was written; throws WriteError when the file refused it.
void flushOutput(QFileDevice &output);
// Flushes and gives the file its name; throws WriteError when it could not be written whole (a
// regular file is then left as it was before).
void finishOutput(QFileDevice &output);

// Makes the folder (and those above it) and checks a file can be created in it, before a batch
// writes its files there; the reason the system gives when it cannot, else empty.
QString folderProblem(const QString &folder);

}  // namespace tav
