#pragma once

#include "app/config.h"
#include "data/database.h"
#include "data/schema.h"

#include <QTemporaryDir>
#include <memory>

namespace tav::test {

// A fresh SQLite database built from the schema, in a folder of its own that disappears with it.
// With TAV_TEST_ODBC_DRIVER set (the SQLite ODBC driver's name or library), the program reaches
// it through ODBC, as it reaches SQL Server; the test's own connection stays on the SQLite library.
// With TAV_TEST_TEXT_COLLATION=nocase every text column is declared COLLATE NOCASE, so that the
// database compares text case-blind, as the hospital's SQL Server does (trailing blanks aside:
// see TextComparison).
class TestDatabase {
public:
    TestDatabase();

    const QString &folder() const { return m_folderPath; }
    QString file() const { return m_folderPath + QStringLiteral("/hospital.db"); }
    // How the program connects to it.
    ConnectionSettings settings() const;
    ConnectionSettings sqliteSettings() const;
    static QString odbcDriver();
    // How this run's databases compare text; throws std::invalid_argument on an unknown setting.
    static TextComparison textComparison();
    // How the program connects to another SQLite file (a demo database), the same way.
    static ConnectionSettings connectionTo(const QString &databaseFile);
    // A connection of the test's own, beside the program's, to arrange and inspect rows.
    Database &direct() { return *m_direct; }
    // Runs a statement on the direct connection; the first column of the first row, if any.
    QVariant scalar(const QString &statement, const QVariantMap &values = {});
    // Writes config.txt for this database into the folder.
    void writeConfig() const;

private:
    QTemporaryDir m_dir;
    QString m_folderPath;
    std::unique_ptr<Database> m_direct;
};

}  // namespace tav::test
