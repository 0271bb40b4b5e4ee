/*
 * Lets Qt read a block of memory as a seekable device by copying from the current position; the
 * memory is borrowed and must outlive the stream.
 */
#include "ResourceStream.h"

#include <algorithm>
#include <cstring>

namespace orvi {

CResourceStream::CResourceStream(const char* data, qint64 size)
    : data_(data), size_(data == nullptr ? 0 : size) {
    open(QIODevice::ReadOnly);
}

bool CResourceStream::seek(qint64 pos) {
    if (pos < 0) {
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 CResourceStream::readData(char* buffer, qint64 maxSize) {
    if (buffer == nullptr || maxSize < 0) {
        return -1;
    }
    if (maxSize == 0) {
        return 0;
    }
    if (data_ == nullptr) {
        return -1;
    }
    const qint64 at = pos();
    // The last read is cut short: with 10 bytes and position 8, a request for 4 gives 2, and the
    // next gives 0.
    const qint64 n = at >= size_ ? 0 : std::min(maxSize, size_ - at);
    if (n > 0) {
        std::memcpy(buffer, data_ + at, static_cast<size_t>(n));
    }
    return n;
}

qint64 CResourceStream::writeData(const char*, qint64) {
    return -1;
}

} // namespace orvi
