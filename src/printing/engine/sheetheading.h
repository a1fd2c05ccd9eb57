#pragma once

#include "printing/engine/laidband.h"

namespace tav::report {

// The height of the heading at the top of a headed sheet, in mm.
inline constexpr double kHeadingHeight = 11;

// The heading of a sheet the engine adds: the patient's name and the page number on the first
// line, the form's name on the second, a rule below. The page number is set by numberPage once
// the document's sheets are counted.
LaidBand headingBand(const SheetHeading &heading, const QString &patient, double width);
inline constexpr int kPageNumberItem = 1;  // in headingBand's items
void numberPage(PlacedItem &pageNumber, int page, int pages);

}  // namespace tav::report
