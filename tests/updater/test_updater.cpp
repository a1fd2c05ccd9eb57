/*
 * Runs the updater against an HTTP server inside the test and a program folder made for each test.
 * The updater waits until the program has ended, fetches the new build and its signature, and puts
 * the build in place only if the signature fits the release key. Whatever stops it, the build
 * already installed must be left as it was and started. Small shell scripts act as builds and note
 * their start in a file, which shows which one ran. The download limits are tested by running
 * UpdateRun in the test's own process, the rest by starting the updater's executable.
 */
#include "support/httpserver.h"
#include "updater/updaterun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tav::test::HttpServer;

// The private half of the tests' key pair; it has to match both the key built into the updater
// under test and test-release-public.pem, or each good signature would be refused.
const QString kTestKey = QStringLiteral(TAV_SOURCE_DIR "/tests/updater/data/test-release-private.pem");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing one shows up as a failed
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &contents, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    // A failed assertion leaves this helper only; the calling test goes on and is marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    file.close();
    file.setPermissions(permissions);
}

// A stand-in for the program: it notes in its working folder which build started.
QByteArray programBuild(const QByteArray &which)
{
    // Appending and not overwriting means a second start would leave a second line, so comparing
    // with one name also proves a single start.
    return "#!/bin/sh\necho " + which + " >> started\n";
}

// The program's folder with the updater (built with the tests' own release key) and the build
// installed now, a working folder whose config.txt names the test's server, and that server.
class Updater : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The updater works on a copy in a temporary folder, where it can replace the program
        // without touching the build tree.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAV_TEST_UPDATER), programFolder.filePath("updater")));
        // The execute permission is needed because the refusal tests expect this very file to be
        // started.
        writeFile(programFolder.filePath("tav"), programBuild("old"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(workingFolder.filePath("config.txt"), "driver:sqlite\ndb:demo.db\nupdate:" + server.address().toUtf8() + "\n");
    }

    // The signature scripts/sign-release makes of `data` with the private key `key`.
    QByteArray signature(const QByteArray &data, const QString &key = kTestKey)
    {
        const QString file = keys.filePath("build");
        writeFile(file, data);
        // A signature from an earlier call is removed first; should signing fail, the result is
        // then empty and not the signature of other bytes.
        QFile::remove(file + ".sig");
        QProcess sign;
        sign.start("bash", {TAV_SOURCE_DIR "/scripts/sign-release", key, file});
        sign.waitForFinished(30000);
        EXPECT_EQ(sign.exitCode(), 0) << sign.readAllStandardError().constData();
        return readFile(file + ".sig");
    }
    QString otherKey()
    {
        const QString key = keys.filePath("other.pem");
        // A newly made key that signs correctly but is not the release key.
        QProcess::execute("openssl", {"genpkey", "-algorithm", "ed25519", "-out", key});
        return key;
    }

    // Starts the updater as the program starts it.
    void startUpdater(const QStringList &arguments = {"2"})
    {
        // The updater finds config.txt here, and the build it starts inherits the folder and
        // writes its note there.
        updater.setWorkingDirectory(workingFolder.path());
        updater.start(programFolder.filePath("updater"), arguments);
        ASSERT_TRUE(updater.waitForStarted(10000));
    }
    // Serves the updater until it ends; its exit status.
    int updaterExit()
    {
        // The wait keeps the test's event loop running, which the server needs to answer; a
        // blocking waitForFinished() would leave the updater without replies.
        if (!QTest::qWaitFor([&] { return updater.state() == QProcess::NotRunning; }, 60000)) {
            updater.kill();
            updater.waitForFinished();
            // A hang, and below a crash, give -1, so that neither passes for the 0 of an update or
            // the 1 of a refusal.
            return -1;
        }
        report = QString::fromUtf8(updater.readAllStandardError());
        return updater.exitStatus() == QProcess::NormalExit ? updater.exitCode() : -1;
    }
    int runUpdater(const QStringList &arguments = {"2"})
    {
        startUpdater(arguments);
        return updaterExit();
    }
    // Which build the updater started, once it has.
    QByteArray started()
    {
        const QString file = workingFolder.filePath("started");
        // The build may still be starting when the updater has ended. The size is checked because
        // the shell creates the file before echo writes to it.
        if (!QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, 10000))
            return "(no build started)";
        return readFile(file).trimmed();
    }

    HttpServer server;
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    QTemporaryDir keys;
    QProcess updater;
    QString report;
};

TEST_F(Updater, InstallsABuildSignedWithTheReleaseKeyAndStartsIt)
{
    const QByteArray build = programBuild("new");
    server.serve("/TAV-zuzo/tav", build);
    // The signature is made of the same bytes that are served as the build; one byte of difference
    // would be refused.
    server.serve("/TAV-zuzo/tav.sig", signature(build));

    EXPECT_EQ(runUpdater(), 0) << report.toStdString();
    EXPECT_EQ(readFile(programFolder.filePath("tav")), build);
    EXPECT_TRUE(QFileInfo(programFolder.filePath("tav")).isExecutable());
    EXPECT_EQ(started(), "new");
    // Nothing else may stay behind in the folder, such as a partial download or the signature.
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files, QDir::Name), (QStringList{"tav", "updater"}));
    for (const HttpServer::Request &request : server.requests)
        EXPECT_EQ(request.headers.value("user-agent"), "Mozilla/3.0 (compatible; Indy Library)");
}

TEST_F(Updater, WaitsUntilNoCopyOfTheProgramRuns)
{
    // A copy of the program still running: a harmless program in the program's place.
    QFile::remove(programFolder.filePath("tav"));
    // A real executable and not a script: a script's process would be running the shell's file,
    // not the one in the program's place.
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), programFolder.filePath("tav")));
    QProcess copy;
    copy.start(programFolder.filePath("tav"), {"60"});
    ASSERT_TRUE(copy.waitForStarted(5000));
    const QByteArray build = programBuild("new");
    server.serve("/TAV-zuzo/tav", build);
    server.serve("/TAV-zuzo/tav.sig", signature(build));

    startUpdater();
    // Time enough for a wrong request to arrive; the events are processed meanwhile, so the server
    // would record it.
    QTest::qWait(1000);
    EXPECT_TRUE(server.requests.isEmpty()) << "nothing is fetched while the copy runs";
    EXPECT_EQ(updater.state(), QProcess::Running);
    copy.kill();
    copy.waitForFinished(5000);

    EXPECT_EQ(updaterExit(), 0) << report.toStdString();
    EXPECT_EQ(readFile(programFolder.filePath("tav")), build);
    EXPECT_EQ(started(), "new");
}

// One way for an update to be refused: what the server offers, how the updater is called, and a
// part of the report that must name the cause.
struct Refusal {
    const char *what;
    // OfOtherBytes is made with the right key but for another build, ByAnotherKey for the right
    // build with a wrong key.
    enum Signature { SignedByReleaseKey, OfOtherBytes, ByAnotherKey, Missing } signature;
    bool buildServed;
    QStringList arguments;
    QString reason;
};

// GoogleTest finds this by the argument's type and prints the case's words instead of the bytes of
// the struct.
void PrintTo(const Refusal &c, std::ostream *os)
{
    *os << c.what;
}

// Updater already is a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second testing::Test base.
class UpdaterRefusal : public Updater, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UpdaterRefusal, SaysWhyAndStartsTheProgramAsItWas)
{
    const Refusal &c = GetParam();
    // Under its own name, so that started() would give it away if it were ever run.
    const QByteArray build = programBuild("tampered");
    // With no build served the signature is still offered, so the missing build alone can be the
    // cause.
    if (c.buildServed)
        server.serve("/TAV-zuzo/tav", build);
    switch (c.signature) {
    case Refusal::SignedByReleaseKey:
        server.serve("/TAV-zuzo/tav.sig", signature(build));
        break;
    case Refusal::OfOtherBytes:
        server.serve("/TAV-zuzo/tav.sig", signature(programBuild("new")));
        break;
    case Refusal::ByAnotherKey:
        server.serve("/TAV-zuzo/tav.sig", signature(build, otherKey()));
        break;
    case Refusal::Missing:
        break;
    }

    EXPECT_EQ(runUpdater(c.arguments), 1) << c.what;
    EXPECT_TRUE(report.contains(c.reason)) << c.what << ": " << report.toStdString();
    EXPECT_TRUE(report.contains("tav was started as it was.")) << c.what;
    EXPECT_EQ(readFile(programFolder.filePath("tav")), programBuild("old")) << c.what;
    EXPECT_EQ(started(), "old") << c.what;
    EXPECT_EQ(QDir(programFolder.path()).entryList(QDir::Files, QDir::Name), (QStringList{"tav", "updater"})) << c.what;
}

// Each case has a single fault; the last offers a good build and signature and lacks only the
// argument. The tests are named by number because the descriptions contain blanks, which test
// names may not.
INSTANTIATE_TEST_SUITE_P(
    Updater, UpdaterRefusal,
    ::testing::Values(Refusal{"a signature of other bytes", Refusal::OfOtherBytes, true, {"2"}, "signature does not match the release key"},
                      Refusal{"a signature by another key", Refusal::ByAnotherKey, true, {"2"}, "signature does not match the release key"},
                      Refusal{"no signature", Refusal::Missing, true, {"2"}, "The new build has no signature at"},
                      Refusal{"no build", Refusal::SignedByReleaseKey, false, {"2"}, "The new build could not be downloaded from"},
                      Refusal{"not started by the program", Refusal::SignedByReleaseKey, true, {}, "takes the single argument 2"}),
    [](const auto &parameter) { return std::to_string(parameter.index); });

// A path the server sends in small pieces, trickledBytes in all, chunkBytes every intervalMs,
// together with the limits the download must break and the words expected for it.
struct SlowServer {
    const char *what;
    QByteArray trickledPath;
    int trickledBytes;
    int chunkBytes;
    int intervalMs;
    // In order: the longest time for the download, the length of a checking period, both in
    // milliseconds, and the fewest bytes that must arrive in such a period.
    tav::TransferLimits limits;
    QString refusal;  // what the updater says, before the address
    QString reason;   // and after it
};

void PrintTo(const SlowServer &c, std::ostream *os)
{
    *os << c.what;
}

// The updater's work run inside the test, where its download limits can be made short.
class UpdaterDownloadLimits : public Updater, public ::testing::WithParamInterface<SlowServer> {
protected:
    // Runs the update until it has ended: what it told the user, and its report.
    void runWithLimits(const tav::TransferLimits &limits)
    {
        // The plan is filled by hand with what the other tests give through the argument, the
        // folders, config.txt and the key built in.
        tav::UpdatePlan plan;
        plan.arguments = {"2"};
        plan.programFile = programFolder.filePath("tav");
        plan.workingFolder = workingFolder.path();
        plan.serverAddress = server.address();
        plan.publicKeyPem = readFile(TAV_SOURCE_DIR "/tests/updater/data/test-release-public.pem");
        plan.downloadLimits = limits;
        tav::UpdateRun run(plan);
        bool ended = false;
        QObject::connect(&run, &tav::UpdateRun::refused, [this](const QString &why) { told << why; });
        QObject::connect(&run, &tav::UpdateRun::finished, [this, &ended](const QString &finalReport) {
            report = finalReport;
            ended = true;
        });
        run.start();
        // Longer than the 5000 ms that is the largest limit among the cases, so a download still
        // running by then has passed its limit.
        ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 15000)) << "the download was never cut off";
    }
    QStringList told;
};

// A server that keeps sending, too slowly or for too long, never leaves the ward without its
// program: the download is abandoned at its limit, the updater says why and starts the program
// as it was.
TEST_P(UpdaterDownloadLimits, AbandonsTheDownloadSaysWhyAndStartsTheProgramAsItWas)
{
    const SlowServer &c = GetParam();
    server.serve("/TAV-zuzo/tav", programBuild("new"));
    // Filler that is never checked: either the build fails before it is needed, or the slow reply
    // below takes its place.
    server.serve("/TAV-zuzo/tav.sig", QByteArray(64, 's'));
    server.trickle(c.trickledPath, QByteArray(c.trickledBytes, 'x'), c.chunkBytes, c.intervalMs);

    runWithLimits(c.limits);
    ASSERT_EQ(told.size(), 1) << c.what;
    EXPECT_EQ(told[0], c.refusal + server.address() + c.reason + "\ntav will be started as it was.") << c.what;
    EXPECT_TRUE(report.contains("tav was started as it was.")) << c.what;
    EXPECT_EQ(readFile(programFolder.filePath("tav")), programBuild("old")) << c.what;
    EXPECT_EQ(started(), "old") << c.what;
}

// The openings show which of the two downloads failed; the server's address is known only while
// the test runs and is added there.
const QString kBuildRefusal = "The new build could not be downloaded from ";
const QString kSignatureRefusal = "The new build's signature could not be downloaded from ";

// The first case brings about 10 bytes in 200 ms where 10 KB are asked. The second brings about 20
// KB in 400 ms, far above its 100 bytes, but its 2 MB would need some 40 s and so hits the 800 ms.
// The third brings about 2 bytes in 200 ms of the 100 asked. The fourth brings about 200 bytes in
// 400 ms, enough for its 10, but needs about 2 s for 1000 bytes. Changing one number can make the
// other limit strike first.
INSTANTIATE_TEST_SUITE_P(
    Updater, UpdaterDownloadLimits,
    ::testing::Values(SlowServer{"a build that trickles", "/TAV-zuzo/tav", 100 * 1024, 1, 20, {5000, 200, 10 * 1024}, kBuildRefusal,
                                 "/TAV-zuzo/tav: fewer than 10 KB arrived in 200 ms."},
                      SlowServer{"a build that comes steadily but too long", "/TAV-zuzo/tav", 2 * 1024 * 1024, 1024, 20, {800, 400, 100},
                                 kBuildRefusal, "/TAV-zuzo/tav: the download took longer than 800 ms."},
                      SlowServer{"a signature that trickles", "/TAV-zuzo/tav.sig", 1000, 1, 100, {5000, 200, 100}, kSignatureRefusal,
                                 "/TAV-zuzo/tav.sig: fewer than 100 bytes arrived in 200 ms, so the build was not installed."},
                      SlowServer{"a signature past the time left of the download", "/TAV-zuzo/tav.sig", 1000, 10, 20, {800, 400, 10},
                                 kSignatureRefusal, "/TAV-zuzo/tav.sig: the download took longer than 800 ms, so the build was not installed."}),
    [](const auto &parameter) { return std::to_string(parameter.index); });

}  // namespace
