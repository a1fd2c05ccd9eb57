#pragma once

#include <QStringList>
#include <QVariantMap>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace tav {

class Database;
class PackedRows;

// The SQLite connection behind an open Database; throws DbError when it is closed or not SQLite.
sqlite3 *sqliteHandle(const Database &database);

// A prepared SQLite statement, finalized whenever its owner goes, on every path.
struct SqliteFinalizer {
    void operator()(sqlite3_stmt *statement) const;
};
using PreparedSqlite = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Prepares a statement; throws DbError with SQLite's text.
PreparedSqlite prepareSqlite(sqlite3 *db, const QString &statement);

// Binds one value: null, whole numbers, reals, date-times and times in the database's text form,
// anything else as text. Returns SQLite's result code.
int bindSqliteValue(sqlite3_stmt *statement, int index, const QVariant &value);

// A SELECT run on an SQLite connection straight through the SQLite library, so that rows go
// into a data set's packed storage without a detour through one QVariant a value. Uses the
// connection Qt opened (same file, same locks and busy timeout). Throws DbError.
class SqliteStatement {
public:
    SqliteStatement(const Database &database, const QString &statement, const QVariantMap &values);
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    QStringList columnNames() const;
    void fetchAll(PackedRows &rows);

private:
    [[noreturn]] void fail() const;
    void bind(const QVariantMap &values);

    sqlite3 *m_db = nullptr;
    PreparedSqlite m_statement;
};

}  // namespace tav
