#pragma once

#include "FileDescriptor.h"

#include <QString>
#include <cstdint>

namespace orvi::lang {

// A file of the game's data opened for reading, taken only when it is a regular file: a FIFO or
// a device named like one is refused at once rather than waited for.
class RegularFile {
public:
    // Opens `path`; false when it cannot be opened or is no regular file. Error() then says why.
    bool Open(const QString& path);
    int Descriptor() const { return fd_.Get(); }
    int64_t Size() const { return size_; }
    // Why Open failed, as the end of a sentence ("it is not a regular file").
    const QString& Error() const { return error_; }

private:
    FileDescriptor fd_{-1};
    int64_t size_ = 0;
    QString error_;
};

} // namespace orvi::lang
