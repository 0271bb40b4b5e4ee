#pragma once

#include "OnlineTable.h"
#include "ServiceEndpoint.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QNetworkAccessManager;

namespace orvi {

// The largest answer the client reads; anything longer fails the call unread.
inline constexpr qsizetype kMaxAnswerBytes = 1024 * 1024;

// The client of the online high-score service: each call is one HTTP/1.1 POST of a SOAP 1.1
// envelope and one answer, over TLS when the endpoint is https. A call returns only when it is
// over, but keeps the window painting while it waits; input waits until the call returns. Make
// one client per call: nothing of one call, no connection and no cookie, is kept for the next
// client.
class COrvi3DWebServiceT {
public:
    // A client of the service at the endpoint.
    explicit COrvi3DWebServiceT(ServiceEndpoint endpoint = DefaultServiceEndpoint());
    ~COrvi3DWebServiceT();
    COrvi3DWebServiceT(const COrvi3DWebServiceT&) = delete;
    COrvi3DWebServiceT& operator=(const COrvi3DWebServiceT&) = delete;

    // Publishes one result; Done only when the service acknowledged it.
    ServiceOutcome PublisHighScore(const QString& name, int highScore, const QString& key,
                                   int gameType);

    // The online table of one game type in the service's order, or why it could not be had.
    OnlineTable GetHighScores(int gameType);

private:
    // The HTTP outcome of one POST: the status, or 0 without one, and the body read.
    struct HttpAnswer {
        ServiceOutcome failure = ServiceOutcome::Unreachable; // when there is no status
        int status = 0;
        QByteArray body;
    };

    HttpAnswer Post(const char* operation, const QByteArray& envelope);

    // The outcome of an answer that is not a 200: a fault, a refusal or the transport's failure.
    static ServiceOutcome FailureOf(const HttpAnswer& answer);

    ServiceEndpoint endpoint_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

} // namespace orvi
