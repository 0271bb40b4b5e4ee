// Feeds arbitrary bytes to the language modules' file check and lets Qt's resource system use
// whatever it accepts, every part of it: registered, every folder listed, every file read and
// unpacked, paths inside and outside the module looked up. Qt's own code is not instrumented,
// so the bytes lie against a page no one may read, once ending at it and once beginning after
// one: an entry the check let through that makes Qt read past either end of the file crashes.
// The same bytes go to the reader of one file by its index alone (a theme's description for
// the menu), which must read what Qt reads of that file, and refuse when Qt finds none.
#include "ModuleFile.h"
#include "ResourceProbe.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Pages for the bytes with an unreadable page on each side.
class GuardedBytes {
public:
    GuardedBytes(const uint8_t* data, size_t size, bool atEnd) {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        inner_ = (size + page - 1) / page * page;
        length_ = inner_ + 2 * page;
        void* map = ::mmap(nullptr, length_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        Require(map != MAP_FAILED);
        base_ = static_cast<char*>(map);
        Require(inner_ == 0 || ::mprotect(base_ + page, inner_, PROT_READ | PROT_WRITE) == 0);
        start_ = base_ + page + (atEnd ? inner_ - size : 0);
        if (size > 0) {
            std::memcpy(start_, data, size);
        }
        size_ = size;
    }
    ~GuardedBytes() { ::munmap(base_, length_); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    // The bytes, not copied: the module file keeps reading them where they lie.
    QByteArray Bytes() const {
        return QByteArray::fromRawData(start_, static_cast<qsizetype>(size_));
    }

private:
    char* base_ = nullptr;
    char* start_ = nullptr;
    size_t length_ = 0;
    size_t inner_ = 0;
    size_t size_ = 0;
};

void UseEverything(const QString& root) {
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QResource resource(path);
        resource.size();
        resource.lastModified();
        if (it.fileInfo().isFile()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                file.readAll();
            }
        }
    }
    // Every lookup asks every registered file, whatever root it is under.
    QFileInfo::exists(QStringLiteral(":/module.json"));
    QFileInfo::exists(QStringLiteral(":/lang/OrviENU/dialogs/100.ui"));
    QFileInfo::exists(root + QStringLiteral("/dialogs/100.ui"));
}

// What Qt reads of the file named like a module's description; empty when there is none.
QByteArray Description(const QString& root) {
    QFile description(root + QStringLiteral("/module.json"));
    return description.open(QIODevice::ReadOnly) ? description.readAll() : QByteArray();
}

void Exercise(const uint8_t* data, size_t size, bool atEnd) {
    const GuardedBytes bytes(data, size, atEnd);
    orvi::lang::ResourceProbe probe(orvi::lang::ModuleFile::kMaxBytes,
                                    orvi::lang::ModuleFile::kMaxBytes);
    const bool probed = probe.Take(bytes.Bytes(), QStringLiteral("module.json"));
    orvi::lang::ModuleFile file;
    if (!file.Take(bytes.Bytes())) {
        return;
    }
    // Whatever the check takes, Qt takes too: its own header checks are a part of it.
    const QString root = QStringLiteral("/fuzz");
    Require(file.Register(root));
    const QByteArray description = Description(QLatin1Char(':') + root);
    if (!description.isEmpty()) {
        Require(probed && probe.Contents() == description);
    } else {
        Require(!probed || probe.Contents().isEmpty());
    }
    UseEverything(QLatin1Char(':') + root);
    file.Clear();
}

} // namespace

// Qt's word on each damaged packed file it meets would be most of the run's time and output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Exercise(data, size, true);
    Exercise(data, size, false);
    return 0;
}
