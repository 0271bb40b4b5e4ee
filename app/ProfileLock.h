#pragma once

#include <QEventLoop>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace orvi {

// One game per settings folder. The first copy of the program to start on a folder holds it
// for as long as it runs; a later copy asks that one to come to the front instead of playing a
// second game on the same files. The hold is the kernel's lock on the folder itself, so it goes
// with the process however that ends and leaves no file behind. The request travels through a
// local socket named after the folder that only the holder opens: whatever lies under that
// name when a copy takes the hold was left by a holder that was killed, and is removed.
class ProfileLock final : public QObject {
    Q_OBJECT

public:
    // Takes the hold on `folder` when no running copy has it.
    explicit ProfileLock(const QString& folder, QObject* parent = nullptr);
    ~ProfileLock() override;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Whether this copy may play on the folder: it holds it, or no copy can hold it (a folder
    // of another user's, or one on a file system that keeps no locks).
    bool Held() const { return held_; }

    // For a copy that does not hold the folder: asks the holder to come to the front and waits
    // for its answer, a few seconds at most. False when it did not answer or StopAsking() came.
    bool AskHolderToShow();
    // Ends an AskHolderToShow that is waiting, as a signal to end the program does.
    void StopAsking();

    // What the holder runs when a later copy asks it to come to the front.
    void OnShowRequest(std::function<void()> show) { show_ = std::move(show); }

    // The name of the socket for this folder, where one can be made; for tests.
    QString ServerName() const { return serverName_; }

private:
    void Listen();
    void Answer();

    int fd_ = -1;
    bool held_ = false;
    QString serverName_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> show_;
    QPointer<QEventLoop> asking_;
};

} // namespace orvi
