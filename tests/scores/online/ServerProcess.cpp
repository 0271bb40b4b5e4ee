/*
 * Starts a program with QProcess, polls its ports until they take connections, and stops it in the
 * destructor.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>

namespace orvi::test {

namespace {

constexpr int kStartPatienceMs = 20000;
constexpr int kStopPatienceMs = 10000;
constexpr int kConnectPatienceMs = 200;
constexpr int kPollMs = 20;

} // namespace

ServerProcess::~ServerProcess() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(kStopPatienceMs)) {
        // SIGKILL, for a program that outlasts the 10 seconds after SIGTERM.
        process_.kill();
        process_.waitForFinished(kStopPatienceMs);
    }
}

void ServerProcess::Start(const QString& program, const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child before the program is loaded, and has the kernel send it SIGTERM when the
    // thread that started it ends.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(program, arguments);
    process_.waitForStarted();
}

// The ports share one deadline: a first port that takes 15 seconds leaves 5 for the rest.
bool ServerProcess::Listening(const std::vector<quint16>& ports) {
    const QDeadlineTimer deadline(kStartPatienceMs);
    for (const quint16 port : ports) {
        for (;;) {
            // After a failed start the state is NotRunning, so the answer comes at once and not
            // after 20 seconds.
            if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
                return false;
            }
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(kConnectPatienceMs)) {
                break;
            }
            QThread::msleep(kPollMs);
        }
    }
    return true;
}

} // namespace orvi::test
