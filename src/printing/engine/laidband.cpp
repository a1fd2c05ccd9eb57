/*
 * Turns report objects into placed items and cuts the resulting bands where they cross a sheet's
 * end. Fixed texts are fitted and may leave an overflow, while stretching texts grow and take
 * their band's height with them. A caller finds a cut with lastBreakWithin or firstBreak and
 * passes it to splitBand, which relies on the line positions set during layout. Positions stay
 * relative to the band's corner until moveItem shifts them.
 */
#include "printing/engine/laidband.h"

#include "printing/engine/levelledlines.h"
#include "printing/engine/textfit.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace tav::report {

namespace {

// Millimetre positions are floating-point sums, so a line ending exactly at a cut must still count
// as above it.
constexpr double kTolerance = 1e-6;

void layOutText(const ReportObject &object, const QString &text, LaidItem &laid)
{
    PlacedItem &item = laid.placed;
    // A stretching text keeps its font and never overflows. Its box grows before the lines are set
    // in it, but does not shrink: three 4 mm lines make a 5 mm box 12 mm high.
    if (object.stretch) {
        laid.stretches = true;
        const QList<LineSpan> spans = breakLines(text, object.font, textArea(object.rect).width());
        item.rect.setHeight(qMax(object.rect.height(), lineHeight(object.font) * double(spans.size())));
        item.text = text;
        item.lines = setLines(text, spans, object.font, textArea(item.rect), object.alignment);
        return;
    }
    const FittedText fitted = fitText(text, object.font, object.rect, object.wrap);
    item.font = fitted.font;
    if (fitted.rest.isEmpty()) {
        setBoxText(item, text, object.alignment);
        return;
    }
    // The overflow carries the object's own font, since the fitted one may be smaller.
    laid.overflow = Overflow{object.caption, fitted.shown, fitted.rest, object.font, object.alignment};
    // The note's sheet is numbered once the whole document is laid out.
    setBoxText(item, withContinuationNote(fitted.shown, 0), object.alignment);
}

QString joined(const QList<TextLine> &lines)
{
    QStringList texts;
    for (const TextLine &line : lines)
        texts << line.text;
    return texts.join(QLatin1Char('\n'));
}

}  // namespace

void setBoxText(PlacedItem &item, const QString &text, Qt::Alignment alignment)
{
    // The text is broken at the item's present font without another fitting, so the font must be
    // set beforehand.
    const QRectF area = textArea(item.rect);
    item.text = text;
    item.lines = setLines(text, breakLines(text, item.font, area.width()), item.font, area, alignment);
}

LaidItem layOutObject(const ReportObject &object, const QString &resolvedText)
{
    LaidItem laid;
    PlacedItem &item = laid.placed;
    item.kind = object.kind;
    item.rect = object.rect;
    item.font = object.font;
    item.outlined = object.outlined;
    item.filled = object.filled;
    item.lineWidth = object.lineWidth;
    item.picture = object.picture;
    if (object.kind == ReportObject::Kind::Mark)
        item.checked = resolvedText == QLatin1String("P");
    else if (object.kind == ReportObject::Kind::Text)
        layOutText(object, printableText(resolvedText), laid);
    // The text is kept with its placeholders, because layoutReport can fill them in only when the
    // sheet count is final.
    if (resolvedText.contains(QLatin1String(kPageNumber)) || resolvedText.contains(QLatin1String(kTotalPages))) {
        laid.numbered = resolvedText;
        laid.alignment = object.alignment;
    }
    return laid;
}

LaidBand layOutBand(const QList<ReportObject> &objects, double height, const std::function<QString(const QString &)> &resolve)
{
    QList<LaidItem> items(objects.size());
    QList<bool> laidOut(objects.size(), false);
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (laidOut.at(i))
            continue;
        const qsizetype beside = besideOf(objects, i);
        // Paired texts are laid out together when the first of them is reached, and the partner is
        // marked so its own turn does not overwrite the result. Storing by index keeps the items
        // in object order.
        if (beside >= 0 && !laidOut.at(beside)) {
            std::tie(items[i], items[beside]) =
                layOutBesideEachOther(objects.at(i), resolve(objects.at(i).text), objects.at(beside), resolve(objects.at(beside).text));
            laidOut[beside] = true;
        } else {
            items[i] = layOutObject(objects.at(i), resolve(objects.at(i).text));
        }
        laidOut[i] = true;
    }
    LaidBand band;
    band.height = height;
    // The gap below a stretching text survives its growth: in a 20 mm band, a text ending at 15
    // that grows to 32 gives 32 + 5 = 37 mm.
    for (qsizetype i = 0; i < objects.size(); ++i) {
        if (items.at(i).stretches)
            band.height = qMax(band.height, items.at(i).placed.rect.bottom() + qMax(0.0, height - objects.at(i).rect.bottom()));
    }
    band.items = items;
    return band;
}

double lastBreakWithin(const LaidBand &band, double room)
{
    double cut = 0;
    for (const LaidItem &laid : band.items) {
        if (!laid.stretches)
            continue;
        for (const TextLine &line : laid.placed.lines) {
            if (line.rect.bottom() <= room + kTolerance)
                cut = qMax(cut, line.rect.bottom());
        }
    }
    return cut;
}

double firstBreak(const LaidBand &band)
{
    // A band with no stretching lines cannot be parted, so it needs its full height.
    double first = band.height;
    for (const LaidItem &laid : band.items) {
        if (laid.stretches && !laid.placed.lines.isEmpty())
            first = qMin(first, laid.placed.lines.first().rect.bottom());
    }
    return first;
}

std::pair<LaidBand, LaidBand> splitBand(const LaidBand &band, double cut)
{
    LaidBand head;
    LaidBand tail;
    head.height = cut;
    for (const LaidItem &laid : band.items) {
        const QList<TextLine> &lines = laid.placed.lines;
        // An item that cannot be parted stays whole: if it begins above the cut it goes to the
        // head, even when it reaches below.
        if (!laid.stretches || lines.isEmpty()) {
            (laid.placed.rect.top() < cut - kTolerance ? head : tail).items << laid;
            continue;
        }
        // Counts the lines that end by the cut, which works because they run downwards: ends at 4,
        // 8 and 12 with a cut at 8 keep two.
        const qsizetype kept =
            std::find_if(lines.begin(), lines.end(), [&](const TextLine &line) { return line.rect.bottom() > cut + kTolerance; }) -
            lines.begin();
        if (kept == lines.size()) {
            head.items << laid;
        } else if (kept == 0) {
            tail.items << laid;
        } else {
            LaidItem first = laid;
            first.placed.lines = lines.first(kept);
            first.placed.text = joined(first.placed.lines);
            first.placed.rect.setBottom(cut);
            LaidItem second = laid;
            second.overflow = {};
            second.placed.lines = lines.sliced(kept);
            second.placed.text = joined(second.placed.lines);
            second.placed.rect.setTop(second.placed.lines.first().rect.top());
            head.items << first;
            tail.items << second;
        }
    }
    if (tail.items.isEmpty())
        return {head, tail};
    // The tail moves up by its topmost item, not by the cut, so it begins at 0: with a 37 mm band
    // and a first item at 20, 17 mm remain.
    double top = std::numeric_limits<double>::max();
    for (const LaidItem &laid : tail.items)
        top = qMin(top, laid.placed.rect.top());
    for (LaidItem &laid : tail.items)
        moveItem(laid.placed, QPointF(0, -top));
    tail.height = band.height - top;
    return {head, tail};
}

void moveItem(PlacedItem &item, QPointF offset)
{
    // Lines hold their own positions, so they must move along with the box.
    item.rect.translate(offset);
    for (TextLine &line : item.lines) {
        line.rect.translate(offset);
        line.baseline += offset.y();
    }
}

}  // namespace tav::report
