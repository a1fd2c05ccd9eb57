#pragma once

#include "admission/cf4rules.h"

#include <QString>
#include <QStringList>

namespace tav {

class DataSet;
struct EditorData;

// The referral letter's copy from the CF4: its physical examination, course in the ward and
// medicines given, composed as the receiving physician reads them. Lines end with "\r\n".
namespace referral {

// The nine lines of the physical examination from a stored CF4 row: the general survey, the vital
// signs, then HEENT, chest and lungs, CVS, abdomen, GU, skin and neuro, each the first finding
// ticked in its list, else its Others text under the system's heading, else empty.
QStringList physicalExaminationLines(const cf4::RowValue &cf4);
// The nine lines joined with line breaks (none after the last; empty lines keep theirs).
QString physicalExaminationText(const cf4::RowValue &cf4);

// Each medicine line as "GENERIC QTY DOSAGE, FREQ, ROUTE," with nothing between the lines.
QString medicinesGiven(const DataSet &drugs);

// Fills the letter being edited from the CF4 when the user confirmed: the history of present
// illness as the CF4's box shows it, the principal diagnosis, the course in the ward from the
// live orders (kept when there are none), the medicine record, and the physical examination of
// the CF4 as stored (kept when none is). Stores nothing. Returns the fields shortened to fit.
QStringList CopyCF4ToReferralLetter(EditorData &data, qint64 admissionId, const QString &presentIllness, bool confirmed);

}  // namespace referral
}  // namespace tav
