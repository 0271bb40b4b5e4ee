/*
 * Writes a config into its own temporary folder, starts the score service on it through
 * ServerProcess, and hands out the endpoint, which is usable once Listening() has returned true.
 */
#include "ScoreServerProcess.h"

#include "FreePort.h"
#include "LocalEndpoint.h"

#include <QFile>

namespace orvi::test {

QString ScoreServerProcess::Key() {
    return QStringLiteral("interop-key");
}

ScoreServerProcess::ScoreServerProcess() : port_(FreePort()) {
    const QString config = folder_.filePath(QStringLiteral("orvi-scores.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        // The process is not started, so Listening() returns false.
        return;
    }
    file.write(QStringLiteral("listen = 127.0.0.1\nport = %1\ndatabase = sqlite:%2\n"
                              "publishing-key = %3\n")
                   .arg(port_)
                   .arg(folder_.filePath(QStringLiteral("scores.db")), Key())
                   .toUtf8());
    // The buffered text must be written out before the program opens the file.
    file.close();
    process_.Start(QStringLiteral(ORVI_SCORES_PROGRAM), {QStringLiteral("--config"), config});
}

bool ScoreServerProcess::Listening() {
    return process_.Listening({port_});
}

ServiceEndpoint ScoreServerProcess::Endpoint() const {
    return LocalEndpoint(port_);
}

} // namespace orvi::test
