#pragma once

#include "app/updateserver.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

namespace tav {

// The newest build the version-check server told of, and its texts; each value stays until a
// later answer replaces it.
struct NewestBuild {
    QDateTime exactDate;
    QString bugsfixed;
    QString updatelogs;
};

// The update check: asks the version-check server for the date of the newest build and, when it
// is later than this build's, for its bug fixes and what is new, one request after the other,
// all three within the check's time limit. Any failure, the limit passing among them, ends the
// check quietly, keeping what the requests before it stored.
class VersionCheck : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kMaxDateBytes = 4 * 1024;
    static constexpr qint64 kMaxTextBytes = 1024 * 1024;
    static constexpr int kDefaultTimeLimitMs = 30 * 1000;

    explicit VersionCheck(QObject *parent = nullptr);

    void setTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }
    const NewestBuild &newest() const { return m_newest; }
    bool inFlight() const { return m_inFlight; }

    // Starts a check of the server config.txt names against the build's date; false, starting
    // nothing, while a check is still in flight.
    bool start(const QString &serverAddress, const QDateTime &dateUpdated);

signals:
    // A later build than this one, with both texts fetched.
    void announced();
    // The check has ended, whatever it found; after announced().
    void finished();

private:
    void dateAnswered(const std::optional<ServerAnswer> &answer, const QDateTime &dateUpdated);
    void bugFixesAnswered(const std::optional<ServerAnswer> &answer);
    void whatsNewAnswered(const std::optional<ServerAnswer> &answer);
    void end();
    // What is left of the check's time limit, for its next request.
    TransferLimits remainingTime() const;

    UpdateServer m_server;
    int m_timeLimitMs = kDefaultTimeLimitMs;
    QDeadlineTimer m_deadline;
    QString m_serverAddress;
    NewestBuild m_newest;
    bool m_inFlight = false;
};

}  // namespace tav
