#pragma once

#include "printing/engine/layout.h"

#include <functional>

namespace tav::report {

// What a fixed box could not show: it continues on a continuation sheet.
struct Overflow {
    // Of two texts printed beside each other (ReportObject::linesWith), each is noted when either
    // continues, and their continuations are printed beside each other too, level again.
    enum class Beside { None, Left, Right };

    QString caption;
    QString shown;  // what the box keeps, before its continuation note
    QString rest;   // empty: nothing continues (of a text beside another: this one's part is done)
    QFont font;     // the text's own font, which the continuation is printed in
    Qt::Alignment alignment;
    Beside beside = Beside::None;

    bool continues() const { return !rest.isEmpty() || beside != Beside::None; }
};

// A placed item before it is put on its sheet.
struct LaidItem {
    PlacedItem placed;
    bool stretches = false;  // its lines may part between two sheets
    Overflow overflow;
    // A text naming the sheet's number or the count of sheets, set once all sheets are known.
    QString numbered;
    Qt::Alignment alignment;
};

// A band laid out from its top left corner.
struct LaidBand {
    QList<LaidItem> items;
    double height = 0;
};

// An object with its field references resolved: a stretching text breaks into lines at its size
// and grows, a fixed text is fitted into its box.
LaidItem layOutObject(const ReportObject &object, const QString &resolvedText);

// A band of objects whose height grows with its stretching texts, keeping the space it leaves
// below them.
LaidBand layOutBand(const QList<ReportObject> &objects, double height, const std::function<QString(const QString &)> &resolve);

// The line of a text a band may part after, as far down as `room` reaches; 0 when no line ends
// within it.
double lastBreakWithin(const LaidBand &band, double room);
// Where the first line of a stretching text ends: what the band needs to begin on a sheet.
double firstBreak(const LaidBand &band);

// Parts a band after `cut`: the lines of stretching texts go by where they end, other items by
// where they begin. The second part starts at its first item.
std::pair<LaidBand, LaidBand> splitBand(const LaidBand &band, double cut);

void moveItem(PlacedItem &item, QPointF offset);

// Sets a text into the box of a placed item at the item's font.
void setBoxText(PlacedItem &item, const QString &text, Qt::Alignment alignment);

}  // namespace tav::report
