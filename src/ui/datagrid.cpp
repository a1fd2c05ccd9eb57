#include "ui/datagrid.h"

#include "ui/datasetmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QSortFilterProxyModel>

namespace tav {

DataGrid::DataGrid(DataSetModel &model, QWidget *parent) : QTableView(parent), m_model(model), m_proxy(new QSortFilterProxyModel(this))
{
    m_proxy->setSourceModel(&model);
    m_proxy->setSortRole(DataSetModel::SortRole);
    m_proxy->setDynamicSortFilter(false);
    setModel(m_proxy);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_sortedColumn >= 0)
            m_proxy->sort(m_sortedColumn, m_sortOrder);
    });
}

void DataGrid::headerClicked(int section)
{
    if (!m_model.column(section).sortable)
        return;
    m_sortOrder = section == m_sortedColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortedColumn = section;
    const int current = currentDataRow();
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(section, m_sortOrder);
    m_proxy->sort(section, m_sortOrder);
    setCurrentDataRow(current);
}

int DataGrid::dataRow(int gridRow) const
{
    if (gridRow < 0 || gridRow >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(gridRow, 0)).row();
}

int DataGrid::gridRow(int dataRow) const
{
    if (dataRow < 0 || dataRow >= m_model.rowCount())
        return -1;
    return m_proxy->mapFromSource(m_model.index(dataRow, 0)).row();
}

int DataGrid::currentDataRow() const
{
    return dataRow(currentIndex().row());
}

void DataGrid::setCurrentDataRow(int dataRow)
{
    const int row = gridRow(dataRow);
    if (row < 0)
        return;
    setCurrentIndex(m_proxy->index(row, 0));
    scrollTo(m_proxy->index(row, 0));
}

void DataGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    if (m_proxy->rowCount() > 0 || m_emptyText.isEmpty())
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_emptyText);
}

}  // namespace tav
