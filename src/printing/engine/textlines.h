#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

namespace tav::report {

// One printed line of a text: what it says and where it stands, measured once when the report is
// laid out and painted from exactly these numbers.
struct TextLine {
    QString text;
    QRectF rect;      // mm: the line's advance width and its height (ascent and descent)
    double baseline;  // mm, from the sheet's top
};

// A line as a piece of its text, from start up to end (exclusive).
struct LineSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The part of a text box that holds text: the box less a small clearance at the left and right.
QRectF textArea(const QRectF &box);

// Metrics of the printed text, in mm, measured at print resolution.
double textWidth(const QString &text, const QFont &font);
double lineHeight(const QFont &font);  // from one line's top to the next
double ascent(const QFont &font);      // from a line's top to its baseline

// Line feeds and carriage returns end a line, tabs print as spaces.
QString printableText(const QString &text);

// Breaks a text into lines no wider than widthMm. Lines break at spaces; a word is cut between
// its characters only when it alone is wider than a line. An empty line of the text stays.
QList<LineSpan> breakLines(const QString &text, const QFont &font, double widthMm);

// Sets the lines of a text in a text area by the alignment; a text taller than the area starts at
// its top.
QList<TextLine> setLines(const QString &text, const QList<LineSpan> &spans, const QFont &font, const QRectF &area, Qt::Alignment alignment);

}  // namespace tav::report
