/*
 * Runs the program's start-up against a test database and checks the three results it can return:
 * Ready, Ended and Failed. The tests that reach the login prepare their data through a Ward, while
 * most failure tests build a Workspace directly on a folder whose config.txt or database they have
 * damaged or locked. The damage or extra rows must be in place before startUp is called, because
 * start-up itself reads the settings, the profile and the first search. What the user would have
 * seen is then read back from the recorded dialogs and the windows' captions and controls.
 */
#include "app/build.h"
#include "app/workspace.h"
#include "support/controls.h"
#include "support/recordingdialogs.h"
#include "support/testdatabase.h"
#include "support/ward.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::RecordingDialogs;

TEST(StartUp, OpensBothConnectionsLoadsTheProfileLogsInAndSearches)
{
    tav::test::Ward ward;
    // A second company makes the ID = 1 check below meaningful: start-up has to pick its row by ID
    // and not take whichever comes first.
    ward.db.direct().run("INSERT INTO SYS_COMPANYLIST (ID, NAME) VALUES (2, 'OTHER CLINIC')");
    // Admitted on 2 May 2021, inside the date range that start-up sets for the clock time given
    // below, so the first search finds exactly this one record.
    ward.addAdmission({1, "SANTOS", "ANA", "REYES", QDateTime(QDate(2021, 5, 2), QTime(8, 0))});

    ASSERT_EQ(ward.startUp("ADMIN", "admin", QDateTime(QDate(2021, 5, 15), QTime(9, 30))), tav::Workspace::StartUp::Ready);
    tav::Workspace &workspace = *ward.workspace;
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    EXPECT_TRUE(workspace.dm_1().db_1().isOpen());
    EXPECT_TRUE(workspace.f_Report().db_1().isOpen());
    EXPECT_EQ(workspace.f_Login().windowTitle(), "Tavelin CF4 Template V1.02 0218202110000");
    tav::Tf_Main &main = workspace.f_Main();
    EXPECT_EQ(main.windowTitle(), "DAVAO NORTE MERCY HOSPITAL Tavelin CF4 Template V1.02 Build 0218202110000");
    // The range follows from the start time of 15 May 2021: it begins on the first day of the
    // month three months earlier, 1 February, and ends on the last day of the current month, 31
    // May.
    EXPECT_EQ(control<QDateEdit>(main, "cxDateEdit1").date(), QDate(2021, 2, 1));
    EXPECT_EQ(control<QDateEdit>(main, "cxDateEdit2").date(), QDate(2021, 5, 31));
    EXPECT_EQ(control<QComboBox>(main, "cxComboBox1").currentText(), "LASTNAME");
    EXPECT_EQ(control<QButtonGroup>(main, "cxRadioGroup1").checkedId(), 0);
    EXPECT_EQ(control<QButtonGroup>(main, "cxRadioGroup1").checkedButton()->text(), "Admitted");
    EXPECT_TRUE(main.tmr_Update.isActive());
    // QTimer counts in milliseconds, so this is 1000 seconds.
    EXPECT_EQ(main.tmr_Update.interval(), 1000000);
    EXPECT_EQ(main.dateUpdated, QDateTime(QDate(2021, 2, 18), QTime(11, 0)));
    EXPECT_EQ(workspace.listData().brw_CompanyInfo.lines().at(2), "where ID = 1");
    EXPECT_EQ(workspace.listData().brw_IpdList.recordCount(), 1) << "the first search ran";
    // The session holds the user's full name, not the ADMIN typed at the login.
    EXPECT_EQ(workspace.dm_1().session().username, "SYSTEM ADMINISTRATOR");
}

TEST(StartUp, WithoutAProfileRowTheCaptionBeginsWithTheTemplateName)
{
    tav::test::Ward ward;
    ward.db.direct().run("DELETE FROM SYS_COMPANYLIST");
    ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
    // The leading blank is expected: the caption is the company name, a blank and the template
    // name, and here the company name is empty.
    EXPECT_EQ(ward.workspace->f_Main().windowTitle(), " Tavelin CF4 Template V1.02 Build 0218202110000");
}

TEST(StartUp, ClosingTheLoginWithoutValidCredentialsEndsTheProgram)
{
    tav::test::Ward ward;
    EXPECT_EQ(ward.startUp("", ""), tav::Workspace::StartUp::Ended);
    EXPECT_TRUE(ward.workspace->programEnded());
    // An assertion that stops the test, since last() must not be called on an empty list.
    ASSERT_FALSE(ward.dialogs->messages.isEmpty());
    EXPECT_EQ(ward.dialogs->messages.last().text, "Please try again. User Name and Password are case sensitive.");
    // Still the caption from before start-up, so the profile caption is not set when the login
    // fails.
    EXPECT_EQ(ward.workspace->f_Main().windowTitle(), "TAV - CF4 V2.02");
}

TEST(StartUp, BeforeStartUpTheMainWindowHasItsFirstCaptionAndMenus)
{
    tav::test::Ward ward;
    tav::Tf_Main &main = ward.workspace->f_Main();
    EXPECT_EQ(main.windowTitle(), "TAV - CF4 V2.02");
    EXPECT_EQ(main.actLogOff->text(), "Log off");
    EXPECT_EQ(main.actExit->text(), "Exit Application");
    EXPECT_EQ(main.actUsers->text(), "Users");
    EXPECT_EQ(main.actSystemUpdate->text(), "System Update");
    EXPECT_EQ(control<QComboBox>(main, "cxComboBox1").count(), 3);
    EXPECT_EQ(control<QComboBox>(main, "cxComboBox1").itemText(2), "HOSPNO");
}

struct FailureCase {
    const char *what;
    QByteArray config;           // written as config.txt unless empty
    QByteArray databaseContent;  // written over the database file unless empty
    bool removeDatabase;
    // Empty means that no warning may appear, so the error must be the only message.
    QString expectedWarning;
    // Compared without regard to case as a part of the error text, after $DB is replaced by the
    // path.
    QString expectedErrorPart;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase; without it a failing case is printed as raw bytes.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.what;
}

class StartUpFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StartUpFailure, ShowsTheReasonAndStops)
{
    const FailureCase &c = GetParam();
    tav::test::TestDatabase db;
    if (!c.config.isEmpty()) {
        QFile config(db.folder() + "/config.txt");
        config.open(QIODevice::WriteOnly);
        // The cases are built before any database exists, so they carry $DB and the real path is
        // filled in here. The copy is needed because replace changes its object and the parameter
        // is const.
        config.write(QByteArray(c.config).replace("$DB", db.file().toUtf8()));
    }
    if (c.removeDatabase)
        QFile::remove(db.file());
    if (!c.databaseContent.isEmpty()) {
        QFile file(db.file());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(c.databaseContent);
    }
    auto recording = std::make_unique<RecordingDialogs>();
    // Taken before the move, because afterwards the pointer no longer leads to the dialogs.
    RecordingDialogs &dialogs = *recording;
    tav::Workspace workspace(std::move(recording), db.folder());
    EXPECT_EQ(workspace.startUp(), tav::Workspace::StartUp::Failed) << c.what;
    const QList<RecordingDialogs::Message> &messages = dialogs.messages;
    ASSERT_FALSE(messages.isEmpty()) << c.what;
    // Index of the error message. With a warning it is 1 and two messages are expected; without
    // one it is 0 and a single message is expected.
    int next = 0;
    if (!c.expectedWarning.isEmpty()) {
        EXPECT_EQ(messages.at(0).kind, "warning");
        EXPECT_EQ(messages.at(0).text, c.expectedWarning);
        next = 1;
    }
    ASSERT_EQ(messages.size(), next + 1) << c.what;
    EXPECT_EQ(messages.at(next).kind, "error");
    const QString expectedErrorPart = QString(c.expectedErrorPart).replace("$DB", db.file());
    EXPECT_TRUE(messages.at(next).text.contains(expectedErrorPart, Qt::CaseInsensitive))
        << c.what << ": " << messages.at(next).text.toStdString();
    EXPECT_FALSE(workspace.f_Main().tmr_Update.isActive()) << "later steps do not run";
}

// Only the case without config.txt expects a warning before its error. Trailing blanks are
// accepted after the database name but not after the driver name. In the size case the '#' bytes
// alone make exactly 64 KB, and the two lines before them push it over. The garbage text states
// its length of 11 because it begins with a zero byte, which would otherwise end it at once.
INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpFailure,
    ::testing::Values(
        FailureCase{"no config.txt", {}, {}, false, "Config.txt not found. Please create a config textfile.", "not open"},
        FailureCase{"database file missing", "driver:sqlite\ndb:$DB\n", {}, true, {}, "does not exist"},
        FailureCase{"not a database",
                    "driver:sqlite\ndb:$DB\n",
                    QByteArray(4096, '\x7f'),
                    false,
                    {},
                    "Cannot open the database file \"$DB\": the file is not a database."},
        FailureCase{"a text file named as the database, blanks after its name",
                    "driver:sqlite\r\ndb:$DB  \r\n",
                    "server:HOSPSRV\r\ndb:HIS\r\n",
                    false,
                    {},
                    "Cannot open the database file \"$DB\": the file is not a database."},
        FailureCase{"no database file named", "driver:sqlite\n", {}, false, {}, "the db: line of config.txt is empty or missing"},
        FailureCase{"unknown driver",
                    "driver:sqlite \ndb:$DB\n",
                    {},
                    false,
                    {},
                    "The driver \"sqlite \" in config.txt is not known; the known drivers are \"mssql\" and \"sqlite\"."},
        FailureCase{"config.txt larger than 64 KB",
                    "driver:sqlite\ndb:$DB\n" + QByteArray(64 * 1024, '#'),
                    {},
                    false,
                    {},
                    "Config.txt is larger than 64 KB"},
        FailureCase{"garbage config: no server to reach", QByteArray("\x00\xff\x13garbage\n", 11), {}, false, {}, "Unable to connect"}));

// The program only reads at start-up, but writes later: a database it cannot write is reported
// before anyone types into it.
TEST(StartUp, ADatabaseThatCannotBeWrittenIsReportedByName)
{
    struct ReadOnlyCase {
        bool file;
        QString expected;
    };
    for (const ReadOnlyCase &c :
         {ReadOnlyCase{true, "The database file \"$DB\" cannot be written: the file is read-only."},
          ReadOnlyCase{false, "The database file \"$DB\" cannot be written: its folder \"$FOLDER\" is read-only."}}) {
        tav::test::TestDatabase db;
        db.writeConfig();
        // SQLite creates its journal beside the database, so a read-only folder prevents writing
        // even when the file itself is writable.
        const QString locked = c.file ? db.file() : db.folder();
        const QFile::Permissions permissions = QFile::permissions(locked);
        QFile::setPermissions(locked, permissions & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        // Root ignores the permission bits, so the lock would have no effect. The permissions go
        // back first because GTEST_SKIP leaves the whole test, including the remaining case.
        if (QFileInfo(locked).isWritable()) {
            QFile::setPermissions(locked, permissions);
            GTEST_SKIP() << "this account writes read-only files and folders (root)";
        }
        auto recording = std::make_unique<RecordingDialogs>();
        RecordingDialogs &dialogs = *recording;
        tav::Workspace workspace(std::move(recording), db.folder());
        EXPECT_EQ(workspace.startUp(), tav::Workspace::StartUp::Failed);
        // Restored before the assertion, which returns on failure; files in a folder left
        // read-only could not be deleted.
        QFile::setPermissions(locked, permissions);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages.at(0).text, QString(c.expected).replace("$DB", db.file()).replace("$FOLDER", db.folder()));
    }
}

TEST(StartUp, ATableMissingFromTheDatabaseIsReportedWithTheServerText)
{
    tav::test::Ward ward;
    // Unlike an empty table, which still lets start-up reach Ready, a missing one makes the query
    // itself fail.
    ward.db.direct().run("DROP TABLE SYS_COMPANYLIST");
    EXPECT_EQ(ward.startUp(), tav::Workspace::StartUp::Failed);
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_TRUE(ward.dialogs->messages.at(0).text.contains("no such table: SYS_COMPANYLIST"))
        << ward.dialogs->messages.at(0).text.toStdString();
}

}  // namespace
