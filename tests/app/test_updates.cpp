#include "app/fChangeLogs.h"
#include "app/updatenotifier.h"
#include "support/controls.h"
#include "support/httpserver.h"
#include "support/ward.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::control;
using tav::test::HttpServer;

const QString kQuestion = "Note: Application will be terminated and will automatically run after a short while. Do you want to continue?";

// Stands for the workstation when the update starts: records instead of starting or ending
// anything.
struct RecordingSelfUpdate : tav::SelfUpdate {
    void removeFromInternetCache(const QList<QUrl> &addresses) override { cacheRemoved += addresses; }
    bool startUpdater(const QString &argument) override
    {
        updaterArguments << argument;
        return updaterStarts;
    }
    bool endRunningCopies() override
    {
        ++copiesEnded;
        return programNamedAsTheCopies;
    }
    QList<QUrl> cacheRemoved;
    QStringList updaterArguments;
    int copiesEnded = 0;
    bool updaterStarts = true;
    bool programNamedAsTheCopies = true;
};

// The update log window as the user saw it.
struct ShownLogs {
    QString caption;
    QString date;
    QString firstTitle;
    QString firstText;
    QString secondTitle;
    QString secondText;
    int height = 0;
};

class Updates : public ::testing::Test {
protected:
    // Starts the program with config.txt's update: key naming `address` (the test's server unless
    // told otherwise).
    void start(const QString &address = {})
    {
        QFile config(ward.db.folder() + "/config.txt");
        config.open(QIODevice::Append);
        config.write("update:" + (address.isEmpty() ? server.address() : address).toUtf8() + "\n");
        config.close();
        ASSERT_EQ(ward.startUp(), tav::Workspace::StartUp::Ready);
        ward.dialogs->messages.clear();
        auto recording = std::make_unique<RecordingSelfUpdate>();
        selfUpdate = recording.get();
        updates().setSelfUpdate(std::move(recording));
        updates().check().setTimeLimit(5000);
        ward.dialogs->modalHandler = [this](QDialog &dialog) {
            auto &window = static_cast<tav::Tf_ChangeLogs &>(dialog);
            shown.append({window.windowTitle(), control<QLabel>(window, "cxLabel2").text(), control<QLabel>(window, "cxLabel3").text(),
                          control<QPlainTextEdit>(window, "cxMemo1").toPlainText(), control<QLabel>(window, "cxLabel4").text(),
                          control<QPlainTextEdit>(window, "cxMemo2").toPlainText(), window.height()});
            if (clickUpdate)
                control<QPushButton>(window, "cxButton1").click();
            return int(window.result());
        };
    }
    tav::UpdateNotifier &updates() { return ward.workspace->updates(); }
    const tav::NewestBuild &newest() { return updates().check().newest(); }

    void newestBuild(const QByteArray &date, const QByteArray &bugFixes = "Fixed printing of the CF4.",
                     const QByteArray &whatsNew = "Referral letter.")
    {
        server.serve("/TAV/index.php?id=2", date);
        server.serve("/TAV/bugsfix.php?id=2", bugFixes);
        server.serve("/TAV/updates.php?id=2", whatsNew);
    }
    void waitForTheCheck()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !updates().check().inFlight(); }, 15000));
    }
    void check()
    {
        updates().tmr_UpdateTimer();
        waitForTheCheck();
    }
    bool announced() { return updates().TrayIcon1->isVisible(); }
    QStringList targets() const
    {
        QStringList result;
        for (const HttpServer::Request &request : server.requests)
            result << QString::fromLatin1(request.target);
        return result;
    }

    HttpServer server;
    tav::test::Ward ward;
    RecordingSelfUpdate *selfUpdate = nullptr;
    QList<ShownLogs> shown;
    bool clickUpdate = false;
};

TEST_F(Updates, OnlyABuildLaterThanThisOneIsAnnouncedWithItsTexts)
{
    start();
    EXPECT_FALSE(announced()) << "hidden until a newer build is announced";

    newestBuild("2021-02-18 11:00:00");
    check();
    EXPECT_EQ(targets(), QStringList{"/TAV/index.php?id=2"}) << "the same build asks for no texts";
    EXPECT_EQ(newest().exactDate, QDateTime(QDate(2021, 2, 18), QTime(11, 0)));
    EXPECT_FALSE(announced());

    newestBuild("2021-02-18 11:00:01");
    check();
    EXPECT_EQ(targets(), (QStringList{"/TAV/index.php?id=2", "/TAV/index.php?id=2", "/TAV/bugsfix.php?id=2", "/TAV/updates.php?id=2"}));
    EXPECT_TRUE(announced());
    EXPECT_EQ(updates().balloonHint, "New Update is Available as of 02/18/2021 11:00 AM");
    EXPECT_EQ(newest().bugsfixed, "Fixed printing of the CF4.");
    EXPECT_EQ(newest().updatelogs, "Referral letter.");
    for (const HttpServer::Request &request : server.requests) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.headers.value("accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        EXPECT_EQ(request.headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
    }
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << "the balloon opens nothing until it is clicked";
}

TEST_F(Updates, TheUpdateTimerChecks)
{
    start();
    newestBuild("2021-03-05 14:30:00");
    tav::Tf_Main &main = ward.workspace->f_Main();
    ASSERT_TRUE(main.tmr_Update.isActive());
    main.tmr_Update.setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return announced(); }, 15000));
    main.tmr_Update.stop();
    EXPECT_EQ(updates().balloonHint, "New Update is Available as of 03/05/2021 02:30 PM");
}

struct Failure {
    const char *what;
    bool serverDown;
    int dateStatus;
    QByteArray date;
    int bugFixesStatus;
    int whatsNewStatus;
    QDateTime storedDate;  // what exactDate holds afterwards
    QString storedBugFixes;
};

void PrintTo(const Failure &c, std::ostream *os)
{
    *os << c.what;
}

class UpdateFailure : public Updates, public ::testing::WithParamInterface<Failure> {};

TEST_P(UpdateFailure, EndsTheCheckSilentlyKeepingWhatWasStored)
{
    const Failure &c = GetParam();
    start(c.serverDown ? HttpServer::downAddress() : QString());
    server.serve("/TAV/index.php?id=2", c.date, c.dateStatus);
    server.serve("/TAV/bugsfix.php?id=2", "Fixed printing of the CF4.", c.bugFixesStatus);
    server.serve("/TAV/updates.php?id=2", "Referral letter.", c.whatsNewStatus);
    check();
    EXPECT_FALSE(announced()) << c.what;
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << c.what;
    EXPECT_EQ(newest().exactDate, c.storedDate) << c.what;
    EXPECT_EQ(newest().bugsfixed, c.storedBugFixes) << c.what;
    EXPECT_EQ(newest().updatelogs, "") << c.what;
}

const QDateTime kLater(QDate(2021, 3, 5), QTime(14, 30));

INSTANTIATE_TEST_SUITE_P(
    Updates, UpdateFailure,
    ::testing::Values(Failure{"server down", true, 200, "2021-03-05 14:30:00", 200, 200, {}, ""},
                      Failure{"error status for the date", false, 500, "2021-03-05 14:30:00", 200, 200, {}, ""},
                      Failure{"a date that is no date", false, 200, "<html>Service unavailable</html>", 200, 200, {}, ""},
                      Failure{"a redirection", false, 302, "2021-03-05 14:30:00", 200, 200, {}, ""},
                      Failure{"an answer longer than a date", false, 200, QByteArray(5000, ' ') + "2021-03-05 14:30:00", 200, 200, {}, ""},
                      Failure{"the bug fixes missing", false, 200, "2021-03-05 14:30:00", 404, 200, kLater, ""},
                      Failure{"what is new missing", false, 200, "2021-03-05 14:30:00", 200, 500, kLater, "Fixed printing of the CF4."}),
    [](const auto &parameter) { return std::to_string(parameter.index); });

struct Balloon {
    const char *what;
    QByteArray bugFixes;
    QByteArray whatsNew;
    int height;
    QString firstTitle;
    QString firstText;
    QString secondText;
};

void PrintTo(const Balloon &c, std::ostream *os)
{
    *os << c.what;
}

class BalloonClick : public Updates, public ::testing::WithParamInterface<Balloon> {};

TEST_P(BalloonClick, ShowsTheSectionsThereAreTextsFor)
{
    const Balloon &c = GetParam();
    start();
    newestBuild("2021-03-05 14:30:00", c.bugFixes, c.whatsNew);
    check();
    ASSERT_TRUE(announced());
    updates().TrayIcon1BalloonClick();
    ASSERT_EQ(shown.size(), 1) << c.what;
    EXPECT_EQ(shown[0].caption, "Update Logs");
    EXPECT_EQ(shown[0].date, "March 05, 2021 02:30 PM");
    EXPECT_EQ(shown[0].height, c.height) << c.what;
    EXPECT_EQ(shown[0].firstTitle, c.firstTitle) << c.what;
    EXPECT_EQ(shown[0].firstText, c.firstText) << c.what;
    EXPECT_EQ(shown[0].secondTitle, "What's New");
    EXPECT_EQ(shown[0].secondText, c.secondText) << c.what;
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << "the question waits for UPDATE";
}

INSTANTIATE_TEST_SUITE_P(Updates, BalloonClick,
                         ::testing::Values(Balloon{"both", "Fixes <b>one</b>", "News", 420, "Bug Fixes", "Fixes <b>one</b>", "News"},
                                           Balloon{"bug fixes only", "Fixes", "", 245, "Bug Fixes", "Fixes", ""},
                                           Balloon{"what is new only", "", "News", 245, "What's New", "News", ""}),
                         [](const auto &parameter) { return std::to_string(parameter.index); });

TEST_F(Updates, ANewBuildWithoutTextsGoesStraightToTheQuestion)
{
    start();
    newestBuild("2021-03-05 14:30:00", "", "");
    check();
    ASSERT_TRUE(announced());
    updates().TrayIcon1BalloonClick();
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages[0].kind, "confirm");
    EXPECT_EQ(ward.dialogs->messages[0].text, kQuestion);
}

TEST_F(Updates, UpdateInTheLogWindowStartsTheUpdaterAndEndsTheProgram)
{
    start();
    newestBuild("2021-03-05 14:30:00");
    check();
    clickUpdate = true;
    ward.dialogs->answers = {true};
    updates().TrayIcon1BalloonClick();
    ASSERT_EQ(shown.size(), 1);
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages[0].text, kQuestion);
    EXPECT_EQ(selfUpdate->cacheRemoved,
              (QList<QUrl>{QUrl(server.address() + "/TAV-zuzo/TAV.exe"), QUrl(server.address() + "/TAV-zuzo/TAV.zip")}));
    EXPECT_EQ(selfUpdate->updaterArguments, QStringList{"2"});
    EXPECT_EQ(selfUpdate->copiesEnded, 1);
    EXPECT_TRUE(ward.workspace->programEnded());
    EXPECT_EQ(ward.workspace->f_ChangeLogs().result(), QDialog::Accepted) << "the log window closes";
}

struct Start {
    const char *what;
    bool answer;
    bool updaterStarts;
    bool programNamedAsTheCopies;
    int copiesEnded;
    bool programEnds;
    QString warning;
};

void PrintTo(const Start &c, std::ostream *os)
{
    *os << c.what;
}

class StartingTheUpdate : public Updates, public ::testing::WithParamInterface<Start> {};

TEST_P(StartingTheUpdate, EndsTheProgramOnlyOnceTheUpdaterRuns)
{
    const Start &c = GetParam();
    start();
    newestBuild("2021-03-05 14:30:00");
    check();
    selfUpdate->updaterStarts = c.updaterStarts;
    selfUpdate->programNamedAsTheCopies = c.programNamedAsTheCopies;
    ward.dialogs->answers = {c.answer};
    updates().SysUpdate();
    EXPECT_EQ(ward.dialogs->messages[0].text, kQuestion);
    EXPECT_EQ(selfUpdate->updaterArguments, c.answer ? QStringList{"2"} : QStringList{}) << c.what;
    EXPECT_EQ(selfUpdate->copiesEnded, c.copiesEnded) << c.what;
    EXPECT_EQ(ward.workspace->programEnded(), c.programEnds) << c.what;
    EXPECT_EQ(ward.dialogs->messages.size(), c.warning.isEmpty() ? 1 : 2) << c.what;
    if (!c.warning.isEmpty()) {
        EXPECT_EQ(ward.dialogs->messages.last().text, c.warning) << c.what;
    }
    // The announcement stays, to be taken up later.
    EXPECT_TRUE(announced());
    EXPECT_EQ(newest().bugsfixed, "Fixed printing of the CF4.");
}

INSTANTIATE_TEST_SUITE_P(
    Updates, StartingTheUpdate,
    ::testing::Values(Start{"No leaves everything", false, true, true, 0, false, ""}, Start{"Yes", true, true, true, 1, true, ""},
                      Start{"Yes, the program under another name", true, true, false, 1, false, ""},
                      Start{"Yes, but no updater", true, false, true, 0, false,
                            "updater could not be started from the program's folder, so the update has not started. The program keeps "
                            "running."}),
    [](const auto &parameter) { return std::to_string(parameter.index); });

TEST_F(Updates, SystemUpdateShowsTheNewerBuildItsCheckFinds)
{
    start();
    newestBuild("2021-03-05 14:30:00");
    ward.workspace->f_Main().actSystemUpdate->trigger();
    EXPECT_TRUE(shown.isEmpty()) << "the windows go on while the server answers";
    waitForTheCheck();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].firstText, "Fixed printing of the CF4.");
    EXPECT_EQ(shown[0].secondText, "Referral letter.");
    EXPECT_TRUE(announced());
}

enum class NothingNew { SameBuild, ServerDown, NoServer };

class SystemUpdateWithNothingNew : public Updates, public ::testing::WithParamInterface<NothingNew> {};

TEST_P(SystemUpdateWithNothingNew, AsksTheQuestionOnceTheCheckHasEnded)
{
    switch (GetParam()) {
    case NothingNew::SameBuild:
        start();
        break;
    case NothingNew::ServerDown:
        start(HttpServer::downAddress());
        break;
    case NothingNew::NoServer:
        start(" ");
        break;
    }
    newestBuild("2021-02-18 11:00:00");
    ward.dialogs->answers = {false};
    updates().SystemUpdateExecute();
    waitForTheCheck();
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages[0].kind, "confirm");
    EXPECT_EQ(ward.dialogs->messages[0].text, kQuestion);
    EXPECT_TRUE(selfUpdate->updaterArguments.isEmpty());
    EXPECT_FALSE(ward.workspace->programEnded());
}

INSTANTIATE_TEST_SUITE_P(Updates, SystemUpdateWithNothingNew,
                         ::testing::Values(NothingNew::SameBuild, NothingNew::ServerDown, NothingNew::NoServer),
                         [](const auto &parameter) { return std::to_string(int(parameter.param)); });

TEST_F(Updates, AServerThatNeverAnswersDoesNotStopLaterChecks)
{
    start();
    updates().check().setTimeLimit(300);
    newestBuild("2021-03-05 14:30:00");
    server.hold();
    check();
    EXPECT_FALSE(announced());
    EXPECT_TRUE(ward.dialogs->messages.isEmpty());

    server.release();
    check();
    EXPECT_TRUE(announced());
}

struct Trickle {
    const char *what;
    QByteArray trickledPath;
    QDateTime storedDate;  // what exactDate holds afterwards
};

void PrintTo(const Trickle &c, std::ostream *os)
{
    *os << c.what;
}

class TricklingServer : public Updates, public ::testing::WithParamInterface<Trickle> {};

// A byte every 100 ms keeps the server from ever falling silent; the check still ends at its time
// limit, counted over its three requests together, and the next one runs.
TEST_P(TricklingServer, IsCutOffAtTheChecksTimeLimitAndTheNextCheckRuns)
{
    const Trickle &c = GetParam();
    start();
    updates().check().setTimeLimit(300);
    newestBuild("2021-03-05 14:30:00");
    const QByteArray body = c.trickledPath == "/TAV/index.php?id=2" ? QByteArray("2021-03-05 14:30:00") : QByteArray("Fixed printing.");
    server.trickle(c.trickledPath, body, 1, 100);
    check();
    EXPECT_FALSE(announced()) << c.what;
    EXPECT_TRUE(ward.dialogs->messages.isEmpty()) << c.what;
    EXPECT_EQ(newest().exactDate, c.storedDate) << c.what;
    EXPECT_EQ(newest().bugsfixed, "") << c.what;

    server.serve(c.trickledPath, body);
    check();
    EXPECT_TRUE(announced()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Updates, TricklingServer,
                         ::testing::Values(Trickle{"the date trickles", "/TAV/index.php?id=2", {}},
                                           Trickle{"the bug fixes trickle", "/TAV/bugsfix.php?id=2", kLater}),
                         [](const auto &parameter) { return std::to_string(parameter.index); });

TEST_F(Updates, SystemUpdateWaitsForATricklingServerOnlyUntilTheTimeLimit)
{
    start();
    updates().check().setTimeLimit(300);
    server.trickle("/TAV/index.php?id=2", "2021-03-05 14:30:00", 1, 100);
    ward.dialogs->answers = {false};
    updates().SystemUpdateExecute();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    waitForTheCheck();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor goes with the check";
    ASSERT_EQ(ward.dialogs->messages.size(), 1);
    EXPECT_EQ(ward.dialogs->messages[0].text, kQuestion);
    EXPECT_FALSE(announced());
}

TEST_F(Updates, ACheckInFlightIsNotStartedAgainAndSystemUpdateWaitsForIt)
{
    start();
    newestBuild("2021-03-05 14:30:00");
    server.hold();
    updates().tmr_UpdateTimer();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.requests.size() == 1; }, 15000));
    updates().tmr_UpdateTimer();
    updates().SystemUpdateExecute();
    QTest::qWait(100);  // time enough for a second request to arrive, were one sent
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(shown.isEmpty());

    server.release();
    waitForTheCheck();
    EXPECT_EQ(server.requestsFor("/TAV/index.php?id=2"), 1);
    ASSERT_EQ(shown.size(), 1) << "System Update's action ran once the check in flight had ended";
    EXPECT_EQ(shown[0].firstText, "Fixed printing of the CF4.");
}

}  // namespace
