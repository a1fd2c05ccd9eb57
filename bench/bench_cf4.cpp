// Rendering the CF4 of an admission with 40 doctor's orders, 60 medicine lines, a history of
// present illness too long for its box and 300 lines of chest findings to PDF: the print
// preparation, the layout (fitting, continuation sheets, bands parted across sheets) and the PDF
// writing. And the records section's batch: the CF4s of 500 discharged admissions into one PDF.
// Each against the statements it ran, with the same values, run bare through sqlite3.
#include "data/demo/demodb.h"
#include "printbench.h"
#include "printing/batchprint.h"
#include "printing/documents.h"
#include "printing/printdata.h"
#include "recordedstatements.h"

#include <QSqlQuery>

namespace {

using printbench::Connected;
using printbench::g_folder;
using printbench::settings;

// Chosen in prepareAdmission and read by recordPrinting and RenderCF4ToPdf, so it has to be set
// before either of them runs.
qint64 g_admission = 0;
// Can hold fewer than kBatchSize admissions, which is why the batch cases report its size and not
// the constant.
QList<qint64> g_batch;
constexpr int kBatchSize = 500;
// The same statements bare, as the program ran them.
QList<BareStatement> g_renderStatements;
QList<BareStatement> g_batchStatements;

// Runs one rendering and one batch for real inside recordStatements, which yields the lists that
// the bare cases replay. It needs g_admission and g_batch filled.
void recordPrinting()
{
    Connected c;
    // Loaded outside the recorded call, just as RenderCF4ToPdf loads before its timed loop, so the
    // statements of this load count on neither side.
    tav::loadAdmissionForPrinting(c.dm, g_admission);
    g_renderStatements = recordStatements([&c] {
        tav::writePdf(tav::layoutCF4(c.dm, c.reports, g_admission), g_folder->filePath(QStringLiteral("cf4.pdf")));
    });
    g_batchStatements = recordStatements([&c] {
        tav::PdfFile pdf(g_folder->filePath(QStringLiteral("batch.pdf")));
        tav::printAdmissions(c.dm, c.reports, g_batch, tav::Document::CF4, pdf);
        pdf.finish();
    });
    std::fprintf(stderr, "statements: %lld in one rendering, %lld in the batch of %lld\n", qlonglong(g_renderStatements.size()),
                 qlonglong(g_batchStatements.size()), qlonglong(g_batch.size()));
}

// A posted summary whose texts, course in the ward and medicine record are long.
void prepareAdmission()
{
    // Enough admissions for a batch of 500 discharged ones.
    tav::createDemoDatabase(settings().db, {1500, 5, QDate::currentDate()});
    tav::Database db(QStringLiteral("bench-setup"));
    db.open(settings());
    QSqlQuery posted = db.execute(QStringLiteral("SELECT HOSPITALRECORDID FROM HIS_PHICCF4 WHERE CF4POSTED = 'Y' ORDER BY ID LIMIT 1"));
    posted.next();
    // The id passes through a double, which holds whole numbers exactly up to 2^53.
    g_admission = qint64(posted.value(0).toDouble());
    const QVariantMap id{{QStringLiteral(":id"), g_admission}};
    // Whatever orders and medicines the demo data gave this admission go first, so that it ends
    // with exactly the 40 and 60 rows inserted below.
    db.execute(QStringLiteral("DELETE FROM HIS_DOCTORSORDER WHERE HOSPITALRECNO = :id"), id);
    db.execute(QStringLiteral("DELETE FROM HIS_PHICDRUGS WHERE HOSPID = :id"), id);
    // The day of the month cycles through 01 to 28: i = 0 gives 01, i = 27 gives 28, i = 28 starts
    // again at 01 and the last, i = 39, gives 12. The padding to two digits keeps the text in date
    // order.
    for (int i = 0; i < 40; ++i) {
        db.execute(
            QStringLiteral("INSERT INTO HIS_DOCTORSORDER (HOSPITALRECNO, DATEORDERED, DOCTORSORDER, VALIDATE, CANCELLED) "
                           "VALUES (:id, :at, :text, 'Y', 'N')"),
            {{QStringLiteral(":id"), g_admission},
             {QStringLiteral(":at"), QStringLiteral("2026-01-%1 08:00:00.000").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
             {QStringLiteral(":text"), QStringLiteral("ORDER %1: CEFTRIAXONE 2 G IV ONCE A DAY, MONITOR VITAL SIGNS EVERY FOUR HOURS AND "
                                                      "REFER ACCORDINGLY")
                                           .arg(i + 1)}});
    }
    // Name, quantity and INVID differ on every line: quantities run from 3 to 62 and INVID from 1
    // to 60.
    for (int i = 0; i < 60; ++i) {
        db.execute(
            QStringLiteral("INSERT INTO HIS_PHICDRUGS (HOSPID, GENERIC, QTY, COST, FORM, DOSSAGE, FREQNAME, ROUTENAME, CANCELLED, INVID) "
                           "VALUES (:id, :generic, :qty, 12.5, 'TABLET', '500 mg', 'TID', 'ORAL', 'N', :inv)"),
            {{QStringLiteral(":id"), g_admission},
             {QStringLiteral(":generic"), QStringLiteral("MEDICINE NUMBER %1").arg(i + 1)},
             {QStringLiteral(":qty"), 3 + i},
             {QStringLiteral(":inv"), i + 1}});
    }
    QStringList findings;
    for (int line = 1; line <= 300; ++line)
        findings << QStringLiteral("LINE %1 OF THE CHEST FINDINGS: FINE CRACKLES OVER BOTH LUNG BASES").arg(line);
    // The phrase has 41 characters, so 50 repeats make 2,050 and left() cuts them to 2,000. The
    // findings go into one field as 300 lines parted by newlines.
    db.execute(
        QStringLiteral("UPDATE HIS_PHICCF4 SET HISTORYOFPRESENTILLNESS = :history, CHESOTHERS = :findings WHERE HOSPITALRECORDID = :id"),
        {{QStringLiteral(":history"), QStringLiteral("FEVER AND ABDOMINAL PAIN FOR THREE DAYS, ").repeated(50).left(2000)},
         {QStringLiteral(":findings"), findings.join(QLatin1Char('\n'))},
         {QStringLiteral(":id"), g_admission}});

    Connected c;
    // A list longer than 500 is cut to its first 500, a shorter one is taken whole.
    g_batch = tav::admissionsDischarged(c.dm, QDate(2000, 1, 1), QDate::currentDate()).mid(0, kBatchSize);
    // Comes last because it renders the admission and the batch chosen above, with the long texts
    // already stored.
    recordPrinting();
}

// Connecting and loading happen once before the loop; each iteration lays the form out anew and
// overwrites the same PDF, so both steps are in the measured time.
void RenderCF4ToPdf(benchmark::State &state)
{
    Connected c;
    tav::Tdm_1 &dm = c.dm;
    tav::loadAdmissionForPrinting(dm, g_admission);
    const QString pdf = g_folder->filePath(QStringLiteral("cf4.pdf"));
    int sheets = 0;
    for (auto _ : state) {
        const QList<tav::report::Sheet> laidOut = tav::layoutCF4(dm, c.reports, g_admission);
        sheets = int(laidOut.size());
        tav::writePdf(laidOut, pdf);
    }
    state.counters["sheets"] = sheets;
    // Counted in the loaded print data and not copied from the loops of prepareAdmission, so the
    // report shows how many rows really reached the printing.
    state.counters["orders"] = dm.holder<tav::PrintData>().tb_DocOrders.recordCount();
    state.counters["medicines"] = dm.holder<tav::PrintData>().tb_Meds.recordCount();
}

BENCHMARK(RenderCF4ToPdf)->Unit(benchmark::kMillisecond);

// Replays only SQL, without layout or PDF writing, so the gap to RenderCF4ToPdf is the program's
// own share of the time.
void BareStatementsOfOneRendering(benchmark::State &state)
{
    replayEveryIteration(state, settings().db, g_renderStatements);
}

BENCHMARK(BareStatementsOfOneRendering)->Unit(benchmark::kMillisecond);

void BareStatementsOf500CF4s(benchmark::State &state)
{
    replayEveryIteration(state, settings().db, g_batchStatements);
    state.counters["admissions"] = double(g_batch.size());
}

// The connection is made before the timing starts; opening the PDF, printing every admission of
// the batch and finishing the file all fall within it.
void Print500CF4sToOnePdf(benchmark::State &state)
{
    Connected c;
    const QString file = g_folder->filePath(QStringLiteral("batch.pdf"));
    for (auto _ : state) {
        tav::PdfFile pdf(file);
        const QList<tav::BatchFailure> failures = tav::printAdmissions(c.dm, c.reports, g_batch, tav::Document::CF4, pdf);
        // A single failed admission or an unfinished file turns the result into an error, so that
        // an incomplete batch is not reported as a fast one. finish() is reached only when the
        // failure list is empty.
        if (!failures.isEmpty() || !pdf.finish())
            state.SkipWithError("the batch did not print whole");
    }
    state.counters["admissions"] = double(g_batch.size());
}

// One iteration is already the whole batch, so the count is fixed here and not left to the
// benchmark library, for both cases alike.
BENCHMARK(BareStatementsOf500CF4s)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Print500CF4sToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// The preparation is handed over as a function because it relies on the settings and the folder
// that printbench holds.
int main(int argc, char **argv)
{
    return printbench::run(argc, argv, prepareAdmission);
}
