/*
 * Runs a named statement and, when it has an update table, carries the edits made to its rows back
 * to that table. Opening adapts the lines and bound values to the database, reads all rows,
 * matches the result columns to table columns and hands the rows to the data set. Edits and
 * removals then wait until applyUpdates() sends them row by row; inside a transaction each applied
 * row also leaves a rollback hook that can make it pending again. The writable flags and the ID
 * position found on opening decide what may be written.
 */
#include "data/query.h"

#include "data/database.h"
#include "data/dberror.h"
#include "data/dialect.h"
#include "data/transaction.h"

#include <QScopedValueRollback>
#include <stdexcept>

namespace tav {

Query::Query(QString name, Database &database, QStringList lines, int conditionLine, QString updateTable)
    : DataSet(std::move(name)), m_database(database), m_lines(std::move(lines)), m_conditionLine(conditionLine),
      m_updateTable(std::move(updateTable))
{}

// Names are kept in upper case because resolveFields() looks them up that way. A new or different
// type drops m_resolvedColumns, so the next open builds the fields again even for the same result
// columns; without that the old type would stay.
void Query::setExpressionType(const QString &columnName, ColumnType type)
{
    const QString key = columnName.toUpper();
    const auto known = m_expressionTypes.constFind(key);
    if (known != m_expressionTypes.constEnd() && *known == type)
        return;  // the fields resolved with it stand
    m_expressionTypes.insert(key, type);
    m_resolvedColumns.reset();
}

void Query::setCondition(const QString &conditionText, const QVariantMap &values)
{
    if (m_conditionLine < 0)
        throw std::logic_error(QStringLiteral("%1 has no condition line").arg(name()).toStdString());
    // Closing comes first, so the rows and pending deletes of the old condition are gone before
    // its text is replaced.
    close();
    m_lines[m_conditionLine] = conditionText;
    m_conditionValues = values;
}

void Query::openWhere(const QString &conditionText, const QVariantMap &values)
{
    reopen([&] { setCondition(conditionText, values); }, [this] { open(); });
}

void Query::openWhereWithRows(const QString &conditionText, const QVariantMap &values, ReadRows rows)
{
    reopen([&] { setCondition(conditionText, values); }, [&] { load(std::move(rows)); });
}

Query::Reading Query::readingWhere(const QString &conditionText, const QVariantMap &values) const
{
    if (m_conditionLine < 0)
        throw std::logic_error(QStringLiteral("%1 has no condition line").arg(name()).toStdString());
    QStringList narrowed = m_lines;
    narrowed[m_conditionLine] = conditionText;
    return readingOf(narrowed, values);
}

Query::Reading Query::readingOf(const QStringList &lines, const QVariantMap &values) const
{
    Reading reading{adaptStatement(m_database.dialect(), lines.join(QLatin1Char('\n'))), {}};
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        reading.values.insert(it.key(), conditionValue(m_database.dateForm(), it.value()));
    return reading;
}

void Query::refresh()
{
    reopen([this] { close(); }, [this] { open(); });
}

// Sets m_reopening for the closing step only: the inner block ends before opening() runs, and the
// rollback object restores the flag even when closing throws. If opening() fails, closed() is
// emitted here and the error still goes on to the caller.
void Query::reopen(const std::function<void()> &closeAndNarrow, const std::function<void()> &opening)
{
    {
        const QScopedValueRollback reopening(m_reopening, true);
        closeAndNarrow();
    }
    try {
        opening();
    } catch (...) {
        // It stays closed: whoever waited for the new rows shows none.
        if (!isOpen())
            emit closed();
        throw;
    }
}

void Query::open()
{
    if (isOpen())
        return;
    const Reading reading = readingOf(m_lines, m_conditionValues);
    load(readRows(m_database, reading.statement, reading.values));
}

void Query::load(ReadRows rows)
{
    // Fields are resolved before the rows move in, because resolveFields() may reset the packed
    // rows and would otherwise wipe the new ones.
    resolveFields(rows.columns);
    packedRows() = std::move(rows.rows);
    finishLoading();
    setOpened();
}

void Query::resolveFields(const QStringList &resultColumns)
{
    // Reopening returns the same columns: their fields stand as they were resolved.
    if (m_resolvedColumns && *m_resolvedColumns == resultColumns && m_resolvedCalculated == calculatedFieldNames()) {
        packedRows().reset(databaseFieldCount());  // nothing of an earlier, failed reading stays
        return;
    }
    // The condition line is blanked, not removed, and it is the one line that changes later, so a
    // single parse serves whatever condition follows.
    if (!m_sources) {
        QStringList fixedLines = m_lines;
        if (m_conditionLine >= 0)
            fixedLines[m_conditionLine].clear();
        m_sources.emplace(fixedLines.join(QLatin1Char('\n')));
    }
    const StatementSources &sources = *m_sources;
    const Table *updateTable = isWritable() ? Schema::instance().table(m_updateTable) : nullptr;
    std::vector<Field> fields;
    m_writable.assign(std::size_t(resultColumns.size()), false);
    m_expressionColumns.clear();
    m_idField = -1;
    for (int i = 0; i < resultColumns.size(); ++i) {
        const QString &columnName = resultColumns.at(i);
        const StatementSources::Source source = sources.resolve(columnName);
        const Column *column = source.column;
        if (!column) {
            const auto type = m_expressionTypes.constFind(columnName.toUpper());
            if (type != m_expressionTypes.constEnd()) {
                // Fields keep pointers to these columns. Adding at the end of a deque leaves
                // earlier elements where they are, whereas a growing vector could move them and
                // break the pointers already handed out.
                m_expressionColumns.push_back(Column{columnName, *type});
                column = &m_expressionColumns.back();
            }
        }
        fields.push_back(Field{columnName, column});
        // A result of ID and NAME from the update table and an expression TOTAL gives m_idField 0
        // and m_writable false, true, false. The ID stays unwritable since it locates the row.
        // With no update table, or one the schema does not know, nothing becomes writable.
        if (updateTable && source.table == updateTable) {
            if (columnName.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                m_idField = i;
            else
                m_writable[std::size_t(i)] = true;
        }
    }
    defineFields(fields);
    m_resolvedColumns = resultColumns;
    m_resolvedCalculated = calculatedFieldNames();
}

bool Query::hasPendingUpdates() const
{
    if (!m_pendingDeletes.empty())
        return true;
    for (int row = 0; row < recordCount(); ++row) {
        if (rowStatus(row) != RowStatus::Unchanged)
            return true;
    }
    return false;
}

void Query::close()
{
    m_pendingDeletes.clear();
    DataSet::close();
}

// Copies the ID and the values as read, which deleteRow() needs once the row itself is gone. An
// inserted row was never sent, so its removal needs no DELETE. The copies are in field order, so a
// field index also finds its value in the copy.
void Query::keepRemoval(int row)
{
    if (!isWritable() || rowStatus(row) == RowStatus::Inserted)
        return;
    if (m_idField < 0)
        throw std::logic_error(
            QStringLiteral("%1: rows of %2 cannot be deleted without their ID").arg(name(), m_updateTable).toStdString());
    PendingDelete removal{storedValue(row, m_idField), {}};
    for (int field = 0; field < databaseFieldCount(); ++field)
        removal.original.push_back(originalValue(row, field));
    m_pendingDeletes.push_back(std::move(removal));
}

QList<int> Query::changedWritableFields(int row) const
{
    QList<int> changed;
    for (int i = 0; i < databaseFieldCount(); ++i) {
        if (m_writable[std::size_t(i)] && isChanged(row, i))
            changed << i;
    }
    return changed;
}

QList<int> Query::writableFieldIndexes(const QStringList &fieldNames) const
{
    QList<int> indexes;
    for (const QString &fieldName : fieldNames) {
        const int index = checkedFieldIndex(fieldName);
        // A relied-on field must be a writable column of the update table. The ID is refused too,
        // as the row's condition holds it anyway.
        if (!m_writable[std::size_t(index)])
            throw std::logic_error(QStringLiteral("%1: %2 is not a column of %3").arg(name(), fieldName, m_updateTable).toStdString());
        indexes << index;
    }
    return indexes;
}

// Sends deletes first, then inserts and updates in row order. A refusal is noted and the loop goes
// on; one error for them all is thrown at the end. Wrong use, such as relying on a field that is
// not writable, throws before the first statement.
void Query::applyUpdates(const QStringList &reliedOn)
{
    if (!isWritable())
        throw std::logic_error(QStringLiteral("%1 is not writable").arg(name()).toStdString());
    post();
    const QList<int> checked = isOpen() ? writableFieldIndexes(reliedOn) : QList<int>();
    Transaction *transaction = m_database.activeTransaction();
    QStringList refusals;
    bool onlyChangedRecords = true;  // every refusal found its row changed by another user
    for (auto removal = m_pendingDeletes.begin(); removal != m_pendingDeletes.end();) {
        try {
            deleteRow(*removal, checked);
            // The removal is copied here because the entry is erased just below. The opening
            // number keeps a rollback from adding this delete to rows read by a later opening.
            if (transaction)
                transaction->onRollback([this, kept = *removal, opening = openingNumber()] {
                    if (isOpen() && openingNumber() == opening)
                        m_pendingDeletes.push_back(kept);
                });
            removal = m_pendingDeletes.erase(removal);
        } catch (const RecordChangedError &error) {
            refusals << error.serverText();
            ++removal;
        } catch (const DbError &error) {
            refusals << error.serverText();
            onlyChangedRecords = false;
            ++removal;
        }
    }
    for (int row = 0; row < recordCount(); ++row) {
        const RowStatus status = rowStatus(row);
        if (status == RowStatus::Unchanged)
            continue;
        try {
            // What a rollback would put back; outside a transaction nothing is kept.
            const std::optional<PendingRow> before = transaction ? std::optional(pendingRow(row)) : std::nullopt;
            // Like the pending state, the ID has to be copied before sending: insertRow() replaces
            // it with the new identity.
            const QVariant idBefore = transaction && m_idField >= 0 ? storedValue(row, m_idField) : QVariant();
            if (status == RowStatus::Inserted)
                insertRow(row);
            else
                updateRow(row, checked);
            if (before)
                keepForRollback(row, *before, idBefore);
            emit rowChanged(row);
        } catch (const RecordChangedError &error) {
            refusals << error.serverText();
        } catch (const DbError &error) {
            refusals << error.serverText();
            onlyChangedRecords = false;
        }
    }
    if (refusals.isEmpty())
        return;
    // Two rows changed by others give a RecordChangedError; one such row and one server error give
    // a DbError with both texts, a line each.
    if (onlyChangedRecords)
        throw RecordChangedError();
    throw DbError(refusals.join(QLatin1Char('\n')));
}

// The row is found again by its key, not its index, since rows may have moved by the time of the
// rollback. An updated row that was removed since keeps its pending delete, because its record
// still exists.
void Query::keepForRollback(int row, const PendingRow &before, const QVariant &idBefore)
{
    const QVariant appliedId = m_idField >= 0 ? storedValue(row, m_idField) : QVariant();
    m_database.activeTransaction()->onRollback([this, key = rowKey(row), idBefore, appliedId, before, opening = openingNumber()] {
        if (!isOpen() || openingNumber() != opening)
            return;
        const int current = rowOfKey(key);
        if (current >= 0) {
            if (m_idField >= 0)
                setStoredValue(current, m_idField, idBefore);
            restorePending(current, before);
        } else if (before.status == RowStatus::Inserted) {
            // Removed since: the record its insert made is gone again, so there is nothing to delete.
            std::erase_if(m_pendingDeletes, [&appliedId](const PendingDelete &removal) { return removal.id == appliedId; });
        }
    });
}

// Sends only the changed fields and leaves the others to the database. Placeholders count the
// changed fields, not all of them: changed fields 2 and 5 are bound as :p0 and :p1. A failing
// INSERT throws before the row is marked unchanged, so it stays pending.
void Query::insertRow(int row)
{
    const Table *table = Schema::instance().table(m_updateTable);
    const QList<int> changed = changedWritableFields(row);
    QStringList columns;
    QVariantMap values;
    for (int i = 0; i < changed.size(); ++i) {
        const Field &target = fieldAt(changed[i]);
        columns << target.column->name;
        values.insert(QStringLiteral(":p%1").arg(i), valueToDatabase(m_database.dateForm(), storedValue(row, changed[i]), target.column));
    }
    const bool readsIdentity = table && table->hasIdentity();
    QSqlQuery result = m_database.execute(insertStatement(m_database.dialect(), m_updateTable, columns, readsIdentity), values);
    if (readsIdentity && m_idField >= 0)
        setStoredValue(row, m_idField, insertedIdentity(result));
    markUnchanged(row);
}

// Gets the identity from the SQLite library's last insert, from a separate statement where the
// dialect has one, or from the INSERT's own answer when identityStatement() is empty.
QVariant Query::insertedIdentity(QSqlQuery &insert) const
{
    if (m_database.usesSqliteLibrary())
        return insert.lastInsertId().toLongLong();
    const QString separate = identityStatement(m_database.dialect());
    QSqlQuery identity = separate.isEmpty() ? std::move(insert) : m_database.execute(separate);
    // SQL Server: the INSERT's batch answers with the row count first, then the identity's row.
    if (!identity.isSelect())
        identity.nextResult();
    if (!identity.next() || identity.value(0).isNull())
        return QVariant(QMetaType::fromType<qlonglong>());  // stored, but no later write can find it
    return identity.value(0).toLongLong();
}

// With STATUS read as 'A' and REMARKS read as null, the condition becomes "ID = :id AND STATUS =
// :w0 AND REMARKS IS NULL". Null needs its own form because "= NULL" is never true in SQL. The w
// names stay apart from the :p values updateRow() adds to the same map.
Query::RowLocation Query::rowLocation(const QVariant &id, const QList<int> &reliedOn, const std::function<QVariant(int)> &originalOf) const
{
    RowLocation location{QStringLiteral("ID = :id"), {{QStringLiteral(":id"), id}}};
    for (int i = 0; i < reliedOn.size(); ++i) {
        const Field &field = fieldAt(reliedOn[i]);
        const QVariant original = originalOf(reliedOn[i]);
        if (original.isNull()) {
            location.condition += QStringLiteral(" AND %1 IS NULL").arg(field.column->name);
            continue;
        }
        const QString placeholder = QStringLiteral(":w%1").arg(i);
        location.condition += QStringLiteral(" AND %1 = %2").arg(field.column->name, placeholder);
        location.values.insert(placeholder, valueToDatabase(m_database.dateForm(), original, field.column));
    }
    return location;
}

void Query::updateRow(int row, const QList<int> &reliedOn)
{
    const QList<int> changed = changedWritableFields(row);
    // A row whose changes all lie outside the update table's writable columns has nothing to send
    // and counts as applied.
    if (changed.isEmpty()) {
        markUnchanged(row);
        return;
    }
    if (m_idField < 0)
        throw DbError(QStringLiteral("%1: rows of %2 cannot be updated without their ID").arg(name(), m_updateTable));
    RowLocation location = rowLocation(storedValue(row, m_idField), reliedOn, [this, row](int field) { return originalValue(row, field); });
    QStringList columns;
    for (int i = 0; i < changed.size(); ++i) {
        const Field &target = fieldAt(changed[i]);
        columns << target.column->name;
        location.values.insert(QStringLiteral(":p%1").arg(i),
                               valueToDatabase(m_database.dateForm(), storedValue(row, changed[i]), target.column));
    }
    const QSqlQuery result = m_database.execute(updateStatement(m_updateTable, columns, location.condition), location.values);
    if (result.numRowsAffected() == 0)
        throw RecordChangedError();
    markUnchanged(row);
}

// The row has left the data set, so the relied-on values come from the copy keepRemoval() made.
// The exception on zero affected rows keeps the delete pending in applyUpdates().
void Query::deleteRow(const PendingDelete &removal, const QList<int> &reliedOn)
{
    const RowLocation location =
        rowLocation(removal.id, reliedOn, [&removal](int field) { return removal.original.at(std::size_t(field)); });
    const QSqlQuery result = m_database.execute(deleteStatement(m_updateTable, location.condition), location.values);
    if (result.numRowsAffected() == 0)
        throw RecordChangedError();
}

}  // namespace tav
