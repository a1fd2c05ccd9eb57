/*
 * Builds a throwaway SQLite file with the program's tables and hands out the settings to reach it.
 * The constructor creates the file, opens the test's direct connection and runs the schema's
 * statements on it, so the tables exist before anyone connects through settings(). The environment
 * decides between the two routes in connectionTo(), and writeConfig() puts the same choice into
 * config.txt.
 */
#include "support/testdatabase.h"

#include "data/schema.h"

#include <QFile>
#include <QSqlQuery>
#include <atomic>

namespace tav::test {

TestDatabase::TestDatabase() : m_folderPath(m_dir.path())
{
    static std::atomic<int> counter{0};
    QFile(file()).open(QIODevice::WriteOnly);
    // The counter gives each object in the process its own name: test-direct-1, then
    // test-direct-2.
    m_direct = std::make_unique<Database>(QStringLiteral("test-direct-%1").arg(++counter));
    m_direct->open(sqliteSettings());
    for (const QString &statement : Schema::instance().ddlStatements(Dialect::Sqlite))
        m_direct->run(statement);
}

QString TestDatabase::odbcDriver()
{
    return qEnvironmentVariable("TAV_TEST_ODBC_DRIVER");
}

ConnectionSettings TestDatabase::sqliteSettings() const
{
    ConnectionSettings settings;
    settings.configFound = true;
    settings.driver = QStringLiteral("sqlite");
    settings.db = file();
    return settings;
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
