#include "data/dataset.h"

#include "data/dialect.h"

#include <stdexcept>

namespace tav {

DataSet::DataSet(QString name) : m_name(std::move(name)) {}

DataSet::~DataSet() = default;

void DataSet::close()
{
    clearRows();
    m_state = DataSetState::Inactive;
}

void DataSet::setCalculatedFields(const QStringList &fieldNames, CalcFieldsHandler handler)
{
    m_calculatedNames = fieldNames;
    m_calcHandler = std::move(handler);
}

void DataSet::defineFields(const std::vector<Field> &fields)
{
    m_fields = fields;
    m_databaseFieldCount = int(fields.size());
    for (const QString &calculated : std::as_const(m_calculatedNames))
        m_fields.push_back(Field{calculated, nullptr, true});
    m_fieldNames.clear();
    m_fieldByName.clear();
    for (int i = 0; i < int(m_fields.size()); ++i) {
        m_fieldNames << m_fields[i].name;
        // The first of several fields of one name wins, as with a joined "SELECT *".
        if (!m_fieldByName.contains(m_fields[i].name.toUpper()))
            m_fieldByName.insert(m_fields[i].name.toUpper(), i);
    }
    m_packed.reset(m_databaseFieldCount);
}

void DataSet::clearRows()
{
    m_packed.reset(m_databaseFieldCount);
    m_materialized.clear();
    m_calculated.clear();
    m_status.clear();
    m_changed.clear();
    m_rowCount = 0;
    m_editBuffer.clear();
    m_editChanged.clear();
    setPosition(-1);
}

void DataSet::finishLoading()
{
    m_rowCount = m_packed.rowCount();
    const std::size_t rows = std::size_t(m_rowCount);
    m_materialized.assign(rows, {});
    m_calculated.assign(rows * std::size_t(calculatedCount()), QVariant());
    m_status.assign(rows, RowStatus::Unchanged);
    m_changed.assign(rows, {});
}

void DataSet::setOpened()
{
    m_state = DataSetState::Browse;
    computeAllCalculatedFields();
    setPosition(m_rowCount > 0 ? 0 : -1);
}

void DataSet::computeAllCalculatedFields()
{
    if (!m_calcHandler || m_calculatedNames.isEmpty())
        return;
    for (int row = 0; row < m_rowCount; ++row)
        m_calcHandler(*this, row);
}

void DataSet::computeCalculatedFields(int row)
{
    if (m_calcHandler && !m_calculatedNames.isEmpty())
        m_calcHandler(*this, row);
}

QVariant DataSet::storedValue(int row, int field) const
{
    if (field >= m_databaseFieldCount)
        return m_calculated[std::size_t(row) * std::size_t(calculatedCount()) + std::size_t(field - m_databaseFieldCount)];
    const std::vector<QVariant> &values = m_materialized[std::size_t(row)];
    return values.empty() ? m_packed.value(row, field) : values[std::size_t(field)];
}

std::vector<QVariant> &DataSet::materialize(int row)
{
    std::vector<QVariant> &values = m_materialized[std::size_t(row)];
    if (values.empty() && m_databaseFieldCount > 0) {
        values.reserve(std::size_t(m_databaseFieldCount));
        for (int field = 0; field < m_databaseFieldCount; ++field)
            values.push_back(m_packed.value(row, field));
    }
    return values;
}

void DataSet::setStoredValue(int row, int field, const QVariant &value)
{
    if (field >= m_databaseFieldCount)
        m_calculated[std::size_t(row) * std::size_t(calculatedCount()) + std::size_t(field - m_databaseFieldCount)] = value;
    else
        materialize(row)[std::size_t(field)] = value;
}

int DataSet::fieldIndex(const QString &fieldName) const
{
    return m_fieldByName.value(fieldName.toUpper(), -1);
}

int DataSet::checkedFieldIndex(const QString &fieldName) const
{
    const int index = fieldIndex(fieldName);
    if (index < 0)
        throw std::invalid_argument(QStringLiteral("%1: no field %2").arg(m_name, fieldName).toStdString());
    return index;
}

void DataSet::requireOpen() const
{
    if (!isOpen())
        throw std::logic_error(QStringLiteral("%1 is not open").arg(m_name).toStdString());
}

void DataSet::setPosition(int row)
{
    m_current = row;
    m_bof = row <= 0;
    m_eof = row < 0 || row >= m_rowCount;
}

void DataSet::first()
{
    if (isEditing())
        post();
    setPosition(m_rowCount > 0 ? 0 : -1);
}

void DataSet::last()
{
    if (isEditing())
        post();
    setPosition(m_rowCount - 1);
}

void DataSet::next()
{
    if (isEditing())
        post();
    if (m_current + 1 < m_rowCount) {
        setPosition(m_current + 1);
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    if (isEditing())
        post();
    if (m_current > 0) {
        setPosition(m_current - 1);
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void DataSet::moveTo(int row)
{
    if (row < 0 || row >= m_rowCount)
        throw std::out_of_range(QStringLiteral("%1: no row %2").arg(m_name).arg(row).toStdString());
    if (isEditing())
        post();
    setPosition(row);
}

int DataSet::find(const QString &fieldName, const QVariant &value) const
{
    const int index = checkedFieldIndex(fieldName);
    for (int row = 0; row < m_rowCount; ++row) {
        const QVariant candidate = this->value(row, index);
        if (!candidate.isNull() && !value.isNull() && candidate == value)
            return row;
        if (candidate.isNull() && value.isNull())
            return row;
    }
    return -1;
}

bool DataSet::locate(const QString &fieldName, const QVariant &value)
{
    const int row = find(fieldName, value);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

QVariant DataSet::value(int row, int field) const
{
    const Column *column = m_fields.at(field).column;
    if (isEditing() && row == m_current)
        return valueFromDatabase(m_editBuffer.at(std::size_t(field)), column);
    return valueFromDatabase(storedValue(row, field), column);
}

QVariant DataSet::value(int row, const QString &fieldName) const
{
    return value(row, checkedFieldIndex(fieldName));
}

QVariant DataSet::field(const QString &fieldName) const
{
    requireOpen();
    const int index = checkedFieldIndex(fieldName);
    if (m_current < 0)
        return {};
    return value(m_current, index);
}

void DataSet::setField(const QString &fieldName, const QVariant &value)
{
    const int index = checkedFieldIndex(fieldName);
    if (!isEditing())
        throw std::logic_error(QStringLiteral("%1 is not in edit or insert state").arg(m_name).toStdString());
    if (m_fields[index].calculated)
        throw std::logic_error(QStringLiteral("%1: %2 is calculated").arg(m_name, fieldName).toStdString());
    m_editBuffer[index] = value;
    m_editChanged[index] = true;
}

void DataSet::setCalculated(int row, const QString &fieldName, const QVariant &value)
{
    const int index = checkedFieldIndex(fieldName);
    if (!m_fields[index].calculated)
        throw std::logic_error(QStringLiteral("%1: %2 is not calculated").arg(m_name, fieldName).toStdString());
    setStoredValue(row, index, value);
    if (isEditing() && row == m_current)
        m_editBuffer[std::size_t(index)] = value;
}

void DataSet::edit()
{
    requireOpen();
    if (isEditing())
        return;
    if (m_current < 0)
        throw std::logic_error(QStringLiteral("%1: no row to edit").arg(m_name).toStdString());
    m_editBuffer.clear();
    for (int field = 0; field < fieldCount(); ++field)
        m_editBuffer.push_back(storedValue(m_current, field));
    m_editChanged.assign(m_fields.size(), false);
    m_state = DataSetState::Edit;
}

void DataSet::append()
{
    requireOpen();
    if (isEditing())
        post();
    m_packed.addEmptyRow();
    m_materialized.emplace_back(std::size_t(m_databaseFieldCount));
    m_calculated.resize(m_calculated.size() + std::size_t(calculatedCount()));
    m_status.push_back(RowStatus::Inserted);
    m_changed.emplace_back();
    ++m_rowCount;
    setPosition(m_rowCount - 1);
    m_editBuffer.assign(m_fields.size(), QVariant());
    m_editChanged.assign(m_fields.size(), false);
    m_state = DataSetState::Insert;
}

void DataSet::post()
{
    if (!isEditing())
        return;
    const std::size_t width = m_fields.size();
    std::vector<bool> &changed = m_changed[m_current];
    bool anyChange = false;
    for (std::size_t i = 0; i < width; ++i) {
        if (!m_editChanged[i])
            continue;
        setStoredValue(m_current, int(i), m_editBuffer[i]);
        if (changed.empty())
            changed.assign(width, false);
        changed[i] = true;
        anyChange = true;
    }
    if (anyChange && m_status[m_current] == RowStatus::Unchanged)
        m_status[m_current] = RowStatus::Modified;
    m_editBuffer.clear();
    m_editChanged.clear();
    m_state = DataSetState::Browse;
    computeCalculatedFields(m_current);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == DataSetState::Insert;
    m_editBuffer.clear();
    m_editChanged.clear();
    m_state = DataSetState::Browse;
    if (inserting) {
        m_packed.removeLastRow();
        m_materialized.pop_back();
        m_calculated.resize(m_calculated.size() - std::size_t(calculatedCount()));
        m_status.pop_back();
        m_changed.pop_back();
        --m_rowCount;
        setPosition(m_rowCount - 1);
    }
}

bool DataSet::isChanged(int row, int field) const
{
    const std::vector<bool> &changed = m_changed.at(row);
    return !changed.empty() && changed[field];
}

void DataSet::markUnchanged(int row)
{
    m_status[row] = RowStatus::Unchanged;
    m_changed[row].clear();
}

}  // namespace tav
