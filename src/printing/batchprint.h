#pragma once

#include "admission/document.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace tav {

class PdfFile;
class Tdm_1;
class Tf_Report;

// Batch printing for the records section: one document of many admissions into one PDF.

// The admissions discharged from the first day to the whole of the last (the patient list's range
// rule), in the order they were discharged.
QList<qint64> admissionsDischarged(Tdm_1 &dm, const QDate &from, const QDate &to);

// Those of the admissions that have the document stored with something written in it, in their
// order: what a batch of --stored-only prints (an OB history nobody wrote is not printed empty,
// though the editor stored its row when the ward looked at it).
QList<qint64> admissionsWithDocumentStored(Tdm_1 &dm, const QList<qint64> &admissions, Document document);

struct BatchFailure {
    qint64 admission = 0;
    QString reason;
};

// Runs `work` for each admission in turn; an admission whose work throws is passed over and
// reported with the reason, the rest still run. A WriteError (the batch's file refused a write)
// stops the batch: it is thrown on. `progress` hears of each admission before its
// work (its place from 1, the count, its id).
QList<BatchFailure> forEachAdmission(const QList<qint64> &admissions, const std::function<void(qint64)> &work,
                                     const std::function<void(int, int, qint64)> &progress = {});

// Prints the document of each admission in turn into the PDF; an admission that cannot be printed
// (among others, one whose stored values the form cannot show: unreadableValuesOfDocument) is
// passed over and reported with the values, the rest still print. A write the PDF refuses stops the batch
// (WriteError). `progress` hears of each admission before
// it prints (its place from 1, the count, its id).
QList<BatchFailure> printAdmissions(Tdm_1 &dm, Tf_Report &reports, const QList<qint64> &admissions, Document document, PdfFile &pdf,
                                    const std::function<void(int, int, qint64)> &progress = {});

}  // namespace tav
