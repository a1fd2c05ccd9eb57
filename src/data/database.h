#pragma once

#include "data/schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <memory>

namespace tav {

struct ConnectionSettings;
class Transaction;

// One named connection to the hospital database (the data module's db_1 or the report
// holder's). Statements run through here are logged and fail with DbError.
class Database {
public:
    explicit Database(const QString &connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the connection the settings describe; throws DbError with the server's text, or with a
    // text of its own that names the database file it cannot use and why.
    void open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const;
    // The settings it was last opened with, for a second connection to the same database (another
    // thread's; Qt's connections serve only the thread that opened them). Null before any open.
    std::shared_ptr<const ConnectionSettings> settings() const { return m_settings; }

    // The SQL the connection speaks, and whether it runs through the SQLite library itself (the
    // embedded database) or through ODBC (SQL Server; in the tests also SQLite's ODBC driver).
    Dialect dialect() const { return m_dialect; }
    bool usesSqliteLibrary() const { return m_sqliteLibrary; }
    DateForm dateForm() const { return m_sqliteLibrary ? DateForm::Text : DateForm::Typed; }
    const QString &connectionName() const { return m_connectionName; }
    QSqlDatabase handle() const;

    // Prepares, binds the named values (":name" placeholders) and executes a statement.
    QSqlQuery execute(const QString &statement, const QVariantMap &values = {}, bool forwardOnly = true) const;
    // Runs a statement that returns no rows (DDL, inserts of the demo builder, transactions).
    void run(const QString &statement) const;

    // The transaction now open on this connection, if any (see Transaction).
    Transaction *activeTransaction() const { return m_transaction; }

    // The ODBC connection string the settings give (the password braced, never logged).
    static QString odbcConnectionString(const ConnectionSettings &settings);

private:
    friend class Transaction;
    void beginTransaction(Transaction *transaction);
    void commit(Transaction *transaction);
    void rollback(Transaction *transaction);

    QString m_connectionName;
    Transaction *m_transaction = nullptr;
    std::shared_ptr<const ConnectionSettings> m_settings;
    Dialect m_dialect = Dialect::Sqlite;
    bool m_sqliteLibrary = true;
};

}  // namespace tav
