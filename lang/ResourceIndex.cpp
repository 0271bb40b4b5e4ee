#include "ResourceIndex.h"

#include <limits>
#include <zstd.h>

namespace orvi::lang {

namespace {

// The header: "qres", the version, the offsets of the tree, the files' bytes and the names, and
// from version 3 on the kinds of compression used anywhere in the file.
constexpr int64_t kVersionAt = 4;
constexpr int64_t kTreeAt = 8;
constexpr int64_t kDataAt = 12;
constexpr int64_t kNamesAt = 16;
constexpr int64_t kFileFlagsAt = 20;
constexpr int64_t kShortHeader = 20;
constexpr int64_t kLongHeader = 24;
constexpr uint32_t kLastVersion = 3;
constexpr uint32_t kFirstLongHeaderVersion = 3;
constexpr uint32_t kFirstDatedVersion = 2;

// One entry of the tree: where its name lies and its flags; a folder's number of children and
// first child, or a file's locale and where its bytes lie; from version 2 on, eight bytes of
// modification time.
constexpr int64_t kFlagsAt = 4;
constexpr int64_t kChildCountAt = 6;
constexpr int64_t kFirstChildAt = 10;
constexpr int64_t kFileDataAt = 10;
constexpr int64_t kEntrySize = 14;
constexpr int64_t kDatedEntrySize = 22;

constexpr uint16_t kZlib = 0x01;
constexpr uint16_t kFolder = 0x02;
constexpr uint16_t kZstd = 0x04;

// A name is a length in UTF-16 units and a hash before its characters.
constexpr int64_t kNameHeader = 6;
// A file's bytes follow their length; a zlib-packed file's begin with its unpacked length.
constexpr int64_t kLengthSize = 4;

// An offset Qt reads as a signed 32-bit number: a negative one points before the file.
bool IsOffset(uint32_t value) {
    return value <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
}

} // namespace

QString ResourceIndex::Damage(QByteArrayView bytes, int64_t maxFileBytes) {
    ResourceIndex index(bytes, maxFileBytes);
    QString damage = index.CheckHeader();
    if (damage.isEmpty()) {
        damage = index.CheckTree();
    }
    return damage;
}

ResourceIndex::ResourceIndex(QByteArrayView bytes, int64_t maxFileBytes)
    : bytes_(bytes), maxFileBytes_(maxFileBytes) {}

QString ResourceIndex::CheckHeader() {
    const QString notResource = QStringLiteral("it is not a readable Qt resource file");
    if (!Inside(0, kShortHeader) || !bytes_.startsWith(QByteArrayView("qres"))) {
        return notResource;
    }
    const uint32_t version = U32(kVersionAt);
    if (version < 1 || version > kLastVersion) {
        return notResource;
    }
    if (version >= kFirstLongHeaderVersion) {
        if (!Inside(0, kLongHeader) || (U32(kFileFlagsAt) & ~uint32_t{kZlib | kZstd}) != 0) {
            return notResource;
        }
    }
    const uint32_t tree = U32(kTreeAt);
    const uint32_t data = U32(kDataAt);
    const uint32_t names = U32(kNamesAt);
    if (!IsOffset(tree) || !IsOffset(data) || !IsOffset(names)) {
        return QStringLiteral("its header points before the file");
    }
    tree_ = tree;
    data_ = data;
    names_ = names;
    entrySize_ = version >= kFirstDatedVersion ? kDatedEntrySize : kEntrySize;
    // Qt itself refuses offsets at the very end; the tree must hold its root's entry at least.
    if (!Inside(tree_, entrySize_) || data_ >= bytes_.size() || names_ >= bytes_.size()) {
        return QStringLiteral("its header points past the end of the file");
    }
    nodes_ = (bytes_.size() - tree_) / entrySize_;
    return {};
}

QString ResourceIndex::CheckTree() {
    if ((U16(EntryAt(0) + kFlagsAt) & kFolder) == 0) {
        return QStringLiteral("its resource index does not begin with a folder");
    }
    claimed_.assign(static_cast<size_t>(nodes_), false);
    claimed_[0] = true;
    std::vector<int64_t> folders = {0};
    while (!folders.empty()) {
        const int64_t folder = folders.back();
        folders.pop_back();
        if (QString damage = CheckFolder(folder, folders); !damage.isEmpty()) {
            return QStringLiteral("its resource index is damaged at entry %1: %2")
                .arg(folder)
                .arg(damage);
        }
    }
    return {};
}

// Qt looks a child up by a binary search over the folder's range of entries and reads each
// entry it meets whole, so every entry of the range must lie in the tree. A range that begins
// after its folder and belongs to no other folder makes the tree a tree: walking it ends, and
// no entry is read under two paths.
QString ResourceIndex::CheckFolder(int64_t node, std::vector<int64_t>& folders) {
    const int64_t entry = EntryAt(node);
    const uint32_t count = U32(entry + kChildCountAt);
    const uint32_t first = U32(entry + kFirstChildAt);
    if (!IsOffset(count) || !IsOffset(first)) {
        return QStringLiteral("a negative number of children or first child");
    }
    if (count == 0) {
        return {};
    }
    if (first <= node || first > nodes_ || count > nodes_ - first) {
        return QStringLiteral("its children %1 to %2 are not among the entries after it")
            .arg(first)
            .arg(int64_t{first} + count - 1);
    }
    for (int64_t child = first; child < int64_t{first} + count; ++child) {
        if (claimed_[static_cast<size_t>(child)]) {
            return QStringLiteral("entry %1 belongs to another folder too").arg(child);
        }
        claimed_[static_cast<size_t>(child)] = true;
        if (QString damage = CheckName(child); !damage.isEmpty()) {
            return damage;
        }
        const uint16_t flags = U16(EntryAt(child) + kFlagsAt);
        if (flags == kFolder) {
            folders.push_back(child);
        } else if (QString damage = CheckData(child, flags); !damage.isEmpty()) {
            return damage;
        }
    }
    return {};
}

// A name that is empty, holds a slash or climbs a folder would make paths Qt cannot look up
// again, or that lead out of the tree.
QString ResourceIndex::CheckName(int64_t node) const {
    const uint32_t offset = U32(EntryAt(node));
    if (!IsOffset(offset) || !Inside(names_ + offset, kNameHeader)) {
        return QStringLiteral("the name of entry %1 lies outside the file").arg(node);
    }
    const int64_t at = names_ + offset;
    const int64_t length = U16(at);
    if (!Inside(at + kNameHeader, 2 * length)) {
        return QStringLiteral("the name of entry %1 runs past the end of the file").arg(node);
    }
    QString name(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (int64_t i = 0; i < length; ++i) {
        name[static_cast<qsizetype>(i)] = QChar(U16(at + kNameHeader + 2 * i));
    }
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") ||
        name == QStringLiteral("..")) {
        return QStringLiteral("entry %1 is named \"%2\"").arg(node).arg(name);
    }
    return {};
}

// Qt unpacks a file into as many bytes as the file says it holds, so that number is bounded too.
QString ResourceIndex::CheckData(int64_t node, uint16_t flags) const {
    const uint32_t offset = U32(EntryAt(node) + kFileDataAt);
    if (!IsOffset(offset) || !Inside(data_ + offset, kLengthSize)) {
        return QStringLiteral("the bytes of entry %1 lie outside the file").arg(node);
    }
    const int64_t at = data_ + offset + kLengthSize;
    const int64_t length = U32(at - kLengthSize);
    if (!Inside(at, length)) {
        return QStringLiteral("the bytes of entry %1 run past the end of the file").arg(node);
    }
    int64_t unpacked = length;
    if (flags == kZlib) {
        if (length < kLengthSize) {
            return QStringLiteral("entry %1 is packed but too short to say its length").arg(node);
        }
        unpacked = U32(at);
    } else if (flags == kZstd) {
        const unsigned long long size = ZSTD_getFrameContentSize(bytes_.data() + at, length);
        if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR) {
            return QStringLiteral("entry %1 is packed without its length").arg(node);
        }
        unpacked = size > static_cast<unsigned long long>(maxFileBytes_)
                       ? maxFileBytes_ + 1
                       : static_cast<int64_t>(size);
    } else if (flags != 0) {
        return QStringLiteral("entry %1 has the unknown flags %2").arg(node).arg(flags);
    }
    if (unpacked > maxFileBytes_) {
        return QStringLiteral("entry %1 unpacks to more than %2 bytes")
            .arg(node)
            .arg(maxFileBytes_);
    }
    return {};
}

bool ResourceIndex::Inside(int64_t offset, int64_t length) const {
    return offset >= 0 && length >= 0 && offset <= bytes_.size() &&
           length <= bytes_.size() - offset;
}

uint16_t ResourceIndex::U16(int64_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t ResourceIndex::U32(int64_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

} // namespace orvi::lang
