#pragma once

#include "printing/engine/layout.h"

namespace tav::test {

// A word where it stands on a printed sheet, measured with the engine's own metrics.
struct PrintedWord {
    QString text;
    QRectF rect;   // mm
    int item = 0;  // the sheet's text it belongs to
};

QList<PrintedWord> printedWords(const report::Sheet &sheet);
// The words of the sheets' texts in print order.
QStringList wordsOf(const QList<report::Sheet> &sheets);
// Every pair of words of two different texts that overlap, described for a failure message.
QStringList overlappingWords(const report::Sheet &sheet);

}  // namespace tav::test
