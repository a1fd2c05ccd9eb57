#pragma once

#include "printing/engine/laidband.h"

#include <optional>

namespace tav::report {

// The sheets of a document being laid out, with what is settled only once all are known: the
// boxes whose text continues on a continuation sheet, and the page numbers of headed sheets.
struct Document {
    struct ItemAt {
        int sheet = 0;
        int item = 0;
    };
    struct Continued {
        ItemAt box;
        Overflow overflow;
        int continuesOn = 0;  // the sheet its continuation begins on
    };
    SheetHeading heading;
    QString patient;  // the heading's patient, resolved
    QList<Sheet> sheets;
    QList<Continued> continued;
    QList<ItemAt> pageNumbers;
    struct Numbered {
        ItemAt at;
        QString text;
        Qt::Alignment alignment;
    };
    QList<Numbered> numbered;  // texts holding [Page#] or [TotalPages#]

    PlacedItem &item(ItemAt at) { return sheets[at.sheet].items[at.item]; }
};

// Bands flowing down the sheets of one page of a report: a band that does not fit what is left of
// a sheet moves to a new one; one taller than a whole sheet parts between its lines. Every sheet
// after the first is headed and repeats the column header of the band it continues. On a page of
// margin 0 (a form page placing its own objects) the heading and the foot keep an inset. A fixed box
// whose text continues elsewhere is noted in the document as it is put on its sheet.
class SheetFlow {
public:
    SheetFlow(Document &document, QSizeF paper, double margin, LaidBand footer = {});

    // The page's first sheet: headed or not, with its fixed items placed from the paper's corner.
    void begin(bool headed, const LaidBand &fixed = {});
    // The column header of the bands placed until endHeads(); it prints above the first of them
    // and on each new sheet.
    void headWith(const LaidBand &heads);
    void endHeads();
    // Places a band below the last; returns the index of the sheet it begins on.
    int place(LaidBand band);
    void finish();

private:
    void startSheet(bool headed);
    void continueOnNewSheet();
    void putHeads();
    void put(const LaidBand &band, QPointF origin);
    double bottom() const;
    double freshRoom() const;  // below the heading and the heads of a new sheet
    bool atTop() const;
    int currentSheet() const;

    Document &m_document;
    QSizeF m_paper;
    double m_margin;
    double m_inset;  // the margin of the heading and the sheet's foot: the page's, or the form page's inset
    LaidBand m_footer;
    LaidBand m_heading;
    std::optional<LaidBand> m_heads;
    bool m_headsPending = false;
    double m_y = 0;
    double m_top = 0;  // where the bands of the current sheet begin
};

}  // namespace tav::report
