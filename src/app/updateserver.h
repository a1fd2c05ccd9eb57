#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

namespace tav {

struct ServerAnswer {
    QByteArray body;
    QByteArray contentType;
};

// How long a GET may take: `totalMs` in all and, where `paceWindowMs` is set, no stretch of that
// many milliseconds in which fewer than `paceMinBytes` arrive (a server that trickles is cut off).
struct TransferLimits {
    int totalMs = 30 * 1000;
    int paceWindowMs = 0;
    qint64 paceMinBytes = 0;
};

// Which of the limits cut a GET off, if one did.
enum class Cutoff { None, TooSlow, OutOfTime };

// Asks the version-check and download servers, without ever holding up the windows: each GET
// carries the fixed Accept and User-Agent headers, goes to the server directly (no proxy), keeps
// its cookies, follows no redirection and is cut off at its limits. An answer counts only with a
// 2xx status and no more bytes than the caller allows.
class UpdateServer : public QObject {
    Q_OBJECT

public:
    explicit UpdateServer(QObject *parent = nullptr);

    // Calls `done` once, from the event loop: with the answer, or with nothing when the server
    // could not be reached, answered with an error status or too much, or was cut off (and by
    // which limit).
    using Done = std::function<void(std::optional<ServerAnswer>, Cutoff)>;
    void get(const QUrl &address, qint64 maxBytes, const TransferLimits &limits, Done done);

private:
    QNetworkAccessManager m_network;
};

}  // namespace tav
