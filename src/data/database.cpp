#include "data/database.h"

#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/sqllog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <atomic>

namespace tav {

namespace {

// ODBC attribute values go in braces when they could end the attribute early (a driver's name
// always: registered names hold blanks).
QString odbcValue(const QString &value, bool braced = false)
{
    if (!braced && !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')) &&
        value.trimmed() == value)
        return value;
    QString escaped = value;
    // A closing brace inside the value is doubled so that it does not end the value: a}b becomes
    // {a}}b}.
    escaped.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

QString errorText(const QSqlError &error)
{
    // The server's text comes first and the driver's follows in brackets, unless the first already
    // contains it: "Login failed" with the driver text "Unable to connect" gives "Login failed
    // (Unable to connect)".
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    const QString driverText = error.driverText().trimmed();
    if (!driverText.isEmpty() && !text.contains(driverText) && driverText != text)
        text = text.isEmpty() ? driverText : text + QLatin1String(" (") + driverText + QLatin1Char(')');
    return text;
}

// File names in messages as the workstation writes them.
QString shownName(const QString &file)
{
    return QDir::toNativeSeparators(file);
}

// What stops an SQLite file from being opened, before SQLite is asked: a file that is not there,
// cannot be read or is no database; and, since the program writes later (SQLite in the file and
// its journal beside it), a file or folder it cannot write. Empty when there is nothing.
QString sqliteFileProblem(const QString &file)
{
    if (file.isEmpty())
        return QStringLiteral("No database file is named: the db: line of config.txt is empty or missing.");
    const QFileInfo info(file);
    const QString cannotOpen = QStringLiteral("Cannot open the database file \"%1\": ").arg(shownName(info.absoluteFilePath()));
    if (!info.isFile())
        return cannotOpen + QStringLiteral("the file does not exist.");
    QFile reader(file);
    if (!reader.open(QIODevice::ReadOnly))
        return cannotOpen + reader.errorString();
    // Every SQLite database begins with this header; an empty file is a database not yet written.
    static const QByteArray header("SQLite format 3\0", 16);
    // The header's 16 bytes include its closing zero; a non-empty file with fewer bytes differs
    // from it and is refused too.
    const QByteArray start = reader.read(header.size());
    if (!start.isEmpty() && start != header)
        return cannotOpen + QStringLiteral("the file is not a database.");
    const QString cannotWrite = QStringLiteral("The database file \"%1\" cannot be written: ").arg(shownName(info.absoluteFilePath()));
    if (!info.isWritable())
        return cannotWrite + QStringLiteral("the file is read-only.");
    if (!QFileInfo(info.absolutePath()).isWritable())
        return cannotWrite + QStringLiteral("its folder \"%1\" is read-only.").arg(shownName(info.absolutePath()));
    return {};
}

constexpr auto kWorkstationName = "TAVCF4";
constexpr auto kApplicationName = "Norvane";

}  // namespace

Database::Database(const QString &connectionName)
{
    // Qt keeps connections by name; each object gets a name of its own.
    static std::atomic<int> created{0};
    // Two objects made with the name db_1 become, for example, db_1#1 and db_1#2, so closing or
    // removing one leaves the other alone.
    m_connectionName = connectionName + QLatin1Char('#') + QString::number(++created);
}

Database::~Database()
{
    // Queries got from execute() should be gone by now, since Qt makes them unusable when their
    // connection is removed.
    close();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QString Database::odbcConnectionString(const ConnectionSettings &settings)
{
    QStringList parts{
        QStringLiteral("DRIVER=") + odbcValue(settings.odbc, true),
        QStringLiteral("SERVER=") + odbcValue(settings.serverName()),
        QStringLiteral("DATABASE=") + odbcValue(settings.databaseName()),
        QStringLiteral("UID=") + odbcValue(settings.user),
        QStringLiteral("PWD=") + odbcValue(settings.password),
        QStringLiteral("APP=") + QLatin1String(kApplicationName),
        QStringLiteral("WSID=") + QLatin1String(kWorkstationName),
        QStringLiteral("MARS_Connection=yes"),
        QStringLiteral("Trusted_Connection=no"),
    };
    return parts.join(QLatin1Char(';'));
}

void Database::open(const ConnectionSettings &settings)
{
    close();
    m_settings = std::make_shared<const ConnectionSettings>(settings);
    if (const QString unknownDriver = settings.driverError(); !unknownDriver.isEmpty())
        throw DbError(unknownDriver);
    m_sqliteLibrary = settings.isSqlite();
    if (settings.isSqlite()) {
        m_dialect = Dialect::Sqlite;
        const QString file = settings.databaseName();
        if (const QString problem = sqliteFileProblem(file); !problem.isEmpty())
            throw DbError(problem);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            throw DbError(errorText(db.lastError()));
        // A damaged file, or one another program holds locked, fails here already.
        execute(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        return;
    }
    m_dialect = settings.odbcSpeaksSqlite() ? Dialect::Sqlite : Dialect::MsSql;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connectionName);
    if (!db.isValid())
        throw DbError(QStringLiteral("The ODBC database driver is not available."));
    db.setDatabaseName(odbcConnectionString(settings));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15;SQL_ATTR_CONNECTION_TIMEOUT=60"));
    if (!db.open())
        throw DbError(errorText(db.lastError()));
}

void Database::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::execute(const QString &statement, const QVariantMap &values, bool forwardOnly) const
{
    const QSqlDatabase db = handle();
    if (!db.isOpen())
        throw DbError(QStringLiteral("The database connection is not open."));
    QSqlQuery query(db);
    // Must be set before the statement runs; Qt need not cache the rows then, so a caller that
    // moves backwards has to pass false.
    query.setForwardOnly(forwardOnly);
    logStatement(statement, values);
    // Without values the statement goes out unprepared, so nothing in its text is taken for a
    // placeholder.
    if (values.isEmpty()) {
        if (!query.exec(statement))
            throw DbError(errorText(query.lastError()));
        return query;
    }
    if (!query.prepare(statement))
        throw DbError(errorText(query.lastError()));
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec())
        throw DbError(errorText(query.lastError()));
    return query;
}

void Database::run(const QString &statement) const
{
    execute(statement);
}

void Database::beginTransaction(Transaction *transaction)
{
    if (m_transaction)
        throw std::logic_error("a transaction is already open on " + m_connectionName.toStdString());
    logStatement(QStringLiteral("BEGIN TRANSACTION"));
    QSqlDatabase db = handle();
    if (!db.transaction())
        throw DbError(errorText(db.lastError()));
    // Set only once the transaction has begun, so a failed begin leaves none marked as open.
    m_transaction = transaction;
}

void Database::commit(Transaction *transaction)
{
    if (transaction != m_transaction)
        throw std::logic_error("not the open transaction of " + m_connectionName.toStdString());
    logStatement(QStringLiteral("COMMIT"));
    QSqlDatabase db = handle();
    if (!db.commit())
        throw DbError(errorText(db.lastError()));
    // Cleared only after success: when the commit fails, the transaction still counts as open and
    // can be rolled back.
    m_transaction = nullptr;
}

void Database::rollback(Transaction *transaction)
{
    // After a successful commit the pointer no longer matches, so a rollback that follows does
    // nothing.
    if (transaction != m_transaction)
        return;
    m_transaction = nullptr;
    logStatement(QStringLiteral("ROLLBACK"));
    QSqlDatabase db = handle();
    db.rollback();
}

}  // namespace tav
