#include "COrvi3DWebServiceT.h"

#include "SoapNames.h"
#include "SoapRequest.h"
#include "SoapResponse.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <chrono>
#include <optional>
#include <utility>

namespace orvi {

namespace {

constexpr int kHttpOk = 200;
constexpr int kHttpServerError = 500;

// A whole call may last as long as its three network operations (connect, send, receive) each
// at their limit, so a service that trickles its answer cannot hold the window for ever.
constexpr int kOperationsPerCall = 3;

constexpr char kSoapActionHeader[] = "SOAPAction";
constexpr char kAcceptHeader[] = "Accept";
constexpr char kXmlType[] = "text/xml";
constexpr char kEnvelopeType[] = "text/xml; charset=utf-8";

// TLS as the toolkit does it by default: the certificate must lead to a trusted authority, name
// the host and be in date, or the connection ends before the key is sent. Nothing of that is
// ever waived; only the authorities may be another set than the system's.
QSslConfiguration TlsConfiguration(const ServiceEndpoint& endpoint) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!endpoint.authorities.isEmpty()) {
        tls.setCaCertificates(endpoint.authorities);
    }
    return tls;
}

QNetworkRequest SoapRequest(const ServiceEndpoint& endpoint, const char* operation) {
    QNetworkRequest request(endpoint.address);
    request.setSslConfiguration(TlsConfiguration(endpoint));
    request.setRawHeader(kSoapActionHeader,
                         SoapAction(endpoint.serviceNamespace, QString::fromLatin1(operation)));
    request.setRawHeader(kAcceptHeader, kXmlType);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kEnvelopeType));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect from https to http would send the key in the clear; it ends the call instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(endpoint.timeout.count()));
    return request;
}

// How waiting for a reply ended.
enum class WaitEnd { Finished, TooLarge, TooLong };

// Runs a local event loop until the reply is finished, collecting its body into `body`; a
// body over the cap or a call over `limit` aborts it.
WaitEnd WaitForReply(QNetworkReply& reply, QByteArray& body, std::chrono::milliseconds limit) {
    WaitEnd end = WaitEnd::Finished;
    QEventLoop loop;
    QTimer callLimit;
    callLimit.setSingleShot(true);
    const auto collect = [&] {
        body += reply.read(kMaxAnswerBytes + 1 - body.size());
        if (body.size() > kMaxAnswerBytes) {
            end = WaitEnd::TooLarge;
            reply.abort();
        }
    };
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Only the body of the answer at the end of the redirects counts.
    QObject::connect(&reply, &QNetworkReply::redirected, &loop, [&body] { body.clear(); });
    QObject::connect(&reply, &QNetworkReply::readyRead, &loop, collect);
    QObject::connect(&callLimit, &QTimer::timeout, &loop, [&] {
        end = WaitEnd::TooLong;
        reply.abort();
    });
    callLimit.start(limit);
    if (!reply.isFinished()) {
        // Painting goes on; clicks and keys wait for the call to end, so nothing re-enters.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (end == WaitEnd::Finished) {
        collect();
    }
    return end;
}

} // namespace

COrvi3DWebServiceT::COrvi3DWebServiceT(ServiceEndpoint endpoint)
    : endpoint_(std::move(endpoint)), network_(std::make_unique<QNetworkAccessManager>()) {}

COrvi3DWebServiceT::~COrvi3DWebServiceT() = default;

ServiceOutcome COrvi3DWebServiceT::PublisHighScore(const QString& name, int highScore,
                                                   const QString& key, int gameType) {
    const std::optional<QByteArray> envelope =
        PublishRequest(endpoint_.serviceNamespace, name, highScore, key, gameType);
    if (!envelope.has_value()) {
        return ServiceOutcome::Malformed;
    }
    const HttpAnswer answer = Post(soap::kPublisHighScore, *envelope);
    if (answer.status != kHttpOk) {
        return FailureOf(answer);
    }
    return ReadPublishResponse(answer.body, endpoint_.serviceNamespace) ? ServiceOutcome::Done
                                                                        : ServiceOutcome::Malformed;
}

OnlineTable COrvi3DWebServiceT::GetHighScores(int gameType) {
    const std::optional<QByteArray> envelope =
        GetHighScoresRequest(endpoint_.serviceNamespace, gameType);
    if (!envelope.has_value()) {
        return {ServiceOutcome::Malformed, {}};
    }
    const HttpAnswer answer = Post(soap::kGetHighScores, *envelope);
    if (answer.status != kHttpOk) {
        return {FailureOf(answer), {}};
    }
    std::optional<std::vector<OnlineEntry>> entries =
        ReadHighScoresResponse(answer.body, endpoint_.serviceNamespace);
    if (!entries.has_value()) {
        return {ServiceOutcome::Malformed, {}};
    }
    return {ServiceOutcome::Done, std::move(*entries)};
}

COrvi3DWebServiceT::HttpAnswer COrvi3DWebServiceT::Post(const char* operation,
                                                        const QByteArray& envelope) {
    HttpAnswer answer;
    // Waiting needs the application's event loop to keep painting.
    if (QCoreApplication::instance() == nullptr) {
        return answer;
    }
    const std::unique_ptr<QNetworkReply> reply(
        network_->post(SoapRequest(endpoint_, operation), envelope));
    const WaitEnd end = WaitForReply(*reply, answer.body, endpoint_.timeout * kOperationsPerCall);
    const QNetworkReply::NetworkError error = reply->error();
    if (end == WaitEnd::TooLarge) {
        answer.failure = ServiceOutcome::Malformed;
    } else if (end == WaitEnd::TooLong || error == QNetworkReply::TimeoutError ||
               error == QNetworkReply::OperationCanceledError) {
        answer.failure = ServiceOutcome::TimedOut;
    } else {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
    return answer;
}

ServiceOutcome COrvi3DWebServiceT::FailureOf(const HttpAnswer& answer) {
    if (answer.status == 0) {
        return answer.failure;
    }
    if (answer.status == kHttpServerError) {
        return ReadFault(answer.body).has_value() ? ServiceOutcome::Fault
                                                  : ServiceOutcome::Malformed;
    }
    return ServiceOutcome::Refused;
}

} // namespace orvi
