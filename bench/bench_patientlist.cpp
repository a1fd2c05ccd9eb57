// One patient-list search on a large hospital database (the list, the CF4 states, the counters
// and the grid), against the bare list statement through sqlite3, and the painting of
// a 10,000-row list page by page. Uses the database named by TAV_BENCH_DB, or builds one.
#include "app/patientlist.h"
#include "app/workspace.h"
#include "baresqlite.h"
#include "benchflags.h"
#include "data/demo/demodb.h"
#include "data/dialect.h"
#include "quietdialogs.h"
#include "ui/datagrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString g_databaseFile;
QString g_folder;

template <typename Control>
Control &control(const tav::Tf_Main &main, const char *name)
{
    Control *found = main.findChild<Control *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "the main window has no %s\n", name);
        std::abort();
    }
    return *found;
}

// Discharged patients of the last three months: the longest list a ward looks at.
void chooseThreeMonths(tav::Tf_Main &main, int days = 0)
{
    const QDate today = QDate::currentDate();
    control<QDateEdit>(main, "cxDateEdit1").setDate(days ? today.addDays(-days) : QDate(today.year(), today.month(), 1).addMonths(-2));
    control<QDateEdit>(main, "cxDateEdit2").setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    control<QButtonGroup>(main, "cxRadioGroup1").button(1)->setChecked(true);
}

std::unique_ptr<tav::Workspace> startedWorkspace()
{
    auto workspace = std::make_unique<tav::Workspace>(std::make_unique<QuietDialogs>(), g_folder);
    if (workspace->startUp() != tav::Workspace::StartUp::Ready)
        std::abort();
    return workspace;
}

void FullSearch(benchmark::State &state)
{
    auto workspace = startedWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    chooseThreeMonths(main);
    for (auto _ : state)
        main.search(QString());
    state.counters["rows"] = workspace->dm_1().query("brw_IpdList").recordCount();
}

// The same search again, as the Auto-Refresh runs it every 20 seconds: the rows reuse the memory
// the last search's rows had (FullSearch's first iteration fills a new data set).
void RepeatedSearch(benchmark::State &state)
{
    auto workspace = startedWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    chooseThreeMonths(main);
    main.search(QString());
    for (auto _ : state)
        main.search(QString());
    state.counters["rows"] = workspace->dm_1().query("brw_IpdList").recordCount();
}

// The list's statement narrowed by the search condition, run bare through sqlite3.
void BareListStatement(benchmark::State &state)
{
    auto workspace = startedWorkspace();
    chooseThreeMonths(workspace->f_Main());
    const tav::ListSearch request = workspace->f_Main().currentSearch(QString());
    tav::Query &list = workspace->dm_1().query("brw_IpdList");
    list.setCondition(tav::listCondition("D", request));
    const QByteArray sql = list.statement().toUtf8();
    const QVariantMap values = tav::listValues(request);
    const QByteArray start = tav::dateTimeToText(values.value(":rangestart").toDateTime()).toUtf8();
    const QByteArray end = tav::dateTimeToText(values.value(":rangeend").toDateTime()).toUtf8();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int rows = 0;
    for (auto _ : state)
        rows = selectEveryValue(db, sql, {{":rangestart", start}, {":rangeend", end}, {":search", "%%"}});
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

// Paints a list of about 10,000 rows one page further down each time, as scrolling does.
void ScrollPage(benchmark::State &state)
{
    auto workspace = startedWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    chooseThreeMonths(main, 18);
    main.search(QString());
    main.resize(1600, 900);
    main.show();
    auto &grid = control<tav::DataGrid>(main, "cxGrid1");
    QScrollBar *bar = grid.verticalScrollBar();
    for (auto _ : state) {
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
    state.counters["rows"] = grid.model()->rowCount();
}

BENCHMARK(FullSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BareListStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    benchflags::initialize(argc, argv, 5);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    g_folder = folder.path();
    // Each search's statements go to this log; one search below counts them.
    const QString log = folder.filePath("statements.log");
    qputenv("TAV_SQL_LOG", log.toLocal8Bit());
    QApplication app(argc, argv);
    g_databaseFile = qEnvironmentVariable("TAV_BENCH_DB");
    if (g_databaseFile.isEmpty() || !QFileInfo::exists(g_databaseFile)) {
        g_databaseFile = folder.filePath("bench.db");
        QElapsedTimer timer;
        timer.start();
        tav::createDemoDatabase(g_databaseFile, {200000, 1, QDate::currentDate()});
        std::fprintf(stderr, "built the 200,000-admission demo database in %.1f s\n", double(timer.elapsed()) / 1000.0);
    }
    QFile config(folder.filePath("config.txt"));
    config.open(QIODevice::WriteOnly);
    config.write("driver:sqlite\ndb:" + g_databaseFile.toUtf8() + "\n");
    config.close();
    {
        auto workspace = startedWorkspace();
        chooseThreeMonths(workspace->f_Main());
        const qint64 before = QFileInfo(log).size();
        QFile file(log);
        workspace->f_Main().search(QString());
        file.open(QIODevice::ReadOnly);
        file.seek(before);
        std::fprintf(stderr, "statements in one search: %lld\n", qlonglong(file.readAll().count('\n')));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
