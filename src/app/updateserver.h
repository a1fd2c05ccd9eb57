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

// Asks the version-check and download servers, without ever holding up the windows: each GET
// carries the fixed Accept and User-Agent headers, goes to the server directly (no proxy), keeps
// its cookies, follows no redirection and gives up after a time limit. An answer counts only with a
// 2xx status and no more bytes than the caller allows.
class UpdateServer : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30 * 1000;

    explicit UpdateServer(QObject *parent = nullptr);
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Calls `done` once, from the event loop: with the answer, or with nothing when the server
    // could not be reached, answered with an error status or too much, or took too long.
    using Done = std::function<void(std::optional<ServerAnswer>)>;
    void get(const QUrl &address, qint64 maxBytes, Done done);

private:
    QNetworkAccessManager m_network;
    int m_timeoutMs = kDefaultTimeoutMs;
};

}  // namespace tav
