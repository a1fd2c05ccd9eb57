/*
 * Prints one kind of document for many discharged admissions into a single PDF.
 * admissionsDischarged finds the admissions of a date range, admissionsWithDocumentStored keeps
 * those whose document somebody has written in, and printAdmissions lays them out one after
 * another. It runs through forEachAdmission, which notes a failed admission and goes on, but lets
 * a WriteError end the run.
 */
#include "printing/batchprint.h"

#include "data/conditions.h"
#include "data/dberror.h"
#include "data/dm1.h"
#include "data/listsearch.h"
#include "data/outputfile.h"
#include "printing/documents.h"
#include "printing/printdata.h"
#include "printing/unreadablevalues.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace tav {

namespace {

// The CF4's query names the admission's column HOSPITALRECORDID, the other documents' queries
// HOSPRECID; both conditions bind the same :id.
const QString kCF4OfAdmission = listedCondition({"qry_RFA"}, QStringLiteral("WHERE HOSPITALRECORDID = :id"));
const QString kDocumentOfAdmission = listedCondition(
    {"qry_DisSum", "qry_OB", "qry_MedAbs", "qry_PCR", "qry_CF3", "qry_refForm", "qry_refLetter"}, QStringLiteral("WHERE HOSPRECID = :id"));

// What a document's row holds before anyone writes in it: its keys and stamps, and what the
// editor puts in by itself when it first stores the document (the admission's diagnoses and chief
// complaint, the CF3's "no" to the orientation).
const QSet<QString> kNotWritten = {"ID",        "HOSPRECID",     "HOSPITALRECORDID", "CREATEDBY",      "CREATEDBYID", "CREATEDDATETIME",
                                   "UPDATEDBY", "UPDATEDBYID",   "UPDATEDDATETIME",  "UPDATEDATETIME", "IMPRESSION",  "FINALDIAGNOSIS",
                                   "CHIEFCOMP", "DEVORIENTATION"};

// Whether the current row holds a value someone wrote in the document.
bool holdsWrittenValue(const Query &document)
{
    for (int field = 0; field < document.fieldCount(); ++field) {
        const QString &name = document.fieldNames().at(field);
        if (document.isCalculated(field) || kNotWritten.contains(name))
            continue;
        // Blanks count as nothing written, but a stored 0 counts, since its text is "0". A row
        // with only its keys, a CHIEFCOMP and a remark of two blanks is therefore unwritten.
        const QVariant value = document.field(name);
        if (!value.isNull() && !value.toString().trimmed().isEmpty())
            return true;
    }
    return false;
}

}  // namespace

QList<qint64> admissionsDischarged(Tdm_1 &dm, const QDate &from, const QDate &to)
{
    ListSearch search;
    search.start = from;
    search.end = to;
    search.discharged = true;
    search.column = ListSearch::Column::HospitalNumber;
    Query &list = dm.holder<PrintData>().brw_IpdList;
    list.openWhere(listCondition(QStringLiteral("D"), search), listValues(search));
    QList<std::pair<QDateTime, qint64>> discharged;
    for (int row = 0; row < list.recordCount(); ++row)
        discharged.append(
            {list.value(row, QStringLiteral("DATETIMEDISCHARGED")).toDateTime(), list.value(row, QStringLiteral("ID")).toLongLong()});
    // Pairs compare by time first and by ID on a tie: ID 7 at 10:00, ID 9 at 09:30 and ID 5 at
    // 10:00 come out as 9, 5, 7.
    std::sort(discharged.begin(), discharged.end());
    QList<qint64> admissions;
    for (const auto &[when, admission] : discharged)
        admissions << admission;
    return admissions;
}

QList<qint64> admissionsWithDocumentStored(Tdm_1 &dm, const QList<qint64> &admissions, Document document)
{
    Query &stored = dm.holder<PrintData>().storedDocument(document);
    const QString condition = document == Document::CF4 ? kCF4OfAdmission : kDocumentOfAdmission;
    QList<qint64> withDocument;
    for (const qint64 admission : admissions) {
        stored.openWhere(condition, {{QStringLiteral(":id"), admission}});
        bool written = false;
        // An admission may have several rows of the document; one with a written value is enough,
        // and the search stops there.
        for (stored.first(); !written && !stored.eof(); stored.next())
            written = holdsWrittenValue(stored);
        if (written)
            withDocument << admission;
    }
    stored.close();
    return withDocument;
}

QList<BatchFailure> forEachAdmission(const QList<qint64> &admissions, const std::function<void(qint64)> &work,
                                     const std::function<void(int, int, qint64)> &progress)
{
    QList<BatchFailure> failures;
    for (int i = 0; i < admissions.size(); ++i) {
        const qint64 admission = admissions.at(i);
        // The count starts at 1 and is reported before the work. The call stands outside the try,
        // so an exception from it ends the run instead of being listed as this admission's
        // failure.
        if (progress)
            progress(i + 1, int(admissions.size()), admission);
        try {
            work(admission);
        } catch (const WriteError &) {
            // This handler has to stay ahead of the broader ones, which could list the error and
            // carry on. The failures gathered so far are lost to the caller with it.
            throw;
        } catch (const DbError &error) {
            failures.append({admission, error.serverText()});
        } catch (const std::exception &error) {
            failures.append({admission, QString::fromLocal8Bit(error.what())});
        }
    }
    return failures;
}

QList<BatchFailure> printAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, Document document, PdfFile &pdf,
                                    const std::function<void(int, int, qint64)> &progress)
{
    return forEachAdmission(
        admissions,
        [&](qint64 admission) {
            const QList<report::Sheet> sheets = layoutAdmission(dm, reports, admission, document);
            // The throw becomes this admission's entry in the failures, naming the values. It
            // comes before pdf.add, so a document with unreadable values puts no pages in the PDF.
            if (const QStringList unreadable = unreadableValuesOfDocument(dm, document); !unreadable.isEmpty())
                throw std::runtime_error(
                    QStringLiteral("stored values that cannot be printed: %1").arg(unreadable.join(QStringLiteral(", "))).toStdString());
            pdf.add(sheets);
        },
        progress);
}

}  // namespace tav
