#include "ProfileLock.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvi {

namespace {

// The holder's whole answer: it has come to the front.
constexpr char kShown = '!';
// How long a later copy waits for the holder to answer: a running game answers at once, even
// with a dialog open; only one that hangs does not.
constexpr int kAnswerWaitMs = 5000;

// The socket lies in the user's runtime folder, which no one else may enter, and is named after
// the folder's identity on disk, so that every path to the same folder finds the same socket.
QString ServerNameFor(const struct stat& folder) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        return {};
    }
    return QDir(runtime).filePath(QStringLiteral("orvi-%1-%2")
                                      .arg(static_cast<qulonglong>(folder.st_dev))
                                      .arg(static_cast<qulonglong>(folder.st_ino)));
}

} // namespace

ProfileLock::ProfileLock(const QString& folder, QObject* parent) : QObject(parent) {
    // Close-on-exec: a page opened in the desktop's browser must not inherit the hold.
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st = {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        // No folder to hold, so no saved game or settings there to share either.
        held_ = true;
        return;
    }
    if (st.st_uid != ::geteuid()) {
        // Not the player's own folder (the program's, when there is no documents folder): every
        // user would meet there, and one user's game must not keep another's from starting.
        held_ = true;
        return;
    }
    serverName_ = ServerNameFor(st);
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        held_ = errno != EWOULDBLOCK;
        return;
    }
    held_ = true;
    Listen();
}

ProfileLock::~ProfileLock() {
    StopAsking();
    if (server_) {
        server_->close();
    }
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void ProfileLock::Listen() {
    if (serverName_.isEmpty()) {
        return;
    }
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &ProfileLock::Answer);
    server_->listen(serverName_);
}

void ProfileLock::Answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (show_) {
            show_();
        }
        socket->write(&kShown, 1);
        socket->disconnectFromServer();
    }
}

bool ProfileLock::AskHolderToShow() {
    if (held_ || serverName_.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    QEventLoop loop;
    QTimer patience;
    patience.setSingleShot(true);
    bool shown = false;
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        char answer = 0;
        shown = socket.read(&answer, 1) == 1 && answer == kShown;
        loop.quit();
    });
    connect(&socket, &QLocalSocket::errorOccurred, &loop, &QEventLoop::quit);
    connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    socket.connectToServer(serverName_);
    // A socket no one listens on fails at once, before the loop could hear of it.
    if (socket.state() == QLocalSocket::UnconnectedState) {
        return false;
    }
    asking_ = &loop;
    patience.start(kAnswerWaitMs);
    loop.exec();
    asking_ = nullptr;
    return shown;
}

void ProfileLock::StopAsking() {
    if (asking_) {
        asking_->quit();
    }
}

} // namespace orvi
