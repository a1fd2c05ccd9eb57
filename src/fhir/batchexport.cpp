#include "fhir/batchexport.h"

#include "data/conditions.h"
#include "data/dialect.h"
#include "data/dm1.h"
#include "data/listsearch.h"
#include "data/outputfile.h"
#include "data/query.h"
#include "fhir/cf4export.h"
#include "printing/documents.h"

#include <QDir>
#include <stdexcept>

namespace tav::fhir {

namespace {

const QString kHospitalRecord = QStringLiteral("HOSP");

// The batch print's range of discharges, as the summaries' query names the admission.
ListSearch dischargedBetween(const QDate &from, const QDate &to)
{
    ListSearch search;
    search.start = from;
    search.end = to;
    search.discharged = true;
    search.column = ListSearch::Column::HospitalNumber;
    return search;
}

// The CF4 states of the admissions discharged in the range, in the order of the rows' ids.
QString statesOfDischarged(const ListSearch &search)
{
    return QStringLiteral("INNER JOIN HIS_HOSPITALRECORD HOSP ON HOSP.ID = CF4.HOSPITALRECORDID %1 ORDER BY CF4.ID")
        .arg(listCondition(kHospitalRecord, search));
}

// Both forms the range's end takes: a day before the last one held, and the last one held.
[[maybe_unused]] const bool kStatesOfDischargedListed = [] {
    for (const QDate lastDay : {QDate(2021, 5, 31), lastDateTimeHeld().date()})
        listedCondition({QStringLiteral("brw_CF4States")}, statesOfDischarged(dischargedBetween(lastDay, lastDay)));
    return true;
}();

// The batch's own reading of the range's postings, apart from the patient list's.
struct RangePostings {
    explicit RangePostings(Tdm_1 &dm) : brw_CF4States(dm.ownQuery(QStringLiteral("brw_CF4States"), QStringLiteral("discharge export"))) {}
    Query &brw_CF4States;
};

}  // namespace

QString bundleFileName(const QString &folder, qint64 admissionId)
{
    return QDir(folder).filePath(QStringLiteral("%1.json").arg(admissionId));
}

QSet<qint64> postedAdmissionsDischarged(Tdm_1 &dm, const QDate &from, const QDate &to)
{
    const ListSearch search = dischargedBetween(from, to);
    Query &summaries = dm.holder<RangePostings>().brw_CF4States;
    summaries.openWhere(statesOfDischarged(search), listValues(search));
    // An admission's first row is its CF4.
    QSet<qint64> seen;
    QSet<qint64> posted;
    for (int row = 0; row < summaries.recordCount(); ++row) {
        const qint64 admission = summaries.value(row, QStringLiteral("HOSPITALRECORDID")).toLongLong();
        if (seen.contains(admission))
            continue;
        seen.insert(admission);
        if (summaries.value(row, QStringLiteral("CF4POSTED")).toString() == QLatin1String("Y"))
            posted.insert(admission);
    }
    return posted;
}

BatchExport exportAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, const QString &folder,
                             const std::function<void(int, int, qint64)> &progress, const QStringList &neverReplaced,
                             const std::optional<QSet<qint64>> &posted)
{
    BatchExport result;
    bool profilesRead = false;
    result.failures = forEachAdmission(
        admissions,
        [&](qint64 admission) {
            const QString file = bundleFileName(folder, admission);
            if (const QString refusal = replacementRefusal(file, OutputKind::FhirBundle, neverReplaced); !refusal.isEmpty())
                throw std::runtime_error(refusal.toLocal8Bit().toStdString());
            if (posted && !posted->contains(admission)) {
                ++result.unposted;
                return;
            }
            if (!profilesRead) {
                openPrintProfiles(dm);
                profilesRead = true;
            }
            try {
                exportAdmission(dm, reports, admission, file, QDateTime::currentDateTime(), Profiles::AlreadyRead);
                ++result.exported;
            } catch (const NotPostedError &) {
                ++result.unposted;
            }
        },
        progress);
    return result;
}

}  // namespace tav::fhir
