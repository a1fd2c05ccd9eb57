#pragma once

#include "admission/document.h"

#include <QStringList>

namespace tav {

class DataSet;
class Tdm_1;

// Stored values a printed form cannot show sensibly: a date or time that does not parse (it would
// print blank), a number that is no number (it would print 0.00), or one too large to print as an
// amount (1e15 and beyond, or not finite: it would print "inf" or "1e+300").

// The unreadable values of the data set's rows, each named with its column: `QTY "1e+300"`,
// `DATEADMITTED (not a date)`. Only columns whose table column is a date, time or number count.
QStringList unreadableValues(const DataSet &rows);

// The unreadable values among what the document prints of the admission the data module holds
// (loaded and prepared for printing): the admission's row, the patient, the document's own row,
// and for the CF4 its medicine lines and doctor's orders.
QStringList unreadableValuesOfDocument(const Tdm_1 &dm, Document document);

}  // namespace tav
