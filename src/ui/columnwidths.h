#pragma once

#include <QList>
#include <QStringView>
#include <functional>

namespace tav {

// What a grid column needs: the width below which its content no longer fits and the width at
// which it shows at its best; a column that takes the remaining width also gets what the others
// leave.
struct ColumnWidthRange {
    int minimum = 0;
    int preferred = 0;
    bool takesRemainingWidth = false;
};

// Shares `available` pixels among the columns. When every column fits at its preferred width,
// each gets it and what is left goes to the columns that take the remaining width, in equal
// parts. Short of room, each column gives up the same share of what it has above its minimum;
// with less than the minimums, every column keeps its minimum (and the grid scrolls).
QList<int> distributeWidths(const QList<ColumnWidthRange> &columns, int available);

// The narrowest width at which the text fits on `lines` lines, breaking only between words.
int wrappedWidth(const QString &text, int lines, const std::function<int(QStringView)> &measure);

}  // namespace tav
