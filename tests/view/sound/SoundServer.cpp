/*
 * Runs a PulseAudio process of the test program's own, with a temporary directory as its home and
 * a Unix socket in it as its address. The constructor launches the process and waits for the
 * socket; only then does the object count as running. ForThisRun also puts the address into
 * PULSE_SERVER, so that clients in this process find the server. The destructor stops the process
 * while the directory still exists.
 */
#include "SoundServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>

namespace orvi::test {

namespace {

constexpr int kStartPatienceMilliseconds = 20'000;
constexpr int kStopPatienceMilliseconds = 5'000;
constexpr int kPollMilliseconds = 20;
// Should this program die without stopping the server, the server ends on its own.
constexpr char kExitWhenIdle[] = "--exit-idle-time=10";
constexpr char kSinkName[] = "orvi_test";

} // namespace

SoundServer::SoundServer() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (program.isEmpty() || !home_.isValid()) {
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Pointing all four at the temporary directory keeps the server away from the user's own
    // settings and runtime files.
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_RUNTIME_PATH"}) {
        environment.insert(QString::fromLatin1(name), home_.path());
    }
    environment.remove(QStringLiteral("PULSE_SERVER"));
    server_.setProcessEnvironment(environment);
    // Nothing of the server may hold on to the test's output, and it dies with the test.
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    // Runs in the child before the server program starts. Linux sends the signal when the thread
    // that started the child ends, so the object should be made on a thread that outlasts its use.
    server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // With -n the default startup script is skipped, so the modules loaded are the two named here:
    // the null sink and the socket.
    server_.start(
        program,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QString::fromLatin1(kExitWhenIdle),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
         QStringLiteral("--high-priority=no"), QStringLiteral("--log-level=error"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=%1").arg(QString::fromLatin1(kSinkName)),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1")
             .arg(SocketPath())});
    if (!server_.waitForStarted()) {
        return;
    }
    const QDeadlineTimer deadline(kStartPatienceMilliseconds);
    // The socket file is the sign that clients can connect. If it doesn't appear within 20
    // seconds, running_ stays false.
    while (!deadline.hasExpired() && server_.state() == QProcess::Running) {
        if (QFileInfo::exists(SocketPath())) {
            running_ = true;
            return;
        }
        QThread::msleep(kPollMilliseconds);
    }
}

SoundServer::~SoundServer() {
    if (server_.state() == QProcess::NotRunning) {
        return;
    }
    server_.terminate();
    // A server that ignores the polite request for 5 seconds is killed, so the destructor waits
    // about 10 seconds at most.
    if (!server_.waitForFinished(kStopPatienceMilliseconds)) {
        server_.kill();
        server_.waitForFinished(kStopPatienceMilliseconds);
    }
}

QString SoundServer::Address() const {
    return QStringLiteral("unix:") + SocketPath();
}

std::string SoundServer::Monitor() const {
    return std::string(kSinkName) + ".monitor";
}

std::optional<std::chrono::microseconds> SoundServer::SinkLatency() const {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (!running_ || program.isEmpty()) {
        return std::nullopt;
    }
    QProcess pactl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Names this server outright, whatever address the environment of the test program holds.
    environment.insert(QStringLiteral("PULSE_SERVER"), Address());
    // The C locale keeps the output in English, which the pattern below depends on.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    pactl.setProcessEnvironment(environment);
    pactl.start(program, {QStringLiteral("list"), QStringLiteral("sinks")});
    if (!pactl.waitForFinished(kStopPatienceMilliseconds) || pactl.exitCode() != 0) {
        return std::nullopt;
    }
    // "Latency: 1510 usec, configured 20000 usec": the second is what the sink renders ahead.
    static const QRegularExpression configured(QStringLiteral(R"(configured (\d+) usec)"));
    const QRegularExpressionMatch match =
        configured.match(QString::fromLocal8Bit(pactl.readAllStandardOutput()));
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // For the line quoted above, the captured digits are 20000, giving 20000 microseconds.
    return std::chrono::microseconds(match.captured(1).toLongLong());
}

QString SoundServer::SocketPath() const {
    return home_.filePath(QStringLiteral("native"));
}

// The caller must keep the result for the whole run, as the server stops with its last owner. A
// server that failed to start is returned as well, so IsRunning has to be asked besides checking
// for null.
std::shared_ptr<SoundServer> SoundServer::ForThisRun() {
    if (GTEST_FLAG_GET(list_tests)) {
        return nullptr;
    }
    auto server = std::make_shared<SoundServer>();
    if (server->IsRunning()) {
        qputenv("PULSE_SERVER", server->Address().toLocal8Bit());
    }
    return server;
}

} // namespace orvi::test
