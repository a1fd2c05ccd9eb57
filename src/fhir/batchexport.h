#pragma once

#include "printing/batchprint.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tav::fhir {

// Exporting the electronic CF4s of many admissions, one file each, for the records section.

// The file of an admission in the folder: <id>.json.
QString bundleFileName(const QString &folder, qint64 admissionId);

struct BatchExport {
    int exported = 0;
    int unposted = 0;  // skipped: their summaries are not posted (or there is none)
    QList<BatchFailure> failures;
};

// Writes the electronic CF4 of each admission into the folder (which must exist). An unposted
// summary is skipped and counted; an admission that cannot be exported is reported and the rest
// still are, and so is one whose file is there and may not be replaced (replacementRefusal; never
// one of `neverReplaced`). A write the folder refuses stops the batch (WriteError). `progress`
// hears of each admission before it is exported (its place from 1, the count, its id).
BatchExport exportAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, const QString &folder,
                             const std::function<void(int, int, qint64)> &progress = {}, const QStringList &neverReplaced = {});

}  // namespace tav::fhir
