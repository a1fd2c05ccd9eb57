#pragma once

#include <QTableView>

class QSortFilterProxyModel;

namespace tav {

class DataSetModel;
struct ColumnWidthRange;
struct GridColumn;

// A read-only grid of whole rows over a data set: sorting by the headers of the columns that
// allow it, and a text in place of the rows when there are none. The columns size themselves
// to their captions and to their columns' samples and listed values (never to the rows, however
// many), and share the grid's width; icons sit in the middle of their cells.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(DataSetModel &model, QWidget *parent = nullptr);

    void setEmptyText(const QString &text) { m_emptyText = text; }
    const QString &emptyText() const { return m_emptyText; }
    DataSetModel &dataModel() const { return m_model; }
    QSortFilterProxyModel &sortModel() const { return *m_proxy; }

    // The lines of text a row and the header show; wrapping columns and captions wrap onto them.
    void setTextLines(int lines);
    int textLines() const { return m_textLines; }
    void setColumnShown(int column, bool shown);

    // The data set row of a grid row and back (the grid may be sorted); -1 for none.
    int dataRow(int gridRow) const;
    int gridRow(int dataRow) const;
    int currentDataRow() const;
    void setCurrentDataRow(int dataRow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void headerClicked(int section);
    void fitColumns();
    int columnsRoom() const;
    ColumnWidthRange widthRange(const GridColumn &column) const;
    int sortIndicatorRoom() const;

    DataSetModel &m_model;
    QSortFilterProxyModel *m_proxy = nullptr;
    QString m_emptyText;
    int m_textLines = 1;
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace tav
