#include "app/build.h"
#include "app/workspace.h"
#include "support/recordingdialogs.h"
#include "support/testdatabase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QAbstractButton>
#include <QButtonGroup>
#include <gtest/gtest.h>

namespace {

using tav::test::RecordingDialogs;

struct StartedWorkspace {
    explicit StartedWorkspace(const QString &folder)
    {
        auto recording = std::make_unique<RecordingDialogs>();
        dialogs = recording.get();
        workspace = std::make_unique<tav::Workspace>(std::move(recording), folder);
    }
    RecordingDialogs *dialogs = nullptr;
    std::unique_ptr<tav::Workspace> workspace;
};

TEST(StartUp, OpensBothConnectionsLoadsTheProfileAndSetsTheListChoices)
{
    tav::test::TestDatabase db;
    db.writeConfig();
    db.direct().run("INSERT INTO SYS_COMPANYLIST (ID, NAME) VALUES (2, 'OTHER CLINIC'), (1, 'DAVAO NORTE MERCY HOSPITAL')");
    StartedWorkspace started(db.folder());
    tav::Workspace &workspace = *started.workspace;

    ASSERT_TRUE(workspace.startUp(QDateTime(QDate(2021, 5, 15), QTime(9, 30))));
    EXPECT_TRUE(started.dialogs->messages.isEmpty());
    EXPECT_TRUE(workspace.dm_1().db_1().isOpen());
    EXPECT_TRUE(workspace.f_Report().db_1().isOpen());
    tav::Tf_Main &main = workspace.f_Main();
    EXPECT_EQ(main.windowTitle(), "DAVAO NORTE MERCY HOSPITAL Tavelin CF4 Template V1.02 Build 0218202110000");
    EXPECT_EQ(main.cxDateEdit1->date(), QDate(2021, 2, 1));
    EXPECT_EQ(main.cxDateEdit2->date(), QDate(2021, 5, 31));
    EXPECT_EQ(main.cxComboBox1->currentText(), "LASTNAME");
    EXPECT_EQ(main.cxRadioGroup1->checkedId(), 0);
    EXPECT_EQ(main.cxRadioGroup1->checkedButton()->text(), "Admitted");
    EXPECT_TRUE(main.tmr_Update.isActive());
    EXPECT_EQ(main.tmr_Update.interval(), 1000000);
    EXPECT_EQ(main.dateUpdated, QDateTime(QDate(2021, 2, 18), QTime(11, 0)));
    EXPECT_EQ(workspace.dm_1().query("brw_CompanyInfo").lines().at(2), "where ID = 1");
}

TEST(StartUp, WithoutAProfileRowTheCaptionBeginsWithTheTemplateName)
{
    tav::test::TestDatabase db;
    db.writeConfig();
    StartedWorkspace started(db.folder());
    ASSERT_TRUE(started.workspace->startUp());
    EXPECT_EQ(started.workspace->f_Main().windowTitle(), " Tavelin CF4 Template V1.02 Build 0218202110000");
}

TEST(StartUp, BeforeStartUpTheMainWindowHasItsFirstCaptionAndMenus)
{
    StartedWorkspace started(QString{});
    tav::Tf_Main &main = started.workspace->f_Main();
    EXPECT_EQ(main.windowTitle(), "TAV - CF4 V2.02");
    EXPECT_EQ(main.actLogOff->text(), "Log off");
    EXPECT_EQ(main.actExit->text(), "Exit Application");
    EXPECT_EQ(main.actUsers->text(), "Users");
    EXPECT_EQ(main.actSystemUpdate->text(), "System Update");
    EXPECT_EQ(main.cxComboBox1->count(), 3);
    EXPECT_EQ(main.cxComboBox1->itemText(2), "HOSPNO");
}

struct FailureCase {
    const char *what;
    QByteArray config;           // written as config.txt unless empty
    QByteArray databaseContent;  // written over the database file unless empty
    bool removeDatabase;
    QString expectedWarning;
    QString expectedErrorPart;
};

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
        config.write(QByteArray(c.config).replace("$DB", db.file().toUtf8()));
    }
    if (c.removeDatabase)
        QFile::remove(db.file());
    if (!c.databaseContent.isEmpty()) {
        QFile file(db.file());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(c.databaseContent);
    }
    StartedWorkspace started(db.folder());
    EXPECT_FALSE(started.workspace->startUp()) << c.what;
    const QList<RecordingDialogs::Message> &messages = started.dialogs->messages;
    ASSERT_FALSE(messages.isEmpty()) << c.what;
    int next = 0;
    if (!c.expectedWarning.isEmpty()) {
        EXPECT_EQ(messages.at(0).kind, "warning");
        EXPECT_EQ(messages.at(0).text, c.expectedWarning);
        next = 1;
    }
    ASSERT_EQ(messages.size(), next + 1) << c.what;
    EXPECT_EQ(messages.at(next).kind, "error");
    EXPECT_TRUE(messages.at(next).text.contains(c.expectedErrorPart, Qt::CaseInsensitive))
        << c.what << ": " << messages.at(next).text.toStdString();
    EXPECT_FALSE(started.workspace->f_Main().tmr_Update.isActive()) << "later steps do not run";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartUpFailure,
    ::testing::Values(FailureCase{"no config.txt", {}, {}, false, "Config.txt not found. Please create a config textfile.", "not open"},
                      FailureCase{"database file missing", "driver:sqlite\ndb:$DB\n", {}, true, {}, "does not exist"},
                      FailureCase{"not a database", "driver:sqlite\ndb:$DB\n", QByteArray(4096, '\x7f'), false, {}, "not a database"},
                      FailureCase{"garbage config: no server to reach", QByteArray("\x00\xff\x13garbage\n", 11), {}, false, {}, ""}));

TEST(StartUp, ATableMissingFromTheDatabaseIsReportedWithTheServerText)
{
    tav::test::TestDatabase db;
    db.writeConfig();
    db.direct().run("DROP TABLE SYS_COMPANYLIST");
    StartedWorkspace started(db.folder());
    EXPECT_FALSE(started.workspace->startUp());
    ASSERT_EQ(started.dialogs->messages.size(), 1);
    EXPECT_TRUE(started.dialogs->messages.at(0).text.contains("no such table: SYS_COMPANYLIST"))
        << started.dialogs->messages.at(0).text.toStdString();
}

}  // namespace
