#pragma once

#include <QTableView>

class QSortFilterProxyModel;

namespace tav {

class DataSetModel;

// A read-only grid of whole rows over a data set: sorting by the headers of the columns that
// allow it, and a text in place of the rows when there are none.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(DataSetModel &model, QWidget *parent = nullptr);

    void setEmptyText(const QString &text) { m_emptyText = text; }
    const QString &emptyText() const { return m_emptyText; }
    DataSetModel &dataModel() const { return m_model; }
    QSortFilterProxyModel &sortModel() const { return *m_proxy; }

    // The data set row of a grid row and back (the grid may be sorted); -1 for none.
    int dataRow(int gridRow) const;
    int gridRow(int dataRow) const;
    int currentDataRow() const;
    void setCurrentDataRow(int dataRow);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void headerClicked(int section);

    DataSetModel &m_model;
    QSortFilterProxyModel *m_proxy = nullptr;
    QString m_emptyText;
    int m_sortedColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

}  // namespace tav
