/*
 * Runs the node peer as a child process and talks to it over its standard output, line by line.
 * The first line must announce the port; the later ones are JSON records of calls, which Calls
 * gathers in calls_. ReadLine serves both and bounds each wait.
 */
#include "SoapPeer.h"

#include "LocalEndpoint.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace orvi::test {

namespace {

// Guards against a peer that hangs; a healthy one answers long before.
constexpr int kGuardMs = 30000;
constexpr int kStopMs = 5000;
constexpr char kListening[] = "listening ";

} // namespace

SoapPeer::SoapPeer(const QByteArray& seed) {
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        trouble_ = "node is missing (scripts/deps.sh installs it)";
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), QStringLiteral(ORVI_PEER_MODULES));
    node_.setProcessEnvironment(environment);
    // Errors go to the test's own stderr, so that standard output carries only the lines ReadLine
    // expects.
    node_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const ServiceEndpoint build = DefaultServiceEndpoint();
    node_.start(node, {QStringLiteral(ORVI_PEER_SCRIPT), QStringLiteral("--wsdl"),
                       QStringLiteral(ORVI_PEER_WSDL), QStringLiteral("--namespace"),
                       build.serviceNamespace, QStringLiteral("--path"), build.address.path(),
                       QStringLiteral("--seed"), QString::fromUtf8(seed)});
    QByteArray line;
    if (!ReadLine(line) || !line.startsWith(kListening)) {
        trouble_ = "the peer did not start: " + line;
        return;
    }
    // "listening 8080" gives 8080. Text that is no port number gives 0, which Started() reports as
    // not started.
    port_ = line.mid(sizeof(kListening) - 1).trimmed().toUShort();
}

SoapPeer::~SoapPeer() {
    if (node_.state() == QProcess::NotRunning) {
        return;
    }
    // End of input comes first; the peer is killed only if it is still running after kStopMs.
    node_.closeWriteChannel();
    if (!node_.waitForFinished(kStopMs)) {
        node_.kill();
        node_.waitForFinished(kStopMs);
    }
}

ServiceEndpoint SoapPeer::Endpoint() const {
    return LocalEndpoint(port_);
}

// `count` is a total since the start, not a number of new calls. Fewer come back if the peer ends
// or stays silent too long.
std::vector<QJsonObject> SoapPeer::Calls(std::size_t count) {
    QByteArray line;
    while (calls_.size() < count && ReadLine(line)) {
        calls_.push_back(QJsonDocument::fromJson(line).object());
    }
    return calls_;
}

bool SoapPeer::ReadLine(QByteArray& line) {
    // One deadline covers the whole line, so output arriving in pieces does not extend it. On
    // failure `line` receives the unread remainder, which the constructor puts into trouble_.
    const QDeadlineTimer deadline(kGuardMs);
    while (!node_.canReadLine()) {
        if (node_.state() == QProcess::NotRunning ||
            !node_.waitForReadyRead(int(deadline.remainingTime()))) {
            line = node_.readAll();
            return false;
        }
    }
    line = node_.readLine().trimmed();
    return true;
}

} // namespace orvi::test
