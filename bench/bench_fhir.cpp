// The records section's electronic claims: the posted CF4s of 500 discharged admissions exported
// as FHIR bundles, one file each; and the export of the discharged admissions of a range as
// `tav export --discharged` has it, unposted summaries among them. Each against the statements it
// ran, with the same values, run bare through sqlite3.
#include "data/demo/demodb.h"
#include "fhir/batchexport.h"
#include "printbench.h"
#include "printing/batchprint.h"
#include "recordedstatements.h"

#include <QDir>
#include <QSqlQuery>

namespace {

using printbench::Connected;
using printbench::g_folder;
using printbench::settings;

QList<qint64> g_posted;
QList<qint64> g_discharged;
constexpr int kBatchSize = 500;
const QDate kRangeStart(2000, 1, 1);
// The statements of each export, as the program ran them.
QList<BareStatement> g_postedStatements;
QList<BareStatement> g_dischargedStatements;
int g_dischargedPosted = 0;

QString claimsFolder()
{
    const QString folder = g_folder->filePath(QStringLiteral("claims"));
    QDir().mkpath(folder);
    return folder;
}

// The discharged range as `tav export --discharged` reads it: which admissions are posted first,
// in one statement, then only those exported.
tav::fhir::BatchExport exportDischargedRange(Connected &c, const QList<qint64> &admissions, const QString &folder)
{
    const QSet<qint64> posted = tav::fhir::postedAdmissionsDischarged(c.dm, kRangeStart, QDate::currentDate());
    return tav::fhir::exportAdmissions(c.dm, c.reports, admissions, folder, {}, {}, posted);
}

void recordExports()
{
    Connected c;
    tav::fhir::BatchExport posted;
    g_postedStatements = recordStatements([&] { posted = tav::fhir::exportAdmissions(c.dm, c.reports, g_posted, claimsFolder()); });
    tav::fhir::BatchExport discharged;
    g_dischargedStatements = recordStatements([&] { discharged = exportDischargedRange(c, g_discharged, claimsFolder()); });
    g_dischargedPosted = discharged.exported;
    std::fprintf(stderr,
                 "posted batch: %d exported in %lld statements; discharged range: %lld admissions, %d exported, "
                 "%d unposted, in %lld statements\n",
                 posted.exported, qlonglong(g_postedStatements.size()), qlonglong(g_discharged.size()), discharged.exported,
                 discharged.unposted, qlonglong(g_dischargedStatements.size()));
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
    Connected c;
    g_discharged = tav::admissionsDischarged(c.dm, kRangeStart, QDate::currentDate()).mid(0, kBatchSize);
    recordExports();
}

enum class Batch { Listed, DischargedRange };

void exportEveryIteration(benchmark::State &state, const QList<qint64> &admissions, int expected, Batch batch)
{
    Connected c;
    const QString folder = claimsFolder();
    for (auto _ : state) {
        const tav::fhir::BatchExport done = batch == Batch::DischargedRange
                                                ? exportDischargedRange(c, admissions, folder)
                                                : tav::fhir::exportAdmissions(c.dm, c.reports, admissions, folder);
        if (done.exported != expected || !done.failures.isEmpty())
            state.SkipWithError("the batch did not export whole");
    }
    state.counters["admissions"] = double(admissions.size());
}

void Export500PostedCF4sAsFhirBundles(benchmark::State &state)
{
    exportEveryIteration(state, g_posted, int(g_posted.size()), Batch::Listed);
}

void BareStatementsOf500PostedExports(benchmark::State &state)
{
    replayEveryIteration(state, settings().db, g_postedStatements);
}

// As the records section's `--discharged` run: the unposted summaries are skipped.
void ExportDischargedRangeWithUnposted(benchmark::State &state)
{
    exportEveryIteration(state, g_discharged, g_dischargedPosted, Batch::DischargedRange);
}

void BareStatementsOfDischargedRangeExport(benchmark::State &state)
{
    replayEveryIteration(state, settings().db, g_dischargedStatements);
}

BENCHMARK(Export500PostedCF4sAsFhirBundles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BareStatementsOf500PostedExports)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ExportDischargedRangeWithUnposted)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BareStatementsOfDischargedRangeExport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv)
{
    return printbench::run(argc, argv, prepareHospital);
}
