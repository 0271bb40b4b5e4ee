#pragma once

#include <QHostAddress>
#include <QTcpServer>

namespace orvi::test {

// A port of 127.0.0.1 that nobody listens on at the moment, for a server the test starts.
inline quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace orvi::test
