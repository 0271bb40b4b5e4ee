#pragma once

#include "ServiceEndpoint.h"

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <cstddef>
#include <vector>

namespace orvi::test {

// The `soap` package serving the service's WSDL on 127.0.0.1, in a node process of its own
// that lives as long as this object. It speaks the build's path and namespace.
class SoapPeer {
public:
    // Starts the peer with its tables seeded: a JSON object from game type to an array of
    // {"Name", "HighScore"} (Name null for nil), "nil" for a nil result or "fault".
    explicit SoapPeer(const QByteArray& seed = "{}");
    ~SoapPeer();
    SoapPeer(const SoapPeer&) = delete;
    SoapPeer& operator=(const SoapPeer&) = delete;

    // Whether the peer is up and listening; why not otherwise.
    bool Started() const { return port_ != 0; }
    QByteArray Trouble() const { return trouble_; }

    // The endpoint of the peer, with the build's path and namespace.
    ServiceEndpoint Endpoint() const;

    // The calls the peer has served, as it parsed them: {"call", "args", "soapAction"}; waits
    // until there are at least `count`.
    std::vector<QJsonObject> Calls(std::size_t count);

private:
    bool ReadLine(QByteArray& line);

    QProcess node_;
    quint16 port_ = 0;
    QByteArray trouble_;
    std::vector<QJsonObject> calls_;
};

} // namespace orvi::test
