/*
 * Builds the pieces the printed forms are put together from: fonts, field references and report
 * objects that a form places by coordinates in mm. Text objects come in layers, text, then
 * wrapped, then stretching, each adding one flag to the one before. Larger groups stand on these:
 * a letterhead, rows of marks, an Others band and digit boxes. No data is read here; a field
 * enters an object's text as a reference.
 */
#include "printing/formparts.h"

namespace tav::report {

QFont dataFont(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

QFont labelFont(double points)
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setPointSizeF(points);
    return font;
}

QFont titleFont(double points)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// Both parts go in through one two-argument arg call, so a percent sign in the first cannot be
// taken for the second's placeholder. db_HCI and ZIPCODE give [db_HCI."ZIPCODE"].
QString fieldRef(const QString &dataset, const QString &field)
{
    return QStringLiteral("[%1.\"%2\"]").arg(dataset, field);
}

QString dateTimeRef(const QString &dataset, const QString &field)
{
    return QStringLiteral("[%1.\"%2\":datetime]").arg(dataset, field);
}

ReportObject text(const QRectF &rect, const QString &content, const QFont &font, Qt::Alignment alignment)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Text;
    object.rect = rect;
    object.text = content;
    object.font = font;
    object.alignment = alignment;
    return object;
}

ReportObject wrapped(const QRectF &rect, const QString &content, const QFont &font, Qt::Alignment alignment)
{
    ReportObject object = text(rect, content, font, alignment);
    object.wrap = true;
    return object;
}

// Built on wrapped, so a stretching object has both flags set.
ReportObject stretching(const QRectF &rect, const QString &content, const QFont &font, Qt::Alignment alignment)
{
    ReportObject object = wrapped(rect, content, font, alignment);
    object.stretch = true;
    return object;
}

ReportObject captioned(ReportObject object, const QString &caption)
{
    object.caption = caption;
    return object;
}

// The text is the bare field reference. Pass outlined as false where the caller draws the square
// itself, as the CF4's first page does in its background.
ReportObject mark(const QRectF &rect, const QString &dataset, const QString &field, bool outlined)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Mark;
    object.rect = rect;
    object.text = fieldRef(dataset, field);
    object.outlined = outlined;
    return object;
}

ReportObject box(const QRectF &rect, double lineWidth)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Box;
    object.rect = rect;
    object.lineWidth = lineWidth;
    return object;
}

ReportObject shadedBar(const QRectF &rect)
{
    ReportObject object = box(rect, 0.25);
    object.filled = true;
    return object;
}

// A rule is a rectangle without height: both corners share y.
ReportObject horizontalRule(double x1, double x2, double y, double lineWidth)
{
    ReportObject object;
    object.kind = ReportObject::Kind::Line;
    object.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    object.lineWidth = lineWidth;
    return object;
}

// The name ends at y + 7, the address at y + 12 and the rules stand at 13.5 and 14.5.
// kLetterheadHeight of 17 thus leaves 2.5 mm below the lower rule; move them together.
QList<ReportObject> letterhead(double x, double y, double width)
{
    const QString hospital = QStringLiteral("db_Hospital");
    return {captioned(text(QRectF(x, y, width, 7), fieldRef(hospital, "NAME"), titleFont(14), Qt::AlignCenter), QStringLiteral("Hospital")),
            captioned(text(QRectF(x, y + 7, width, 5), fieldRef(hospital, "ADDRESS") + QLatin1Char(' ') + fieldRef(hospital, "ZIPCODE"),
                           labelFont(9), Qt::AlignCenter),
                      QStringLiteral("Hospital address")),
            horizontalRule(x, x + width, y + 13.5, 0.5), horizontalRule(x, x + width, y + 14.5, 0.2)};
}

int addMarkRows(QList<ReportObject> &objects, double x, double y, double columnWidth, const QString &dataset, const cf4::ExamSystem &system,
                QString cf4::PrintedBox::*caption)
{
    constexpr double markSize = 3.2;
    const QList<QList<const cf4::ExamEntry *>> rows = cf4::printedRows(system);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const cf4::ExamEntry &finding = *rows.at(r).at(c);
            const double left = x + c * columnWidth;
            const double top = y + r * kMarkRowPitch;
            // With columns 43 mm apart the caption starts 4.2 mm after the mark's left edge and is
            // 37.8 mm wide, ending 1 mm short of the next column.
            objects << mark(QRectF(left, top + 0.6, markSize, markSize), dataset, finding.column, true)
                    << text(QRectF(left + markSize + 1, top, columnWidth - markSize - 2, 4.5), finding.printed.*caption, labelFont(7.5));
        }
    }
    // Callers need the row count to work out the height of the band they put the marks in.
    return int(rows.size());
}

Band othersBand(const QString &dataset, const QString &field, double labelWidth, double width, const QString &caption)
{
    Band band;
    band.kind = Band::Kind::DetailData;
    band.dataset = dataset;
    band.height = 4.6;
    // The text starts 1 mm after the label's column, so a label width of 33 puts it at 34.
    band.objects << text(QRectF(0, 0.3, labelWidth, 4.2), QStringLiteral("Others:"), labelFont(7.5), Qt::AlignRight | Qt::AlignVCenter)
                 << captioned(stretching(QRectF(labelWidth + 1, 0.3, width - labelWidth - 1, 4.2), fieldRef(dataset, field), dataFont()),
                              caption);
    return band;
}

// Boxes and digits go to separate lists, so a form can draw the squares as background and keep the
// values as objects. Groups of 2, 2 and 4 at size 4.2 take 8 x 4.2 + 2 x 2.52 = 38.64 mm.
void addDigitBoxes(QList<ReportObject> &boxes, QList<ReportObject> &values, double x, double y, double size, const QString &dataset,
                   const QList<QStringList> &groups, const QString &separator)
{
    for (int group = 0; group < groups.size(); ++group) {
        if (group > 0) {
            values << text(QRectF(x, y, size * 0.6, size), separator, dataFont(), Qt::AlignCenter);
            x += size * 0.6;
        }
        for (const QString &field : groups.at(group)) {
            boxes << box(QRectF(x, y, size, size), 0.2);
            values << text(QRectF(x, y, size, size), fieldRef(dataset, field), dataFont(), Qt::AlignCenter);
            x += size;
        }
    }
}

}  // namespace tav::report
