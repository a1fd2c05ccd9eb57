/*
 * Compiles one INSERT for a table and reruns it for each row, turning SQLite failures into a
 * DbError that starts with the table name.
 */
#include "data/demo/demorows.h"

#include "data/dberror.h"

#include <sqlite3.h>

namespace tav::demo {

Inserter::Inserter(const Database &database, const QString &table, const QStringList &columns)
    : m_db(sqliteHandle(database)), m_table(table)
{
    // One placeholder per column: a and b give "(a,b) VALUES (?,?)".
    const QStringList marks(columns.size(), QStringLiteral("?"));
    try {
        m_statement = prepareSqlite(
            m_db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    } catch (const DbError &error) {
        throw DbError(m_table + QLatin1String(": ") + error.serverText());
    }
}

void Inserter::insert(const QVariantList &values)
{
    sqlite3_stmt *statement = m_statement.get();
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, the list from 0.
        if (bindSqliteValue(statement, i + 1, values.at(i)) != SQLITE_OK)
            fail();
    }
    if (sqlite3_step(statement) != SQLITE_DONE)
        fail();
    // Readies the statement for the next row but keeps its bindings, so pass a value for every
    // column, in constructor order.
    sqlite3_reset(statement);
}

void Inserter::fail() const
{
    throw DbError(m_table + QLatin1String(": ") + QString::fromUtf8(sqlite3_errmsg(m_db)));
}

}  // namespace tav::demo
