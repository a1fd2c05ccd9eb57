#pragma once

#include <QString>

namespace tav {

class DataSet;
class SummaryChangedElsewhere;
struct OtherHolder;

// The texts the editor's frame shows, composed from what the data says.

// The header's patient: "(TYPE) ID-LASTNAME, FIRSTNAME MIDDLENAME" of the patient list's row.
QString patientCaption(const DataSet &admission);
// Someone else's stamp on the unposted summary: who, where and since when, as far as it says.
QString holderText(const OtherHolder &holder);
// The question after a store refused because another workstation stored the CF4 over what this
// one changed.
QString reloadAfterConflictQuestion(const SummaryChangedElsewhere &refusal);

}  // namespace tav
