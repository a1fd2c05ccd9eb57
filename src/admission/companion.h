#pragma once

#include "admission/document.h"

#include <QString>
#include <QStringList>

namespace tav {

struct AdmissionData;
class Query;

// The companion documents of an admission (discharge summary, medical abstract, patient's
// clinical record, OB history and physical examination, CF3): filling them from the CF4 and
// storing them. Each routine stores the document's row (created at its first store) with the
// user and the server's time, and reads it again for editing; a store the server refuses throws
// DbError and leaves the row pending with what the user typed. Each returns the names of the
// fields whose composed text was longer than the column and was shortened (empty: none).
namespace companion {

QStringList SaveDischargeSummary(AdmissionData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveMedicalAbstract(AdmissionData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveClinicalRecord(AdmissionData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveOBHistory(AdmissionData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveCF3(AdmissionData &data, qint64 admissionId, bool copyFromCF4);

// Writes into a companion document's row what the editor writes when it shows the document,
// without storing anything: the CF4's menstrual and obstetric history for the CF3, the
// admission's diagnoses for the medical abstract, the chief complaint for the clinical record.
// What a document prints for an admission that has not stored it yet.
void fillAsShown(AdmissionData &data, Document document);

// Reads the admission's row of a companion document again and edits it (a new row when there is
// none), dropping what it held unstored.
void reopenDocument(Query &document, qint64 admissionId);

// Stores the displayed companion document (the editor's `report`) when its row is a
// stored one being edited or one a refused store left waiting; a new row, and any other
// document, are left alone.
void SaveCompanionDocument(AdmissionData &data, qint64 admissionId, Document document);

}  // namespace companion
}  // namespace tav
