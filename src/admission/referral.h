#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tav {

class DataSet;
class MemTable;
class Query;
struct AdmissionData;

// The admission's two referral documents, the referral form (qry_refForm) and the referral letter
// (qry_refLetter): one row each, kept in edit while the editor shows the admission; the columns
// filled automatically when the editor switches to them; storing; and their print preparation.
namespace referral {

// Reads the hospital profile (the row of ID 1).
void REFERRALUI(AdmissionData &data);
// Reads the admission's referral form and letter and puts each in edit; a document not stored
// yet gets a new row.
void GETREFFERALRECORD(AdmissionData &data, qint64 admissionId);
// Reads one of the two (qry_refForm or qry_refLetter) again the same way.
void reloadDocument(Query &document, qint64 admissionId);

// The automatic columns of the form, written again at every switch (the patient from the patient
// list's current row, the referring institution from the hospital profile, the receiving
// physician given); its date and time of referral only while they are empty, from `serverTime`.
// Returns the fields whose text was longer than the column and was shortened.
QStringList fillFormColumns(AdmissionData &data, qint64 admissionId, const QString &receivingPhysician, const QDateTime &serverTime);
// The same for the letter: the patient, the medical director, the referral date and time.
QStringList fillLetterColumns(AdmissionData &data, qint64 admissionId, const QDateTime &serverTime);

// Stores a referral document being edited, stamped with the user and the server's time, and
// reads it again (the other document keeps what it holds); false (nothing written) when it is not being edited. A stored
// document whose values did not change is left as it is (true, nothing written). The first
// store of a document inserts it, unless another workstation stored the admission's own
// meanwhile: then, as when a stored row is gone, RecordChangedError with nothing written. Any
// other refusal throws DbError and leaves the row pending, in edit, as the user left it.
bool storeDocument(AdmissionData &data, Query &document, qint64 admissionId, qint64 user);

// The referral form's print row (the report holder's tb_refForm) from the form being edited and
// the diagnoses that are not cancelled, stored or not.
void refForm(const AdmissionData &data, MemTable &printRow);
// Reads the admission's stored letter into the report holder's brw_refLetter.
void refLetter(Query &storedLetter, qint64 admissionId);

}  // namespace referral
}  // namespace tav
