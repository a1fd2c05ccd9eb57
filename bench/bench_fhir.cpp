// The records section's electronic claims: the posted CF4s of 500 discharged admissions exported
// as FHIR bundles, one file each, against the bare reading of the same admissions.
#include "app/config.h"
#include "calculatedfields.h"
#include "data/demo/demodb.h"
#include "data/dm1.h"
#include "fhir/batchexport.h"
#include "printing/documents.h"
#include "printing/fReport.h"

#include <QDir>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *g_folder = nullptr;
QList<qint64> g_posted;
constexpr int kBatchSize = 500;

tav::ConnectionSettings settings()
{
    tav::ConnectionSettings sqlite;
    sqlite.driver = QStringLiteral("sqlite");
    sqlite.db = g_folder->filePath(QStringLiteral("ward.db"));
    return sqlite;
}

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

struct Connected {
    Connected()
    {
        tav::installFeatures(dm);
        dm.connect(settings());
        reports.connect(settings());
    }
    tav::Tdm_1 dm;
    tav::Tf_Report reports;
};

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
    // The print preparation's reports hold fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir folder;
    g_folder = &folder;
    prepareHospital();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
