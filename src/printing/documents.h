#pragma once

#include "printing/engine/layout.h"

namespace tav {

class Tdm_1;
class Tf_Report;

// Narrows the data module to one admission the way the clinical summary editor does before it
// prints: the list row, the patient, the CF4 row (a new, unsaved one when there is none) and the
// saved medicine record. Throws std::runtime_error for an admission that does not exist.
void loadAdmissionForPrinting(Tdm_1 &dm, qint64 admissionId);

// The printed CF4 of the admission the data module holds: prepares its print rows, chooses the
// standard or the long-diagnosis pages, sets the drugs notice and lays the report out.
QList<report::Sheet> layoutCF4(Tdm_1 &dm, Tf_Report &reports, qint64 admissionId);

// Writes sheets to a PDF file; false when the file cannot be written whole, and then no file is
// left behind.
bool writePdf(const QList<report::Sheet> &sheets, const QString &file);

}  // namespace tav
