#include "HttpExchange.h"

#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <utility>

namespace orvi {

namespace {

// The most of the answer read from the connection at once, and all the toolkit may buffer.
constexpr qint64 kPieceBytes = 64 * 1024;
// What the system may buffer of the answer beyond that: enough to keep a distant service's
// answer flowing, never as much as it would grow to on its own.
constexpr int kSystemBufferBytes = 256 * 1024;
// The longest head of an answer, and the longest line of a chunked body's framing.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 1024;

constexpr char kHttpsScheme[] = "https";
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr char kLineEnd[] = "\r\n";
constexpr char kHeadEnd[] = "\r\n\r\n";
constexpr char kStatusPrefix[] = "HTTP/1.";

bool IsHttps(const QUrl& address) {
    return address.scheme() == QLatin1String(kHttpsScheme);
}

int PortOf(const QUrl& address) {
    return address.port(IsHttps(address) ? kHttpsPort : kHttpPort);
}

// TLS as the toolkit does it by default: the certificate must lead to a trusted authority, name
// the host and be in date, or the connection ends before anything is sent. Nothing of that is
// ever waived; only the authorities may be another set than the system's.
QSslConfiguration TlsConfiguration(const ServiceEndpoint& endpoint) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!endpoint.authorities.isEmpty()) {
        tls.setCaCertificates(endpoint.authorities);
    }
    return tls;
}

// The Host header: the host, in brackets when it is an IPv6 address, and the port unless it is
// the scheme's own.
QByteArray HostHeader(const QUrl& address) {
    QByteArray host = address.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    const int port = address.port();
    if (port != -1 && port != (IsHttps(address) ? kHttpsPort : kHttpPort)) {
        host += ':' + QByteArray::number(port);
    }
    return host;
}

QByteArray RequestHead(const QUrl& address, const QList<QPair<QByteArray, QByteArray>>& headers,
                       qsizetype length) {
    QByteArray target = address.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty()) {
        target = "/";
    }
    if (address.hasQuery()) {
        target += '?' + address.query(QUrl::FullyEncoded).toUtf8();
    }
    QByteArray head = "POST " + target + " HTTP/1.1\r\nHost: " + HostHeader(address) + kLineEnd;
    for (const auto& [name, value] : headers) {
        head += name + ": " + value + kLineEnd;
    }
    // One request per connection: nothing of a call is kept for the next one.
    head += "Content-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
    return head;
}

// Whether the head so far is the start of an HTTP/1.x status line.
bool StartsLikeHttp(QByteArrayView head) {
    const QByteArrayView prefix(kStatusPrefix);
    const qsizetype compared = std::min(head.size(), prefix.size());
    return head.first(compared) == prefix.first(compared);
}

// The value of a header in the head's lines, or nothing; a header given twice is taken whole.
QByteArray HeaderValue(const QList<QByteArray>& lines, const QByteArray& name) {
    QByteArray value;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            value += (value.isEmpty() ? "" : ",") + lines[i].mid(colon + 1).trimmed();
        }
    }
    return value;
}

} // namespace

HttpExchange::HttpExchange(const ServiceEndpoint& endpoint, QDeadlineTimer deadline)
    : endpoint_(endpoint), deadline_(deadline) {
    silence_.setSingleShot(true);
    callLimit_.setSingleShot(true);
}

HttpExchange::~HttpExchange() = default;

ExchangeResult HttpExchange::Post(const QUrl& address,
                                  const QList<QPair<QByteArray, QByteArray>>& headers,
                                  const QByteArray& body, const BodyReader& reader) {
    reader_ = &reader;
    request_ = RequestHead(address, headers, body.size()) + body;
    QEventLoop loop;
    loop_ = &loop;
    QObject::connect(&silence_, &QTimer::timeout, &loop,
                     [this] { Finish(sent_ ? ExchangeEnd::TimedOut : ExchangeEnd::Unreachable); });
    QObject::connect(&callLimit_, &QTimer::timeout, &loop,
                     [this] { Finish(sent_ ? ExchangeEnd::TimedOut : ExchangeEnd::Unreachable); });
    callLimit_.start(std::max<qint64>(deadline_.remainingTime(), 0));
    silence_.start(endpoint_.timeout);
    Connect(address);
    if (!finished_) {
        // Painting goes on; clicks and keys wait for the call to end, so nothing re-enters.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    loop_ = nullptr;
    return result_;
}

void HttpExchange::Connect(const QUrl& address) {
    const QString host = address.host();
    const auto port = static_cast<quint16>(PortOf(address));
    QTcpSocket* socket = nullptr;
    if (IsHttps(address)) {
        auto* tls = new QSslSocket;
        socket_.reset(tls);
        tls->setSslConfiguration(TlsConfiguration(endpoint_));
        QObject::connect(tls, &QSslSocket::encrypted, loop_, [this] { Write(); });
        QObject::connect(tls, &QSslSocket::encryptedBytesWritten, loop_, [this] { CheckSent(); });
        socket = tls;
    } else {
        socket_ = std::make_unique<QTcpSocket>();
        socket = socket_.get();
        QObject::connect(socket, &QTcpSocket::connected, loop_, [this] { Write(); });
    }
    // The toolkit buffers no more of the answer than one piece, and the system not much more.
    socket->setReadBufferSize(kPieceBytes);
    QObject::connect(socket, &QTcpSocket::connected, loop_, [socket] {
        socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kSystemBufferBytes);
    });
    QObject::connect(socket, &QTcpSocket::bytesWritten, loop_, [this] { CheckSent(); });
    QObject::connect(socket, &QTcpSocket::readyRead, loop_, [this] { ReadAvailable(); });
    QObject::connect(socket, &QTcpSocket::disconnected, loop_, [this] { Closed(); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, loop_,
                     [this](QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::RemoteHostClosedError) {
                             Closed();
                         } else {
                             Finish(sent_ ? ExchangeEnd::Lost : ExchangeEnd::Unreachable);
                         }
                     });
    if (IsHttps(address)) {
        static_cast<QSslSocket*>(socket)->connectToHostEncrypted(host, port);
    } else {
        socket->connectToHost(host, port);
    }
}

void HttpExchange::Progress() {
    if (!finished_) {
        silence_.start(endpoint_.timeout);
    }
}

void HttpExchange::Write() {
    Progress();
    written_ = true;
    socket_->write(request_);
}

void HttpExchange::CheckSent() {
    Progress();
    auto* tls = qobject_cast<QSslSocket*>(socket_.get());
    if (written_ && socket_->bytesToWrite() == 0 &&
        (tls == nullptr || tls->encryptedBytesToWrite() == 0)) {
        sent_ = true;
    }
}

void HttpExchange::ReadAvailable() {
    Progress();
    // An answer means the service had the request, whatever the socket still thinks.
    sent_ = sent_ || written_;
    while (!finished_ && socket_->bytesAvailable() > 0) {
        const QByteArray piece = socket_->read(kPieceBytes);
        if (piece.isEmpty()) {
            break;
        }
        Consume(piece);
    }
}

void HttpExchange::Consume(QByteArrayView bytes) {
    while (!finished_ && !bytes.isEmpty()) {
        switch (stage_) {
        case Stage::Head:
        case Stage::ChunkSize:
        case Stage::Trailer: {
            // Framing arrives a line at a time; only as much of it is taken as ends a line.
            const qsizetype end = bytes.indexOf('\n');
            const qsizetype taken = end < 0 ? bytes.size() : end + 1;
            line_ += bytes.first(taken);
            bytes = bytes.sliced(taken);
            const qsizetype cap = stage_ == Stage::Head ? kMaxHeadBytes : kMaxChunkLineBytes;
            if (line_.size() > cap) {
                Finish(ExchangeEnd::Unreadable);
                return;
            }
            if (stage_ == Stage::Head && !StartsLikeHttp(line_)) {
                // Not HTTP at all: nothing after it can make it so.
                Finish(ExchangeEnd::Unreadable);
                return;
            }
            if (end >= 0 && !(stage_ == Stage::Head ? ReadHead() : ReadChunkLine())) {
                return;
            }
            break;
        }
        case Stage::Body:
        case Stage::ChunkData: {
            const qsizetype taken = framing_ == Framing::UntilClosed
                                        ? bytes.size()
                                        : std::min<qsizetype>(bytes.size(), remaining_);
            if (!Deliver(bytes.first(taken))) {
                return;
            }
            bytes = bytes.sliced(taken);
            remaining_ -= taken;
            if (framing_ != Framing::UntilClosed && remaining_ == 0) {
                if (stage_ == Stage::Body) {
                    Finish(ExchangeEnd::Answered);
                    return;
                }
                stage_ = Stage::ChunkEnd;
            }
            break;
        }
        case Stage::ChunkEnd:
            // The line end after a chunk's data.
            line_ += bytes.first(1);
            bytes = bytes.sliced(1);
            if (line_ == "\r") {
                break;
            }
            if (line_ != "\n" && line_ != "\r\n") {
                Finish(ExchangeEnd::Unreadable);
                return;
            }
            line_.clear();
            stage_ = Stage::ChunkSize;
            break;
        case Stage::Done:
            return;
        }
    }
}

// Reads the head once a line of it has ended; false when the exchange ended with it.
bool HttpExchange::ReadHead() {
    if (!line_.endsWith(kHeadEnd) && !line_.endsWith("\n\n")) {
        return true;
    }
    const QList<QByteArray> lines = line_.trimmed().split('\n');
    line_.clear();
    const QList<QByteArray> status = lines.front().trimmed().split(' ');
    bool isNumber = false;
    const int code = status.size() >= 2 && status[1].size() == 3 ? status[1].toInt(&isNumber) : 0;
    if (!isNumber || code < 100) {
        Finish(ExchangeEnd::Unreadable);
        return false;
    }
    if (code < 200) {
        // An interim answer; the real one follows.
        return true;
    }
    result_.status = code;
    result_.location = HeaderValue(lines, "Location");
    if (!reader_->wants(code)) {
        Finish(ExchangeEnd::Answered);
        return false;
    }
    const QByteArray coding = HeaderValue(lines, "Content-Encoding").toLower();
    const QByteArray transfer = HeaderValue(lines, "Transfer-Encoding").toLower();
    const QByteArray length = HeaderValue(lines, "Content-Length");
    if (!coding.isEmpty() && coding != "identity") {
        // The game asks for none, and reads none.
        Finish(ExchangeEnd::Unreadable);
        return false;
    }
    if (!transfer.isEmpty()) {
        if (transfer != "chunked") {
            Finish(ExchangeEnd::Unreadable);
            return false;
        }
        framing_ = Framing::Chunked;
        stage_ = Stage::ChunkSize;
    } else if (!length.isEmpty()) {
        remaining_ = length.toLongLong(&isNumber);
        if (!isNumber || remaining_ < 0) {
            Finish(ExchangeEnd::Unreadable);
            return false;
        }
        framing_ = Framing::Length;
        stage_ = Stage::Body;
        if (remaining_ == 0) {
            Finish(ExchangeEnd::Answered);
            return false;
        }
    } else {
        framing_ = Framing::UntilClosed;
        stage_ = Stage::Body;
    }
    return true;
}

// Reads a chunk's size line or a trailer line once it has ended; false when the exchange ended.
bool HttpExchange::ReadChunkLine() {
    const QByteArray line = line_.trimmed();
    line_.clear();
    if (stage_ == Stage::Trailer) {
        if (line.isEmpty()) {
            Finish(ExchangeEnd::Answered);
            return false;
        }
        return true;
    }
    bool isNumber = false;
    const qsizetype extension = line.indexOf(';');
    const QByteArray size = (extension < 0 ? line : line.left(extension)).trimmed();
    remaining_ = size.toLongLong(&isNumber, 16);
    if (!isNumber || remaining_ < 0 || size.size() > 15) {
        Finish(ExchangeEnd::Unreadable);
        return false;
    }
    stage_ = remaining_ == 0 ? Stage::Trailer : Stage::ChunkData;
    return true;
}

bool HttpExchange::Deliver(QByteArrayView piece) {
    if (!piece.isEmpty() && !reader_->take(piece)) {
        Finish(ExchangeEnd::Unreadable);
        return false;
    }
    return true;
}

void HttpExchange::Closed() {
    if (finished_) {
        return;
    }
    // What came before the end is read first.
    ReadAvailable();
    if (finished_) {
        return;
    }
    if (stage_ == Stage::Body && framing_ == Framing::UntilClosed) {
        Finish(ExchangeEnd::Answered);
    } else {
        Finish(sent_ ? ExchangeEnd::Lost : ExchangeEnd::Unreachable);
    }
}

void HttpExchange::Finish(ExchangeEnd end) {
    if (finished_) {
        return;
    }
    finished_ = true;
    stage_ = Stage::Done;
    result_.end = end;
    silence_.stop();
    callLimit_.stop();
    if (socket_ != nullptr) {
        socket_->disconnect(loop_);
        socket_->abort();
    }
    if (loop_ != nullptr) {
        loop_->quit();
    }
}

} // namespace orvi
