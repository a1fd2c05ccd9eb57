#pragma once

namespace tav {

struct AdmissionData;

// The calculated fields of the admission's row and of the companion documents: the patient's
// address and gender letter, the medical abstract's date, and the names of who wrote the
// discharge summary and the patient's clinical record.
void installCompanionCalculations(AdmissionData &admissionData);

}  // namespace tav
