#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orvi::test {

// A private PulseAudio server with one null sink, for playing sounds where no one hears them.
// Started only when the server program is installed; it serves this test program alone.
class SoundServer {
public:
    // Starts the server and waits for its socket.
    SoundServer();
    // Ends the server this object started.
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Whether the server runs and takes clients.
    bool IsRunning() const { return running_; }
    // The address clients connect to, for PULSE_SERVER.
    QString Address() const;

private:
    QString SocketPath() const;

    QTemporaryDir home_;
    QProcess server_;
    bool running_ = false;
};

} // namespace orvi::test
