#include "LoopbackServer.h"

#include "FreePort.h"
#include "LocalEndpoint.h"

#include <QHostAddress>
#include <QTimer>

namespace orvi::test {

namespace {

constexpr char kHeadEnd[] = "\r\n\r\n";
constexpr int kTrickleIntervalMs = 20;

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

QByteArray RecordedRequest::Path() const {
    const QList<QByteArray> parts = requestLine.split(' ');
    return parts.size() == 3 ? parts[1] : QByteArray();
}

LoopbackServer::LoopbackServer(Script script) : script_(std::move(script)) {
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
        pending_[socket];
        QObject::connect(socket, &QTcpSocket::readyRead, &server_,
                         [this, socket] { Read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, &server_, [this, socket] {
            pending_.erase(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackServer::Read(QTcpSocket* socket) {
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headEnd = buffer.indexOf(kHeadEnd);
        if (headEnd < 0) {
            return;
        }
        RecordedRequest request;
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
        length = request.Header("Content-Length").toLongLong();
        const qsizetype bodyStart = headEnd + qsizetype(sizeof(kHeadEnd) - 1);
        if (buffer.size() < bodyStart + length) {
            return;
        }
        request.body = buffer.mid(bodyStart, length);
        buffer.remove(0, bodyStart + length);
        requests_.push_back(request);
        script_(*socket, request);
    }
}

QString LoopbackNamespace() {
    return QStringLiteral("urn:orvi-loopback/");
}

LoopbackServer::Script Answer(int status, const QByteArray& body, const QByteArray& headers) {
    return [status, body, headers](QTcpSocket& socket, const RecordedRequest&) {
        socket.write("HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) +
                     "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                     QByteArray::number(body.size()) + "\r\n" + headers + "\r\n" + body);
    };
}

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
        auto* drip = new QTimer(&socket);
        QObject::connect(drip, &QTimer::timeout, &socket, [&socket] { socket.write(" "); });
        drip->start(kTrickleIntervalMs);
    };
}

ServiceEndpoint LoopbackServer::NobodyListening() {
    // The port was free a moment ago and is closed again before the endpoint is used.
    return LocalEndpoint(FreePort());
}

} // namespace orvi::test
