/*
 * Runs a small HTTP server on Qt signals and builds the scripts that decide its answers. Accept
 * gives a new connection its buffer in pending_; Read appends what arrives there, cuts complete
 * requests out, records them in requests_ and hands them with their socket to script_. The
 * factories further down return closures that write raw HTTP to that socket, either at once or
 * later from timers and the socket's own signals. The server's thread therefore needs a running
 * event loop.
 */
#include "LoopbackServer.h"

#include "FreePort.h"
#include "LocalEndpoint.h"

#include <QHostAddress>
#include <QTimer>

namespace orvi::test {

namespace {

constexpr char kHeadEnd[] = "\r\n\r\n";
constexpr int kTrickleIntervalMs = 20;
// What the endless server keeps in its own buffers and in the system's at most.
constexpr int kEndlessBufferBytes = 64 * 1024;

// Frames data as one HTTP chunk with its size in hex, so 26 bytes are announced as "1a". Empty
// data gives "0\r\n\r\n", which is the end mark of a chunked body, so content chunks must not be
// empty.
QByteArray Chunk(const QByteArray& data) {
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

constexpr char kChunkedHead[] = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; "
                                "charset=utf-8\r\nTransfer-Encoding: chunked\r\n\r\n";

QByteArray ReasonOf(int status) {
    return status == 200 ? "OK" : "Status";
}

} // namespace

QByteArray RecordedRequest::Header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// A request line that does not split into exactly three parts at its spaces yields an empty path.
QByteArray RecordedRequest::Path() const {
    const QList<QByteArray> parts = requestLine.split(' ');
    return parts.size() == 3 ? parts[1] : QByteArray();
}

LoopbackServer::LoopbackServer(Script script) : script_(std::move(script)) {
    // No port is given, so the system picks a free one; Port() tells which.
    server_.listen(QHostAddress::LocalHost);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { Accept(); });
}

ServiceEndpoint LoopbackServer::Endpoint(const QString& path,
                                         std::chrono::milliseconds timeout) const {
    ServiceEndpoint endpoint;
    endpoint.address = QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(Port()).arg(path));
    endpoint.serviceNamespace = LoopbackNamespace();
    endpoint.timeout = timeout;
    return endpoint;
}

quint16 LoopbackServer::Port() const {
    return server_.serverPort();
}

void LoopbackServer::Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The entry marks the connection as alive: Read goes on only while it exists, and the
        // disconnected handler erases it.
        pending_[socket];
        QObject::connect(socket, &QTcpSocket::readyRead, &server_,
                         [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] {
            pending_.erase(socket);
            // The signal can fire inside a script that Read is still running on this socket, so
            // deletion has to wait for the event loop.
            socket->deleteLater();
        });
    }
}

// Handles however many requests the buffer holds, since one read may bring half a request or
// several. For "POST /a HTTP/1.1" with the single header "Content-Length: 5", headEnd is 35 and
// bodyStart 39, so nothing is recorded until 44 bytes are there. An incomplete request stays in
// the buffer for the next readyRead.
void LoopbackServer::Read(QTcpSocket* socket) {
    pending_[socket] += socket->readAll();
    // A script that closes the connection at once forgets its buffer before it returns.
    while (pending_.count(socket) != 0) {
        QByteArray& buffer = pending_[socket];
        const qsizetype headEnd = buffer.indexOf(kHeadEnd);
        if (headEnd < 0) {
            return;
        }
        RecordedRequest request;
        // Splitting at '\n' leaves a '\r' on the lines, which trimmed() takes off.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        request.requestLine = lines.front().trimmed();
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.append(
                    {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
            }
        }
        // A missing or unreadable length converts to 0, and the request then counts as complete
        // without a body.
        length = request.Header("Content-Length").toLongLong();
        const qsizetype bodyStart = headEnd + qsizetype(sizeof(kHeadEnd) - 1);
        if (buffer.size() < bodyStart + length) {
            return;
        }
        request.body = buffer.mid(bodyStart, length);
        // The request leaves the buffer before the script runs, because the script may close the
        // connection and so destroy the buffer this reference points to.
        buffer.remove(0, bodyStart + length);
        requests_.push_back(request);
        script_(*socket, request);
    }
}

QString LoopbackNamespace() {
    return QStringLiteral("urn:orvi-loopback/");
}

// The closure owns copies of its arguments, so it can answer any number of requests.
// Content-Length marks the end of the body, as the connection stays open. The blank line is added
// after `headers`, so each of those lines must bring its own line end.
LoopbackServer::Script Answer(int status, const QByteArray& body, const QByteArray& headers) {
    return [status, body, headers](QTcpSocket& socket, const RecordedRequest&) {
        socket.write("HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) +
                     "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    };
}

// The content goes in unescaped and must already be well-formed XML; it may use the xsi prefix
// without declaring it.
QByteArray AnswerEnvelope(const QByteArray& content) {
    return R"(<?xml version="1.0" encoding="utf-8"?>)"
           R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")"
           R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><soap:Body>)" +
           content + "</soap:Body></soap:Envelope>";
}

LoopbackServer::Script Silence() {
    return [](QTcpSocket&, const RecordedRequest&) {};
}

LoopbackServer::Script Trickle() {
    return [](QTcpSocket& socket, const RecordedRequest&) {
        socket.write(
            "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 1000000\r\n\r\n");
        // As a child of the socket the timer dies with it. At one byte per 20 ms the promised
        // 1000000 bytes would take over five hours.
        auto* drip = new QTimer(&socket);
        QObject::connect(drip, &QTimer::timeout, &socket, [&socket] { socket.write(" "); });
        drip->start(kTrickleIntervalMs);
    };
}

LoopbackServer::Script CloseAfterReading() {
    return [](QTcpSocket& socket, const RecordedRequest&) { socket.disconnectFromHost(); };
}

LoopbackServer::Script Garbage() {
    return [](QTcpSocket& socket, const RecordedRequest&) {
        socket.write("\x16\x03\x01 this is no answer at all\r\n\r\n<html>");
        // Qt closes only after the pending bytes are written, so the client still gets them.
        socket.disconnectFromHost();
    };
}

LoopbackServer::Script Delayed(LoopbackServer::Script script, std::chrono::milliseconds delay) {
    return [script = std::move(script), delay](QTcpSocket& socket, const RecordedRequest& request) {
        // The request is captured by copy because Read's own is gone when the timer fires. With
        // the socket as context, the call is dropped if the socket is destroyed first.
        QTimer::singleShot(delay, &socket, [script, &socket, request] { script(socket, request); });
    };
}

LoopbackServer::Script Redirect(int status, const QByteArray& location) {
    return Answer(status, "", "Location: " + location + "\r\n");
}

LoopbackServer::Script EndlessChunks(QByteArray start, QByteArray filler, qint64& delivered) {
    return [start = std::move(start), filler = std::move(filler),
            &delivered](QTcpSocket& socket, const RecordedRequest&) {
        socket.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kEndlessBufferBytes);
        const QByteArray chunk = Chunk(filler);
        // Connected before the first write so that no byte escapes the count, which includes the
        // head and the chunk framing. Each report of written bytes tops the queue up to 64 KiB: a
        // filler of 1000 bytes makes chunks of 1007, so an empty queue takes 66. `delivered` is
        // held by reference and must outlive the connection.
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket,
                         [&socket, chunk, &delivered](qint64 written) {
                             delivered += written;
                             while (socket.bytesToWrite() < kEndlessBufferBytes) {
                                 socket.write(chunk);
                             }
                         });
        socket.write(kChunkedHead + Chunk(start) + chunk);
    };
}

LoopbackServer::Script LongTable(int users, bool prefixed) {
    return [users, prefixed](QTcpSocket& socket, const RecordedRequest&) {
        const QByteArray p = prefixed ? "orvi:" : "";
        const QByteArray binding = prefixed ? "xmlns:orvi" : "xmlns";
        QByteArray body = "<" + p + "GetHighScoresResponse " + binding + "=\"" +
                          LoopbackNamespace().toUtf8() + "\"><" + p + "GetHighScoresResult>";
        // Scores fall from `users` to 1: three users give Player 0 a 3, Player 1 a 2 and Player 2
        // a 1.
        for (int i = 0; i < users; ++i) {
            body += "<" + p + "User><" + p + "Name>Player " + QByteArray::number(i) + "</" + p +
                    "Name><" + p + "HighScore>" + QByteArray::number(users - i) + "</" + p +
                    "HighScore></" + p + "User>";
        }
        body += "</" + p + "GetHighScoresResult></" + p + "GetHighScoresResponse>";
        socket.write(kChunkedHead + Chunk(AnswerEnvelope(body)) + "0\r\n\r\n");
    };
}

ServiceEndpoint LoopbackServer::NobodyListening() {
    // The port was free a moment ago and is closed again before the endpoint is used.
    return LocalEndpoint(FreePort());
}

} // namespace orvi::test
