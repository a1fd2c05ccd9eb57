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
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    QPainterPath tick;
    tick.moveTo(square.left() + side * 0.18, square.top() + side * 0.52);
    tick.lineTo(square.left() + side * 0.42, square.top() + side * 0.78);
    tick.lineTo(square.left() + side * 0.84, square.top() + side * 0.2);
    painter.setPen(QPen(Qt::black, qMax(0.35 * dotsPerMm, side * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
}

}  // namespace

void paintSheet(QPainter &painter, const Sheet &sheet, double dotsPerMm)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PlacedItem &item : sheet.items) {
        const QRectF rect = toDots(item.rect, dotsPerMm);
        const QPen pen(Qt::black, item.lineWidth * dotsPerMm);
        switch (item.kind) {
        case ReportObject::Kind::Text:
            // Each line where the layout measured it, never wrapped or clipped again.
            painter.setPen(Qt::black);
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

void paintSheets(const QList<Sheet> &sheets, QPagedPaintDevice &device)
{
    if (sheets.isEmpty())
        return;
    device.setPageLayout(QPageLayout(QPageSize(sheets.first().paper, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&device);
    for (int i = 0; i < sheets.size(); ++i) {
        if (i > 0)
            device.newPage();
        // Sheets go on the device's page from its paper's corner, whatever margins the device keeps.
        const QRectF paintable = device.pageLayout().paintRectPixels(device.logicalDpiX());
        const double dotsPerMm = device.logicalDpiX() / 25.4;
        painter.save();
        painter.translate(-paintable.left(), -paintable.top());
        paintSheet(painter, sheets.at(i), dotsPerMm);
        painter.restore();
    }
}

}  // namespace tav::report
