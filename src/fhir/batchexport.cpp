#include "fhir/batchexport.h"

#include "data/outputfile.h"
#include "fhir/cf4export.h"

#include <QDir>
#include <stdexcept>

namespace tav::fhir {

QString bundleFileName(const QString &folder, qint64 admissionId)
{
    return QDir(folder).filePath(QStringLiteral("%1.json").arg(admissionId));
}

BatchExport exportAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, const QString &folder,
                             const std::function<void(int, int, qint64)> &progress, const QStringList &neverReplaced)
{
    BatchExport result;
    result.failures = forEachAdmission(
        admissions,
        [&](qint64 admission) {
            const QString file = bundleFileName(folder, admission);
            if (const QString refusal = replacementRefusal(file, OutputKind::FhirBundle, neverReplaced); !refusal.isEmpty())
                throw std::runtime_error(refusal.toLocal8Bit().toStdString());
            try {
                exportAdmission(dm, reports, admission, file);
                ++result.exported;
            } catch (const NotPostedError &) {
                ++result.unposted;
            }
        },
        progress);
    return result;
}

}  // namespace tav::fhir
