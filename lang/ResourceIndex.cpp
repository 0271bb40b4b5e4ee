#include "ResourceIndex.h"

#include <QByteArray>
#include <algorithm>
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
// A file's territory and language: rcc writes any territory of the C language.
constexpr int64_t kLocaleAt = 6;
constexpr uint32_t kRccLocale = 1;
constexpr int64_t kEntrySize = 14;
constexpr int64_t kDatedEntrySize = 22;

constexpr uint16_t kFolder = 0x02;

// A name is a length in UTF-16 units and a hash before its characters.
constexpr int64_t kNameHashAt = 2;
constexpr int64_t kNameHeader = 6;
// A file's bytes follow their length; a zlib-packed file's begin with its unpacked length.
constexpr int64_t kLengthSize = 4;

// An offset Qt reads as a signed 32-bit number: a negative one points before the file.
bool IsOffset(uint32_t value) {
    return value <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
}

} // namespace

QString ResourceIndex::Damage(QByteArrayView bytes, int64_t maxFileBytes) {
    Found unused;
    return IndexDamage(bytes, {}, bytes.size(), bytes.size(), maxFileBytes, {}, unused);
}

int64_t ResourceIndex::IndexStart(QByteArrayView head) {
    const ResourceIndex index(head, {}, head.size(), head.size(), 0);
    if (!index.Held(0, kShortHeader) || !head.startsWith(QByteArrayView("qres"))) {
        return -1;
    }
    const uint32_t tree = index.U32(kTreeAt);
    const uint32_t names = index.U32(kNamesAt);
    if (!IsOffset(tree) || !IsOffset(names)) {
        return -1;
    }
    return std::min(int64_t{tree}, int64_t{names});
}

QString ResourceIndex::IndexDamage(QByteArrayView head, QByteArrayView tail, int64_t tailAt,
                                   int64_t fileSize, int64_t maxFileBytes, QStringView wanted,
                                   Found& found) {
    ResourceIndex index(head, tail, tailAt, fileSize, maxFileBytes);
    QString damage = index.CheckHeader();
    if (damage.isEmpty()) {
        damage = index.CheckTree();
    }
    found = damage.isEmpty() && !wanted.isEmpty() ? index.FindAtRoot(wanted) : Found{};
    return damage;
}

bool ResourceIndex::Unpack(QByteArrayView stored, uint16_t flags, int64_t maxBytes,
                           QByteArray& out) {
    out.clear();
    if (flags == 0) {
        if (stored.size() > maxBytes) {
            return false;
        }
        out = stored.toByteArray();
        return true;
    }
    if (flags == kZlib) {
        // Qt's own packing: the unpacked length first, as qUncompress reads it.
        if (stored.size() < kLengthSize ||
            (uint32_t{static_cast<unsigned char>(stored[0])} << 24 |
             uint32_t{static_cast<unsigned char>(stored[1])} << 16 |
             uint32_t{static_cast<unsigned char>(stored[2])} << 8 |
             uint32_t{static_cast<unsigned char>(stored[3])}) > maxBytes) {
            return false;
        }
        out = qUncompress(reinterpret_cast<const uchar*>(stored.data()),
                          static_cast<qsizetype>(stored.size()));
        return !out.isEmpty() || stored.size() == kLengthSize;
    }
    if (flags == kZstd) {
        const unsigned long long size = ZSTD_getFrameContentSize(stored.data(), stored.size());
        if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR ||
            size > static_cast<unsigned long long>(maxBytes)) {
            return false;
        }
        out.resize(static_cast<qsizetype>(size));
        const size_t got = ZSTD_decompress(out.data(), out.size(), stored.data(), stored.size());
        if (ZSTD_isError(got) || got != size) {
            out.clear();
            return false;
        }
        return true;
    }
    return false;
}

ResourceIndex::ResourceIndex(QByteArrayView head, QByteArrayView tail, int64_t tailAt,
                             int64_t fileSize, int64_t maxFileBytes)
    : head_(head), tail_(tail), tailAt_(tailAt), size_(fileSize), maxFileBytes_(maxFileBytes) {}

QString ResourceIndex::CheckHeader() {
    const QString notResource = QStringLiteral("it is not a readable Qt resource file");
    if (!Held(0, kShortHeader) || !head_.startsWith(QByteArrayView("qres"))) {
        return notResource;
    }
    const uint32_t version = U32(kVersionAt);
    if (version < 1 || version > kLastVersion) {
        return notResource;
    }
    if (version >= kFirstLongHeaderVersion) {
        if (!Held(0, kLongHeader) || (U32(kFileFlagsAt) & ~uint32_t{kZlib | kZstd}) != 0) {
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
    if (!Inside(tree_, entrySize_) || data_ >= size_ || names_ >= size_) {
        return QStringLiteral("its header points past the end of the file");
    }
    if (!Held(tree_, entrySize_)) {
        return QStringLiteral("its resource index does not lie at the end of the file");
    }
    nodes_ = (size_ - tree_) / entrySize_;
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
        if (!Held(EntryAt(child), entrySize_)) {
            return QStringLiteral("entry %1 does not lie at the end of the file").arg(child);
        }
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
    if (!Held(at, kNameHeader)) {
        return QStringLiteral("the name of entry %1 does not lie at the end of the file").arg(node);
    }
    const int64_t length = U16(at);
    if (!Inside(at + kNameHeader, 2 * length)) {
        return QStringLiteral("the name of entry %1 runs past the end of the file").arg(node);
    }
    if (!Held(at + kNameHeader, 2 * length)) {
        return QStringLiteral("the name of entry %1 does not lie at the end of the file").arg(node);
    }
    const QString name = NameOf(node);
    if (name.isEmpty() || name.contains(u'/') || name == QStringLiteral(".") ||
        name == QStringLiteral("..")) {
        return QStringLiteral("entry %1 is named \"%2\"").arg(node).arg(name);
    }
    return {};
}

QString ResourceIndex::NameOf(int64_t node) const {
    const int64_t at = names_ + U32(EntryAt(node));
    const int64_t length = U16(at);
    QString name(static_cast<qsizetype>(length), Qt::Uninitialized);
    for (int64_t i = 0; i < length; ++i) {
        name[static_cast<qsizetype>(i)] = QChar(U16(at + kNameHeader + 2 * i));
    }
    return name;
}

uint32_t ResourceIndex::HashOf(int64_t node) const {
    return U32(names_ + U32(EntryAt(node)) + kNameHashAt);
}

// Qt's hash of a name, which its lookups compare before the name itself.
uint32_t ResourceIndex::Hash(QStringView name) {
    uint32_t h = 0;
    for (const QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

// Found as Qt finds it: a binary search over the hashes of the root's children, then the names
// of those with the same hash; a tree whose order Qt cannot search hides the file from both.
ResourceIndex::Found ResourceIndex::FindAtRoot(QStringView wanted) const {
    const int64_t count = U32(EntryAt(0) + kChildCountAt);
    const int64_t first = U32(EntryAt(0) + kFirstChildAt);
    if (count == 0) {
        return {};
    }
    const uint32_t h = Hash(wanted);
    int64_t l = 0;
    int64_t r = count - 1;
    int64_t sub = (l + r + 1) / 2;
    while (r != l) {
        const uint32_t subHash = HashOf(first + sub);
        if (h == subHash) {
            break;
        }
        if (h < subHash) {
            r = sub - 1;
        } else {
            l = sub;
        }
        sub = (l + r + 1) / 2;
    }
    sub += first;
    if (HashOf(sub) != h) {
        return {};
    }
    while (sub > first && HashOf(sub - 1) == h) {
        --sub;
    }
    for (; sub < first + count && HashOf(sub) == h; ++sub) {
        const uint16_t flags = U16(EntryAt(sub) + kFlagsAt);
        // Qt takes a file meant for one locale only in that locale; rcc writes none.
        if (NameOf(sub) == wanted && U32(EntryAt(sub) + kLocaleAt) == kRccLocale) {
            return flags == kFolder ? Found{}
                                    : Found{data_ + U32(EntryAt(sub) + kFileDataAt), flags};
        }
    }
    return {};
}

// Qt unpacks a file into as many bytes as the file says it holds, so that number is bounded too.
// Bytes that were not read are checked when the whole file is.
QString ResourceIndex::CheckData(int64_t node, uint16_t flags) const {
    const uint32_t offset = U32(EntryAt(node) + kFileDataAt);
    if (!IsOffset(offset) || !Inside(data_ + offset, kLengthSize)) {
        return QStringLiteral("the bytes of entry %1 lie outside the file").arg(node);
    }
    if (flags != 0 && flags != kZlib && flags != kZstd) {
        return QStringLiteral("entry %1 has the unknown flags %2").arg(node).arg(flags);
    }
    if (!Held(data_ + offset, kLengthSize)) {
        return {};
    }
    const int64_t at = data_ + offset + kLengthSize;
    const int64_t length = U32(at - kLengthSize);
    if (!Inside(at, length)) {
        return QStringLiteral("the bytes of entry %1 run past the end of the file").arg(node);
    }
    if (!Held(at, length)) {
        return {};
    }
    int64_t unpacked = length;
    if (flags == kZlib) {
        if (length < kLengthSize) {
            return QStringLiteral("entry %1 is packed but too short to say its length").arg(node);
        }
        unpacked = U32(at);
    } else if (flags == kZstd) {
        const unsigned long long size = ZSTD_getFrameContentSize(At(at, length), length);
        if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR) {
            return QStringLiteral("entry %1 is packed without its length").arg(node);
        }
        unpacked = size > static_cast<unsigned long long>(maxFileBytes_)
                       ? maxFileBytes_ + 1
                       : static_cast<int64_t>(size);
    }
    if (unpacked > maxFileBytes_) {
        return QStringLiteral("entry %1 unpacks to more than %2 bytes")
            .arg(node)
            .arg(maxFileBytes_);
    }
    return {};
}

bool ResourceIndex::Inside(int64_t offset, int64_t length) const {
    return offset >= 0 && length >= 0 && offset <= size_ && length <= size_ - offset;
}

bool ResourceIndex::Held(int64_t offset, int64_t length) const {
    if (!Inside(offset, length)) {
        return false;
    }
    if (length <= head_.size() && offset <= head_.size() - length) {
        return true;
    }
    return offset >= tailAt_ && length <= tail_.size() && offset - tailAt_ <= tail_.size() - length;
}

const char* ResourceIndex::At(int64_t offset, int64_t length) const {
    if (length <= head_.size() && offset <= head_.size() - length) {
        return head_.data() + offset;
    }
    return tail_.data() + (offset - tailAt_);
}

uint16_t ResourceIndex::U16(int64_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(At(offset, 2));
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

uint32_t ResourceIndex::U32(int64_t offset) const {
    const auto* p = reinterpret_cast<const unsigned char*>(At(offset, 4));
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

} // namespace orvi::lang
