/*
 * Presents a data set's rows to Qt's views and writes cell edits back into it. The views are told
 * m_rowCount rather than the data set's own count, and it changes between a begin and an end call,
 * as Qt requires. m_fieldIndexes, rebuilt by each reset, maps a column to its field, with -1 for a
 * column that then shows nothing and takes no input. An edit runs from setData into the data set,
 * whose own signals come back here and repaint the row.
 */
#include "ui/datasetmodel.h"

#include "data/dataset.h"

namespace tav {

DataSetModel::DataSetModel(DataSet &dataSet, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet), m_columns(std::move(columns))
{
    m_fieldIndexes.fill(-1, m_columns.size());
    resetRows();
    connect(&dataSet, &DataSet::opened, this, &DataSetModel::resetRows);
    connect(&dataSet, &DataSet::closed, this, &DataSetModel::resetRows);
    connect(&dataSet, &DataSet::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        ++m_rowCount;
        endInsertRows();
    });
    // Qt wants to hear of a removal before and after it, hence two signals; the count drops
    // between them, so the first must be followed by the second.
    connect(&dataSet, &DataSet::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&dataSet, &DataSet::rowRemoved, this, [this] {
        --m_rowCount;
        endRemoveRows();
    });
    connect(&dataSet, &DataSet::rowChanged, this, &DataSetModel::rowChangedInDataSet);
    // A row being appended shows once it is posted (rowChanged), not at each of its fields.
    connect(&dataSet, &DataSet::fieldChanged, this, [this](int row) {
        if (m_dataSet.state() != DataSetState::Insert)
            rowChangedInDataSet(row);
    });
}

int DataSetModel::columnOf(const QString &field) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A full reset, since nothing here tells which cells draw on the other data set; views drop their
// selection and current cell on it.
void DataSetModel::dependsOn(const DataSet &other)
{
    connect(&other, &DataSet::opened, this, &DataSetModel::resetRows);
    connect(&other, &DataSet::closed, this, &DataSetModel::resetRows);
}

void DataSetModel::resetRows()
{
    beginResetModel();
    for (int i = 0; i < m_columns.size(); ++i)
        m_fieldIndexes[i] = m_dataSet.isOpen() ? m_dataSet.fieldIndex(m_columns.at(i).field) : -1;
    m_rowCount = m_dataSet.isOpen() ? m_dataSet.recordCount() : 0;
    endResetModel();
}

// A field's change can change the row's calculated fields too: the whole row repaints.
void DataSetModel::rowChangedInDataSet(int row)
{
    if (row >= 0 && row < m_rowCount)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // Only the root has rows: a cell of a table has no children, and views ask for them.
    return parent.isValid() ? 0 : m_rowCount;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    // Both counts are checked because they can differ while a removal is under way: with
    // m_rowCount still 5 and 4 records left, row 4 answers empty.
    if (!index.isValid() || index.row() >= m_rowCount || index.row() >= m_dataSet.recordCount())
        return {};
    const GridColumn &column = m_columns.at(index.column());
    const int field = m_fieldIndexes.at(index.column());
    if (field < 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        if (column.icon)
            return {};
        const QVariant value = m_dataSet.value(index.row(), field);
        return column.format ? column.format(value) : value.toString();
    }
    case Qt::EditRole:
        return column.editable ? m_dataSet.value(index.row(), field) : QVariant();
    case Qt::DecorationRole:
        return column.icon ? QVariant(column.icon(m_dataSet.value(index.row(), field))) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(column.alignment);
    case Qt::BackgroundRole:
        return ownBrush(column.background, index.row());
    case Qt::ForegroundRole:
        return ownBrush(column.foreground, index.row());
    case Qt::FontRole:
        return column.font ? QVariant(column.font(m_dataSet, index.row())) : QVariant();
    // The stored value, not the formatted text, so that 9 comes before 10.
    case SortRole:
        return m_dataSet.value(index.row(), field);
    default:
        return {};
    }
}

QVariant DataSetModel::ownBrush(const std::function<QBrush(const DataSet &, int)> &brushOf, int row) const
{
    if (!brushOf)
        return {};
    // A brush without a style means the row has no colour of its own; the empty answer lets the
    // view use its usual one.
    const QBrush brush = brushOf(m_dataSet, row);
    return brush.style() == Qt::NoBrush ? QVariant() : QVariant(brush);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int field = index.isValid() ? m_fieldIndexes.at(index.column()) : -1;
    if (field >= 0 && m_editingAllowed && m_columns.at(index.column()).editable && !m_dataSet.isCalculated(field))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The flags are asked again because setData can be called without an editor having been
    // opened.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || index.row() >= m_rowCount)
        return false;
    const QString &field = m_columns.at(index.column()).field;
    // edit() and setField() work on the current row, so the edited row becomes current first; it
    // also has to be so before the old value is read.
    if (m_dataSet.recNo() != index.row())
        m_dataSet.moveTo(index.row());
    const QVariant before = m_dataSet.field(field);
    if (before == value)
        return true;
    m_dataSet.edit();
    m_dataSet.setField(field, value);
    // Runs between edit() and post(), so the other fields it sets are posted together with the
    // typed one.
    if (const auto &edited = m_columns.at(index.column()).edited)
        edited(m_dataSet);
    m_dataSet.post();  // the row's change announces itself and repaints the row
    emit cellEdited(index.row(), field, before);
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns.at(section).caption;
    // The word-wrap flag is not part of Qt::Alignment, so both travel as one int.
    if (role == Qt::TextAlignmentRole)  // long captions wrap onto the header's further lines
        return QVariant(int(m_columns.at(section).headerAlignment) | Qt::TextWordWrap);
    return {};
}

}  // namespace tav
