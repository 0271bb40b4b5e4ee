#pragma once

#include "ServerProcess.h"
#include "ServiceEndpoint.h"

#include <QString>
#include <QTemporaryDir>

namespace orvi::test {

// The game's own score service, orvi-scores, on a free port of 127.0.0.1 with a SQLite file of
// its own, configured the way the operator's guide tells, and stopped at the end.
class ScoreServerProcess {
public:
    // The publishing key the server takes.
    static QString Key();

    ScoreServerProcess();

    // Whether the server takes connections within a generous time.
    bool Listening();

    quint16 Port() const { return port_; }

    // The service's endpoint, over plain HTTP.
    ServiceEndpoint Endpoint() const;

private:
    QTemporaryDir folder_;
    quint16 port_;
    ServerProcess process_;
};

} // namespace orvi::test
