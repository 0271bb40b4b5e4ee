#include "ModuleFile.h"

#include "RegularFile.h"
#include "ResourceIndex.h"

#include <QResource>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace orvi::lang {

namespace {

// Reads a file to its end, or to one byte past `limit`, which is enough to know it is too
// large; the size it had when looked at is only where to start, as it may change meanwhile.
// False, with errno saying why, when a read fails.
bool ReadPast(int fd, int64_t sizeSeen, int64_t limit, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(std::clamp<int64_t>(sizeSeen, 0, limit) + 1));
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        got += n;
        if (got == bytes.size() && got <= limit) {
            bytes.resize(static_cast<qsizetype>(std::min<int64_t>(int64_t{got} * 2, limit + 1)));
        }
    }
    bytes.resize(got);
    return true;
}

const uchar* Data(const QByteArray& bytes) {
    return reinterpret_cast<const uchar*>(bytes.constData());
}

} // namespace

ModuleFile::~ModuleFile() {
    Clear();
}

ModuleFile::ModuleFile(ModuleFile&& other) noexcept : maxBytes_(other.maxBytes_) {
    *this = std::move(other);
}

// The registered bytes move with their QByteArray, so Qt's pointer to them stays good.
ModuleFile& ModuleFile::operator=(ModuleFile&& other) noexcept {
    if (this != &other) {
        Clear();
        maxBytes_ = other.maxBytes_;
        bytes_ = std::exchange(other.bytes_, {});
        root_ = std::exchange(other.root_, {});
        error_ = std::exchange(other.error_, {});
    }
    return *this;
}

bool ModuleFile::Read(const QString& path) {
    Clear();
    RegularFile file;
    if (!file.Open(path)) {
        return Refuse(file.Error());
    }
    QByteArray bytes;
    if (!ReadPast(file.Descriptor(), file.Size(), maxBytes_, bytes)) {
        return Refuse(QStringLiteral("it cannot be read (%1)").arg(std::strerror(errno)));
    }
    if (bytes.size() > maxBytes_) {
        return Refuse(QStringLiteral("it is larger than %1 bytes").arg(maxBytes_));
    }
    return Take(std::move(bytes));
}

bool ModuleFile::Take(QByteArray bytes) {
    Clear();
    error_ = ResourceIndex::Damage(bytes, maxBytes_);
    if (!error_.isEmpty()) {
        return false;
    }
    bytes_ = std::move(bytes);
    return true;
}

bool ModuleFile::Register(const QString& root) {
    if (!root_.isEmpty() || bytes_.isEmpty()) {
        return false;
    }
    if (!QResource::registerResource(Data(bytes_), root)) {
        return false;
    }
    root_ = root;
    return true;
}

void ModuleFile::Withdraw() {
    if (!root_.isEmpty()) {
        QResource::unregisterResource(Data(bytes_), root_);
        root_.clear();
    }
}

void ModuleFile::Clear() {
    Withdraw();
    bytes_.clear();
    error_.clear();
}

bool ModuleFile::Refuse(const QString& reason) {
    Clear();
    error_ = reason;
    return false;
}

} // namespace orvi::lang
