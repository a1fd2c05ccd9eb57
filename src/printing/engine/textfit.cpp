/*
 * Chooses the size a text is drawn at in a fixed box and, when even the floor size is too large,
 * where to cut it. fitText tries the sizes of sizesToTry, on one line first if the box does not
 * wrap, then wrapped. If none fits, it breaks the text at the floor size and moves the cut back
 * until the shown part and its continuation note fit together. Widths and line breaks come from
 * textlines.
 */
#include "printing/engine/textfit.h"

#include "printing/engine/textlines.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace tav::report {

namespace {

constexpr double kStepPoints = 0.25;
constexpr double kTolerance = 1e-6;

bool fitsOneLine(const QString &text, const QFont &font, const QRectF &area)
{
    return !text.contains(QLatin1Char('\n')) && textWidth(text, font) <= area.width() && linesThatFit(font, area) >= 1;
}

bool fitsWrapped(const QString &text, const QFont &font, const QRectF &area)
{
    return breakLines(text, font, area.width()).size() <= linesThatFit(font, area);
}

// The largest of the sizes (largest first) at which the text fits, sought by halving: a text that
// fits at a size fits at every smaller one.
std::optional<double> largestFitting(const QList<double> &sizes, const std::function<bool(double)> &fits)
{
    if (fits(sizes.first()))
        return sizes.first();
    if (!fits(sizes.last()))
        return std::nullopt;
    // Here the size at tooLarge is known not to fit and the one at fitting is; the gap halves
    // until they are neighbours. With 21 sizes that takes at most five more tries.
    qsizetype tooLarge = 0;
    qsizetype fitting = sizes.size() - 1;
    while (fitting - tooLarge > 1) {
        const qsizetype middle = (tooLarge + fitting) / 2;
        if (fits(sizes.at(middle)))
            fitting = middle;
        else
            tooLarge = middle;
    }
    return sizes.at(fitting);
}

// The last place before `cut` where a line may break: the start of a word, or of a piece of a word
// longer than a line.
qsizetype previousBreak(const QString &text, const QList<LineSpan> &spans, qsizetype cut)
{
    for (qsizetype position = cut - 1; position > 0; --position) {
        const bool wordStart = !text.at(position).isSpace() && text.at(position - 1).isSpace();
        const bool pieceStart = std::any_of(spans.begin(), spans.end(), [&](const LineSpan &span) { return span.start == position; });
        if (wordStart || pieceStart)
            return position;
    }
    // No break is left: the box then shows the note alone and the whole text continues elsewhere.
    return 0;
}

QString chopSpaces(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

}  // namespace

QFont sizedFont(const QFont &font, double points)
{
    QFont resized(font);
    resized.setPointSizeF(points);
    return resized;
}

int linesThatFit(const QFont &font, const QRectF &area)
{
    // The tolerance keeps a box exactly three lines high from counting as two through rounding.
    return int((area.height() + kTolerance) / lineHeight(font));
}

QList<double> sizesToTry(const QFont &font)
{
    const double own = font.pointSizeF();
    const double floor = qMin(own, kFloorPoints);
    QList<double> sizes;
    // A 10 pt font gives 10, 9.75 and so on to 5.25, then the floor of 5. A font already below 5
    // pt gives its own size alone, so it is never enlarged.
    for (double points = own; points > floor + kTolerance; points -= kStepPoints)
        sizes << points;
    sizes << floor;
    return sizes;
}

QString continuationNote(int sheet)
{
    return QStringLiteral("(continued on sheet %1)").arg(sheet);
}

QString withContinuationNote(const QString &shown, int sheet)
{
    return shown.isEmpty() ? continuationNote(sheet) : shown + QLatin1Char(' ') + continuationNote(sheet);
}

FittedText fitText(const QString &text, const QFont &font, const QRectF &box, bool wrap)
{
    const QRectF area = textArea(box);
    const QList<double> sizes = sizesToTry(font);
    if (!wrap) {
        if (const auto points = largestFitting(sizes, [&](double size) { return fitsOneLine(text, sizedFont(font, size), area); }))
            return {sizedFont(font, *points), text, {}};
    }
    if (const auto points = largestFitting(sizes, [&](double size) { return fitsWrapped(text, sizedFont(font, size), area); }))
        return {sizedFont(font, *points), text, {}};

    const QFont floor = sizedFont(font, sizes.last());
    const QList<LineSpan> spans = breakLines(text, floor, area.width());
    const int capacity = qMax(1, linesThatFit(floor, area));
    if (spans.size() <= capacity)
        return {floor, text, {}};  // a box lower than one line still shows its one line
    // Starts at the first line beyond the box. The note may need room on the last line, so whole
    // words are given up until text and note break into no more lines than the box holds.
    qsizetype cut = spans.at(capacity).start;
    while (cut > 0 &&
           breakLines(withContinuationNote(chopSpaces(text.left(cut)), kWidestSheetNumber), floor, area.width()).size() > capacity)
        cut = previousBreak(text, spans, cut);
    return {floor, chopSpaces(text.left(cut)), text.mid(cut)};
}

}  // namespace tav::report
