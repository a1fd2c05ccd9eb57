#include "printing/engine/levelledlines.h"

#include "printing/engine/textfit.h"
#include "printing/engine/textlines.h"

namespace tav::report {

namespace {

qsizetype linesOf(const QString &paragraph, const QFont &font, double width)
{
    return qMax(qsizetype(1), breakLines(paragraph, font, width).size());
}

qsizetype capacityOf(const QRectF &box, const QFont &font)
{
    return linesThatFit(font, textArea(box));
}

// One of the two texts at the size it is tried at.
struct Side {
    ReportObject object;  // at that size, wrapping, its lines set from its top
    double width = 0;
    QStringList paragraphs;  // of the printable text, before levelling
    QString text;            // printable, then levelled with the other
    QList<LineSpan> lines;

    bool fits() const { return lines.size() <= capacityOf(object.rect, object.font); }
    // Where the text continues when its box shows `count` lines: its length when nothing does.
    qsizetype cutAfter(qsizetype count) const { return count < lines.size() ? lines.at(count).start : text.size(); }
};

QString chopSpaces(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Both texts at one size, each paragraph followed by the blank lines that keep the next level.
// Returns the lines each level takes: the longer of its two paragraphs (or the one there is).
QList<qsizetype> level(Side &left, Side &right, double points)
{
    left.object.font = sizedFont(left.object.font, points);
    right.object.font = sizedFont(right.object.font, points);
    QStringList leftParagraphs = left.paragraphs;
    QStringList rightParagraphs = right.paragraphs;
    QList<qsizetype> levels;
    for (qsizetype i = 0; i < qMax(leftParagraphs.size(), rightParagraphs.size()); ++i) {
        const qsizetype leftLines = i < leftParagraphs.size() ? linesOf(leftParagraphs.at(i), left.object.font, left.width) : 0;
        const qsizetype rightLines = i < rightParagraphs.size() ? linesOf(rightParagraphs.at(i), right.object.font, right.width) : 0;
        levels << qMax(leftLines, rightLines);
        if (i >= leftParagraphs.size() || i >= rightParagraphs.size())
            continue;
        leftParagraphs[i] += QString(qMax(qsizetype(0), rightLines - leftLines), QLatin1Char('\n'));
        rightParagraphs[i] += QString(qMax(qsizetype(0), leftLines - rightLines), QLatin1Char('\n'));
    }
    left.text = leftParagraphs.join(QLatin1Char('\n'));
    right.text = rightParagraphs.join(QLatin1Char('\n'));
    left.lines = breakLines(left.text, left.object.font, left.width);
    right.lines = breakLines(right.text, right.object.font, right.width);
    return levels;
}

// What a text continues with when its box shows `shown` lines: the rest of the paragraph the cut
// falls in (empty when that paragraph shows whole), then the paragraphs after it, so that the
// continuations of the two texts begin with the same level again and are levelled anew.
QString restAfter(const Side &side, const QList<qsizetype> &levels, qsizetype shown)
{
    qsizetype first = 0;  // the first line of a level
    for (qsizetype i = 0; i < levels.size(); first += levels.at(i), ++i) {
        if (shown >= first + levels.at(i))
            continue;
        if (i >= side.paragraphs.size())
            return {};
        const QString &paragraph = side.paragraphs.at(i);
        const QList<LineSpan> spans = breakLines(paragraph, side.object.font, side.width);
        const qsizetype showing = shown - first;
        QStringList rest = {showing < spans.size() ? paragraph.mid(spans.at(showing).start) : QString()};
        rest << side.paragraphs.mid(i + 1);
        const QString joined = rest.join(QLatin1Char('\n'));
        return joined.trimmed().isEmpty() ? QString() : joined;  // blank lines alone do not continue
    }
    return {};
}

Side sideOf(const ReportObject &object, const QString &printable)
{
    Side side;
    side.object = object;
    side.object.alignment = (object.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    side.object.wrap = true;
    side.width = textArea(object.rect).width();
    side.paragraphs = printable.split(QLatin1Char('\n'));
    return side;
}

// The box shows its text up to `cut`, and ends with the note of its continuation when `rest`
// continues.
LaidItem continued(const Side &side, const ReportObject &own, qsizetype cut, const QString &rest, Overflow::Beside beside)
{
    const QString shown = chopSpaces(side.text.left(cut));
    LaidItem laid = layOutObject(side.object, shown);
    laid.overflow = Overflow{own.caption, shown, rest, own.font, side.object.alignment, beside};
    if (!rest.isEmpty())
        setBoxText(laid.placed, withContinuationNote(shown, 0), side.object.alignment);
    return laid;
}

}  // namespace

qsizetype besideOf(const QList<ReportObject> &objects, qsizetype index)
{
    const ReportObject &object = objects.at(index);
    if (object.kind != ReportObject::Kind::Text || object.linesWith.isEmpty())
        return -1;
    for (qsizetype other = 0; other < objects.size(); ++other) {
        if (other != index && objects.at(other).kind == ReportObject::Kind::Text &&
            objects.at(other).name.compare(object.linesWith, Qt::CaseInsensitive) == 0)
            return other;
    }
    return -1;
}

std::pair<LaidItem, LaidItem> layOutBesideEachOther(const ReportObject &left, const QString &leftText, const ReportObject &right,
                                                    const QString &rightText)
{
    Side leftSide = sideOf(left, printableText(leftText));
    Side rightSide = sideOf(right, printableText(rightText));
    if (left.stretch || right.stretch) {
        level(leftSide, rightSide, left.font.pointSizeF());
        return {layOutObject(leftSide.object, leftSide.text), layOutObject(rightSide.object, rightSide.text)};
    }
    // From the own size down, the first at which both fit.
    const QList<double> sizes = sizesToTry(left.font);
    const double floor = sizes.last();
    for (const double points : sizes.first(sizes.size() - 1)) {
        level(leftSide, rightSide, points);
        if (leftSide.fits() && rightSide.fits())
            return {layOutObject(leftSide.object, leftSide.text), layOutObject(rightSide.object, rightSide.text)};
    }
    const QList<qsizetype> levels = level(leftSide, rightSide, floor);
    // At the floor both show as many lines as both boxes hold with their notes.
    const qsizetype capacity =
        qMax(qsizetype(1), qMin(capacityOf(left.rect, leftSide.object.font), capacityOf(right.rect, rightSide.object.font)));
    const auto fitsWithNote = [capacity](const Side &side, qsizetype shown) {
        const qsizetype cut = side.cutAfter(shown);
        if (cut >= side.text.size())
            return true;
        const QString noted = withContinuationNote(chopSpaces(side.text.left(cut)), kWidestSheetNumber);
        return breakLines(noted, side.object.font, side.width).size() <= capacity;
    };
    qsizetype shown = capacity;
    while (shown > 0 && !(fitsWithNote(leftSide, shown) && fitsWithNote(rightSide, shown)))
        --shown;
    const QString leftRest = restAfter(leftSide, levels, shown);
    const QString rightRest = restAfter(rightSide, levels, shown);
    const bool either = !leftRest.isEmpty() || !rightRest.isEmpty();
    return {continued(leftSide, left, leftSide.cutAfter(shown), leftRest, either ? Overflow::Beside::Left : Overflow::Beside::None),
            continued(rightSide, right, rightSide.cutAfter(shown), rightRest, either ? Overflow::Beside::Right : Overflow::Beside::None)};
}

}  // namespace tav::report
