#pragma once

#include "ServiceEndpoint.h"

#include <QString>

namespace orvi::test {

// The build's service endpoint moved to a port of 127.0.0.1. The tests' own servers speak plain
// HTTP whatever scheme the build chose, so only a test that puts TLS in front asks for https.
inline ServiceEndpoint LocalEndpoint(quint16 port, const QString& scheme = QStringLiteral("http")) {
    ServiceEndpoint endpoint = DefaultServiceEndpoint();
    endpoint.address.setScheme(scheme);
    endpoint.address.setHost(QStringLiteral("127.0.0.1"));
    endpoint.address.setPort(port);
    return endpoint;
}

} // namespace orvi::test
