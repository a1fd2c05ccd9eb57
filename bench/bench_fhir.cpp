// The records section's electronic claims: the posted CF4s of 500 discharged admissions exported
// as FHIR bundles, one file each, against the bare reading of the same admissions.
#include "data/demo/demodb.h"
#include "fhir/batchexport.h"
#include "printbench.h"
#include "printing/documents.h"

#include <QDir>
#include <QSqlQuery>

namespace {

using printbench::Connected;
using printbench::g_folder;
using printbench::settings;

QList<qint64> g_posted;
constexpr int kBatchSize = 500;

// Enough admissions for 500 discharged ones with a posted summary.
void prepareHospital()
{
    tav::createDemoDatabase(settings().db, {3000, 5, QDate::currentDate()});
    tav::Database db(QStringLiteral("bench-setup"));
    db.open(settings());
    QSqlQuery posted = db.execute(QStringLiteral("SELECT H.ID FROM HIS_HOSPITALRECORD H JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = H.ID "
                                                 "WHERE C.CF4POSTED = 'Y' AND H.CANCELLED = 'N' AND H.DATETIMEDISCHARGED IS NOT NULL "
                                                 "ORDER BY H.DATETIMEDISCHARGED LIMIT :count"),
                                  {{QStringLiteral(":count"), kBatchSize}});
    while (posted.next())
        g_posted << posted.value(0).toLongLong();
}

// The statements of the batch alone: each admission read as printing reads it.
void BareReadingOf500PostedAdmissions(benchmark::State &state)
{
    Connected c;
    for (auto _ : state) {
        for (const qint64 admission : g_posted)
            tav::loadAdmissionForPrinting(c.dm, admission);
    }
    state.counters["admissions"] = double(g_posted.size());
}

void Export500PostedCF4sAsFhirBundles(benchmark::State &state)
{
    Connected c;
    const QString folder = g_folder->filePath(QStringLiteral("claims"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        const tav::fhir::BatchExport done = tav::fhir::exportAdmissions(c.dm, c.reports, g_posted, folder);
        if (done.exported != g_posted.size())
            state.SkipWithError("the batch did not export whole");
    }
    state.counters["admissions"] = double(g_posted.size());
}

BENCHMARK(BareReadingOf500PostedAdmissions)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Export500PostedCF4sAsFhirBundles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv)
{
    return printbench::run(argc, argv, prepareHospital);
}
