#pragma once

#include <QString>
#include <QVariant>

namespace tav {

class DataSet;
class Query;
struct AdmissionData;

// The admission's ICD-10 diagnoses: searching the code table, listing, adding and deleting. A
// diagnosis is never removed from its table: deleting marks it cancelled, with who and when, and
// the list keeps showing it.
namespace icd {

// The picker's search modes, in the order its list offers them.
enum class SearchMode { None = -1, Code = 0, Description = 1 };

// Lists the codes that are not cancelled whose code or description (by the mode) holds the
// filter, upper-cased; the filter's own % and _ keep their meaning as wildcards. No mode: nothing.
void SearchCodes(Query &codes, SearchMode mode, const QString &filter);

// Reads every diagnosis of the admission, cancelled ones included.
void GETICDRECORD(Query &diagnoses, qint64 admissionId);

bool isCancelled(const DataSet &diagnoses, int row);

// A code chosen in the picker.
struct ChosenCode {
    QVariant id;
    QString code;
    QString description;
};

// Adds the code to the admission's diagnoses with the user and the server's time, reading the
// list anew first, so a code another workstation added meanwhile counts; false, with nothing
// written, when the admission has a live (not cancelled) diagnosis with that code already.
bool addDiagnosis(AdmissionData &data, qint64 admissionId, const ChosenCode &chosen, qint64 user);

// Marks the diagnosis cancelled with the user and the server's time. Throws RecordChangedError,
// with nothing written, when it is cancelled or gone already (another workstation deleted it).
// The diagnoses data set is left narrowed to that one row: the caller reads the list again.
void cancelDiagnosis(AdmissionData &data, qint64 diagnosisId, qint64 user);

}  // namespace icd
}  // namespace tav
