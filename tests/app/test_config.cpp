/*
 * Checks how the bytes of config.txt become connection settings and where those settings go next.
 * Text goes straight to parseConfig where the line rules matter, and through a real file in a
 * temporary folder where finding the file or its size matters. The result is then followed into
 * the trimmed names, the JSON output and the ODBC connection string. The tests share no changing
 * state, but a file has to be flushed or closed before readConfigFile can see its bytes.
 */
#include "app/config.h"
#include "data/database.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using tav::parseConfig;

namespace {

// One input with the two values expected from it. Comparing QStrings treats null and empty alike,
// so an empty expected value also covers a key that was not set at all.
struct ConfigCase {
    const char *what;
    QByteArray contents;
    QString server;
    QString db;
};

// GoogleTest finds this by argument-dependent lookup and names the case by its description;
// otherwise the report would show the struct as raw bytes.
void PrintTo(const ConfigCase &c, std::ostream *os)
{
    *os << c.what;
}

class ConfigRules : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigRules, ReadsServerAndDatabase)
{
    const ConfigCase &c = GetParam();
    const tav::ConnectionSettings settings = parseConfig(c.contents);
    EXPECT_TRUE(settings.configFound);
    EXPECT_EQ(settings.server, c.server) << c.what;
    EXPECT_EQ(settings.db, c.db) << c.what;
}

const QByteArray kLong = QByteArray(120, 'x');

// The order of the steps shows in the long values: five blanks and 120 letters are first cut to
// 100 characters, then lose the blanks, which leaves 95 letters. An emoji takes two UTF-16 units,
// so after 99 letters it would end at 101 and is dropped whole. The garbage case needs its
// explicit length of 24, as the text holds zero bytes that would otherwise end it; its db: does
// not start a line and so sets nothing.
INSTANTIATE_TEST_SUITE_P(
    Config, ConfigRules,
    ::testing::Values(
        ConfigCase{"plain lines", "server:HOSPSRV\ndb:HIS\n", "HOSPSRV", "HIS"},
        ConfigCase{"leading blanks go, trailing blanks stay", "server:   HOSPSRV  \r\ndb:HIS\r\n", "HOSPSRV  ", "HIS"},
        ConfigCase{"a stray CR before the line end is dropped", "server:HOSPSRV\r\r\ndb:HIS \r\r\n", "HOSPSRV", "HIS "},
        ConfigCase{"a CR on its own ends a line", "server:HOSPSRV\rdb:HIS\r", "HOSPSRV", "HIS"},
        ConfigCase{"leading tab and control characters go", "server:\t\x01HOSPSRV\n", "HOSPSRV", ""},
        ConfigCase{"values are cut to 100 characters", "server:" + kLong + "\n", QString(100, QLatin1Char('x')), ""},
        ConfigCase{"a cut never splits a character", "server:" + QByteArray(99, 'x') + "\xF0\x9F\x98\x80\n", QString(99, QLatin1Char('x')),
                   ""},
        ConfigCase{"the cut comes before the leading blanks go", "server:" + QByteArray(5, ' ') + kLong, QString(95, QLatin1Char('x')), ""},
        ConfigCase{"a blank before the key", " server:HOSPSRV\n", "", ""},
        ConfigCase{"a key in another case", "Server:HOSPSRV\nDB:HIS\n", "", ""},
        ConfigCase{"the last line of a key wins", "db:FIRST\nserver:A\ndb:SECOND\n", "A", "SECOND"},
        ConfigCase{"the value is after the first colon", "server:HOSPSRV\\SQLEXPRESS,1433:x\n", "HOSPSRV\\SQLEXPRESS,1433:x", ""},
        ConfigCase{"a last line without line end", "db:HIS", "", "HIS"}, ConfigCase{"an empty file", "", "", ""},
        ConfigCase{"other lines are ignored", "# hospital\nserverx:no\ndatabase:no\n", "", ""},
        ConfigCase{"binary garbage",
                   QByteArray("\xff\xfe\x00\x01"
                              "server\x00:\x80\x81\n\xc3\x28"
                              "db:HIS\n",
                              24),
                   "", ""}));

TEST(Config, AnyBytesAreReadWithoutHarm)
{
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated.
    std::mt19937 random(20261214);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(int(random() % 4096), Qt::Uninitialized);
        for (char &byte : bytes)
            byte = char(random() % 256);
        // The inserted line starts with its own line end, which closes whatever garbage stands
        // before it and puts the key at the start of a line. Adding 1 to the size allows the very
        // end as a position and avoids a division by zero when the array is empty.
        if (round % 3 == 0)
            bytes.insert(int(random() % (bytes.size() + 1)), "\nserver:  SRV\r\n");
        const tav::ConnectionSettings settings = parseConfig(bytes);
        EXPECT_LE(settings.server.size(), 100);
        EXPECT_LE(settings.db.size(), 100);
        if (round % 3 == 0) {
            EXPECT_EQ(settings.server, "SRV") << "a good line among garbage still counts";
        }
    }
}

TEST(Config, OwnKeysFollowTheSameRulesAndDefault)
{
    const tav::ConnectionSettings defaults = parseConfig("server:S\n");
    EXPECT_EQ(defaults.driver, "mssql");
    EXPECT_EQ(defaults.user, "sa");
    EXPECT_EQ(defaults.password, "4189152");
    EXPECT_EQ(defaults.odbc, "FreeTDS");
    EXPECT_FALSE(defaults.isSqlite());
    EXPECT_TRUE(defaults.keepsJournal());

    // The update address holds further colons, which shows that the value starts after the first
    // one. The password keeps its trailing blank.
    const tav::ConnectionSettings own = parseConfig(
        "driver: sqlite\nuser:  records\npassword:p@ss;word \nodbc:ODBC Driver 18 for SQL Server\nupdate:http://10.0.0.5\njournal:OFF\n");
    EXPECT_FALSE(own.keepsJournal());
    EXPECT_TRUE(own.isSqlite());
    EXPECT_EQ(own.user, "records");
    EXPECT_EQ(own.password, "p@ss;word ");
    EXPECT_EQ(own.odbc, "ODBC Driver 18 for SQL Server");
    EXPECT_EQ(own.update, "http://10.0.0.5");
}

TEST(Config, OnlyKnownDriversAndDialectsAreAccepted)
{
    struct DriverCase {
        QByteArray config;
        bool known;
    };
    // A missing driver falls back to the default, while an empty one is refused. Case and leading
    // blanks do not matter, but "sqlite " keeps its trailing blank and is therefore unknown; the
    // message quotes the value so that the blank can be seen.
    for (const DriverCase &c : {DriverCase{"server:S\n", true}, DriverCase{"driver:sqlite\n", true}, DriverCase{"driver:mssql\r\n", true},
                                DriverCase{"driver:  SQLite\n", true}, DriverCase{"driver:sqlite \n", false},
                                DriverCase{"driver:oracle\n", false}, DriverCase{"driver:\n", false}, DriverCase{"dialect:sqlite\n", true},
                                DriverCase{"dialect:MSSQL\n", true}, DriverCase{"dialect:oracle\n", false}}) {
        const tav::ConnectionSettings settings = parseConfig(c.config);
        EXPECT_EQ(settings.readError.isEmpty(), c.known) << c.config.toStdString();
    }
    EXPECT_EQ(parseConfig("driver:sqlite \n").readError,
              "The driver \"sqlite \" in config.txt is not known; the known drivers are \"mssql\" and \"sqlite\".");
}

TEST(Config, TheConnectionDropsBlanksAfterTheServerAndDatabaseNames)
{
    const tav::ConnectionSettings settings = parseConfig("server:  HOSP SRV \t \ndb:HIS  \n");
    EXPECT_EQ(settings.server, "HOSP SRV \t ") << "read as written";
    EXPECT_EQ(settings.serverName(), "HOSP SRV");
    EXPECT_EQ(settings.databaseName(), "HIS");
    EXPECT_TRUE(tav::Database::odbcConnectionString(settings).contains("SERVER=HOSP SRV;DATABASE=HIS;"));
}

TEST(Config, FileInTheWorkingFolder)
{
    QTemporaryDir dir;
    EXPECT_FALSE(tav::readConfigFile(dir.path()).configFound);

    QFile file(QDir(dir.path()).filePath("config.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("server:HOSPSRV \r\ndb:HIS\r\n");
    file.close();
    const tav::ConnectionSettings settings = tav::readConfigFile(dir.path());
    EXPECT_TRUE(settings.configFound);
    EXPECT_EQ(settings.server, "HOSPSRV ");
    EXPECT_TRUE(settings.readError.isEmpty());
}

TEST(Config, AFileLargerThan64KBIsRefusedUnread)
{
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath("config.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray lastLine = "\ndb:HIS\n";
    // The filler and the eight bytes of the last line together make exactly kConfigMaxBytes. With
    // the key at the very end, db is set only if the whole file was read. The file stays open
    // because one more byte then takes it over the limit.
    file.write(QByteArray(tav::kConfigMaxBytes - lastLine.size(), '#') + lastLine);
    file.flush();
    const tav::ConnectionSettings largest = tav::readConfigFile(dir.path());
    EXPECT_TRUE(largest.readError.isEmpty());
    EXPECT_EQ(largest.db, "HIS") << "64 KB are read whole";

    file.write("\n");
    file.close();
    const tav::ConnectionSettings tooLarge = tav::readConfigFile(dir.path());
    EXPECT_TRUE(tooLarge.configFound);
    EXPECT_EQ(tooLarge.db, "");
    EXPECT_EQ(tooLarge.readError,
              "Config.txt is larger than 64 KB and is not read; it holds only a few short lines such as server: and db:.");
}

TEST(Config, JsonKeepsValuesAndMasksThePassword)
{
    tav::ConnectionSettings settings = parseConfig("server:SRV  \ndb:\"HIS\"\n");
    const QByteArray json = tav::settingsToJson(settings);
    // Compared as raw text, because QJsonObject sorts its keys and would hide the order in which
    // they were written.
    EXPECT_TRUE(json.startsWith("{\"configFound\":true,\"server\":\"SRV  \",\"db\":\"\\\"HIS\\\"\",\"driver\":"));
    EXPECT_FALSE(json.contains("4189152"));
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    EXPECT_EQ(object.value("password").toString(), "***");
    EXPECT_EQ(object.keys().size(), 10);
    EXPECT_EQ(object.value("journal").toString(), "on");

    settings.password.clear();
    EXPECT_EQ(QJsonDocument::fromJson(tav::settingsToJson(settings)).object().value("password").toString(), "");
}

TEST(Config, OdbcConnectionStringBracesValuesThatCouldEndTheirAttribute)
{
    tav::ConnectionSettings settings = parseConfig("server:SRV\ndb:HIS\npassword:a;b}c\n");
    const QString connection = tav::Database::odbcConnectionString(settings);
    // The semicolon would end the attribute, so the value is put in braces, and a closing brace
    // inside it is doubled: a;b}c becomes {a;b}}c}.
    EXPECT_TRUE(connection.contains("PWD={a;b}}c}")) << connection.toStdString();
    EXPECT_TRUE(connection.startsWith("DRIVER={FreeTDS};")) << "a registered driver's name may hold blanks";
    EXPECT_TRUE(connection.contains("SERVER=SRV;DATABASE=HIS;UID=sa"));
    EXPECT_TRUE(connection.contains("APP=Norvane"));
    EXPECT_TRUE(connection.contains("MARS_Connection=yes"));
}

}  // namespace
