#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <functional>

namespace tav {

class DataSet;

// How a grid shows one field of a data set.
struct GridColumn {
    GridColumn(QString columnCaption, QString fieldName, Qt::Alignment cellAlignment = Qt::AlignLeft | Qt::AlignVCenter)
        : caption(std::move(columnCaption)), field(std::move(fieldName)), alignment(cellAlignment)
    {}

    QString caption;
    QString field;
    Qt::Alignment alignment;
    Qt::Alignment headerAlignment = Qt::AlignCenter;
    std::function<QString(const QVariant &)> format;             // the text shown; the value's text when unset
    std::function<QIcon(const QVariant &)> icon;                 // an icon column shows no text
    std::function<QBrush(const DataSet &, int row)> background;  // the cell's background, when it has its own
    std::function<QBrush(const DataSet &, int row)> foreground;  // the cell's text colour, when it has its own
    // The cell's own font properties (only those set, such as a strike-out), over the grid's font.
    std::function<QFont(const DataSet &, int row)> font;
    bool sortable = false;
    bool editable = false;  // typed into in place: the value goes into the row at once
    // What else the row takes when the user changes this column (the row is being edited).
    std::function<void(DataSet &)> edited;
    // The width: a typical value, measured in place of the rows; a long text that wraps onto
    // the row's further lines before its column widens; the column that takes what the others
    // leave.
    QString sample;
    // Values the column must show as well, read each time the grid fits its columns (the names
    // of a pick list).
    std::function<QStringList()> listedValues;
    bool wraps = false;
    bool takesRemainingWidth = false;
    // Short of room even with every column at its narrowest whole text, the column narrows down to
    // its caption and cuts its text (shown whole in the cell's tooltip), so that the others keep
    // theirs whole.
    bool givesWay = false;
};

// A data set shown to Qt's views, one row a row of the data set; the editable columns write into
// the data set's row (left pending until the data set is saved). It follows the data set's
// notifications: opening and closing reset it, inserted and removed rows are inserted and
// removed, and changed rows and fields repaint.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int SortRole = Qt::UserRole;

    DataSetModel(DataSet &dataSet, QList<GridColumn> columns, QObject *parent = nullptr);

    DataSet &dataSet() const { return m_dataSet; }
    const GridColumn &column(int index) const { return m_columns.at(index); }
    int columnOf(const QString &field) const;
    // The rows' calculated fields read another data set as well: its opening and closing
    // change what the rows show.
    void dependsOn(const DataSet &other);
    // Whether the editable columns take input now (a posted record's do not).
    void setEditingAllowed(bool allowed) { m_editingAllowed = allowed; }
    bool editingAllowed() const { return m_editingAllowed; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // The user edited a cell: the field of the row held `before`.
    void cellEdited(int row, const QString &field, const QVariant &before);

private:
    void resetRows();
    void rowChangedInDataSet(int row);
    // A cell's own brush, when the column gives the row one.
    QVariant ownBrush(const std::function<QBrush(const DataSet &, int)> &brushOf, int row) const;

    DataSet &m_dataSet;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndexes;
    int m_rowCount = 0;  // the rows the views were told about
    bool m_editingAllowed = true;
};

}  // namespace tav
