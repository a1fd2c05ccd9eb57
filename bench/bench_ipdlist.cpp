// Opening the patient list's data set on a large hospital database, against the same statement
// run through sqlite3 directly. Builds a 200,000-admission demo database first (or uses the file
// named by TAV_BENCH_DB) and reports how long that took.
#include "app/config.h"
#include "app/listdata.h"
#include "baresqlite.h"
#include "benchflags.h"
#include "data/demo/demodb.h"
#include "data/dialect.h"
#include "data/dm1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Set in main before the benchmarks run; both cases open this same file.
QString g_databaseFile;

// The patient list's search, narrowed to three months of admissions.
const QString kCondition =
    QStringLiteral("WHERE (D.DATETIMEADMITTED BETWEEN :start AND :end) AND D.CANCELLED = 'N' AND D.LASTNAME LIKE :search");

// Midnight on the first day of the month two months back: any day in March gives 1 January, and
// January reaches back to 1 November of the year before.
QDateTime rangeStart()
{
    const QDate today = QDate::currentDate();
    return QDateTime(QDate(today.year(), today.month(), 1).addMonths(-2), QTime(0, 0));
}

// Midnight after the last day of this month, so that admissions at any hour of that day fall
// inside the range.
QDateTime rangeEnd()
{
    const QDate today = QDate::currentDate();
    return QDateTime(QDate(today.year(), today.month(), today.daysInMonth()).addDays(1), QTime(0, 0));
}

// Connects once, outside the loop; each iteration runs the search again through the data set.
void DatasetOpen(benchmark::State &state)
{
    tav::ConnectionSettings settings;
    settings.driver = QStringLiteral("sqlite");
    settings.db = g_databaseFile;
    tav::Tdm_1 dm;
    dm.connect(settings);
    tav::Query &list = dm.holder<tav::ListData>().brw_IpdList;
    // The search is nothing but wildcards, so LIKE accepts every last name that is not null.
    const QVariantMap values{{":start", rangeStart()}, {":end", rangeEnd()}, {":search", QStringLiteral("%%")}};
    for (auto _ : state) {
        list.openWhere(kCondition, values);
        benchmark::DoNotOptimize(list.recordCount());
    }
    state.counters["rows"] = list.recordCount();
}

void BareSqlite(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    tav::Tdm_1 dm;  // only for the statement text
    tav::Query &list = dm.holder<tav::ListData>().brw_IpdList;
    // The condition is set without opening the data set, then the finished text is taken from it,
    // so this case runs the data set's own SQL.
    list.setCondition(kCondition);
    const QByteArray sql = list.statement().toUtf8();
    // The bounds are turned into text once, before the timing, because selectEveryValue binds text
    // only.
    const QByteArray start = tav::dateTimeToText(rangeStart()).toUtf8();
    const QByteArray end = tav::dateTimeToText(rangeEnd()).toUtf8();
    int rows = 0;
    for (auto _ : state)
        rows = selectEveryValue(db, sql, {{":start", start}, {":end", end}, {":search", "%%"}});
    // A count of -1 means SQLite failed; otherwise it can be compared with the rows DatasetOpen
    // reports.
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

BENCHMARK(DatasetOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BareSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    benchflags::initialize(argc, argv, 5);
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    g_databaseFile = qEnvironmentVariable("TAV_BENCH_DB");
    // Without TAV_BENCH_DB the database is built in the temporary folder and goes with it at exit.
    // A named file that does not exist is built at that path and stays for later runs; one that
    // exists is used as it is.
    if (g_databaseFile.isEmpty() || !QFileInfo::exists(g_databaseFile)) {
        if (g_databaseFile.isEmpty())
            g_databaseFile = folder.filePath(QStringLiteral("bench.db"));
        QElapsedTimer timer;
        timer.start();
        tav::createDemoDatabase(g_databaseFile, {200000, 1, QDate::currentDate()});
        std::fprintf(stderr, "built the 200,000-admission demo database in %.1f s\n", double(timer.elapsed()) / 1000.0);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
