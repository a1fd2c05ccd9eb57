#pragma once

#include "printing/engine/report.h"
#include "printing/engine/textlines.h"

#include <QHash>
#include <functional>

namespace tav {
class DataSet;
}

namespace tav::report {

// One thing on a printed sheet, where it finally stands.
struct PlacedItem {
    ReportObject::Kind kind = ReportObject::Kind::Text;
    QRectF rect;  // mm, from the sheet's top left
    QString text;
    QFont font;             // a Text's font at the size it is drawn
    QList<TextLine> lines;  // a Text as it is painted
    bool checked = false;   // a Mark whose field holds "P"
    bool outlined = false;
    bool filled = false;
    double lineWidth = 0.2;
    QImage picture;
};

struct Sheet {
    QSizeF paper;
    QList<PlacedItem> items;
};

// The report data sets of a report run, by name.
using ReportData = QHash<QString, const DataSet *>;

// Lays a report out into sheets: visible pages in order, their bands repeated over their data
// sets and continued on new sheets when full, then the continuation sheets of the texts too long
// for their boxes. Field references are resolved here.
QList<Sheet> layoutReport(const Report &report, const ReportData &data);

// The text of a field value as printed: dates as mm/dd/yyyy (with the time when there is one),
// whole numbers without decimals.
QString printedText(const QVariant &value);

// The day of printing, in the workstation's short date format: a reference the engine resolves
// itself, with no report data set behind it.
inline constexpr QLatin1StringView kPrintDate{"[Print.\"DATE\"]"};

// Replaces each [dataset."FIELD"] of a text by the field's printed value: in `row` when the
// reference reaches the band's data set, else in the data set's current row (or its first). A
// reference written [dataset."FIELD":datetime] prints a date-time with its time even at midnight,
// where a plain reference takes a midnight value for a date alone.
QString resolveFields(const QString &text, const ReportData &data, const DataSet *bandSet = nullptr, int row = -1);

}  // namespace tav::report
