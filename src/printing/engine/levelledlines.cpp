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
    QString text;  // printable, then levelled with the other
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
void level(Side &left, Side &right, double points, const QString &leftText, const QString &rightText)
{
    left.object.font = sizedFont(left.object.font, points);
    right.object.font = sizedFont(right.object.font, points);
    QStringList leftParagraphs = leftText.split(QLatin1Char('\n'));
    QStringList rightParagraphs = rightText.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMin(leftParagraphs.size(), rightParagraphs.size()); ++i) {
        const qsizetype leftLines = linesOf(leftParagraphs.at(i), left.object.font, left.width);
        const qsizetype rightLines = linesOf(rightParagraphs.at(i), right.object.font, right.width);
        leftParagraphs[i] += QString(qMax(qsizetype(0), rightLines - leftLines), QLatin1Char('\n'));
        rightParagraphs[i] += QString(qMax(qsizetype(0), leftLines - rightLines), QLatin1Char('\n'));
    }
    left.text = leftParagraphs.join(QLatin1Char('\n'));
    right.text = rightParagraphs.join(QLatin1Char('\n'));
    left.lines = breakLines(left.text, left.object.font, left.width);
    right.lines = breakLines(right.text, right.object.font, right.width);
}

Side sideOf(const ReportObject &object)
{
    Side side;
    side.object = object;
    side.object.alignment = (object.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    side.object.wrap = true;
    side.width = textArea(object.rect).width();
    return side;
}

// The box shows its text up to `cut` and ends with the note of its continuation.
LaidItem continued(const Side &side, const ReportObject &own, qsizetype cut)
{
    const QString shown = chopSpaces(side.text.left(cut));
    QString rest = side.text.mid(cut);
    while (!rest.isEmpty() && rest.front().isSpace())
        rest.remove(0, 1);
    LaidItem laid = layOutObject(side.object, shown);
    if (!rest.isEmpty()) {
        laid.overflow = Overflow{own.caption, shown, rest, own.font, side.object.alignment};
        setBoxText(laid.placed, withContinuationNote(shown, 0), side.object.alignment);
    }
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
    const QString leftPrintable = printableText(leftText);
    const QString rightPrintable = printableText(rightText);
    Side leftSide = sideOf(left);
    Side rightSide = sideOf(right);
    if (left.stretch || right.stretch) {
        level(leftSide, rightSide, left.font.pointSizeF(), leftPrintable, rightPrintable);
        return {layOutObject(leftSide.object, leftSide.text), layOutObject(rightSide.object, rightSide.text)};
    }
    // From the own size down, the first at which both fit.
    const QList<double> sizes = sizesToTry(left.font);
    const double floor = sizes.last();
    for (const double points : sizes.first(sizes.size() - 1)) {
        level(leftSide, rightSide, points, leftPrintable, rightPrintable);
        if (leftSide.fits() && rightSide.fits())
            return {layOutObject(leftSide.object, leftSide.text), layOutObject(rightSide.object, rightSide.text)};
    }
    level(leftSide, rightSide, floor, leftPrintable, rightPrintable);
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
    return {continued(leftSide, left, leftSide.cutAfter(shown)), continued(rightSide, right, rightSide.cutAfter(shown))};
}

}  // namespace tav::report
