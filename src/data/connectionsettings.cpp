/*
 * Checks the configured driver and dialect against the known names and gives the server and
 * database names without trailing blanks.
 */
#include "data/connectionsettings.h"

namespace tav {

namespace {

QString withoutTrailingBlanks(const QString &value)
{
    // Cuts characters up to 0x20 from the end only: a name followed by a space and a tab loses
    // both, and a value of blanks becomes empty.
    qsizetype end = value.size();
    while (end > 0 && value.at(end - 1).unicode() <= 0x20)
        --end;
    return value.left(end);
}

}  // namespace

QString ConnectionSettings::driverError() const
{
    if (!isSqlite() && !isMsSql())
        return QStringLiteral("The driver \"%1\" in config.txt is not known; the known drivers are \"mssql\" and \"sqlite\".").arg(driver);
    // Checked for the sqlite driver too, although open() uses the dialect only over ODBC.
    if (!odbcSpeaksSqlite() && dialect.compare(QLatin1String("mssql"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("The dialect \"%1\" in config.txt is not known; the known dialects are \"mssql\" and \"sqlite\".")
            .arg(dialect);
    return {};
}

QString ConnectionSettings::serverName() const
{
    return withoutTrailingBlanks(server);
}

QString ConnectionSettings::databaseName() const
{
    return withoutTrailingBlanks(db);
}

QString ConnectionSettings::defaultOdbcDriver()
{
#ifdef Q_OS_WIN
    return QStringLiteral("ODBC Driver 17 for SQL Server");
#else
    return QStringLiteral("FreeTDS");
#endif
}

}  // namespace tav
