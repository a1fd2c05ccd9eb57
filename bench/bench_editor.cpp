// Opening an admission in the clinical summary editor on a large hospital database (every data
// set, the medicine record and the first store of the summary), against the same statements with
// the same values run bare through sqlite3. Uses the database named by TAV_BENCH_DB, or builds one
// (there, when TAV_BENCH_DB names a file not yet built, so that the next run reuses it).
#include "app/workspace.h"
#include "benchflags.h"
#include "data/demo/demodb.h"
#include "data/dialect.h"
#include "data/query.h"
#include "data/sqllog.h"
#include "editor/fRFA.h"
#include "quietdialogs.h"
#include "recordedstatements.h"
#include "ui/datagrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

QString g_databaseFile;
QString g_folder;
qint64 g_admission = 0;

[[noreturn]] void stop(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    std::abort();
}

// The statements of one opening, recorded as they ran.
QList<BareStatement> g_opening;

std::unique_ptr<tav::Workspace> startedWorkspace()
{
    auto workspace = std::make_unique<tav::Workspace>(std::make_unique<QuietDialogs>(), g_folder);
    if (workspace->startUp() != tav::Workspace::StartUp::Ready)
        stop("the program did not start");
    // The list is searched on its own thread after the login; the rows arrive through the events.
    while (workspace->f_Main().isSearching())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return workspace;
}

// The program started, the admission selected in the patient list, ready for its double-click.
// With Auto-Refresh on, closing the editor leaves the list as it is instead of searching again.
class Ward {
public:
    explicit Ward(qint64 admission = g_admission)
        : workspace(startedWorkspace()), main(workspace->f_Main()), editor(workspace->f_RFA())
    {
        main.autoRefreshBox->setChecked(true);
        tav::Query &list = workspace->listData().brw_IpdList;
        if (!list.locate("ID", admission))
            stop(QStringLiteral("admission %1 is not in the patient list").arg(admission));
        grid = main.findChild<tav::DataGrid *>(QStringLiteral("cxGrid1"));
        grid->setCurrentDataRow(list.recNo());
    }

    void open()
    {
        emit grid->doubleClicked(grid->currentIndex());
        if (!editor.isVisible())
            stop("the editor did not open");
    }
    // Nothing was changed, so nothing is asked; a question would be cancelled and keep it open.
    void close()
    {
        editor.close();
        if (editor.isVisible())
            stop("closing the editor asked a question: the opening changed something");
        main.tmr_Refresh.stop();
    }

    std::unique_ptr<tav::Workspace> workspace;
    tav::Tf_Main &main;
    tav::Tf_RFA &editor;
    tav::DataGrid *grid = nullptr;
};

// Draft summaries of patients still in the ward, with doctor's orders and a medicine record: the
// openings with the most to read. The newest that the patient list shows, newest first.
QList<qint64> chooseAdmissions(int count)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QList<qint64> candidates;
    const QByteArray sql = "SELECT R.ID FROM HIS_HOSPITALRECORD R JOIN HIS_PHICCF4 C ON C.HOSPITALRECORDID = R.ID "
                           "WHERE R.DATETIMEDISCHARGED IS NULL AND R.CANCELLED = 'N' AND COALESCE(C.CF4POSTED, 'N') <> 'Y' "
                           "AND EXISTS (SELECT 1 FROM HIS_PHICDRUGS G WHERE G.HOSPID = R.ID) "
                           "AND EXISTS (SELECT 1 FROM HIS_DOCTORSORDER O WHERE O.HOSPITALRECNO = R.ID) ORDER BY R.ID DESC LIMIT 50";
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        candidates << sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    auto workspace = startedWorkspace();
    tav::Query &list = workspace->listData().brw_IpdList;
    QList<qint64> chosen;
    for (const qint64 id : candidates) {
        if (chosen.size() < count && list.locate("ID", id))
            chosen << id;
    }
    if (chosen.size() < count)
        stop("too few admissions of the patient list have a draft summary, orders and a medicine record");
    return chosen;
}

void OpenAdmission(benchmark::State &state)
{
    Ward ward;
    for (auto _ : state) {
        ward.open();
        state.PauseTiming();
        ward.close();
        state.ResumeTiming();
    }
    state.counters["statements"] = double(g_opening.size());
}

sqlite3 *openBare()
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(g_databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        stop("cannot open " + g_databaseFile);
    sqlite3_busy_timeout(db, 5000);
    return db;
}

void replayOrStop(sqlite3 *db, const BareStatement &recorded)
{
    if (!replay(db, recorded))
        stop(QStringLiteral("%1\n%2").arg(QString::fromUtf8(sqlite3_errmsg(db)), QString::fromUtf8(recorded.sql)));
}

void BareOpeningStatements(benchmark::State &state)
{
    sqlite3 *db = openBare();
    for (auto _ : state) {
        for (const BareStatement &recorded : g_opening)
            replayOrStop(db, recorded);
    }
    state.counters["statements"] = double(g_opening.size());
    sqlite3_close(db);
}

// One statement of the opening, bare: which of them the database spends its time on.
void BareOpeningStatement(benchmark::State &state)
{
    sqlite3 *db = openBare();
    const BareStatement &recorded = g_opening.at(int(state.range(0)));
    for (auto _ : state)
        replayOrStop(db, recorded);
    sqlite3_close(db);
}

BENCHMARK(OpenAdmission)->Unit(benchmark::kMillisecond);
BENCHMARK(BareOpeningStatements)->Unit(benchmark::kMillisecond);

// Opens the admission once to store its summary as every later opening finds it, then records the
// statements of the next opening.
void recordOpening()
{
    Ward ward;
    ward.open();
    ward.close();
    g_opening = recordStatements([&ward] { ward.open(); });
    ward.close();
    std::fprintf(stderr, "admission %lld: %lld statements in one opening\n", g_admission, qlonglong(g_opening.size()));
    for (int i = 0; i < g_opening.size(); ++i)
        std::fprintf(stderr, "%3d %s\n", i, g_opening.at(i).sql.simplified().left(150).constData());
}

// A Save and a tab change, with nothing changed and with one field changed, on another draft
// summary whose medicine record has many lines: what each writes should not grow with the lines.
constexpr int kMedicineLines = 58;
qint64 g_savedAdmission = 0;

// The admission's live medicine lines made kMedicineLines, by adding lines of the pharmacy's kind.
void fillMedicineRecord(qint64 admission)
{
    sqlite3 *db = openBare();
    const QByteArray id = QByteArray::number(admission);
    const QByteArray live = "SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE HOSPID = " + id + " AND COALESCE(CANCELLED, 'N') <> 'Y'";
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(db, live.constData(), int(live.size()), &count, nullptr);
    sqlite3_step(count);
    const int lines = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    for (int line = lines; line < kMedicineLines; ++line) {
        const QByteArray insert = "INSERT INTO HIS_PHICDRUGS (HOSPID, GENERIC, QTY, COST, FORM, DOSSAGE, FREQNAME, ROUTENAME, CANCELLED) "
                                  "VALUES (" + id + ", 'MEDICINE NUMBER " + QByteArray::number(line + 1) +
                                  "', 3, 12.5, 'TABLET', '500 mg', 'TID', 'ORAL', 'N')";
        if (sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            stop(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    sqlite3_close(db);
}

// What a case does before its Save or tab change; `round` makes each change differ from the last.
using Change = void (*)(tav::Tf_RFA &, int round);

void changeNothing(tav::Tf_RFA &, int) {}

void changeHistoryOfPresentIllness(tav::Tf_RFA &editor, int round)
{
    tav::Query &summary = editor.data().qry_RFA;
    if (!summary.isEditing())
        summary.edit();
    summary.setField(QStringLiteral("HISTORYOFPRESENTILLNESS"), QStringLiteral("FEVER FOR %1 DAYS").arg(2 + round % 2));
}

void changeOneDosage(tav::Tf_RFA &editor, int round)
{
    tav::MemTable &drugs = editor.data().tb_Drugs;
    drugs.moveTo(0);
    drugs.edit();
    drugs.setField(QStringLiteral("DOSAGE"), QStringLiteral("%1 TABLET EVERY 8 HOURS").arg(1 + round % 2));
    drugs.post();
}

void save(tav::Tf_RFA &editor) { editor.btnSaveClick(); }

// From the first page to the second and back: two tab changes, each storing the summary.
void changeTabTwice(tav::Tf_RFA &editor)
{
    editor.pages->setCurrentIndex(1);
    editor.pages->setCurrentIndex(0);
}

struct StoreCase {
    const char *name;
    Change change;
    void (*store)(tav::Tf_RFA &);
    QList<BareStatement> statements;
};

QList<StoreCase> g_stores{
    {"SaveNothingChanged", changeNothing, save, {}},
    {"SaveOneSummaryFieldChanged", changeHistoryOfPresentIllness, save, {}},
    {"SaveOneMedicineFieldChanged", changeOneDosage, save, {}},
    {"TwoTabChangesNothingChanged", changeNothing, changeTabTwice, {}},
    {"TwoTabChangesOneSummaryFieldChanged", changeHistoryOfPresentIllness, changeTabTwice, {}},
};

// The editor open on the admission with its many lines, the dialogs answered quietly.
void storeRepeatedly(benchmark::State &state, const StoreCase &store)
{
    Ward ward(g_savedAdmission);
    ward.open();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.change(ward.editor, ++round);
        state.ResumeTiming();
        store.store(ward.editor);
    }
    ward.close();
    state.counters["statements"] = double(store.statements.size());
    state.counters["lines"] = kMedicineLines;
}

// Records the statements of each case's second round (the first stores what the opening found).
void recordStores()
{
    fillMedicineRecord(g_savedAdmission);
    for (StoreCase &store : g_stores) {
        Ward ward(g_savedAdmission);
        ward.open();
        store.change(ward.editor, 1);
        store.store(ward.editor);
        store.change(ward.editor, 2);
        store.statements = recordStatements([&] { store.store(ward.editor); });
        ward.close();
        std::fprintf(stderr, "admission %lld, %d medicine lines: %s: %lld statements\n", g_savedAdmission, kMedicineLines, store.name,
                     qlonglong(store.statements.size()));
        for (int i = 0; i < store.statements.size(); ++i)
            std::fprintf(stderr, "%3d %s\n", i, store.statements.at(i).sql.simplified().left(150).constData());
        benchmark::RegisterBenchmark(store.name, [&store](benchmark::State &state) { storeRepeatedly(state, store); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(QByteArray("Bare").append(store.name).constData(),
                                     [&store](benchmark::State &state) { replayEveryIteration(state, g_databaseFile, store.statements); })
            ->Unit(benchmark::kMillisecond);
    }
}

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
    g_databaseFile = qEnvironmentVariable("TAV_BENCH_DB");
    if (g_databaseFile.isEmpty())
        g_databaseFile = folder.filePath("bench.db");
    if (!QFileInfo::exists(g_databaseFile)) {
        QElapsedTimer timer;
        timer.start();
        tav::createDemoDatabase(g_databaseFile, {200000, 1, QDate::currentDate()});
        std::fprintf(stderr, "built the 200,000-admission demo database in %.1f s\n", double(timer.elapsed()) / 1000.0);
    }
    QFile config(folder.filePath("config.txt"));
    config.open(QIODevice::WriteOnly);
    config.write("driver:sqlite\ndb:" + g_databaseFile.toUtf8() + "\n");
    config.close();
    const QList<qint64> admissions = chooseAdmissions(2);
    g_admission = admissions.at(0);
    recordOpening();
    g_savedAdmission = admissions.at(1);
    recordStores();
    // With TAV_BENCH_EACH_STATEMENT set, each statement of the opening is measured on its own as well.
    if (!qEnvironmentVariableIsEmpty("TAV_BENCH_EACH_STATEMENT")) {
        benchmark::RegisterBenchmark("BareOpeningStatement", BareOpeningStatement)
            ->DenseRange(0, int(g_opening.size()) - 1)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
