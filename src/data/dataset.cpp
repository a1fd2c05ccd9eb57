/*
 * Keeps rows in memory with a cursor, an edit buffer and change tracking, and signals what
 * changes. Loading runs defineFields(), the filling of the packed rows, finishLoading() and
 * setOpened() in that order, as later steps rely on counts set by earlier ones. edit() or append()
 * fills the buffer, setField() writes into it, and post() moves the differences into the row's
 * RowEdits or cancel() drops them. Reads prefer the buffer for the row being edited, then the
 * row's own values, then the packed ones. m_packed, m_edits and m_status share one row index and
 * must grow and shrink together.
 */
#include "data/dataset.h"

#include "data/dialect.h"

#include <algorithm>
#include <stdexcept>

namespace tav {

// Both sides pass through the column's reading rules before they are compared. Values of different
// types get a second chance as text, so the number 5 and the string "5" count as the same.
bool isSameValue(const QVariant &a, const QVariant &b, const Column *column)
{
    const QVariant x = valueFromDatabase(a, column);
    const QVariant y = valueFromDatabase(b, column);
    if (x.isNull() || y.isNull())
        return x.isNull() && y.isNull();
    return x == y || (x.typeId() != y.typeId() && x.toString() == y.toString());
}

DataSet::DataSet(QString name) : m_name(std::move(name))
{
    setObjectName(m_name);
}

DataSet::~DataSet() = default;

// An unposted edit is dropped, not posted. The position goes to -1 while the state is still the
// old one; closed() comes last.
void DataSet::close()
{
    if (!isOpen())
        return;
    clearRows();
    setState(DataSetState::Inactive);
    emit closed();
}

void DataSet::declareCalculatedFields(const QStringList &fieldNames)
{
    m_calculatedNames = fieldNames;
}

void DataSet::setCalculation(const QString &fieldName, Calculation calculation)
{
    if (!m_calculatedNames.contains(fieldName, Qt::CaseInsensitive))
        throw std::invalid_argument(QStringLiteral("%1: %2 is not a calculated field").arg(m_name, fieldName).toStdString());
    m_calculations.insert(fieldName.toUpper(), std::move(calculation));
    // Fields defined by an earlier opening are kept by the next one: they take it too.
    const int index = fieldIndex(fieldName);
    // Before the first defineFields() the index is -1 and fails this test; the calculation then
    // waits in m_calculations.
    if (index >= m_databaseFieldCount)
        m_fieldCalculations[std::size_t(index - m_databaseFieldCount)] = m_calculations.value(fieldName.toUpper());
}

// Calculated fields follow the database ones, so the number alone tells the kind: with 3 database
// fields, field 4 uses m_fieldCalculations[1].
void DataSet::defineFields(const std::vector<Field> &fields)
{
    m_fields = fields;
    m_databaseFieldCount = int(fields.size());
    m_fieldCalculations.clear();
    for (const QString &calculated : std::as_const(m_calculatedNames)) {
        m_fields.push_back(Field{calculated, nullptr});
        m_fieldCalculations.push_back(m_calculations.value(calculated.toUpper()));
    }
    m_fieldNames.clear();
    m_fieldByName.clear();
    for (int i = 0; i < int(m_fields.size()); ++i) {
        m_fieldNames << m_fields[std::size_t(i)].name;
        // The first of several fields of one name wins, as with a joined "SELECT *".
        if (!m_fieldByName.contains(m_fields[std::size_t(i)].name.toUpper()))
            m_fieldByName.insert(m_fields[std::size_t(i)].name.toUpper(), i);
    }
    m_packed.reset(m_databaseFieldCount);
}

// The field definitions stay. The position changes last, so whoever hears of it already finds no
// rows.
void DataSet::clearRows()
{
    m_packed.reset(m_databaseFieldCount);
    m_edits.clear();
    m_status.clear();
    m_rowCount = 0;
    m_editBuffer.clear();
    m_editChanged.clear();
    setPosition(-1);
}

void DataSet::finishLoading()
{
    m_rowCount = m_packed.rowCount();
    const std::size_t rows = std::size_t(m_rowCount);
    // resize() alone would keep the edits of earlier rows at the same indexes.
    m_edits.clear();
    m_edits.resize(rows);
    m_status.assign(rows, RowStatus::Unchanged);
}

void DataSet::setOpened()
{
    ++m_openingNumber;
    setPosition(m_rowCount > 0 ? 0 : -1);
    setState(DataSetState::Browse);
    emit opened();
}

void DataSet::setState(DataSetState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

// A RowEdits may hold just a key or flags; while its values are empty, the packed ones still
// count.
QVariant DataSet::storedValue(int row, int field) const
{
    const RowEdits *edits = editsOf(row);
    return !edits || edits->values.empty() ? m_packed.value(row, field) : edits->values[std::size_t(field)];
}

DataSet::RowEdits &DataSet::editsFor(int row)
{
    std::unique_ptr<RowEdits> &edits = m_edits[std::size_t(row)];
    if (!edits)
        edits = std::make_unique<RowEdits>();
    return *edits;
}

// Copies the packed values out once; later calls return the same vector with its changes. The
// packed copy is not updated, so from then on it may be out of date.
std::vector<QVariant> &DataSet::materialize(int row)
{
    std::vector<QVariant> &values = editsFor(row).values;
    if (values.empty() && m_databaseFieldCount > 0) {
        values.reserve(std::size_t(m_databaseFieldCount));
        for (int field = 0; field < m_databaseFieldCount; ++field)
            values.push_back(m_packed.value(row, field));
    }
    return values;
}

void DataSet::setStoredValue(int row, int field, const QVariant &value)
{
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

// The last row does not count as eof, but row 0 counts as bof. With 3 rows, placeAt(2) leaves eof
// false, and -1 sets both flags.
void DataSet::placeAt(int row)
{
    m_current = row;
    m_bof = row <= 0;
    m_eof = row < 0 || row >= m_rowCount;
}

// Staying on the same row still recomputes bof and eof, without a signal: last() after a next() at
// the last row clears eof again.
void DataSet::setPosition(int row)
{
    const bool moved = row != m_current;
    placeAt(row);
    if (moved)
        emit currentRowChanged(row);
}

// Like the other moves it posts first, because the edit buffer belongs to the row at m_current.
void DataSet::first()
{
    post();
    setPosition(m_rowCount > 0 ? 0 : -1);
}

void DataSet::last()
{
    post();
    setPosition(m_rowCount - 1);
}

// At the last row the position stays and eof turns true, so a loop until eof() over 3 rows handles
// 0, 1 and 2 and ends with row 2 current.
void DataSet::next()
{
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
    // Posting after the range check leaves a running edit untouched when the row number is bad.
    post();
    setPosition(row);
}

// Searches what value() gives, so unposted and calculated values are found too, the latter
// computed for each row passed. A null finds the first null; there is no comparison as text as in
// isSameValue().
int DataSet::find(const QString &fieldName, const QVariant &value) const
{
    const int index = checkedFieldIndex(fieldName);
    for (int row = 0; row < m_rowCount; ++row) {
        const QVariant candidate = this->value(row, index);
        if (candidate.isNull() ? value.isNull() : (!value.isNull() && candidate == value))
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

// A calculation may read other fields of the row back through here, but one that reads its own
// field would recurse without end.
QVariant DataSet::value(int row, int field) const
{
    if (field >= m_databaseFieldCount) {
        const Calculation &calculation = m_fieldCalculations[std::size_t(field - m_databaseFieldCount)];
        return calculation ? calculation(*this, row) : QVariant();
    }
    const Column *column = m_fields[std::size_t(field)].column;
    if (isEditing() && row == m_current)
        return valueFromDatabase(m_editBuffer[std::size_t(field)], column);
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
    if (isCalculated(index))
        throw std::logic_error(QStringLiteral("%1: %2 is calculated").arg(m_name, fieldName).toStdString());
    m_editBuffer[std::size_t(index)] = value;
    // Marks the field as touched, not as different; post() compares the values.
    m_editChanged[std::size_t(index)] = true;
    emit fieldChanged(m_current, index);
}

void DataSet::edit()
{
    requireOpen();
    if (isEditing())
        return;
    if (m_current < 0)
        throw std::logic_error(QStringLiteral("%1: no row to edit").arg(m_name).toStdString());
    m_editBuffer.clear();
    // The buffer takes the stored form; value() applies the reading rules when it reads the
    // buffer.
    for (int field = 0; field < m_databaseFieldCount; ++field)
        m_editBuffer.push_back(storedValue(m_current, field));
    m_editChanged.assign(std::size_t(m_databaseFieldCount), false);
    setState(DataSetState::Edit);
}

void DataSet::append()
{
    requireOpen();
    post();
    m_packed.addEmptyRow();
    auto edits = std::make_unique<RowEdits>();
    // Null values of its own make the row read from here instead of from its packed placeholder,
    // which just keeps the indexes aligned.
    edits->values.resize(std::size_t(m_databaseFieldCount));
    m_edits.push_back(std::move(edits));
    m_status.push_back(RowStatus::Inserted);
    ++m_rowCount;
    m_editBuffer.assign(std::size_t(m_databaseFieldCount), QVariant());
    m_editChanged.assign(std::size_t(m_databaseFieldCount), false);
    // Whoever hears of the new row finds it current and being inserted.
    placeAt(m_rowCount - 1);
    m_state = DataSetState::Insert;
    emit rowInserted(m_current);
    emit currentRowChanged(m_current);
    emit stateChanged(m_state);
}

void DataSet::post()
{
    if (!isEditing())
        return;
    const std::size_t row = std::size_t(m_current);
    const bool inserted = m_status[row] == RowStatus::Inserted;
    std::vector<bool> &changed = editsFor(m_current).changed;
    for (std::size_t i = 0; i < m_editChanged.size(); ++i) {
        if (!m_editChanged[i])
            continue;
        const int field = int(i);
        // A stored row given back the value it was read with holds no change of that field.
        const bool asRead = !inserted && isSameValue(originalValue(m_current, field), m_editBuffer[i], m_fields[i].column);
        // A field that was never changed can stay as it is. One changed by an earlier post goes
        // on, to get its old value back and lose its flag.
        if (asRead && !isChanged(m_current, field))
            continue;
        // The values as read must be saved before setStoredValue() overwrites them, and once only:
        // a later post would save changed values.
        if (m_status[row] == RowStatus::Unchanged && editsFor(m_current).original.empty())
            editsFor(m_current).original = materialize(m_current);
        setStoredValue(m_current, field, m_editBuffer[i]);
        if (changed.empty())
            changed.assign(std::size_t(m_databaseFieldCount), false);
        changed[i] = !asRead;
    }
    // A field read as 5 and posted as 7 makes the row Modified; posting 5 again clears the last
    // flag and the row is Unchanged. An appended row stays Inserted through any number of posts.
    if (!inserted) {
        if (std::find(changed.begin(), changed.end(), true) != changed.end())
            m_status[row] = RowStatus::Modified;
        else if (m_status[row] == RowStatus::Modified)
            markUnchanged(m_current);
    }
    m_editBuffer.clear();
    m_editChanged.clear();
    // The state leaves editing before any signal goes out, so listeners read the stored row and
    // not the emptied buffer.
    setState(DataSetState::Browse);
    emit rowChanged(m_current);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    // The state decides, not the row's status: cancelling an edit of an appended row that was
    // already posted keeps the row.
    const bool inserting = m_state == DataSetState::Insert;
    m_editBuffer.clear();
    m_editChanged.clear();
    setState(DataSetState::Browse);
    if (inserting) {
        eraseRow(m_current);
        emit currentRowChanged(m_current);
    } else {
        emit rowChanged(m_current);
    }
}

void DataSet::remove()
{
    requireOpen();
    // A row still being inserted was never posted, so it goes without keepRemoval().
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        throw std::logic_error(QStringLiteral("%1: no row to remove").arg(m_name).toStdString());
    const int row = m_current;
    // Must run while the row, its status and its original values still exist.
    keepRemoval(row);
    m_editBuffer.clear();
    m_editChanged.clear();
    setState(DataSetState::Browse);
    eraseRow(row);
    // Sent even if the number is the same: removing row 2 of 5 leaves 2 current, but it is another
    // row.
    emit currentRowChanged(m_current);
}

void DataSet::keepRemoval(int) {}

void DataSet::eraseRow(int row)
{
    emit rowAboutToBeRemoved(row);
    const auto at = [row](auto &rows) {
        rows.erase(rows.begin() + row);
    };
    m_packed.removeRow(row);
    at(m_edits);
    at(m_status);
    --m_rowCount;
    // The next row takes its place, or the new last one; the caller announces it.
    placeAt(qMin(row, m_rowCount - 1));
    emit rowRemoved(row);
}

bool DataSet::isChanged(int row, int field) const
{
    const RowEdits *edits = editsOf(row);
    return edits && !edits->changed.empty() && edits->changed[std::size_t(field)];
}

// Compares values instead of flags, so the unposted buffer counts. An appended row has nothing to
// compare with and lists its non-null fields.
QStringList DataSet::changedFields() const
{
    QStringList changed;
    if (!hasCurrentRow())
        return changed;
    const bool inserted = rowStatus(m_current) == RowStatus::Inserted;
    for (int field = 0; field < m_databaseFieldCount; ++field) {
        const QVariant now = isEditing() ? m_editBuffer[std::size_t(field)] : storedValue(m_current, field);
        const bool differs = inserted ? !now.isNull() : !isSameValue(now, originalValue(m_current, field), m_fields[std::size_t(field)].column);
        if (differs)
            changed << m_fieldNames.at(field);
    }
    return changed;
}

QVariant DataSet::originalField(const QString &fieldName) const
{
    const int field = checkedFieldIndex(fieldName);
    return m_current < 0 || isCalculated(field) ? QVariant() : originalValue(m_current, field);
}

// The row must exist. The value comes in its stored form, without the column's reading rules.
QVariant DataSet::valueAsRead(int row, const QString &fieldName) const
{
    const int field = checkedFieldIndex(fieldName);
    return isCalculated(field) ? QVariant() : originalValue(row, field);
}

// With no saved original the stored value is the one read; for an appended row that means the last
// one posted.
QVariant DataSet::originalValue(int row, int field) const
{
    const RowEdits *edits = editsOf(row);
    return !edits || edits->original.empty() ? storedValue(row, field) : edits->original[std::size_t(field)];
}

// Copies the flags and originals, so it has to be taken before markUnchanged() clears them.
DataSet::PendingRow DataSet::pendingRow(int row) const
{
    const RowEdits *edits = editsOf(row);
    return {m_status.at(std::size_t(row)), edits ? edits->changed : std::vector<bool>(), edits ? edits->original : std::vector<QVariant>()};
}

void DataSet::restorePending(int row, PendingRow pending)
{
    // Undone latest first: what an earlier apply wrote joins what a later one wrote, and the
    // values read before the first apply are the ones a write relies on again.
    const std::size_t index = std::size_t(row);
    std::vector<bool> &changed = editsFor(row).changed;
    if (changed.empty())
        changed = std::move(pending.changed);
    else
        for (std::size_t field = 0; field < pending.changed.size(); ++field)
            changed[field] = changed[field] || pending.changed[field];
    // For a field read as 5, applied as 7 and then as 9, undoing the second apply brings back 7 as
    // the original, and undoing the first replaces it with 5.
    if (!pending.original.empty())
        editsFor(row).original = std::move(pending.original);
    RowStatus &status = m_status.at(index);
    // Inserted wins over Modified, since a row whose insert was rolled back has to be inserted
    // again, not updated.
    if (pending.status == RowStatus::Inserted || status == RowStatus::Unchanged)
        status = pending.status;
    emit rowChanged(row);
}

// Keys count up from 1 and are not reset by clearRows(), so a later opening does not reuse them.
quint64 DataSet::rowKey(int row)
{
    RowEdits &edits = editsFor(row);
    if (edits.key == 0)
        edits.key = ++m_lastRowKey;
    return edits.key;
}

// Searches by key because indexes shift: once row 2 is removed, the row keyed at 5 is found at 4.
// Pass only keys from rowKey(), as 0 stands for no key.
int DataSet::rowOfKey(quint64 key) const
{
    const auto found = std::find_if(m_edits.begin(), m_edits.end(), [key](const auto &edits) { return edits && edits->key == key; });
    return found == m_edits.end() ? -1 : int(found - m_edits.begin());
}

// The values and the key stay. The packed row may still hold older data, and with the original
// gone the present values count as those read.
void DataSet::markUnchanged(int row)
{
    m_status[std::size_t(row)] = RowStatus::Unchanged;
    if (RowEdits *edits = m_edits[std::size_t(row)].get()) {
        edits->changed.clear();
        edits->original.clear();
    }
}

}  // namespace tav
