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
    // A column whose text may be cut: the width down to which it gives way when every column at
    // its minimum is still too wide for the grid; -1 for a column whose text is never cut.
    int cutMinimum = -1;
};

// Shares `available` pixels among the columns. When every column fits at its preferred width,
// each gets it and what is left goes to the columns that take the remaining width, in equal
// parts. Short of room, each column gives up the same share of what it has above its minimum;
// with less than the minimums, the columns whose text may be cut give way, in the same manner,
// and the others keep their minimums (and the grid scrolls when that is not enough).
QList<int> distributeWidths(const QList<ColumnWidthRange> &columns, int available);

// The narrowest width at which the text fits on `lines` lines, breaking only between words. The
// text's own line breaks stay; with no more lines than those, it is the widest of its lines.
int wrappedWidth(const QString &text, int lines, const std::function<int(QStringView)> &measure);

}  // namespace tav
