#include "app/versioncheck.h"

#include "app/updaterules.h"

namespace tav {

VersionCheck::VersionCheck(QObject *parent) : QObject(parent) {}

bool VersionCheck::start(const QString &serverAddress, const QDateTime &dateUpdated)
{
    if (m_inFlight)
        return false;
    m_inFlight = true;
    m_serverAddress = serverAddress;
    m_deadline.setRemainingTime(m_timeLimitMs);
    m_server.get(updateAddress(serverAddress, kNewestBuildPath), kMaxDateBytes, remainingTime(),
                 [this, dateUpdated](const std::optional<ServerAnswer> &answer, Cutoff) { dateAnswered(answer, dateUpdated); });
    return true;
}

void VersionCheck::dateAnswered(const std::optional<ServerAnswer> &answer, const QDateTime &dateUpdated)
{
    const std::optional<QDateTime> date = answer ? readServerDate(answer->body) : std::nullopt;
    if (!date) {
        end();
        return;
    }
    m_newest.exactDate = *date;
    if (m_newest.exactDate <= dateUpdated) {
        end();
        return;
    }
    m_server.get(updateAddress(m_serverAddress, kBugFixesPath), kMaxTextBytes, remainingTime(),
                 [this](const std::optional<ServerAnswer> &bugFixes, Cutoff) { bugFixesAnswered(bugFixes); });
}

void VersionCheck::bugFixesAnswered(const std::optional<ServerAnswer> &answer)
{
    if (!answer) {
        end();
        return;
    }
    m_newest.bugsfixed = decodeAnswer(answer->body, answer->contentType);
    m_server.get(updateAddress(m_serverAddress, kWhatsNewPath), kMaxTextBytes, remainingTime(),
                 [this](const std::optional<ServerAnswer> &whatsNew, Cutoff) { whatsNewAnswered(whatsNew); });
}

void VersionCheck::whatsNewAnswered(const std::optional<ServerAnswer> &answer)
{
    if (answer) {
        m_newest.updatelogs = decodeAnswer(answer->body, answer->contentType);
        emit announced();
    }
    end();
}

TransferLimits VersionCheck::remainingTime() const
{
    TransferLimits limits;
    limits.totalMs = int(m_deadline.remainingTime());
    return limits;
}

void VersionCheck::end()
{
    // Cleared before the signal, so a slot of finished() can start the next check.
    m_inFlight = false;
    emit finished();
}

}  // namespace tav
