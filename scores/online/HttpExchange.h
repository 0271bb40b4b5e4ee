#pragma once

#include "ServiceEndpoint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

class QEventLoop;
class QTcpSocket;

namespace orvi {

// How one exchange ended.
enum class ExchangeEnd {
    Answered,    // the whole answer came: its status, and its body, when wanted, went on
    Unreachable, // no connection, or a certificate that does not prove the service, or the
                 // connection ended or stayed silent before the whole request went out
    TimedOut,    // the request went out, then the service stayed silent too long or the call
                 // ran out of time
    Lost,        // the request went out, then the connection ended before the whole answer
    Unreadable,  // the answer is not HTTP/1.x, is encoded in a way the game never asks for, or
                 // its body was given up
};

// What came back of an exchange.
struct ExchangeResult {
    ExchangeEnd end = ExchangeEnd::Unreachable;
    int status = 0;      // the answer's status, when it came
    QByteArray location; // its Location header, for a redirect
};

// Where the body of an answer goes: whether an answer of a status is to be read at all, and
// each piece of its body as it arrives, until it returns false.
struct BodyReader {
    std::function<bool(int status)> wants;
    std::function<bool(QByteArrayView piece)> take;
};

// One HTTP/1.1 POST on a connection of its own, over TLS for an https address, and its answer:
// exactly one request is written, nothing is sent again, and the connection is closed at the
// end. Only a small window of the answer is held at any time; the body goes on piece by piece.
// The exchange waits in a local event loop that keeps the window painting while input waits.
class HttpExchange {
public:
    // An exchange with the endpoint's time-out per network operation and TLS settings, that
    // ends at `deadline` at the latest.
    HttpExchange(const ServiceEndpoint& endpoint, QDeadlineTimer deadline);
    ~HttpExchange();
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Posts `body` to `address` with the further header lines, and waits for the answer.
    ExchangeResult Post(const QUrl& address, const QList<QPair<QByteArray, QByteArray>>& headers,
                        const QByteArray& body, const BodyReader& reader);

private:
    // How the body of the answer is delimited.
    enum class Framing { Length, Chunked, UntilClosed };
    // Where reading the answer stands.
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Done };

    void Connect(const QUrl& address);
    void Progress();
    void Write();
    void CheckSent();
    void ReadAvailable();
    void Consume(QByteArrayView bytes);
    bool ReadHead();
    bool ReadChunkLine();
    bool Deliver(QByteArrayView piece);
    void Closed();
    void Finish(ExchangeEnd end);

    const ServiceEndpoint& endpoint_;
    QDeadlineTimer deadline_;
    std::unique_ptr<QTcpSocket> socket_;
    QTimer silence_;
    QTimer callLimit_;
    QEventLoop* loop_ = nullptr;
    QByteArray request_;
    const BodyReader* reader_ = nullptr;
    bool written_ = false; // the request is handed to the connection
    bool sent_ = false;    // and all of it has left
    bool finished_ = false;
    ExchangeResult result_;
    Stage stage_ = Stage::Head;
    Framing framing_ = Framing::UntilClosed;
    qint64 remaining_ = 0; // bytes of the body or of the chunk still to come
    QByteArray line_;      // the head, or a chunk's size or trailer line, as far as it came
};

} // namespace orvi
