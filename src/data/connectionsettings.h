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
    QString odbc = defaultOdbcDriver();
    QString update;
    QString readError;  // set when config.txt exists but cannot be read

    bool isSqlite() const { return driver.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0; }
    static QString defaultOdbcDriver();
};

}  // namespace tav
