/*
 * Draws the icons in code on a grid of 16 by 16 units, through one helper that renders each
 * drawing at two sizes. Each icon is drawn on its first call and kept in a static, and later calls
 * return a cheap shared copy. As pixmaps are involved, the first call must come after the
 * application object exists.
 */
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tav {

namespace {

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        // A new pixmap's content is undefined until it is filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawings keep to the 16-unit grid at both sizes: at 32 pixels the scale is 2, so the
        // point (8, 3) lands on (16, 6) and pen widths double too.
        painter.scale(size / 16.0, size / 16.0);
        draw(painter);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon doneIcon()
{
    static const QIcon icon = drawn([](QPainter &painter) {
        QPainterPath tick;
        tick.moveTo(2.5, 8.5);
        tick.lineTo(6.5, 12.5);
        tick.lineTo(13.5, 3.5);
        painter.setPen(QPen(QColor(0x1e, 0x9e, 0x3a), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    });
    return icon;
}

QIcon notDoneIcon()
{
    static const QIcon icon = drawn([](QPainter &painter) {
        painter.setPen(QPen(QColor(0xd2, 0x2b, 0x2b), 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
    return icon;
}

QIcon addIcon()
{
    static const QIcon icon = drawn([](QPainter &painter) {
        painter.setPen(QPen(QColor(0x1e, 0x9e, 0x3a), 2.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
    });
    return icon;
}

QIcon deleteIcon()
{
    static const QIcon icon = drawn([](QPainter &painter) {
        painter.setPen(QPen(QColor(0xd2, 0x2b, 0x2b), 2.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
    });
    return icon;
}

QIcon searchIcon()
{
    static const QIcon icon = drawn([](QPainter &painter) {
        painter.setPen(QPen(QColor(0x44, 0x55, 0x66), 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(QPointF(6.5, 6.5), 4.2, 4.2);
        // The handle starts just at the rim: on the diagonal the circle reaches 6.5 + 4.2 × 0.707,
        // about 9.47.
        painter.drawLine(QPointF(9.6, 9.6), QPointF(14, 14));
    });
    return icon;
}

QIcon showPasswordIcon()
{
    static const QIcon icon = drawn([](QPainter &painter) {
        QPainterPath eye;
        eye.moveTo(1.5, 8);
        // A quadratic curve goes only halfway to its control point, so the lids peak at y 4.75 and
        // 11.25, not at 1.5 and 14.5.
        eye.quadTo(8, 1.5, 14.5, 8);
        eye.quadTo(8, 14.5, 1.5, 8);
        painter.setPen(QPen(QColor(0x44, 0x55, 0x66), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(eye);
        // The brush is set after the outline is drawn, so only the pupil is filled.
        painter.setBrush(QColor(0x44, 0x55, 0x66));
        painter.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    });
    return icon;
}

}  // namespace tav
