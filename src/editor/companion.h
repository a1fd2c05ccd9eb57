#pragma once

#include <QString>
#include <QStringList>

namespace tav {

struct EditorData;

// The companion documents of an admission (discharge summary, medical abstract, patient's
// clinical record, OB history and physical examination, CF3): filling them from the CF4 and
// storing them. Each routine stores the document's row (created at its first store) with the
// user and the server's time, and reads it again for editing; a store the server refuses throws
// DbError and leaves the row pending with what the user typed. Each returns the names of the
// fields whose composed text was longer than the column and was shortened (empty: none).
namespace companion {

// The editor's document numbers of the companion documents.
enum Document { DischargeSummary = 2, MedicalAbstract = 3, ClinicalRecord = 4, OBHistory = 5, CF3 = 6 };

QStringList SaveDischargeSummary(EditorData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveMedicalAbstract(EditorData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveClinicalRecord(EditorData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveOBHistory(EditorData &data, qint64 admissionId, bool copyFromCF4);
QStringList SaveCF3(EditorData &data, qint64 admissionId, bool copyFromCF4);

// Stores the displayed companion document (the editor's `report`, 2 to 6) when its row is a
// stored one being edited or one a refused store left waiting; a new row, and any other
// document number, are left alone.
void SaveCompanionDocument(EditorData &data, qint64 admissionId, int report);

}  // namespace companion
}  // namespace tav
