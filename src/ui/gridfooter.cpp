/*
 * Lines up a row of labels with the columns of a grid by placing all of them again whenever the
 * grid's header reports a resized section or changed geometry, and whenever a label is added.
 */
#include "ui/gridfooter.h"

#include "ui/datagrid.h"

#include <QHeaderView>
#include <QLabel>

namespace tav {

GridFooter::GridFooter(DataGrid &grid, QWidget *parent) : QWidget(parent), m_grid(grid)
{
    QFont bold = font();
    bold.setBold(true);
    // The labels are children of this widget and inherit the bold font from it.
    setFont(bold);
    setFixedHeight(QFontMetrics(bold).height() + 6);
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, &GridFooter::place);
    connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, &GridFooter::place);
}

QLabel *GridFooter::addLabel(int column, const QString &objectName)
{
    auto *label = new QLabel(this);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labels.append(Placed{column, label});
    place();
    return label;
}

void GridFooter::place()
{
    const QHeaderView *header = m_grid.horizontalHeader();
    for (const Placed &placed : m_labels) {
        // The header's position already allows for horizontal scrolling. With a frame of 1 and a
        // column 80 wide at 100, the label starts at 101 and is 76 wide.
        const int x = m_grid.frameWidth() + header->sectionViewportPosition(placed.column);
        placed.label->setGeometry(x, 0, header->sectionSize(placed.column) - 4, height());
        placed.label->setVisible(!m_grid.isColumnHidden(placed.column));
    }
}

}  // namespace tav
