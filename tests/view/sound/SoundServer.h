#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace orvi::test {

// A private PulseAudio server with one null sink, for playing sounds where no one hears them.
// Started only when the server program is installed; it serves this test program alone.
class SoundServer {
public:
    // Starts the server and waits for its socket.
    SoundServer();
    // Ends the server this object started.
    ~SoundServer();
    // The server of a test program's run, started before the sound system first looks for one
    // and shown to it through PULSE_SERVER; none when the run only lists the tests.
    static std::shared_ptr<SoundServer> ForThisRun();

    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Whether the server runs and takes clients.
    bool IsRunning() const { return running_; }
    // The address clients connect to, for PULSE_SERVER.
    QString Address() const;
    // The source that records what the null sink sends out.
    std::string Monitor() const;
    // How far ahead of what it sends out the null sink renders, as its latency is set for the
    // clients it has now: what its monitor hears that much before a speaker would.
    std::optional<std::chrono::microseconds> SinkLatency() const;

private:
    QString SocketPath() const;

    QTemporaryDir home_;
    QProcess server_;
    bool running_ = false;
};

} // namespace orvi::test
