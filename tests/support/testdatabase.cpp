#include "support/testdatabase.h"

#include "data/transaction.h"

#include <QFile>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>

namespace tav::test {

namespace {

ConnectionSettings sqliteFile(const QString &databaseFile)
{
    ConnectionSettings settings;
    settings.configFound = true;
    settings.driver = QStringLiteral("sqlite");
    settings.db = databaseFile;
    return settings;
}

// The schema, built once per process in one transaction into a file that each test's database
// starts as a copy of: statement by statement, each a commit synced to disk, it takes a second
// or more per test. The file goes with the process, so nothing of it waits for the disk.
const QString &schemaTemplate()
{
    static QTemporaryDir folder;
    static const QString file = [] {
        const QString path = folder.filePath(QStringLiteral("schema.db"));
        if (!folder.isValid() || !QFile(path).open(QIODevice::WriteOnly))
            throw std::runtime_error("no temporary folder for the test databases' schema");
        Database database(QStringLiteral("test-schema-template"));
        database.open(sqliteFile(path));
        database.run(QStringLiteral("PRAGMA synchronous = OFF"));
        Transaction transaction(database);
        for (const QString &statement : Schema::instance().ddlStatements(Dialect::Sqlite, TestDatabase::textComparison()))
            database.run(statement);
        transaction.commit();
        return path;
    }();
    return file;
}

}  // namespace

TestDatabase::TestDatabase() : m_folderPath(m_dir.path())
{
    static std::atomic<int> counter{0};
    if (!QFile::copy(schemaTemplate(), file()))
        throw std::runtime_error("the test database could not be made from the schema");
    m_direct = std::make_unique<Database>(QStringLiteral("test-direct-%1").arg(++counter));
    m_direct->open(sqliteSettings());
    // The rows a test arranges need not survive a power cut: its own connection does not wait
    // for the disk. The program's connections keep their own settings.
    m_direct->run(QStringLiteral("PRAGMA synchronous = OFF"));
}

QString TestDatabase::odbcDriver()
{
    return qEnvironmentVariable("TAV_TEST_ODBC_DRIVER");
}

TextComparison TestDatabase::textComparison()
{
    const QString collation = qEnvironmentVariable("TAV_TEST_TEXT_COLLATION");
    if (collation.isEmpty())
        return TextComparison::Exact;
    if (collation == QLatin1String("nocase"))
        return TextComparison::CaseBlind;
    throw std::invalid_argument("TAV_TEST_TEXT_COLLATION: unknown collation " + collation.toStdString());
}

ConnectionSettings TestDatabase::sqliteSettings() const
{
    return sqliteFile(file());
}

ConnectionSettings TestDatabase::connectionTo(const QString &databaseFile)
{
    ConnectionSettings settings;
    settings.configFound = true;
    settings.db = databaseFile;
    if (odbcDriver().isEmpty()) {
        settings.driver = QStringLiteral("sqlite");
    } else {
        // The driver is that of SQL Server but the dialect stays sqlite, because the file behind
        // ODBC is still an SQLite database.
        settings.driver = QStringLiteral("mssql");
        settings.odbc = odbcDriver();
        settings.dialect = QStringLiteral("sqlite");
    }
    return settings;
}

ConnectionSettings TestDatabase::settings() const
{
    return connectionTo(file());
}

QVariant TestDatabase::scalar(const QString &statement, const QVariantMap &values)
{
    QSqlQuery query = m_direct->execute(statement, values);
    // A new result stands before its first row, so next() must come first; no row gives an invalid
    // QVariant.
    return query.next() ? query.value(0) : QVariant();
}

void TestDatabase::writeConfig() const
{
    QFile config(m_folderPath + QStringLiteral("/config.txt"));
    config.open(QIODevice::WriteOnly);
    const ConnectionSettings connection = settings();
    config.write("driver:" + connection.driver.toUtf8() + "\nserver:\ndb:" + file().toUtf8() + "\n");
    if (!odbcDriver().isEmpty())
        config.write("odbc:" + connection.odbc.toUtf8() + "\ndialect:" + connection.dialect.toUtf8() + "\n");
}

}  // namespace tav::test
