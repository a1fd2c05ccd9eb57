#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace tav::test {

// A small HTTP server of the test's own on 127.0.0.1: answers GET requests from a table of paths
// (404 for any other), records every request, and can hold the answers back to keep a request in
// flight. It answers while the test runs the event loop.
class HttpServer : public QObject {
    Q_OBJECT

public:
    HttpServer();

    // "http://127.0.0.1:PORT", as config.txt's update: key names it.
    QString address() const;
    // A port on which nothing listens: a server that is down.
    static QString downAddress();

    void serve(const QByteArray &pathAndQuery, const QByteArray &body, int status = 200, const QByteArray &contentType = "text/plain");
    // Answers with the whole body's length announced but sends it `chunkBytes` at a time, one
    // chunk every `intervalMs`, as a slow server does.
    void trickle(const QByteArray &pathAndQuery, const QByteArray &body, int chunkBytes, int intervalMs);
    // While held, requests wait unanswered; releasing answers them from the table as it is then.
    void hold() { m_holding = true; }
    void release();

    struct Request {
        QByteArray method;
        QByteArray target;                      // path and query
        QHash<QByteArray, QByteArray> headers;  // names in lower case
    };
    QList<Request> requests;
    int requestsFor(const QByteArray &target) const;

private:
    struct Answer {
        int status = 404;
        QByteArray body;
        QByteArray contentType = "text/plain";
        int chunkBytes = 0;  // 0: the body at once
        int intervalMs = 0;
    };
    void sendInChunks(QTcpSocket *socket, const Answer &found);
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &target);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    bool m_holding = false;
    QHash<QTcpSocket *, QByteArray> m_received;
    QList<std::pair<QPointer<QTcpSocket>, QByteArray>> m_held;
};

}  // namespace tav::test
