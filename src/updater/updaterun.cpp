#include "updater/updaterun.h"

#include "app/updaterules.h"
#include "platform/processes.h"
#include "updater/signature.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace tav {

namespace {

constexpr int kPollMs = 250;

bool programRuns(const QString &programFile)
{
    const QList<RunningProcess> processes = runningProcesses();
    return std::any_of(processes.cbegin(), processes.cend(),
                       [&](const RunningProcess &process) { return isProgramNamed(process.programFile, programFile); });
}

// "10 minutes", "30 seconds", "1 second", "250 ms".
QString durationText(int milliseconds)
{
    if (milliseconds >= 60 * 1000 && milliseconds % (60 * 1000) == 0)
        return QStringLiteral("%1 minute%2").arg(milliseconds / 60000).arg(milliseconds == 60000 ? "" : "s");
    if (milliseconds >= 1000 && milliseconds % 1000 == 0)
        return QStringLiteral("%1 second%2").arg(milliseconds / 1000).arg(milliseconds == 1000 ? "" : "s");
    return QStringLiteral("%1 ms").arg(milliseconds);
}

// "10 KB", "1 byte", "512 bytes".
QString bytesText(qint64 bytes)
{
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 byte%2").arg(bytes).arg(bytes == 1 ? "" : "s");
}

}  // namespace

UpdateRun::UpdateRun(UpdatePlan plan, QObject *parent) : QObject(parent), m_plan(std::move(plan))
{
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &UpdateRun::waitForProgramToEnd);
}

QString UpdateRun::buildPath()
{
#ifdef Q_OS_WIN
    return kDownloadExePath;
#else
    return QStringLiteral("/TAV-zuzo/") + kProgramFile;
#endif
}

void UpdateRun::start()
{
    // The whole list is compared, so an extra argument is refused just as a missing one is.
    if (m_plan.arguments != QStringList{kProgramNumber}) {
        finish(QStringLiteral("The updater takes the single argument %1, as %2 starts it.").arg(kProgramNumber, kProgramFile));
        return;
    }
    if (m_plan.publicKeyPem.isEmpty()) {
        finish(QStringLiteral("This updater was built without the release key, so it cannot check a new build."));
        return;
    }
    // Checked before the wait, so a missing server is told at once and not after the program's
    // copies have closed.
    if (!updateAddress(m_plan.serverAddress, buildPath()).isValid()) {
        finish(QStringLiteral("config.txt names no download server (the update: line)."));
        return;
    }
    emit step(QStringLiteral("Waiting for every copy of %1 to close...").arg(kProgramFile));
    // The timer must run before the first look below. Started after it, the timer would keep
    // ticking when no copy runs, and each tick would begin another download.
    m_poll.start();
    waitForProgramToEnd();
}

void UpdateRun::waitForProgramToEnd()
{
    if (programRuns(m_plan.programFile)) {
        m_waitedMs += kPollMs;
        if (m_waitedMs > m_plan.waitLimitMs) {
            m_poll.stop();
            finish(QStringLiteral("%1 is still running. Close every copy of it and start the update again.").arg(kProgramFile));
        }
        return;
    }
    m_poll.stop();
    emit step(QStringLiteral("Downloading the new build..."));
    m_downloadDeadline.setRemainingTime(m_plan.downloadLimits.totalMs);
    m_server.get(updateAddress(m_plan.serverAddress, buildPath()), kMaxBuildBytes, remainingLimits(),
                 [this](const std::optional<ServerAnswer> &answer, Cutoff cutoff) { buildDownloaded(answer, cutoff); });
}

TransferLimits UpdateRun::remainingLimits() const
{
    TransferLimits limits = m_plan.downloadLimits;
    limits.totalMs = int(m_downloadDeadline.remainingTime());
    return limits;
}

QString UpdateRun::cutoffReason(Cutoff cutoff) const
{
    const TransferLimits &limits = m_plan.downloadLimits;
    switch (cutoff) {
    case Cutoff::None:
        return {};
    case Cutoff::TooSlow:
        return QStringLiteral(": fewer than %1 arrived in %2").arg(bytesText(limits.paceMinBytes), durationText(limits.paceWindowMs));
    case Cutoff::OutOfTime:
        return QStringLiteral(": the download took longer than %1").arg(durationText(limits.totalMs));
    }
    return {};
}

void UpdateRun::buildDownloaded(const std::optional<ServerAnswer> &answer, Cutoff cutoff)
{
    if (!answer || answer->body.isEmpty()) {
        finish(QStringLiteral("The new build could not be downloaded from %1%2.")
                   .arg(updateAddress(m_plan.serverAddress, buildPath()).toString(), cutoffReason(cutoff)));
        return;
    }
    m_build = answer->body;
    m_server.get(updateAddress(m_plan.serverAddress, signaturePath()), kMaxSignatureBytes, remainingLimits(),
                 [this](const std::optional<ServerAnswer> &signature, Cutoff signatureCutoff) {
                     signatureDownloaded(signature, signatureCutoff);
                 });
}

void UpdateRun::signatureDownloaded(const std::optional<ServerAnswer> &answer, Cutoff cutoff)
{
    if (cutoff != Cutoff::None) {
        finish(QStringLiteral("The new build's signature could not be downloaded from %1%2, so the build was not installed.")
                   .arg(updateAddress(m_plan.serverAddress, signaturePath()).toString(), cutoffReason(cutoff)));
        return;
    }
    if (!answer) {
        finish(QStringLiteral("The new build has no signature at %1, so it was not installed.")
                   .arg(updateAddress(m_plan.serverAddress, signaturePath()).toString()));
        return;
    }
    emit step(QStringLiteral("Checking the new build's signature..."));
    switch (checkSignature(m_build, answer->body, m_plan.publicKeyPem)) {
    case SignatureCheck::Valid:
        install();
        return;
    case SignatureCheck::Invalid:
        finish(QStringLiteral("The new build's signature does not match the release key, so it was not installed."));
        return;
    case SignatureCheck::KeyUnusable:
        finish(QStringLiteral("The release key built into this updater is not an Ed25519 public key."));
        return;
    }
}

void UpdateRun::install()
{
    emit step(QStringLiteral("Installing the new build..."));
    // Taken from the old file while it is still there, so the new build keeps its rights. With no
    // old file the fallback is rwxr-xr-x, which lets everyone run the program and only its owner
    // write it.
    const QFile::Permissions permissions = QFileInfo::exists(m_plan.programFile)
                                               ? QFile::permissions(m_plan.programFile)
                                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Written beside the program and put in its place in one step: the program is never half
    // written.
    QSaveFile file(m_plan.programFile);
    // The tests stop at the first failure, a short write included, and without commit() QSaveFile
    // drops what was written and leaves the old file. Permissions are set before commit(), so the
    // program is executable from the moment it takes its place.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_build) != m_build.size() || !file.setPermissions(permissions) || !file.commit()) {
        finish(QStringLiteral("The new build could not be written over %1: %2")
                   .arg(QDir::toNativeSeparators(m_plan.programFile), file.errorString()));
        return;
    }
    finish(QString());
}

void UpdateRun::finish(const QString &failure)
{
    // Told before the program starts, whose windows would otherwise cover the message.
    if (!failure.isEmpty())
        emit refused(failure + QStringLiteral("\n%1 will be started as it was.").arg(kProgramFile));
    emit step(QStringLiteral("Starting %1...").arg(kProgramFile));
    QStringList report;
    if (!failure.isEmpty())
        report << failure;
    if (!QProcess::startDetached(m_plan.programFile, {}, m_plan.workingFolder))
        report << QStringLiteral("%1 could not be started: start it from its folder.").arg(QDir::toNativeSeparators(m_plan.programFile));
    else if (!failure.isEmpty())
        report << QStringLiteral("%1 was started as it was.").arg(kProgramFile);
    emit finished(report.join(QLatin1Char('\n')));
}

}  // namespace tav
