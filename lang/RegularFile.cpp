#include "RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace orvi::lang {

bool RegularFile::Open(const QString& path) {
    // Without O_NONBLOCK a FIFO named like the file would hold the caller until a writer came.
    fd_.Reset(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd_.Get() < 0) {
        error_ = QStringLiteral("it cannot be opened (%1)").arg(std::strerror(errno));
        return false;
    }
    struct stat st = {};
    if (::fstat(fd_.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        fd_.Reset(-1);
        error_ = QStringLiteral("it is not a regular file");
        return false;
    }
    size_ = st.st_size;
    return true;
}

} // namespace orvi::lang
