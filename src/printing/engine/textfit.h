#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

namespace tav::report {

// The smallest size a text is drawn at to stay in its box; what does not fit at this size
// continues on a continuation sheet.
inline constexpr double kFloorPoints = 5.0;

struct FittedText {
    QFont font;     // the size the text is drawn at
    QString shown;  // what the box shows, without the continuation note
    QString rest;   // what continues elsewhere; empty when the whole text fits
};

// Notes are measured with the widest sheet number a document reaches, so the real one fits too.
inline constexpr int kWidestSheetNumber = 999;

// The note that ends a box whose text continues on sheet N of the printed document.
QString continuationNote(int sheet);
// The text a box shows: its part of the text, then the note when the text continues.
QString withContinuationNote(const QString &shown, int sheet);

// The font at another size.
QFont sizedFont(const QFont &font, double points);
// How many lines of the font an area holds.
int linesThatFit(const QFont &font, const QRectF &area);
// The sizes a text is tried at, from its own down to the floor by steps; the floor last.
QList<double> sizesToTry(const QFont &font);

// Fits a text into a fixed box: at its own size when it fits, else at the largest size down to the
// floor at which it fits (a box that does not wrap keeps its text on one line while it can). At the
// floor the text is cut at the last word that leaves room for the continuation note.
FittedText fitText(const QString &text, const QFont &font, const QRectF &box, bool wrap);

}  // namespace tav::report
