// One patient-list search on a large hospital database (the list, the CF4 states, the counters
// and the grid), against the bare list statement through sqlite3, and the painting of
// a 10,000-row list page by page. Probes of the window while the list's own thread searches:
// the longest the window's thread stands still, and the memory the widest search takes. Uses
// the database named by TAV_BENCH_DB, or builds one.
#include "app/fmain.h"
#include "app/patientlist.h"
#include "app/workspace.h"
#include "baresqlite.h"
#include "benchflags.h"
#include "data/datetext.h"
#include "data/demo/demodb.h"
#include "data/dialect.h"
#include "quietdialogs.h"
#include "ui/datagrid.h"
#include "ui/searchbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <malloc.h>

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

// Runs the event loop until the search running on the list's own thread has filled the list.
void waitForSearch(tav::Tf_Main &main)
{
    if (!main.isSearching())
        return;
    QEventLoop loop;
    QObject::connect(&main, &tav::Tf_Main::searchFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

// A started program whose start-up search has filled the list.
std::unique_ptr<tav::Workspace> startedWorkspace()
{
    auto workspace = std::make_unique<tav::Workspace>(std::make_unique<QuietDialogs>(), g_folder);
    if (workspace->startUp() != tav::Workspace::StartUp::Ready)
        std::abort();
    waitForSearch(workspace->f_Main());
    return workspace;
}

void FullSearch(benchmark::State &state)
{
    auto workspace = startedWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    chooseThreeMonths(main);
    for (auto _ : state)
        main.search(QString());
    state.counters["rows"] = workspace->listData().brw_IpdList.recordCount();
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
    state.counters["rows"] = workspace->listData().brw_IpdList.recordCount();
}

// The list's statement narrowed by the search condition, run bare through sqlite3.
void BareListStatement(benchmark::State &state)
{
    auto workspace = startedWorkspace();
    chooseThreeMonths(workspace->f_Main());
    const tav::ListSearch request = workspace->f_Main().currentSearch(QString());
    tav::Query &list = workspace->listData().brw_IpdList;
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

// A field of /proc/self/status in kB (VmRSS, VmHWM), 0 where there is none.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Gives the memory the program freed back to the system, so that what it holds before a search
// is what it uses (as in a program just started), then starts the process's peak memory (VmHWM)
// again from there.
void resetPeakMemory()
{
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// A 10 ms timer of the window's thread that notes when it ticks: the longest gap between two ticks
// is the longest the window stood still (typing, scrolling and closing wait as long). Each tick
// also samples the memory the process holds.
class WindowTicks {
public:
    WindowTicks()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_longestNs = 0;
        m_peakRssKb = statusKb("VmRSS");
        m_clock.start();
        m_lastNs = 0;
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double longestGapMs() const { return double(m_longestNs) / 1e6; }
    qint64 peakRssKb() const { return m_peakRssKb; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longestNs = std::max(m_longestNs, now - m_lastNs);
        m_lastNs = now;
        m_peakRssKb = std::max(m_peakRssKb, statusKb("VmRSS"));
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_peakRssKb = 0;
};

// Runs a search the window starts, on the list's own thread, while the ticks are noted: until the
// list is filled and the window has painted it (the ticks of 50 ms more).
void watchSearch(tav::Tf_Main &main, WindowTicks &ticks, const std::function<void()> &startSearch)
{
    ticks.start();
    startSearch();
    waitForSearch(main);
    QEventLoop painting;
    QTimer::singleShot(50, &painting, &QEventLoop::quit);
    painting.exec();
    ticks.stop();
}

// The window as a user has it, on the screen.
std::unique_ptr<tav::Workspace> shownWorkspace()
{
    auto workspace = startedWorkspace();
    workspace->f_Main().resize(1600, 900);
    workspace->f_Main().show();
    return workspace;
}

// The values read into a data set (its calculated fields aside).
double valuesRead(const tav::DataSet &data)
{
    int fields = 0;
    for (int field = 0; field < data.fieldCount(); ++field)
        fields += data.isCalculated(field) ? 0 : 1;
    return double(fields) * data.recordCount();
}

// The bytes of text the list's rows hold as read (texts and the stored date-times), both data sets.
double rowTextBytes(const tav::DataSet &data)
{
    double bytes = 0;
    for (int field = 0; field < data.fieldCount(); ++field) {
        if (data.isCalculated(field))
            continue;
        for (int row = 0; row < data.recordCount(); ++row) {
            const QVariant value = data.value(row, field);
            if (value.typeId() == QMetaType::QString)
                bytes += double(value.toString().toUtf8().size());
            else if (value.typeId() == QMetaType::QDateTime)
                bytes += double(tav::dateTimeToText(value.toDateTime()).toUtf8().size());
        }
    }
    return bytes;
}

void reportStall(benchmark::State &state, double longestGapMs, tav::Workspace &workspace)
{
    state.counters["longest_gap_ms"] = benchmark::Counter(longestGapMs);
    state.counters["stalled_over_100ms"] = longestGapMs > 100 ? 1 : 0;
    state.counters["rows"] = workspace.listData().brw_IpdList.recordCount();
}

// The 3-month search, asked by the search box's button.
void WindowDuringThreeMonthSearch(benchmark::State &state)
{
    auto workspace = shownWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    chooseThreeMonths(main);
    WindowTicks ticks;
    double longest = 0;
    for (auto _ : state) {
        watchSearch(main, ticks, [&main] { main.searchBox->searchButton()->trigger(); });
        longest = std::max(longest, ticks.longestGapMs());
    }
    reportStall(state, longest, *workspace);
}

// The widest range the window's dates allow, discharged: nearly every admission of the hospital.
// One search a repetition, from the start-up's list: the memory the search takes above what the
// program held before it, next to the text of the rows it read.
void WindowDuringWidestSearch(benchmark::State &state)
{
    auto workspace = shownWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    main.admittedFrom->setDate(main.admittedFrom->minimumDate());
    main.admittedTo->setDate(main.admittedTo->maximumDate());
    main.admittedOrDischarged->button(1)->setChecked(true);
    WindowTicks ticks;
    double longest = 0;
    qint64 before = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        before = statusKb("VmRSS");
        watchSearch(main, ticks, [&main] { main.searchBox->searchButton()->trigger(); });
        longest = std::max(longest, ticks.longestGapMs());
        peak = std::max(statusKb("VmHWM"), ticks.peakRssKb());
    }
    reportStall(state, longest, *workspace);
    const tav::Query &list = workspace->listData().brw_IpdList;
    const tav::Query &summaries = workspace->listData().brw_CF4States;
    const double rowText = rowTextBytes(list) + rowTextBytes(summaries);
    state.counters["values_read"] = valuesRead(list) + valuesRead(summaries);
    state.counters["peak_above_before_MB"] = double(peak - before) / 1024.0;
    state.counters["row_text_MB"] = rowText / (1024.0 * 1024.0);
    state.counters["peak_per_row_text"] = double(peak - before) * 1024.0 / rowText;
}

// The Auto-Refresh's tick on the 3-month list, the box ticked as the ward has it.
void WindowDuringAutoRefresh(benchmark::State &state)
{
    auto workspace = shownWorkspace();
    tav::Tf_Main &main = workspace->f_Main();
    chooseThreeMonths(main);
    main.startSearch(QString());
    waitForSearch(main);
    main.autoRefreshBox->setChecked(true);
    WindowTicks ticks;
    double longest = 0;
    for (auto _ : state) {
        watchSearch(main, ticks, [&main] { main.tmr_RefreshTimer(); });
        longest = std::max(longest, ticks.longestGapMs());
    }
    main.autoRefreshBox->setChecked(false);
    reportStall(state, longest, *workspace);
}

BENCHMARK(FullSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(RepeatedSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BareListStatement)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollPage)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowDuringThreeMonthSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WindowDuringWidestSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(WindowDuringAutoRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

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
