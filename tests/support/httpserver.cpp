/*
 * Serves canned answers to the code under test over real loopback sockets, on the event loop of
 * the thread that owns the object. Each connection carries one request: its bytes are gathered
 * until the header ends, the request is recorded, and it is then answered from the table or parked
 * while the server holds. Nothing blocks, so a test must spin its event loop for a request to
 * arrive or an answer to leave.
 */
#include "support/httpserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <stdexcept>

namespace tav::test {

HttpServer::HttpServer()
{
    // No port is given, so the system picks a free one and several servers can run side by side;
    // address() reads it back.
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("the test's HTTP server cannot listen on 127.0.0.1");
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpServer::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

QString HttpServer::downAddress()
{
    // Binding the probe makes the system choose a free port; once the probe closes, nothing
    // listens on it and a connection is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void HttpServer::serve(const QByteArray &pathAndQuery, const QByteArray &body, int status, const QByteArray &contentType)
{
    // The key must equal the request's target exactly, query included; serving the same key again
    // replaces the earlier answer.
    m_answers.insert(pathAndQuery, {status, body, contentType});
}

void HttpServer::trickle(const QByteArray &pathAndQuery, const QByteArray &body, int chunkBytes, int intervalMs)
{
    m_answers.insert(pathAndQuery, {200, body, "text/plain", chunkBytes, intervalMs});
}

void HttpServer::release()
{
    m_holding = false;
    // The list is emptied before the answering starts. A socket whose client has gone meanwhile is
    // deleted, which turns its QPointer null, and is passed over.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, target] : held) {
        if (socket)
            answer(socket, target);
    }
}

int HttpServer::requestsFor(const QByteArray &target) const
{
    // Held requests count too, because readRequest() records a request before it decides whether
    // to answer.
    return int(std::count_if(requests.cbegin(), requests.cend(), [&](const Request &request) { return request.target == target; }));
}

void HttpServer::readRequest(QTcpSocket *socket)
{
    // A GET has no body: the request is complete at the empty line.
    QByteArray &received = m_received[socket];
    received += socket->readAll();
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Later bytes on this connection are ignored, so it yields one request at most. The take()
    // below ends the life of the reference `received`.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    const QByteArray head = m_received.take(socket).left(end);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    Request request;
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
    }
    requests.append(request);
    if (m_holding)
        m_held.append({socket, request.target});
    else
        answer(socket, request.target);
}

void HttpServer::answer(QTcpSocket *socket, const QByteArray &target)
{
    // An unknown target yields a default Answer: status 404 with an empty body.
    const Answer found = m_answers.value(target);
    const QByteArray reason = found.status == 200 ? "OK" : found.status == 404 ? "Not Found" : "Error";
    socket->write("HTTP/1.1 " + QByteArray::number(found.status) + ' ' + reason + "\r\nContent-Type: " + found.contentType +
                  "\r\nContent-Length: " + QByteArray::number(found.body.size()) + "\r\nConnection: close\r\n\r\n");
    if (found.chunkBytes > 0) {
        sendInChunks(socket, found);
        return;
    }
    socket->write(found.body);
    // Qt closes the socket only after the pending bytes are written, so the body is not cut off.
    socket->disconnectFromHost();
}

void HttpServer::sendInChunks(QTcpSocket *socket, const Answer &found)
{
    // The timer goes with the socket when the client gives up.
    auto *timer = new QTimer(socket);
    // `sent` lives in the lambda from one tick to the next. A body of 10 bytes in chunks of 4 goes
    // out as 4, 4 and 2; `sent` is then 12 and the connection closes. The first chunk also waits
    // one interval.
    connect(timer, &QTimer::timeout, socket, [socket, timer, body = found.body, chunk = found.chunkBytes, sent = qsizetype(0)]() mutable {
        socket->write(body.mid(sent, chunk));
        sent += chunk;
        if (sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(found.intervalMs);
}

}  // namespace tav::test
