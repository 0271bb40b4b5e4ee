#include "COrvi3DWebServiceT.h"

#include "SoapNames.h"
#include "SoapRequest.h"
#include "SoapResponse.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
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

QNetworkRequest SoapRequest(const ServiceEndpoint& endpoint, const char* operation) {
    QNetworkRequest request(endpoint.address);
    request.setRawHeader(kSoapActionHeader,
                         SoapAction(endpoint.serviceNamespace, QString::fromLatin1(operation)));
    request.setRawHeader(kAcceptHeader, kXmlType);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kEnvelopeType));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(endpoint.timeout.count()));
    return request;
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
    std::unique_ptr<QNetworkReply> reply(
        network_->post(SoapRequest(endpoint_, operation), envelope));
    bool tooLarge = false;
    bool tooLong = false;
    QEventLoop loop;
    QTimer callLimit;
    callLimit.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::redirected, [&answer] { answer.body.clear(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        answer.body += reply->read(kMaxAnswerBytes + 1 - answer.body.size());
        if (answer.body.size() > kMaxAnswerBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(&callLimit, &QTimer::timeout, [&] {
        tooLong = true;
        reply->abort();
    });
    callLimit.start(endpoint_.timeout * kOperationsPerCall);
    if (!reply->isFinished()) {
        // Painting goes on; clicks and keys wait for the call to end, so nothing re-enters.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (tooLarge) {
        answer.failure = ServiceOutcome::Malformed;
        return answer;
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (tooLong || error == QNetworkReply::TimeoutError ||
        error == QNetworkReply::OperationCanceledError) {
        answer.failure = ServiceOutcome::TimedOut;
        return answer;
    }
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body += reply->readAll();
    if (answer.body.size() > kMaxAnswerBytes) {
        answer.status = 0;
        answer.failure = ServiceOutcome::Malformed;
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
