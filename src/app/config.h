#pragma once

#include <QByteArray>
#include <QString>

namespace tav {

// What config.txt in the working folder says about the database and the version-check server.
// Only server: and db: come from the hospital's own file; the other keys are ours and default to
// the values the program always used.
struct ConnectionSettings {
    bool configFound = false;
    QString server;
    QString db;
    QString driver = QStringLiteral("mssql");  // "mssql" or "sqlite" (db: is then the file)
    QString user = QStringLiteral("sa");
    QString password = QStringLiteral("4189152");
    QString odbc = defaultOdbcDriver();
    QString update;
    QString readError;  // set when config.txt exists but cannot be read

    bool isSqlite() const { return driver.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0; }
    static QString defaultOdbcDriver();
};

inline constexpr int kConfigValueMaxLength = 100;
inline constexpr auto kConfigNotFoundWarning = "Config.txt not found. Please create a config textfile.";

// Reads the text of a configuration file: a key counts only where a line begins with it, in
// exactly that case; the value is what follows the first colon, cut to 100 characters, with the
// leading blanks and control characters removed; the last line of a key wins.
ConnectionSettings parseConfig(const QByteArray &fileContents);

// Reads config.txt from the given folder; configFound tells whether there was a file to read.
ConnectionSettings readConfigFile(const QString &folder);

// The settings as one JSON object, the password masked.
QByteArray settingsToJson(const ConnectionSettings &settings);

}  // namespace tav
