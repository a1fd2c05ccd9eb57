#include "ui/columnwidths.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <numeric>

namespace tav {

namespace {

// Narrows the columns by `wanted` pixels in all, or by all they can give when that is less,
// each in proportion to what it can give (its width above `narrowest(i)`).
void narrowColumns(QList<int> &widths, int wanted, const std::function<int(int)> &narrowest)
{
    if (wanted <= 0)
        return;
    int canGive = 0;
    for (int i = 0; i < widths.size(); ++i)
        canGive += std::max(0, widths.at(i) - narrowest(i));
    const int shortfall = std::min(wanted, canGive);
    int given = 0;
    int canGiveSeen = 0;
    for (int i = 0; i < widths.size(); ++i) {
        // Shares rounded on the running total, so that they add up to the shortfall exactly.
        canGiveSeen += std::max(0, widths.at(i) - narrowest(i));
        const int givenSoFar = canGive == 0 ? 0 : int(qint64(shortfall) * canGiveSeen / canGive);
        widths[i] -= givenSoFar - given;
        given = givenSoFar;
    }
}

int total(const QList<int> &widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

}  // namespace

QList<int> distributeWidths(const QList<ColumnWidthRange> &columns, int available)
{
    QList<int> widths;
    for (const ColumnWidthRange &column : columns)
        widths << column.preferred;
    const int preferredTotal = total(widths);
    if (available >= preferredTotal) {
        const int takers =
            int(std::count_if(columns.begin(), columns.end(), [](const ColumnWidthRange &c) { return c.takesRemainingWidth; }));
        int left = available - preferredTotal;
        for (int i = 0, remainingTakers = takers; i < columns.size() && remainingTakers > 0; ++i) {
            if (!columns.at(i).takesRemainingWidth)
                continue;
            const int share = left / remainingTakers--;
            widths[i] += share;
            left -= share;
        }
        return widths;
    }
    narrowColumns(widths, preferredTotal - available, [&columns](int i) { return columns.at(i).minimum; });
    // Every column at its minimum and still too wide: those whose text may be cut give way.
    narrowColumns(widths, total(widths) - available, [&columns](int i) {
        return columns.at(i).cutMinimum < 0 ? columns.at(i).minimum : columns.at(i).cutMinimum;
    });
    return widths;
}

namespace {

// How many lines the paragraphs' words take at this width, each line as full as it can be.
int linesAt(int width, const QList<QStringList> &paragraphs, const std::function<int(QStringView)> &measure)
{
    int lines = 0;
    for (const QStringList &words : paragraphs) {
        ++lines;
        QString line;
        for (const QString &word : words) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || measure(longer) <= width) {
                line = longer;
            } else {
                ++lines;
                line = word;
            }
        }
    }
    return lines;
}

}  // namespace

int wrappedWidth(const QString &text, int lines, const std::function<int(QStringView)> &measure)
{
    QList<QStringList> paragraphs;
    int narrow = 0;
    int wide = 0;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &word : words)
            narrow = std::max(narrow, measure(word));
        wide = std::max(wide, measure(words.join(QLatin1Char(' '))));
        paragraphs << words;
    }
    while (narrow < wide) {
        const int middle = narrow + (wide - narrow) / 2;
        if (linesAt(middle, paragraphs, measure) <= lines)
            wide = middle;
        else
            narrow = middle + 1;
    }
    return narrow;
}

}  // namespace tav
