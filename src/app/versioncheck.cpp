/*
 * Chains three requests, each sent once the answer before it has been stored. The flag m_inFlight
 * is held from start() to end(), and each way out of the chain passes through end(). A failed
 * third request therefore gives finished() without announced().
 */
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
    m_server.get(updateAddress(serverAddress, kNewestBuildPath), kMaxDateBytes,
                 [this, dateUpdated](const std::optional<ServerAnswer> &answer) { dateAnswered(answer, dateUpdated); });
    return true;
}

void VersionCheck::dateAnswered(const std::optional<ServerAnswer> &answer, const QDateTime &dateUpdated)
{
    const std::optional<QDateTime> date = answer ? readServerDate(answer->body) : std::nullopt;
    if (!date) {
        end();
        return;
    }
    // Stored before the comparison, so newest() gives the server's date even when this build is up
    // to date; an equal date ends the check too.
    m_newest.exactDate = *date;
    if (m_newest.exactDate <= dateUpdated) {
        end();
        return;
    }
    m_server.get(updateAddress(m_serverAddress, kBugFixesPath), kMaxTextBytes,
                 [this](const std::optional<ServerAnswer> &bugFixes) { bugFixesAnswered(bugFixes); });
}

void VersionCheck::bugFixesAnswered(const std::optional<ServerAnswer> &answer)
{
    if (!answer) {
        end();
        return;
    }
    m_newest.bugsfixed = decodeAnswer(answer->body, answer->contentType);
    m_server.get(updateAddress(m_serverAddress, kWhatsNewPath), kMaxTextBytes,
                 [this](const std::optional<ServerAnswer> &whatsNew) { whatsNewAnswered(whatsNew); });
}

void VersionCheck::whatsNewAnswered(const std::optional<ServerAnswer> &answer)
{
    if (answer) {
        m_newest.updatelogs = decodeAnswer(answer->body, answer->contentType);
        emit announced();
    }
    end();
}

void VersionCheck::end()
{
    // Cleared before the signal, so a slot of finished() can start the next check.
    m_inFlight = false;
    emit finished();
}

}  // namespace tav
