/*
 * Draws laid-out sheets, measured in millimetres, with a QPainter. paintSheets passes them in
 * order to one SheetPainter, whose paint sets up the page and then calls paintSheet for the items.
 * The QPainter is made at the first sheet and kept, so its presence tells a later sheet to open a
 * new page. Texts are not measured here: their lines and baselines come from the layout.
 */
#include "printing/engine/paint.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>

namespace tav::report {

namespace {

const QColor kTitleShade(0xd9, 0xd9, 0xd9);

QRectF toDots(const QRectF &mm, double dotsPerMm)
{
    return QRectF(mm.x() * dotsPerMm, mm.y() * dotsPerMm, mm.width() * dotsPerMm, mm.height() * dotsPerMm);
}

// A tick drawn inside the box, as a ticked paper box shows it.
void paintCheckMark(QPainter &painter, const QRectF &box, double dotsPerMm)
{
    const double side = qMin(box.width(), box.height());
    // A centred square keeps the tick's shape in a wide box: 60 by 40 dots gives a square of 40,
    // set 10 dots in from the left.
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QPainterPath tick;
    tick.moveTo(square.left() + side * 0.18, square.top() + side * 0.52);
    tick.lineTo(square.left() + side * 0.42, square.top() + side * 0.78);
    tick.lineTo(square.left() + side * 0.84, square.top() + side * 0.2);
    // The stroke is 13% of the side but at least 0.35 mm: a 2 mm side would give 0.26 and gets
    // 0.35, a 4 mm side gets 0.52.
    painter.setPen(QPen(Qt::black, qMax(0.35 * dotsPerMm, side * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

}  // namespace

void paintSheet(QPainter &painter, const Sheet &sheet, double dotsPerMm)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Items are drawn in list order, so a later one covers an earlier one.
    for (const PlacedItem &item : sheet.items) {
        const QRectF rect = toDots(item.rect, dotsPerMm);
        const QPen pen(Qt::black, item.lineWidth * dotsPerMm);
        switch (item.kind) {
        case ReportObject::Kind::Text:
            // Each line where the layout measured it, never wrapped or clipped again.
            painter.setPen(Qt::black);
            // The painter's device turns the point size into dots, while places use dotsPerMm; the
            // two must agree for lines to keep their measured widths.
            painter.setFont(item.font);
            for (const TextLine &line : item.lines)
                painter.drawText(QPointF(line.rect.left() * dotsPerMm, line.baseline * dotsPerMm), line.text);
            break;
        case ReportObject::Kind::Mark:
            if (item.outlined) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            if (item.checked)
                paintCheckMark(painter, rect, dotsPerMm);
            break;
        case ReportObject::Kind::Box:
            // Qt draws a pen of width 0 one pixel wide, so a box without an outline needs NoPen.
            painter.setPen(item.lineWidth > 0 ? pen : QPen(Qt::NoPen));
            painter.setBrush(item.filled ? QBrush(kTitleShade) : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            break;
        case ReportObject::Kind::Line:
            painter.setPen(pen);
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ReportObject::Kind::Picture:
            painter.drawImage(rect, item.picture);
            break;
        }
    }
}

SheetPainter::SheetPainter(QPagedPaintDevice &device) : m_device(device) {}

// Defined here because the header only declares QPainter, which unique_ptr must see whole to
// delete.
SheetPainter::~SheetPainter() = default;

void SheetPainter::paint(const Sheet &sheet)
{
    // Each sheet goes on a page of its own paper: a legal form may be followed by a letter page.
    const QPageLayout layout(QPageSize(sheet.paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
    // A new layout applies to the page begun next, so it is set before the painter starts or
    // newPage is called.
    m_device.setPageLayout(layout);
    if (m_painter)
        m_device.newPage();
    else
        m_painter = std::make_unique<QPainter>(&m_device);
    // Sheets go on the device's page from its paper's corner, whatever margins the device keeps.
    const QRectF paintable = m_device.pageLayout().paintRectPixels(m_device.logicalDpiX());
    const double dotsPerMm = m_device.logicalDpiX() / 25.4;
    // Restored after the sheet, so that the shifts of successive sheets do not add up.
    m_painter->save();
    m_painter->translate(-paintable.left(), -paintable.top());
    paintSheet(*m_painter, sheet, dotsPerMm);
    m_painter->restore();
}

void paintSheets(const QList<Sheet> &sheets, QPagedPaintDevice &device)
{
    SheetPainter painter(device);
    for (const Sheet &sheet : sheets)
        painter.paint(sheet);
}

}  // namespace tav::report
