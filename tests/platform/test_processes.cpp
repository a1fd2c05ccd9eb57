/*
 * Checks how a running program is matched by name and ended, and how the updater is started from
 * the program's folder. Real processes are used: copies of the system's sleep command and a small
 * shell script, both in temporary folders. KillTask gets a list cut down to the test's own
 * processes, so other programs of the workstation are not touched.
 */
#include "platform/processes.h"
#include "platform/selfupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A bare name is compared with the whole file name, extension included, so "tav" matches neither
// "tavern" nor "tav.sh". A name given as a path must match the folder too, which is why tav2 in
// another folder fails.
TEST(Processes, AProgramIsKnownByItsFileNameOrWholePathWhateverTheCase)
{
    const struct {
        QString programFile;
        QString name;
        bool named;
    } cases[] = {
        {"/opt/tav/tav", "tav", true},     {"/opt/tav/TAV", "tav", true},          {"C:\\Program Files\\TAV\\tav.EXE", "TAV.exe", true},
        {"TAV.exe", "TAV.exe", true},      {"/opt/tav/tavern", "tav", false},      {"/opt/tav/old-tav", "tav", false},
        {"/opt/tav/tav.sh", "tav", false}, {"/opt/TAV/tav", "/opt/tav/TAV", true}, {"/opt/other/tav2", "/opt/tav/tav2", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tav::isProgramNamed(c.programFile, c.name), c.named) << c.programFile.toStdString() << " / " << c.name.toStdString();
}

// Copies of a harmless program under names of the test's choosing, in folders of the test's
// own; every one still running at the end is ended by the test that started it.
class StartedPrograms {
public:
    // Waiting after the kill lets each process end before its QProcess is destroyed and the
    // temporary folder with its program file is removed.
    ~StartedPrograms()
    {
        for (const auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    // Returns 0 if the program does not start. The copy is made once per path, and the argument of
    // 60 seconds ends a process by itself should nothing else do so.
    qint64 start(const QString &relativePath)
    {
        const QString path = m_dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        if (!QFile::exists(path))
            QFile::copy(QStandardPaths::findExecutable("sleep"), path);
        auto process = std::make_unique<QProcess>();
        process->start(path, {"60"});
        if (!process->waitForStarted(5000))
            return 0;
        const qint64 pid = process->processId();
        m_processes.push_back(std::move(process));
        return pid;
    }
    // Resolves links in the temporary folder's path, so that it can be compared with the path
    // reported for a running process.
    QString path(const QString &relativePath) const { return QFileInfo(m_dir.filePath(relativePath)).canonicalFilePath(); }
    // QProcess gives 0 as its ID once the program has ended, so an ended process is no longer
    // found here and falls through to false, just like an unknown one.
    bool running(qint64 pid) const
    {
        for (const auto &process : m_processes) {
            if (process->processId() == pid)
                return process->state() == QProcess::Running;
        }
        return false;
    }
    bool ends(qint64 pid) const
    {
        // qWaitFor keeps handling events while it waits, which QProcess needs to notice that its
        // program has ended.
        return QTest::qWaitFor([&] { return !running(pid); }, 5000);
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST(Processes, KillTaskEndsTheProcessesRunningAProgramOfThatNameAndNoOther)
{
    StartedPrograms programs;
    // A variable may share the namespace's name: before `::` the language looks for namespaces and
    // types, so tav::KillTask below still means the namespace.
    const qint64 tav = programs.start("a/tav");
    const qint64 upperTav = programs.start("b/TAV");
    const qint64 tavern = programs.start("a/tavern");
    ASSERT_TRUE(tav && upperTav && tavern);

    // The workstation's list, as far as it shows the test's own processes.
    QList<tav::RunningProcess> snapshot;
    for (const tav::RunningProcess &process : tav::runningProcesses()) {
        if (process.pid == tav || process.pid == upperTav || process.pid == tavern)
            snapshot.append(process);
    }
    ASSERT_EQ(snapshot.size(), 3);
    for (const tav::RunningProcess &process : snapshot) {
        const QString expected = programs.path(process.pid == tav ? "a/tav" : process.pid == upperTav ? "b/TAV" : "a/tavern");
        EXPECT_EQ(process.programFile, expected);
    }
    // This process appears under the name too: KillTask leaves it running.
    snapshot.append({QCoreApplication::applicationPid(), "/opt/tav/tav"});

    EXPECT_FALSE(tav::KillTask("tav", {{QCoreApplication::applicationPid(), "/opt/tav/tav"}})) << "nothing ended";
    EXPECT_TRUE(tav::KillTask("tav", snapshot)) << "the last process ended";
    EXPECT_TRUE(programs.ends(tav));
    EXPECT_TRUE(programs.ends(upperTav));
    EXPECT_TRUE(programs.running(tavern));
    EXPECT_FALSE(tav::endProcess(tav)) << "gone already";
}

TEST(SelfUpdate, StartsTheUpdaterFromTheProgramsFolderWithTheArgument)
{
    QTemporaryDir programFolder;
    QTemporaryDir workingFolder;
    const QString updater = programFolder.filePath(tav::kUpdaterFile);
    QFile script(updater);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$# $1 $(pwd)\" > \"" + programFolder.filePath("started").toUtf8() + "\"\n");
    script.close();
    // The script has to be closed and executable before it can be started.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QString previous = QDir::currentPath();
    QDir::setCurrent(workingFolder.path());
    tav::PlatformSelfUpdate selfUpdate(programFolder.path(), "/opt/tav/tav");
    const bool started = selfUpdate.startUpdater("2");
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would run in a deleted folder.
    QDir::setCurrent(previous);
    ASSERT_TRUE(started);
    QFile record(programFolder.filePath("started"));
    // The shell creates the file before echo writes to it, so the wait is for content and not for
    // existence.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(record.fileName()).size() > 0; }, 5000));
    record.open(QIODevice::ReadOnly);
    // One argument, its value 2, and the folder that was current at the start, not the updater's
    // own.
    EXPECT_EQ(record.readAll().trimmed(), "1 2 " + QFileInfo(workingFolder.path()).canonicalFilePath().toUtf8());

    QFile::remove(updater);
    EXPECT_FALSE(tav::PlatformSelfUpdate(programFolder.path(), "/opt/tav/tav").startUpdater("2")) << "no updater in the folder";
}

}  // namespace
