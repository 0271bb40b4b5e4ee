#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

namespace orvi::lang {

// One small file at the root of a resource file, read without the rest: the header, the index
// at the file's end (where rcc writes it after every file's bytes) and that file's own bytes,
// each with a read at its place. The index is checked as ModuleFile checks it, but for the bytes
// of the other files, which are not read; they are checked when the whole file is. Only a
// regular file is read, and never waited for.
class ResourceProbe {
public:
    // The most of a file taken for its index: rcc's index of a theme is a few kilobytes.
    static constexpr int64_t kMaxIndexBytes = int64_t{1} << 20;

    // A resource file of at most `maxBytes` whose file looked for unpacks to at most
    // `maxFileBytes`.
    ResourceProbe(int64_t maxBytes, int64_t maxFileBytes)
        : maxBytes_(maxBytes), maxFileBytes_(maxFileBytes) {}

    // Reads the root's file `name` of the resource file at `path`; false, holding nothing,
    // when the file is not a regular one, cannot be read, its index is damaged or does not lie
    // at its end, or it holds no such file. Error() then says why.
    bool Read(const QString& path, QStringView name);
    // The same from a resource file's bytes in memory.
    bool Take(QByteArrayView bytes, QStringView name);
    // The file read, unpacked.
    const QByteArray& Contents() const { return contents_; }
    // Why the last Read or Take failed, as the end of a sentence ("it is not a regular file").
    const QString& Error() const { return error_; }

private:
    // Fills `to` with the bytes from `at` on: how many there were, or -1 with errno set.
    using ReadAt = std::function<int64_t(int64_t at, QByteArray& to)>;

    bool Probe(int64_t size, const ReadAt& read, QStringView name);
    bool Refuse(const QString& reason);

    int64_t maxBytes_;
    int64_t maxFileBytes_;
    QByteArray contents_;
    QString error_;
};

} // namespace orvi::lang
