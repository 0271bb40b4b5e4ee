/*
 * Pulls one named file out of the root folder of a binary Qt resource file without reading the
 * rest of it. Read and Take differ only in their source, a file on disk or bytes in memory; each
 * gives Probe a callback that fills a buffer from an offset and shrinks it to what was there.
 * Probe reads the header, then the index from its start to the file's end, and after ResourceIndex
 * has checked both, the wanted file's length and bytes. Failures end in Refuse, which leaves a
 * reason and no contents.
 */
#include "ResourceProbe.h"

#include "RegularFile.h"
#include "ResourceIndex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace orvi::lang {

namespace {

// The header rcc writes, the longest of its versions.
constexpr int64_t kHeaderBytes = 24;
// A file's bytes follow their length.
constexpr int64_t kLengthSize = 4;
// zstd and zlib add at most a few hundred bytes to a small file they cannot shrink.
constexpr int64_t kPackingSlack = 4096;

// Reads from `at` until `to` is full or the file ends; the bytes read, or -1.
int64_t ReadFileAt(int fd, int64_t at, QByteArray& to) {
    // pread may deliver less than asked, so the loop goes on from the bytes already got.
    qsizetype got = 0;
    while (got < to.size()) {
        const ssize_t n = ::pread(fd, to.data() + got, static_cast<size_t>(to.size() - got),
                                  static_cast<off_t>(at + got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    // Callers take the buffer's size as what was really read, so the unfilled end must go.
    to.resize(got);
    return got;
}

uint32_t BigEndian32(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

} // namespace

bool ResourceProbe::Read(const QString& path, QStringView name) {
    contents_.clear();
    error_.clear();
    RegularFile file;
    if (!file.Open(path)) {
        return Refuse(file.Error());
    }
    // The callback borrows this descriptor, so `file` must stay open until Probe returns.
    const int fileDescriptor = file.Descriptor();
    return Probe(
        file.Size(),
        [fileDescriptor](int64_t at, QByteArray& to) { return ReadFileAt(fileDescriptor, at, to); },
        name);
}

bool ResourceProbe::Take(QByteArrayView bytes, QStringView name) {
    contents_.clear();
    error_.clear();
    return Probe(
        bytes.size(),
        [bytes](int64_t at, QByteArray& to) {
            // With 100 bytes, a read of 24 at 90 yields 10, and one at 120 yields 0 instead of a
            // negative count.
            const int64_t n = std::clamp<int64_t>(bytes.size() - at, 0, to.size());
            if (n > 0) {
                std::memcpy(to.data(), bytes.data() + at, static_cast<size_t>(n));
            }
            to.resize(static_cast<qsizetype>(n));
            return n;
        },
        name);
}

// The size seen first only bounds the reads: what each read finds is what is checked.
bool ResourceProbe::Probe(int64_t size, const ReadAt& read, QStringView name) {
    if (size > maxBytes_) {
        return Refuse(QStringLiteral("it is larger than %1 bytes").arg(maxBytes_));
    }
    const QString unreadable = QStringLiteral("it cannot be read (%1)");
    QByteArray head(static_cast<qsizetype>(std::min(size, kHeaderBytes)), Qt::Uninitialized);
    if (read(0, head) < 0) {
        return Refuse(unreadable.arg(std::strerror(errno)));
    }
    const int64_t tailAt = ResourceIndex::IndexStart(head);
    if (tailAt < 0) {
        return Refuse(QStringLiteral("it is not a readable Qt resource file"));
    }
    if (tailAt >= size) {
        return Refuse(QStringLiteral("its header points past the end of the file"));
    }
    // The tail is held in memory whole, so an index that starts too early is refused before the
    // allocation.
    if (size - tailAt > kMaxIndexBytes) {
        return Refuse(QStringLiteral("its resource index does not lie at the end of the file"));
    }
    QByteArray tail(static_cast<qsizetype>(size - tailAt), Qt::Uninitialized);
    if (read(tailAt, tail) < 0) {
        return Refuse(unreadable.arg(std::strerror(errno)));
    }
    ResourceIndex::Found found;
    // A file that shrank since it was opened ends here: with 1000 bytes expected, the index at 900
    // and 60 bytes read, `seen` is 960.
    const int64_t seen = tailAt + tail.size();
    if (QString damage = ResourceIndex::IndexDamage(
            head, tail, tailAt, std::max<int64_t>(seen, head.size()), maxBytes_, name, found);
        !damage.isEmpty()) {
        return Refuse(damage);
    }
    if (found.at < 0) {
        return Refuse(QStringLiteral("it holds no %1").arg(name));
    }
    QByteArray length(kLengthSize, Qt::Uninitialized);
    if (read(found.at, length) != kLengthSize) {
        return Refuse(QStringLiteral("%1 lies outside the file").arg(name));
    }
    const int64_t stored = BigEndian32(length);
    // The index check skips lengths outside the header and tail, so this one is bounded before it
    // sizes a buffer. Packing can make a small file slightly larger, hence the slack; Unpack still
    // holds the result to maxFileBytes_.
    if (stored > maxFileBytes_ + kPackingSlack || found.at + kLengthSize + stored > seen) {
        return Refuse(QStringLiteral("%1 runs past the end of the file or is too large").arg(name));
    }
    QByteArray bytes(static_cast<qsizetype>(stored), Qt::Uninitialized);
    if (read(found.at + kLengthSize, bytes) != stored) {
        return Refuse(QStringLiteral("%1 runs past the end of the file").arg(name));
    }
    if (!ResourceIndex::Unpack(bytes, found.flags, maxFileBytes_, contents_)) {
        return Refuse(QStringLiteral("%1 cannot be unpacked to at most %2 bytes")
                          .arg(name)
                          .arg(maxFileBytes_));
    }
    return true;
}

bool ResourceProbe::Refuse(const QString& reason) {
    contents_.clear();
    error_ = reason;
    return false;
}

} // namespace orvi::lang
