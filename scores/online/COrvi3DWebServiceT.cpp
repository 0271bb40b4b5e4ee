#include "COrvi3DWebServiceT.h"

#include "HttpExchange.h"
#include "PlayerName.h"
#include "SoapAnswerReader.h"
#include "SoapNames.h"
#include "SoapRequest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <optional>
#include <utility>

namespace orvi {

namespace {

constexpr int kHttpOk = 200;
constexpr int kHttpServerError = 500;

// A whole call, redirects and all, may last as long as its three network operations (connect,
// send, receive) each at their limit, so a service that trickles its answer cannot hold the
// window for ever.
constexpr int kOperationsPerCall = 3;

constexpr char kSoapActionHeader[] = "SOAPAction";
constexpr char kAcceptHeader[] = "Accept";
constexpr char kContentTypeHeader[] = "Content-Type";
constexpr char kXmlType[] = "text/xml";
constexpr char kEnvelopeType[] = "text/xml; charset=utf-8";

// Every redirect HTTP has for a moved service; each is followed with the same POST and body,
// since a service answers nothing else.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

COrvi3DWebServiceT::COrvi3DWebServiceT(ServiceEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

ServiceOutcome COrvi3DWebServiceT::PublisHighScore(const QString& name, int highScore,
                                                   const QString& key, int gameType) {
    const std::optional<QByteArray> envelope =
        PublishRequest(endpoint_.serviceNamespace, SendableName(name), highScore, key, gameType);
    if (!envelope.has_value()) {
        return ServiceOutcome::Malformed;
    }
    SoapAnswerReader reader(endpoint_.serviceNamespace, soap::kPublisHighScore, 0);
    return Call(soap::kPublisHighScore, *envelope, reader);
}

OnlineTable COrvi3DWebServiceT::GetHighScores(int gameType, std::size_t kept) {
    const std::optional<QByteArray> envelope =
        GetHighScoresRequest(endpoint_.serviceNamespace, gameType);
    if (!envelope.has_value()) {
        return {ServiceOutcome::Malformed, {}, 0};
    }
    SoapAnswerReader reader(endpoint_.serviceNamespace, soap::kGetHighScores, kept);
    const ServiceOutcome outcome = Call(soap::kGetHighScores, *envelope, reader);
    if (outcome != ServiceOutcome::Done) {
        return {outcome, {}, 0};
    }
    return {outcome, reader.Entries(), reader.EntryCount()};
}

ServiceOutcome COrvi3DWebServiceT::Call(const char* operation, const QByteArray& envelope,
                                        SoapAnswerReader& reader) {
    faultText_.clear();
    // Waiting needs the application's event loop to keep painting.
    if (QCoreApplication::instance() == nullptr) {
        return ServiceOutcome::Unreachable;
    }
    const QList<QPair<QByteArray, QByteArray>> headers = {
        {kContentTypeHeader, kEnvelopeType},
        {kSoapActionHeader, SoapAction(endpoint_.serviceNamespace, QString::fromLatin1(operation))},
        {kAcceptHeader, kXmlType},
    };
    // Only a 200 or a 500 carries an answer worth reading; a redirect's body is never read, so
    // the reader sees the body of the last answer alone.
    const BodyReader body{
        [](int status) { return status == kHttpOk || status == kHttpServerError; },
        [&reader](QByteArrayView piece) { return reader.Read(piece); }};
    const QDeadlineTimer deadline(endpoint_.timeout * kOperationsPerCall);
    QUrl address = endpoint_.address;
    for (int redirects = 0;; ++redirects) {
        const ExchangeResult result =
            HttpExchange(endpoint_, deadline).Post(address, headers, envelope, body);
        switch (result.end) {
        case ExchangeEnd::Answered:
            break;
        case ExchangeEnd::Unreachable:
            return ServiceOutcome::Unreachable;
        case ExchangeEnd::TimedOut:
            return ServiceOutcome::TimedOut;
        case ExchangeEnd::Lost:
            return ServiceOutcome::Lost;
        case ExchangeEnd::Unreadable:
            return ServiceOutcome::Malformed;
        }
        if (IsRedirect(result.status)) {
            const QUrl next = address.resolved(QUrl::fromEncoded(result.location));
            // Never to another scheme: from https to http it would send the key in the clear.
            if (redirects == kMaxRedirects || result.location.isEmpty() || !next.isValid() ||
                next.scheme() != endpoint_.address.scheme()) {
                return ServiceOutcome::Refused;
            }
            address = next;
            continue;
        }
        if (result.status == kHttpOk) {
            return reader.Finish() == AnswerKind::Answer ? ServiceOutcome::Done
                                                         : ServiceOutcome::Malformed;
        }
        if (result.status == kHttpServerError && reader.Finish() == AnswerKind::Fault) {
            faultText_ = reader.Fault().text;
            return ServiceOutcome::Fault;
        }
        return result.status == kHttpServerError ? ServiceOutcome::Malformed
                                                 : ServiceOutcome::Refused;
    }
}

} // namespace orvi
