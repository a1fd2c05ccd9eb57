#include "ui/datagrid.h"

#include "ui/centredicondelegate.h"
#include "ui/columnwidths.h"
#include "ui/datasetmodel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyleOptionHeader>
#include <cmath>

namespace tav {

DataGrid::DataGrid(DataSetModel &model, QWidget *parent) : QTableView(parent), m_model(model), m_proxy(new QSortFilterProxyModel(this))
{
    m_proxy->setSourceModel(&model);
    m_proxy->setSortRole(DataSetModel::SortRole);
    // Rows keep their place when data changes; sorting happens only where sort() is called, on a
    // header click and after a model reset.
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
    // A reset drops the proxy's row order, so the chosen sort is applied again. The proxy
    // connected to the model in setSourceModel() above and so handles the reset before this runs.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_sortedColumn >= 0)
            m_proxy->sort(m_sortedColumn, m_sortOrder);
    });
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // One delegate serves all icon columns. The view does not take ownership of a column's
    // delegate, so the grid is its parent.
    auto *iconDelegate = new CentredIconDelegate(this);
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.column(column).icon)
            setItemDelegateForColumn(column, iconDelegate);
    }
    setTextLines(1);
}

void DataGrid::setTextLines(int lines)
{
    // Set before fitColumns(), which reads it through widthRange(). The header's minimum height
    // also has to be set first, as sortIndicatorRoom() measures with it.
    m_textLines = lines;
    setWordWrap(lines > 1);
    const int cellMargins = 8;
    // With a line spacing of 16, two lines give rows of 40.
    verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * lines + cellMargins);
    const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    horizontalHeader()->setMinimumHeight(horizontalHeader()->fontMetrics().lineSpacing() * lines + 2 * headerMargin + 2);
    fitColumns();
}

void DataGrid::setColumnShown(int column, bool shown)
{
    // Hidden and shown are opposites, so the two differ exactly when the column is already as
    // asked, and the refit is spared.
    if (isColumnHidden(column) != shown)
        return;
    setColumnHidden(column, !shown);
    fitColumns();
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void DataGrid::fitColumns()
{
    QList<int> shown;
    QList<ColumnWidthRange> ranges;
    for (int column = 0; column < m_model.columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        shown << column;
        ranges << widthRange(m_model.column(column));
    }
    const QList<int> widths = distributeWidths(ranges, columnsRoom());
    for (int i = 0; i < shown.size(); ++i)
        horizontalHeader()->resizeSection(shown.at(i), widths.at(i));
}

// The width the columns share: the grid's inside, less the vertical scroll bar whenever the rows
// are taller than the grid, whether the bar shows yet or not. It never depends on the scroll bars
// being shown, so fitting the columns (which may show or hide the horizontal bar, and with it the
// vertical one) never changes the width it fits them to.
int DataGrid::columnsRoom() const
{
    // The inside as if no scroll bar showed; less a bar that always shows.
    const QSize room = maximumViewportSize();
    const bool rowsOverflow = verticalHeader()->length() > room.height();
    const bool barTakesRoom = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rowsOverflow &&
                              !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, verticalScrollBar());
    return barTakesRoom ? room.width() - verticalScrollBar()->sizeHint().width() : room.width();
}

// Measures the caption, the sample and the listed values only: the same cost for ten rows as for
// forty thousand.
ColumnWidthRange DataGrid::widthRange(const GridColumn &column) const
{
    // Whole pixels that hold the text's fractional width: text is laid out in fractions of one.
    const QFontMetricsF captionMetrics(horizontalHeader()->font());
    const auto captionWidth = [&captionMetrics](QStringView text) {
        return int(std::ceil(captionMetrics.horizontalAdvance(text.toString())));
    };
    const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    const int captionPadding = 2 * headerMargin + (column.sortable ? sortIndicatorRoom() : 0);
    const int captionPreferred = wrappedWidth(column.caption, 1, captionWidth) + captionPadding;
    const int captionMinimum = wrappedWidth(column.caption, m_textLines, captionWidth) + captionPadding;

    const QFontMetricsF cellMetrics(font());
    const auto cellWidth = [&cellMetrics](QStringView text) {
        return int(std::ceil(cellMetrics.horizontalAdvance(text.toString())));
    };
    // The item delegate's text margins on both sides, and the grid line.
    const int cellPadding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    int contentPreferred = 0;
    int contentMinimum = 0;
    if (column.icon) {
        contentPreferred = contentMinimum = iconSize().width();
    } else {
        const QStringList values = QStringList{column.sample} + (column.listedValues ? column.listedValues() : QStringList());
        for (const QString &value : values) {
            const int oneLine = cellWidth(value);
            contentPreferred = std::max(contentPreferred, oneLine);
            contentMinimum = std::max(contentMinimum, column.wraps ? wrappedWidth(value, m_textLines, cellWidth) : oneLine);
        }
    }
    contentPreferred += cellPadding;
    contentMinimum += cellPadding;

    // The header keeps no section narrower than its minimum, whatever it is asked.
    const int headerMinimum = horizontalHeader()->minimumSectionSize();
    const int minimum = std::max({captionMinimum, contentMinimum, headerMinimum});
    return {minimum, std::max({minimum, captionPreferred, contentPreferred}), column.takesRemainingWidth,
            column.givesWay ? std::max(captionMinimum, headerMinimum) : -1};
}

// What the style takes from a header's label for the sort arrow.
int DataGrid::sortIndicatorRoom() const
{
    QStyleOptionHeader header;
    header.initFrom(horizontalHeader());
    header.state |= QStyle::State_Horizontal;
    header.orientation = Qt::Horizontal;
    // The width of 200 is only a trial size; the result is the difference between two label widths
    // measured in the same rectangle.
    header.rect = QRect(0, 0, 200, horizontalHeader()->minimumHeight());
    const int withoutArrow = style()->subElementRect(QStyle::SE_HeaderLabel, &header, horizontalHeader()).width();
    header.sortIndicator = QStyleOptionHeader::SortDown;
    const int withArrow = style()->subElementRect(QStyle::SE_HeaderLabel, &header, horizontalHeader()).width();
    return withoutArrow - withArrow;
}

void DataGrid::headerClicked(int section)
{
    if (!m_model.column(section).sortable)
        return;
    // A second click on an ascending column turns it descending; any other click sorts ascending.
    // This compares with the previous column, so it has to come before m_sortedColumn is updated.
    m_sortOrder = section == m_sortedColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortedColumn = section;
    // Remembered as a data row, because sorting changes the grid rows. It is -1 when there is no
    // current row, and setCurrentDataRow() then does nothing.
    const int current = currentDataRow();
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(section, m_sortOrder);
    m_proxy->sort(section, m_sortOrder);
    setCurrentDataRow(current);
}

int DataGrid::dataRow(int gridRow) const
{
    // Without a current cell, currentIndex().row() is -1, so currentDataRow() passes that on as
    // -1.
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
    // A data row out of range leaves the current cell as it was. Otherwise the current cell moves
    // to the first column of the row.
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
    // Opened only after the base class has finished its own painting on the viewport, so the text
    // lies on top of the empty grid.
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(0, 12, 0, 0), Qt::AlignHCenter | Qt::AlignTop, m_emptyText);
}

}  // namespace tav
