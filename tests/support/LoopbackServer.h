#pragma once

#include "ServiceEndpoint.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace orvi::test {

// One HTTP request as it came over the wire.
struct RecordedRequest {
    QByteArray requestLine;                       // "POST /path HTTP/1.1"
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
    QByteArray body;

    // The value of the first header of that name, matched without regard to case.
    QByteArray Header(const QByteArray& name) const;

    // The request line's path.
    QByteArray Path() const;
};

// A hand-written HTTP server on 127.0.0.1 that records each request and lets the test decide
// what each connection gets back: an answer, silence, a trickle, a redirect.
class LoopbackServer {
public:
    // What the server does once a request is complete on a connection.
    using Script = std::function<void(QTcpSocket& socket, const RecordedRequest& request)>;

    explicit LoopbackServer(Script script);

    // The endpoint of the service at a path of this server.
    ServiceEndpoint Endpoint(const QString& path = QStringLiteral("/Orvi3DWebService.asmx"),
                             std::chrono::milliseconds timeout = kNetworkTimeout) const;

    // The port the server listens on.
    quint16 Port() const;

    // The service's endpoint on a port of 127.0.0.1 where nothing listens, so that every call
    // is refused at once.
    static ServiceEndpoint NobodyListening();

    // Every request received so far.
    const std::vector<RecordedRequest>& Requests() const { return requests_; }

private:
    void Accept();
    void Read(QTcpSocket* socket);

    Script script_;
    QTcpServer server_;
    std::map<QTcpSocket*, QByteArray> pending_;
    std::vector<RecordedRequest> requests_;
};

// The namespace the hand-written servers speak.
QString LoopbackNamespace();

// An HTTP answer with a status, a body and further header lines ("Name: value\r\n" each).
LoopbackServer::Script Answer(int status, const QByteArray& body,
                              const QByteArray& headers = QByteArray());

// An envelope around the content of its body.
QByteArray AnswerEnvelope(const QByteArray& content);

// Reads the request and never answers.
LoopbackServer::Script Silence();

// Starts an answer and then sends one byte of it every few milliseconds, never finishing.
LoopbackServer::Script Trickle();

// Reads the request and closes the connection without a word.
LoopbackServer::Script CloseAfterReading();

// Answers with bytes that are not HTTP, then closes the connection.
LoopbackServer::Script Garbage();

// Runs `script` only after `delay`, as a slow service would.
LoopbackServer::Script Delayed(LoopbackServer::Script script, std::chrono::milliseconds delay);

// A redirect with that status to `location`.
LoopbackServer::Script Redirect(int status, const QByteArray& location);

// A 200 whose chunked body is `start` and then `filler` again and again, for ever, written as
// fast as the client takes it; `delivered` counts the bytes the connection took. The server
// buffers little of it itself, so that the count stays close to what the client read.
LoopbackServer::Script EndlessChunks(QByteArray start, QByteArray filler, qint64& delivered);

// A 200 whose chunked body is a table answer of `users` entries, in the loopback namespace
// either as the default namespace or under the prefix "orvi:".
LoopbackServer::Script LongTable(int users, bool prefixed);

} // namespace orvi::test
