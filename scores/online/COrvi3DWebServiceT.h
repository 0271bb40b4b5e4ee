#pragma once

#include "OnlineTable.h"
#include "ServiceEndpoint.h"

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace orvi {

class SoapAnswerReader;

// The most redirects one call follows before it gives up.
inline constexpr int kMaxRedirects = 5;

// The client of the online high-score service: each call is one HTTP/1.1 POST of a SOAP 1.1
// envelope and one answer, over TLS when the endpoint is https, on a connection of its own.
// Exactly one request goes out per call and per redirect followed; nothing is sent again. The
// answer is read as it arrives and only the entries asked for are kept, so a table of any
// length costs no more memory than a short one. A call returns only when it is over, but keeps
// the window painting while it waits; input waits until the call returns. Make one client per
// call: nothing of one call, no connection and no cookie, is kept for the next client.
class COrvi3DWebServiceT {
public:
    // A client of the service at the endpoint.
    explicit COrvi3DWebServiceT(ServiceEndpoint endpoint = DefaultServiceEndpoint());

    // Publishes one result under the name as the service takes it (SendableName); Done only
    // when the service acknowledged it.
    ServiceOutcome PublisHighScore(const QString& name, int highScore, const QString& key,
                                   int gameType);

    // The online table of one game type: its first `kept` entries in the service's order and
    // how many it has, or why it could not be had.
    OnlineTable GetHighScores(int gameType, std::size_t kept);

    // The service's own words of the fault the last call ended with; empty after any other end.
    const QString& FaultText() const { return faultText_; }

private:
    ServiceOutcome Call(const char* operation, const QByteArray& envelope,
                        SoapAnswerReader& reader);

    ServiceEndpoint endpoint_;
    QString faultText_;
};

} // namespace orvi
