#pragma once

#include "ServerProcess.h"
#include "ServiceEndpoint.h"
#include "TestAuthority.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <cstddef>
#include <vector>

namespace orvi::test {

// nginx from the system ending TLS in front of a score server on 127.0.0.1, as the operator's
// guide sets it up: one site for each certificate, each on a free port of its own, passing the
// service's path on to the score server over plain HTTP. Its configuration, pid file, temporary
// files and error log stay in the test's folder; it runs as one process, as whoever runs the
// test, and is stopped at the end.
class TlsProxy {
public:
    // A path on every site that redirects to the score server itself, over plain HTTP.
    static QString DowngradePath();

    TlsProxy(const QString& folder, quint16 scoreServerPort,
             const std::vector<TestAuthority::Issued>& sites);

    // Whether every site takes connections within a generous time.
    bool Listening();

    quint16 Port(std::size_t site) const { return ports_.at(site); }

    // The service's https endpoint on a site, trusting those authorities, or the system's when
    // there are none.
    ServiceEndpoint Endpoint(std::size_t site, const QList<QSslCertificate>& authorities) const;

    // Why nginx did not start, or what it said while it ran.
    QByteArray ErrorLog() const;

private:
    QString folder_;
    std::vector<quint16> ports_;
    QByteArray trouble_;
    ServerProcess process_;
};

} // namespace orvi::test
