#pragma once

#include <QStringList>
#include <QVariantMap>

struct sqlite3;
struct sqlite3_stmt;

namespace tav {

class Database;
class PackedRows;

// The SQLite connection behind an open Database; throws DbError when it is closed or not SQLite.
sqlite3 *sqliteHandle(const Database &database);

// A SELECT run on an SQLite connection straight through the SQLite library, so that rows go
// into a data set's packed storage without a detour through one QVariant a value. Uses the
// connection Qt opened (same file, same locks and busy timeout). Throws DbError.
class SqliteStatement {
public:
    SqliteStatement(const Database &database, const QString &statement, const QVariantMap &values);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    QStringList columnNames() const;
    void fetchAll(PackedRows &rows);

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
};

}  // namespace tav
