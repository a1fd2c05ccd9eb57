#pragma once

#include "admission/document.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace tav {

struct AdmissionData;
class Query;

// Someone else's stamp on the CF4 row of an unposted summary, found when it is opened.
struct OtherHolder {
    QString name;
    QString address;
    QDateTime since;
};

// An admission's documents as stored, or as the editor starts them when the admission has not
// stored them yet: what the editor opens, and what printing and the electronic CF4 read.
namespace admission {

// The bound value of a statement's `:id` that names one admission.
QVariantMap admissionParameter(qint64 id);
// Opens a data set on one admission (or one row) and puts its row in edit, when there is one.
void openRowForEditing(Query &query, const QString &condition, qint64 id);

// Reads the admission's documents for editing: the lists the pages offer, the patient, the rooms
// and orders, the admission's row, the CF4 row and the companion documents, each in edit. An
// admission without a CF4 row gets a new one (OB/GYN history "not applicable") and new companion
// rows (the CF3's developmental orientation "N"), none of them stored. Returns the stamp of
// another user holding the unposted CF4 row, if any.
std::optional<OtherHolder> openForEditing(AdmissionData &data, qint64 admissionId);

// Reads the patient and the CF4 row the way the printed CF4 shows them: the stored row, or the
// row the editor starts an admission without one with (in memory only, nothing stored).
void openSummaryAsStarted(AdmissionData &data, qint64 admissionId);

// Reads the admission's documents as the editor shows the document once switched to it: what it
// writes into the document then (the CF3's copy of the CF4, the medical abstract's diagnoses, the
// clinical record's chief complaint, the referral documents' automatic columns) is written into
// the rows, never stored.
void openAsShown(AdmissionData &data, qint64 admissionId, Document document);

// The name of the TAV the CF4's header shows (the referral form's receiving physician); empty
// when the CF4 names none.
QString tavName(const AdmissionData &data);

}  // namespace admission
}  // namespace tav
