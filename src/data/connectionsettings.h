#pragma once

#include <QString>

namespace tav {

// Where the hospital database is and how to log in to it. Only server and db come from the
// hospital's own config.txt; the other values are ours and default to what the program always used.
struct ConnectionSettings {
    bool configFound = false;
    QString server;
    QString db;
    QString driver = QStringLiteral("mssql");  // "mssql" or "sqlite" (db is then the file)
    QString user = QStringLiteral("sa");
    QString password = QStringLiteral("4189152");
    QString odbc = defaultOdbcDriver();  // an ODBC driver's registered name, or the path of its library
    // The SQL the ODBC data source speaks: "mssql" (SQL Server) or "sqlite" (SQLite's own ODBC
    // driver, on which the tests run the program's ODBC path).
    QString dialect = QStringLiteral("mssql");
    QString update;
    // "off" keeps no journal of unsaved typing on this workstation.
    QString journal;
    QString readError;  // why config.txt cannot be used: unreadable, too large, naming an unknown driver

    bool isSqlite() const { return driver.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0; }
    bool isMsSql() const { return driver.compare(QLatin1String("mssql"), Qt::CaseInsensitive) == 0; }
    // Whether this workstation keeps a journal of unsaved typing.
    bool keepsJournal() const { return journal.compare(QLatin1String("off"), Qt::CaseInsensitive) != 0; }
    // Empty for a driver and dialect the program knows; otherwise the message that names the ones
    // it knows.
    QString driverError() const;
    // The dialect of the statements sent over ODBC (a native SQLite connection always speaks SQLite).
    bool odbcSpeaksSqlite() const { return dialect.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0; }

    // The server and database as the connection uses them. No server or database name ends in a
    // blank, and the hospital's file may leave blanks after them, so those are dropped here.
    QString serverName() const;
    QString databaseName() const;

    static QString defaultOdbcDriver();
};

}  // namespace tav
