#include "data/sqlitestatement.h"

#include "data/database.h"
#include "data/dberror.h"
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
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The connection is not an SQLite database."));
    return *static_cast<sqlite3 *const *>(handle.constData());
}

SqliteStatement::SqliteStatement(const Database &database, const QString &statement, const QVariantMap &values)
    : m_db(sqliteHandle(database))
{
    logStatement(statement);
    const QByteArray sql = statement.toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail();
    const int parameters = sqlite3_bind_parameter_count(m_statement);
    if (parameters != values.size())
        throw DbError(QStringLiteral("The statement has %1 parameters but %2 values were given.").arg(parameters).arg(values.size()));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const int index = sqlite3_bind_parameter_index(m_statement, it.key().toUtf8().constData());
        if (index == 0)
            throw DbError(QStringLiteral("The statement has no parameter %1.").arg(it.key()));
        const QVariant &value = it.value();
        int result = SQLITE_OK;
        if (value.isNull()) {
            result = sqlite3_bind_null(m_statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                result = sqlite3_bind_int64(m_statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                result = sqlite3_bind_double(m_statement, index, value.toDouble());
                break;
            default: {
                const QByteArray text = value.toString().toUtf8();
                result = sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (result != SQLITE_OK)
            fail();
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::fail() const
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)));
}

QStringList SqliteStatement::columnNames() const
{
    QStringList names;
    const int count = sqlite3_column_count(m_statement);
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(sqlite3_column_name(m_statement, i));
    return names;
}

void SqliteStatement::fetchAll(PackedRows &rows)
{
    const int columns = sqlite3_column_count(m_statement);
    for (;;) {
        const int step = sqlite3_step(m_statement);
        if (step == SQLITE_DONE)
            return;
        if (step != SQLITE_ROW)
            fail();
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(m_statement, i)) {
            case SQLITE_INTEGER:
                rows.addInteger(sqlite3_column_int64(m_statement, i));
                break;
            case SQLITE_FLOAT:
                rows.addReal(sqlite3_column_double(m_statement, i));
                break;
            case SQLITE_NULL:
                rows.addNull();
                break;
            default: {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, i));
                rows.addText(text, std::size_t(sqlite3_column_bytes(m_statement, i)));
                break;
            }
            }
        }
    }
}

}  // namespace tav
