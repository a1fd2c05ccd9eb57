#pragma once

#include <QStyledItemDelegate>

namespace tav {

// Paints a cell that shows only an icon with the icon in the middle of the cell.
class CentredIconDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace tav
