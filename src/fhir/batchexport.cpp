/*
 * Runs the single-admission export over a list through forEachAdmission and sorts each outcome
 * into exported, unposted or failed.
 */
#include "fhir/batchexport.h"

#include "fhir/cf4export.h"

#include <QDir>

namespace tav::fhir {

QString bundleFileName(const QString &folder, qint64 admissionId)
{
    return QDir(folder).filePath(QStringLiteral("%1.json").arg(admissionId));
}

BatchExport exportAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, const QString &folder,
                             const std::function<void(int, int, qint64)> &progress)
{
    BatchExport result;
    result.failures = forEachAdmission(
        admissions,
        [&](qint64 admission) {
            // NotPostedError is caught here so that an unposted summary counts as skipped; other
            // exceptions leave the callback and are not counted as exported.
            try {
                exportAdmission(dm, reports, admission, bundleFileName(folder, admission));
                ++result.exported;
            } catch (const NotPostedError &) {
                ++result.unposted;
            }
        },
        progress);
    return result;
}

}  // namespace tav::fhir
