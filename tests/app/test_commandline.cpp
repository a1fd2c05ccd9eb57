#include "support/testdatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

ProgramRun tav(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TAV_BINARY), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST(CommandLine, CheckConfigPrintsWhatWasReadWithThePasswordMasked)
{
    QTemporaryDir folder;
    const ProgramRun missing = tav({"--check-config"}, folder.path());
    EXPECT_EQ(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains("Config.txt not found. Please create a config textfile."));
    EXPECT_FALSE(QJsonDocument::fromJson(missing.out).object().value("configFound").toBool());

    QFile config(folder.filePath("config.txt"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("server:  HOSPSRV\\SQL  \r\ndb:HIS\r\npassword:hospital-secret\r\n");
    config.close();
    const ProgramRun found = tav({"--check-config"}, folder.path());
    const QJsonObject object = QJsonDocument::fromJson(found.out).object();
    EXPECT_TRUE(object.value("configFound").toBool());
    EXPECT_EQ(object.value("server").toString(), "HOSPSRV\\SQL  ");
    EXPECT_EQ(object.value("db").toString(), "HIS");
    EXPECT_EQ(object.value("driver").toString(), "mssql");
    EXPECT_EQ(object.value("password").toString(), "***");
    EXPECT_FALSE(found.out.contains("hospital-secret"));
    EXPECT_TRUE(found.err.isEmpty());
}

TEST(CommandLine, PrintsSchemaAndCatalogue)
{
    QTemporaryDir folder;
    const ProgramRun mssql = tav({"--print-schema", "mssql"}, folder.path());
    EXPECT_EQ(mssql.exitCode, 0);
    EXPECT_TRUE(mssql.out.contains("CREATE TABLE HIS_REFFERALLETTER (\n  ID int IDENTITY(1,1) NOT NULL PRIMARY KEY,"));
    const ProgramRun wrong = tav({"--print-schema", "oracle"}, folder.path());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("usage"));

    // The SQLite schema as printed builds a database.
    const ProgramRun sqlite = tav({"--print-schema", "sqlite"}, folder.path());
    QProcess shell;
    shell.start("sqlite3", {folder.filePath("printed.db")});
    shell.write(sqlite.out);
    shell.closeWriteChannel();
    shell.waitForFinished();
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

    const ProgramRun catalogue = tav({"--list-datasets"}, folder.path());
    EXPECT_EQ(QJsonDocument::fromJson(catalogue.out).array().size(), 73);
}

TEST(CommandLine, CreatesADemoDatabaseOnlyAsANewFile)
{
    QTemporaryDir folder;
    const ProgramRun created = tav({"--create-demo-db", "ward.db", "--admissions", "50", "--seed", "9"}, folder.path());
    EXPECT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath("ward.db")));
    const ProgramRun again = tav({"--create-demo-db", "ward.db"}, folder.path());
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains("already exists"));
    EXPECT_EQ(tav({"--create-demo-db", "x.db", "--admissions", "many"}, folder.path()).exitCode, 2);
    EXPECT_EQ(tav({"--create-demo-db"}, folder.path()).exitCode, 2);
}

}  // namespace
