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

    // The header's word on where the index begins: the first of the tree and the names, which
    // rcc writes after every file's bytes. -1 when `head` holds no header.
    static int64_t IndexStart(QByteArrayView head);

    // A file of the root folder as the index tells of it.
    struct Found {
        int64_t at = -1;    // where its length lies, followed by its bytes; -1: not there
        uint16_t flags = 0; // how it is packed: 0, or kZlib or kZstd
    };
    static constexpr uint16_t kZlib = 0x01;
    static constexpr uint16_t kZstd = 0x04;

    // As Damage, for a file of `fileSize` bytes of which only the start, `head`, and the part
    // from `tailAt` on, `tail`, were read: the header and the whole tree and its names must lie
    // in them. A file's bytes are checked where they were read, and elsewhere only for where
    // they begin. `found` tells of the root's file named `wanted`.
    static QString IndexDamage(QByteArrayView head, QByteArrayView tail, int64_t tailAt,
                               int64_t fileSize, int64_t maxFileBytes, QStringView wanted,
                               Found& found);

    // The bytes of a file as the index stores them, unpacked; empty, and false, when they do
    // not unpack to at most `maxBytes`.
    static bool Unpack(QByteArrayView stored, uint16_t flags, int64_t maxBytes, QByteArray& out);

private:
    ResourceIndex(QByteArrayView head, QByteArrayView tail, int64_t tailAt, int64_t fileSize,
                  int64_t maxFileBytes);

    QString CheckHeader();
    QString CheckTree();
    QString CheckFolder(int64_t node, std::vector<int64_t>& folders);
    QString CheckName(int64_t node) const;
    // A checked node's name and its hash as the index stores them.
    QString NameOf(int64_t node) const;
    uint32_t HashOf(int64_t node) const;
    static uint32_t Hash(QStringView name);
    Found FindAtRoot(QStringView wanted) const;
    QString CheckData(int64_t node, uint16_t flags) const;

    // Whether `length` bytes from `offset` lie inside the file.
    bool Inside(int64_t offset, int64_t length) const;
    // Whether they lie inside the parts read, where they can be looked at.
    bool Held(int64_t offset, int64_t length) const;
    // The `length` bytes from `offset`, which Held has allowed.
    const char* At(int64_t offset, int64_t length) const;
    // The big-endian numbers Qt reads, at an offset Held has allowed.
    uint16_t U16(int64_t offset) const;
    uint32_t U32(int64_t offset) const;
    // Where a node's entry of the tree begins.
    int64_t EntryAt(int64_t node) const { return tree_ + node * entrySize_; }

    QByteArrayView head_;
    QByteArrayView tail_;
    int64_t tailAt_;
    int64_t size_;
    int64_t maxFileBytes_;
    int64_t entrySize_ = 0;
    int64_t nodes_ = 0; // how many entries fit between the tree's start and the file's end
    int64_t tree_ = 0;
    int64_t data_ = 0;
    int64_t names_ = 0;
    std::vector<bool> claimed_; // the nodes some folder already holds
};

} // namespace orvi::lang
