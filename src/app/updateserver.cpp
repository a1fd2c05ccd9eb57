/*
 * Sends a GET and turns its reply into an answer or nothing. One handler on the reply stops an
 * oversized download. The other judges the finished reply and runs the caller's callback.
 */
#include "app/updateserver.h"

#include "app/updaterules.h"

#include <QNetworkProxy>
#include <QNetworkReply>

namespace tav {

UpdateServer::UpdateServer(QObject *parent) : QObject(parent)
{
    m_network.setProxy(QNetworkProxy::NoProxy);
}

void UpdateServer::get(const QUrl &address, qint64 maxBytes, Done done)
{
    QNetworkRequest request(address);
    request.setRawHeader("Accept", kAcceptHeader);
    request.setRawHeader("User-Agent", kUserAgentHeader);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = m_network.get(request);
    // abort() ends the reply with an error, so an oversized body reaches the caller as nothing,
    // through the finished handler below.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, maxBytes, done = std::move(done)] {
        reply->deleteLater();
        // Without an HTTP status this is 0 and fails the range test, as does a redirection such as
        // 302.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done(std::nullopt);
            return;
        }
        ServerAnswer answer{reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
        if (answer.body.size() > maxBytes) {
            done(std::nullopt);
            return;
        }
        done(std::move(answer));
    });
}

}  // namespace tav
