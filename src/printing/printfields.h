#pragma once

#include <QString>
#include <QVariant>

namespace tav {

class Tdm_1;

// The calculated fields the printed forms read: the hospital's address line and accreditation
// boxes (brw_HCI), the admission's boxes and marks (brw_Patient), and the CF4's "not
// applicable" mark for the OB/GYN history (qry_RFA).
void installPrintCalculations(const Tdm_1 &dm);

// "12 RIZAL ST, POBLACION, TAGUM CITY, DAVAO DEL NORTE": each part upper-cased and only when it
// is not blank, the first three followed by ", ". Every part is kept whole: a form's box fits the
// address however long it runs.
QString hospitalAddress(const QString &street, const QString &barangay, const QString &city, const QString &province);
// Character `box` (1 to 9) of the accreditation number; empty past its end.
QString accreditationBox(const QVariant &number, int box);
// The middle initial: first letter and "." when there is a middle name.
QString middleInitial(const QString &middleName);
// The transfer boxes: "Yes" (`transferred`) is ticked when a reason is written, "No" when none is.
QString transferMark(const QVariant &reason, bool transferred);
// Which outcome box a disposition name ticks: IMPROVED, HAMA, EXPIRED, ABSCONDED or
// TRANSFERRED; empty for any other name.
QString outcomeMark(const QString &dispositionName);

}  // namespace tav
