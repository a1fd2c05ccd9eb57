/*
 * Draws an item's cell in two passes: the style paints the cell without its icon, then the icon is
 * painted centred over it.
 */
#include "ui/centredicondelegate.h"

#include <QApplication>
#include <QPainter>

namespace tav {

void CentredIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Kept before the icon is cleared from the cell, as the second pass still needs it.
    const QIcon icon = cell.icon;
    // The style paints the cell (background, selection, focus) without the icon.
    cell.icon = QIcon();
    // Without this flag the style sets no room aside for a decoration.
    cell.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    if (icon.isNull())
        return;
    // Disabled is tested first, so a cell both disabled and selected gets the disabled icon.
    const QIcon::Mode mode = !(option.state & QStyle::State_Enabled)   ? QIcon::Disabled
                             : (option.state & QStyle::State_Selected) ? QIcon::Selected
                                                                       : QIcon::Normal;
    const QRect iconRect = QStyle::alignedRect(option.direction, Qt::AlignCenter, cell.decorationSize, option.rect);
    icon.paint(painter, iconRect, Qt::AlignCenter, mode);
}

}  // namespace tav
