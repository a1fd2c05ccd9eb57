#pragma once

#include "printing/batchprint.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tav::fhir {

// Exporting the electronic CF4s of many admissions, one file each, for the records section.

// The file of an admission in the folder: <id>.json.
QString bundleFileName(const QString &folder, qint64 admissionId);

// Those of the admissions discharged from the first day to the whole of the last (the range of
// admissionsDischarged) whose CF4 is posted, read in one statement. An admission's CF4 is its
// first summary row, the one the export reads.
QSet<qint64> postedAdmissionsDischarged(Tdm_1 &dm, const QDate &from, const QDate &to);

struct BatchExport {
    int exported = 0;
    int unposted = 0;  // skipped: their summaries are not posted (or there is none)
    QList<BatchFailure> failures;
};

// Writes the electronic CF4 of each admission into the folder (which must exist). An unposted
// summary is skipped and counted; an admission that cannot be exported is reported and the rest
// still are, and so is one whose file is there and may not be replaced (replacementRefusal; never
// one of `neverReplaced`). A write the folder refuses stops the batch (WriteError). `progress`
// hears of each admission before it is exported (its place from 1, the count, its id). Given
// `posted` (postedAdmissionsDischarged), an admission not in it is skipped without a statement;
// the profiles the form is headed with are read once for the batch.
BatchExport exportAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, const QString &folder,
                             const std::function<void(int, int, qint64)> &progress = {}, const QStringList &neverReplaced = {},
                             const std::optional<QSet<qint64>> &posted = std::nullopt);

}  // namespace tav::fhir
