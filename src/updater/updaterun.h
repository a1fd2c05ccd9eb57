#pragma once

#include "app/updateserver.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

namespace tav {

// What one run of the updater works with.
struct UpdatePlan {
    QStringList arguments;        // as started: the program starts it with the single argument "2"
    QString programFile;          // the program to replace and start: the one beside the updater
    QString workingFolder;        // where the updater was started (config.txt's folder); the program starts there
    QString serverAddress;        // config.txt's update: key
    QByteArray publicKeyPem;      // the release key built into the updater
    int waitLimitMs = 60 * 1000;  // how long the program's copies may take to end
    // The build and its signature together: 10 minutes at most, and never fewer than 10 KB in
    // any 30 seconds.
    TransferLimits downloadLimits{10 * 60 * 1000, 30 * 1000, 10 * 1024};
};

// Installs the newest build: waits until no copy of the program runs, downloads the build and its
// detached signature, checks the signature against the release key and only then puts the build in
// the program's place. Whatever happens, the program is started again at the end: the new build, or
// the one that was there.
class UpdateRun : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kMaxBuildBytes = 512LL * 1024 * 1024;
    static constexpr qint64 kMaxSignatureBytes = 1024;

    explicit UpdateRun(UpdatePlan plan, QObject *parent = nullptr);
    void start();

    // The download server's address of the build for this platform, and of its signature.
    static QString buildPath();
    static QString signaturePath() { return buildPath() + QStringLiteral(".sig"); }

signals:
    void step(const QString &what);
    // The build was not installed, and why; the program is started once the handlers return.
    void refused(const QString &why);
    // The run is over: `report` is empty when the new build was installed and started, else it
    // says why the program was left as it was, and whether it was started.
    void finished(const QString &report);

private:
    void waitForProgramToEnd();
    void buildDownloaded(const std::optional<ServerAnswer> &answer, Cutoff cutoff);
    void signatureDownloaded(const std::optional<ServerAnswer> &answer, Cutoff cutoff);
    void install();
    // What is left of the download's limits, for its next request.
    TransferLimits remainingLimits() const;
    // ": " and which limit cut the download off; empty when none did.
    QString cutoffReason(Cutoff cutoff) const;
    // Starts the program, whatever is in its place now; `failure` says why the build was not
    // installed, empty when it was.
    void finish(const QString &failure);

    UpdatePlan m_plan;
    UpdateServer m_server;
    QTimer m_poll;
    int m_waitedMs = 0;
    QDeadlineTimer m_downloadDeadline;
    QByteArray m_build;
};

}  // namespace tav
