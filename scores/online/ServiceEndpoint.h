#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>

namespace orvi {

// How long one network operation of a call (connecting, sending, receiving) may stay silent.
inline constexpr std::chrono::milliseconds kNetworkTimeout{10000};

// Where the online high-score service lives and how long the client waits for it.
struct ServiceEndpoint {
    QUrl address;             // http or https, the host and the service's path
    QString serviceNamespace; // the service's namespace URI, ending in "/"
    std::chrono::milliseconds timeout = kNetworkTimeout; // per network operation
    // The certificate authorities an https service's certificate must come from, in place of
    // the system's trust store; empty, as in the game, for the system's. Only a test's own
    // authority belongs here.
    QList<QSslCertificate> authorities;
};

// The service this build of the game publishes to, as the build settings name it.
ServiceEndpoint DefaultServiceEndpoint();

} // namespace orvi
