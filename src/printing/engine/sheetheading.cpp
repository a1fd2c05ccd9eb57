/*
 * Builds the heading band of a sheet and later fills in its page number. headingBand lays out four
 * items with the number's text left blank, since the count of sheets is not yet known; numberPage
 * then sets it in the placed item. Both use the same alignment, so the number lands where the
 * layout meant it.
 */
#include "printing/engine/sheetheading.h"

namespace tav::report {

namespace {

constexpr double kPageNumberWidth = 42;
constexpr auto kPageNumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

ReportObject headingText(const QRectF &rect, const QFont &font, Qt::Alignment alignment)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Text;
    object.rect = rect;
    object.font = font;
    object.alignment = alignment;
    object.wrap = true;
    return object;
}

}  // namespace

LaidBand headingBand(const SheetHeading &heading, const QString &patient, double width)
{
    QFont bold(heading.font);
    bold.setBold(true);
    ReportObject rule;
    rule.kind = ReportObject::Kind::Line;
    // A rectangle of no height, which paintSheet draws from corner to corner as a level line; 1 mm
    // of the band's 11 stays below it.
    rule.rect = QRectF(QPointF(0, 10), QPointF(width, 10));
    rule.lineWidth = 0.25;
    // The order matters: kPageNumberItem is the number's index here, and texts below runs
    // parallel. At a width of 195.9 mm the patient gets 153.9 and the number the last 42.
    const QList<ReportObject> objects = {
        headingText(QRectF(0, 0, width - kPageNumberWidth, 5), bold, Qt::AlignLeft | Qt::AlignVCenter),
        headingText(QRectF(width - kPageNumberWidth, 0, kPageNumberWidth, 5), heading.font, kPageNumberAlignment),
        headingText(QRectF(0, 5, width, 4.5), heading.font, Qt::AlignLeft | Qt::AlignVCenter),
        rule,
    };
    const QStringList texts = {patient, QString(), heading.form, QString()};
    LaidBand band;
    band.height = kHeadingHeight;
    for (int i = 0; i < objects.size(); ++i) {
        LaidItem laid = layOutObject(objects.at(i), texts.at(i));
        // The heading repeats what the form prints in full: it never continues elsewhere.
        if (!laid.overflow.rest.isEmpty())
            setBoxText(laid.placed, laid.overflow.shown, objects.at(i).alignment);
        // SheetFlow::put notes a continuation for an item whose overflow has a rest, so it is
        // cleared here.
        laid.overflow = {};
        band.items << laid;
    }
    return band;
}

void numberPage(PlacedItem &pageNumber, int page, int pages)
{
    setBoxText(pageNumber, QStringLiteral("Page %1 of %2").arg(page).arg(pages), kPageNumberAlignment);
}

}  // namespace tav::report
