#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvi::test {

// A server program a test runs on 127.0.0.1: stopped when this object goes, however the test
// ends, and killed with the test program should that die first.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the program; its error output goes to the test's.
    void Start(const QString& program, const QStringList& arguments);

    // Whether the program takes connections on every one of the ports within a generous time.
    bool Listening(const std::vector<quint16>& ports);

private:
    QProcess process_;
};

} // namespace orvi::test
