/*
 * Works out column widths as plain arithmetic on whole pixels, with no widget involved.
 * distributeWidths() divides a given width among columns, while wrappedWidth() finds how narrow a
 * text can get on a number of lines; text is measured by a function the caller passes in.
 */
#include "ui/columnwidths.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace tav {

QList<int> distributeWidths(const QList<ColumnWidthRange> &columns, int available)
{
    QList<int> widths;
    int preferredTotal = 0;
    int shrinkable = 0;
    for (const ColumnWidthRange &column : columns) {
        widths << column.preferred;
        preferredTotal += column.preferred;
        shrinkable += column.preferred - column.minimum;
    }
    if (available >= preferredTotal) {
        // With no takers the loop is skipped and the surplus stays unused.
        const int takers =
            int(std::count_if(columns.begin(), columns.end(), [](const ColumnWidthRange &c) { return c.takesRemainingWidth; }));
        int left = available - preferredTotal;
        for (int i = 0, remainingTakers = takers; i < columns.size() && remainingTakers > 0; ++i) {
            if (!columns.at(i).takesRemainingWidth)
                continue;
            // Dividing what is left by the takers still to come spends every pixel: 10 among three
            // gives 3, 3 and 4.
            const int share = left / remainingTakers--;
            widths[i] += share;
            left -= share;
        }
        return widths;
    }
    // Capped, so that no column is pushed below its minimum.
    const int shortfall = std::min(preferredTotal - available, shrinkable);
    int given = 0;
    int shrinkableSeen = 0;
    for (int i = 0; i < columns.size(); ++i) {
        // Shares rounded on the running total, so that they add up to the shortfall exactly.
        shrinkableSeen += columns.at(i).preferred - columns.at(i).minimum;
        // With 10, 20 and 30 to spare and a shortfall of 25, the running totals are 4, 12 and 25,
        // so the columns give up 4, 8 and 13. The product is taken in 64 bits to keep it from
        // overflowing.
        const int givenSoFar = shrinkable == 0 ? 0 : int(qint64(shortfall) * shrinkableSeen / shrinkable);
        widths[i] -= givenSoFar - given;
        given = givenSoFar;
    }
    return widths;
}

namespace {

// How many lines the words take at this width, each line as full as it can be.
int linesAt(int width, const QStringList &words, const std::function<int(QStringView)> &measure)
{
    int lines = 1;
    QString line;
    for (const QString &word : words) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the width still gets a line of its own.
        if (line.isEmpty() || measure(longer) <= width) {
            line = longer;
        } else {
            ++lines;
            line = word;
        }
    }
    return lines;
}

}  // namespace

int wrappedWidth(const QString &text, int lines, const std::function<int(QStringView)> &measure)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return 0;
    int narrow = 0;
    for (const QString &word : words)
        narrow = std::max(narrow, measure(word));
    // The search runs between the longest word, which cannot be broken, and the whole text on one
    // line.
    int wide = measure(words.join(QLatin1Char(' ')));
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        if (linesAt(middle, words, measure) <= lines)
            wide = middle;
        else
            narrow = middle + 1;
    }
    return narrow;
}

}  // namespace tav
