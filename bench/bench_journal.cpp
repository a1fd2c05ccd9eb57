// Typing 2,000 characters into the history of present illness, one key per turn of the event loop,
// with the workstation's journal kept and with it turned off: the journal's cost to the typing,
// and the longest the window's thread went without its 10 ms timer ticking (a stall the ward would
// feel). A small demo database is built in a temporary folder.
#include "app/workspace.h"
#include "benchflags.h"
#include "data/demo/demodb.h"
#include "data/query.h"
#include "editor/editorjournal.h"
#include "editor/fRFA.h"
#include "quietdialogs.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTypedCharacters = 2000;
QString g_folder;

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::abort();
}

// The editor open on the first admission of the list whose summary is not posted.
class OpenEditor {
public:
    explicit OpenEditor(bool journal) : workspace(std::make_unique<tav::Workspace>(std::make_unique<QuietDialogs>(), g_folder))
    {
        workspace->setJournalFolder(g_folder + QStringLiteral("/journal"));
        if (workspace->startUp() != tav::Workspace::StartUp::Ready)
            stop("the program did not start");
        tav::Tf_Main &main = workspace->f_Main();
        while (main.isSearching())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        tav::Query &list = workspace->listData().brw_IpdList;
        auto *grid = main.findChild<tav::DataGrid *>(QStringLiteral("cxGrid1"));
        tav::Tf_RFA &editor = workspace->f_RFA();
        for (int row = 0; row < list.recordCount() && !memo; ++row) {
            if (list.text(row, "CF4POSTED") == QLatin1String("Y") || !list.value(row, "DATETIMEDISCHARGED").isNull())
                continue;
            grid->setCurrentDataRow(row);
            emit grid->doubleClicked(grid->currentIndex());
            if (!editor.isVisible())
                stop("the editor did not open");
            memo = editor.pages->widget(0)->findChild<QPlainTextEdit *>(QStringLiteral("HISTORYOFPRESENTILLNESS"));
        }
        if (!memo)
            stop("no admission of the list has a summary to type into");
        editor.journal().setPlace(g_folder + QStringLiteral("/journal"), journal);
        memo->setFocus();
    }

    std::unique_ptr<tav::Workspace> workspace;
    QPlainTextEdit *memo = nullptr;
};

// One key per turn of the event loop, as a typist's keys come; the timer's longest gap, in ms.
double typeWhileTicking(QPlainTextEdit &memo)
{
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(10);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - lastTick);
        lastTick = now;
    });
    ticks.start();
    lastTick = clock.nsecsElapsed();
    for (int typed = 0; typed < kTypedCharacters; ++typed) {
        const char letter = char('A' + typed % 26);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + typed % 26, Qt::NoModifier, QString(QLatin1Char(letter)));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A + typed % 26, Qt::NoModifier, QString(QLatin1Char(letter)));
        QCoreApplication::sendEvent(&memo, &press);
        QCoreApplication::sendEvent(&memo, &release);
        QCoreApplication::processEvents();
    }
    // The journal's write after the last key, and the ticks around it.
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(longest) / 1e6;
}

void typing(benchmark::State &state, bool journal)
{
    OpenEditor editor(journal);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.memo->clear();
        state.ResumeTiming();
        longest = std::max(longest, typeWhileTicking(*editor.memo));
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["characters"] = kTypedCharacters;
}

void TypingWithJournal(benchmark::State &state) { typing(state, true); }
void TypingWithoutJournal(benchmark::State &state) { typing(state, false); }

BENCHMARK(TypingWithJournal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TypingWithoutJournal)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv)
{
    benchflags::initialize(argc, argv, 5);
    qInstallMessageHandler(quietPlatform);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    g_folder = folder.path();
    QApplication app(argc, argv);
    const QString database = folder.filePath("bench.db");
    tav::createDemoDatabase(database, {300, 1, QDate::currentDate()});
    QFile config(folder.filePath("config.txt"));
    config.open(QIODevice::WriteOnly);
    config.write("driver:sqlite\ndb:" + database.toUtf8() + "\n");
    config.close();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
