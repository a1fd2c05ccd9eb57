/*
 * Runs a SELECT through the SQLite C library on the connection Qt already holds and hands its
 * rows, value by value, to a PackedRows. The constructor fetches the raw handle, logs the
 * statement, prepares it and binds the values; fetchAll then steps it to the end. A refusal by
 * SQLite becomes a DbError carrying the connection's last error text, so that text is read
 * straight after the failing call, before another call on the connection can replace it.
 */
#include "data/sqlitestatement.h"

#include "data/counted.h"
#include "data/database.h"
#include "data/dberror.h"
#include "data/dialect.h"
#include "data/packedrows.h"
#include "data/sqllog.h"

#include <QSqlDriver>
#include <sqlite3.h>

namespace tav {

sqlite3 *sqliteHandle(const Database &database)
{
    const QSqlDatabase db = database.handle();
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    const QVariant handle = db.driver()->handle();
    // The type name proves what the variant holds before the cast below. constData() points at the
    // stored pointer, not at the connection, hence the extra dereference.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The connection is not an SQLite database."));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void SqliteFinalizer::operator()(sqlite3_stmt *statement) const
{
    sqlite3_finalize(statement);
}

PreparedSqlite prepareSqlite(sqlite3 *db, const QString &statement)
{
    const QByteArray sql = statement.toUtf8();
    sqlite3_stmt *prepared = nullptr;
    const int result = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &prepared, nullptr);
    // The raw pointer gets its owner before the result is examined, so neither way out has to
    // finalize by hand.
    PreparedSqlite owned(prepared);
    if (result != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    return owned;
}

int bindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // Only a null variant becomes SQL NULL. One holding an empty, non-null string goes on to the
    // default branch and is bound as text of zero bytes.
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QDateTime:
        text = dateTimeToText(value.toDateTime());
        break;
    case QMetaType::QTime:
        text = timeToText(value.toTime());
        break;
    default:
        text = value.toString();
        break;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; `utf8` is gone when this returns, long
    // before the statement is stepped. The size is in bytes, not characters: "ñ" counts 2.
    return sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

SqliteStatement::SqliteStatement(const Database &database, const QString &statement, const QVariantMap &values)
    : m_db(sqliteHandle(database))
{
    // Logged before it is prepared, so a statement SQLite refuses still shows in the log.
    logStatement(statement, values);
    m_statement = prepareSqlite(m_db, statement);
    bind(values);
}

void SqliteStatement::bind(const QVariantMap &values)
{
    sqlite3_stmt *statement = m_statement.get();
    const int parameters = sqlite3_bind_parameter_count(statement);
    // SQLite reads an unbound parameter as NULL without complaint. Equal counts here, and each key
    // found below, leave no named parameter unbound.
    if (parameters != values.size())
        throw DbError(QStringLiteral("The statement has %1 but %2 given.")
                          .arg(counted(parameters, QStringLiteral("parameter"), QStringLiteral("parameters")),
                               counted(values.size(), QStringLiteral("value was"), QStringLiteral("values were"))));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // SQLite looks names up with their prefix, so a key must be written as in the statement,
        // ":ID" and not "ID".
        const int index = sqlite3_bind_parameter_index(statement, it.key().toUtf8().constData());
        if (index == 0)
            throw DbError(QStringLiteral("The statement has no parameter %1.").arg(it.key()));
        if (bindSqliteValue(statement, index, it.value()) != SQLITE_OK)
            fail();
    }
}

void SqliteStatement::fail() const
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

QStringList SqliteStatement::columnNames() const
{
    QStringList names;
    const int count = sqlite3_column_count(m_statement.get());
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(sqlite3_column_name(m_statement.get(), i));
    return names;
}

void SqliteStatement::fetchAll(PackedRows &rows)
{
    const int columns = sqlite3_column_count(m_statement.get());
    for (;;) {
        const int step = sqlite3_step(m_statement.get());
        if (step == SQLITE_DONE)
            return;
        // Rows added before a failing step stay in `rows`; the caller learns of it by the
        // exception.
        if (step != SQLITE_ROW)
            fail();
        for (int i = 0; i < columns; ++i) {
            // The type is that of this value, not of the declared column: SQLite may hold a number
            // in one row and text in the next.
            switch (sqlite3_column_type(m_statement.get(), i)) {
            case SQLITE_INTEGER:
                rows.addInteger(sqlite3_column_int64(m_statement.get(), i));
                break;
            case SQLITE_FLOAT:
                rows.addReal(sqlite3_column_double(m_statement.get(), i));
                break;
            case SQLITE_NULL:
                rows.addNull();
                break;
            default: {
                // The text is asked for before its size: the first call may convert the value to
                // UTF-8, and the second then counts the converted bytes.
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement.get(), i));
                rows.addText(text, std::size_t(sqlite3_column_bytes(m_statement.get(), i)));
                break;
            }
            }
        }
    }
}

}  // namespace tav
