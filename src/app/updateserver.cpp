#include "app/updateserver.h"

#include "app/transferpace.h"
#include "app/updaterules.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace tav {

namespace {

// Cuts a reply off at its limits; lives as long as the reply it watches.
class ReplyLimits : public QObject {
public:
    ReplyLimits(QNetworkReply &reply, const TransferLimits &limits)
        : QObject(&reply), m_reply(reply), m_pace(limits.paceWindowMs, limits.paceMinBytes), m_paced(limits.paceWindowMs > 0)
    {
        m_clock.start();
        QTimer::singleShot(std::max(0, limits.totalMs), this, [this] { cutOff(Cutoff::OutOfTime); });
        if (!m_paced)
            return;
        m_paceCheck.setSingleShot(true);
        connect(&m_paceCheck, &QTimer::timeout, this, &ReplyLimits::checkPace);
        connect(&reply, &QNetworkReply::downloadProgress, this,
                [this](qint64 received, qint64) { m_pace.received(m_clock.elapsed(), received); });
        armPaceCheck();
    }
    Cutoff cutoff() const { return m_cutoff; }

private:
    // Bytes that arrived since the check was armed only move the moment the pace fails later.
    void checkPace()
    {
        if (m_clock.elapsed() >= m_pace.fallsBehindAt())
            cutOff(Cutoff::TooSlow);
        else
            armPaceCheck();
    }
    void armPaceCheck() { m_paceCheck.start(int(std::max<qint64>(0, m_pace.fallsBehindAt() - m_clock.elapsed()))); }
    void cutOff(Cutoff why)
    {
        if (m_cutoff != Cutoff::None || m_reply.isFinished())
            return;
        m_cutoff = why;
        m_reply.abort();
    }

    QNetworkReply &m_reply;
    QElapsedTimer m_clock;
    TransferPace m_pace;
    bool m_paced;
    QTimer m_paceCheck;
    Cutoff m_cutoff = Cutoff::None;
};

}  // namespace

UpdateServer::UpdateServer(QObject *parent) : QObject(parent)
{
    m_network.setProxy(QNetworkProxy::NoProxy);
}

void UpdateServer::get(const QUrl &address, qint64 maxBytes, const TransferLimits &limits, Done done)
{
    QNetworkRequest request(address);
    request.setRawHeader("Accept", kAcceptHeader);
    request.setRawHeader("User-Agent", kUserAgentHeader);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network.get(request);
    const auto *watch = new ReplyLimits(*reply, limits);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, watch, maxBytes, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            done(std::nullopt, watch->cutoff());
            return;
        }
        ServerAnswer answer{reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
        if (answer.body.size() > maxBytes) {
            done(std::nullopt, Cutoff::None);
            return;
        }
        done(std::move(answer), Cutoff::None);
    });
}

}  // namespace tav
