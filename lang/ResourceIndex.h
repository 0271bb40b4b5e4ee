#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <vector>

namespace orvi::lang {

// The index of a binary Qt resource file (what `rcc --binary` writes): the header, the tree of
// folders and files, their names and where each file's bytes lie. Qt checks only the header and
// then follows every offset of the tree as it stands, so a single wrong byte there makes it read
// outside the file. This walks the whole tree once, the way Qt's lookups walk it, and finds the
// first entry that points outside the file, into itself or into another folder's entries.
class ResourceIndex {
public:
    // Why `bytes` cannot be handed to Qt as a resource file, or an empty text when every entry
    // of its index stays inside it. No file in it may unpack to more than `maxFileBytes`.
    static QString Damage(QByteArrayView bytes, int64_t maxFileBytes);

private:
    ResourceIndex(QByteArrayView bytes, int64_t maxFileBytes);

    QString CheckHeader();
    QString CheckTree();
    QString CheckFolder(int64_t node, std::vector<int64_t>& folders);
    QString CheckName(int64_t node) const;
    QString CheckData(int64_t node, uint16_t flags) const;

    // Whether `length` bytes from `offset` lie inside the file.
    bool Inside(int64_t offset, int64_t length) const;
    // The big-endian numbers Qt reads, at an offset Inside has allowed.
    uint16_t U16(int64_t offset) const;
    uint32_t U32(int64_t offset) const;
    // Where a node's entry of the tree begins.
    int64_t EntryAt(int64_t node) const { return tree_ + node * entrySize_; }

    QByteArrayView bytes_;
    int64_t maxFileBytes_;
    int64_t entrySize_ = 0;
    int64_t nodes_ = 0; // how many entries fit between the tree's start and the file's end
    int64_t tree_ = 0;
    int64_t data_ = 0;
    int64_t names_ = 0;
    std::vector<bool> claimed_; // the nodes some folder already holds
};

} // namespace orvi::lang
