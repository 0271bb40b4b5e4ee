// Damaged module files through the real loader: whatever the file holds, the loader either
// gives a whole module or refuses with a message; it never crashes and never waits.
#include "HangGuard.h"
#include "LanguageModule.h"
#include "ModuleFile.h"
#include "ModuleIds.h"
#include "ResourceProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvi::lang;

namespace {

const QString kName = QStringLiteral("OrviENU");

// The English module's bytes with the places of its index, to damage on purpose.
class ModuleImage {
public:
    static constexpr qsizetype kEntry = 22;
    static constexpr uint16_t kFolder = 2;
    static constexpr uint16_t kZstd = 4;

    ModuleImage() {
        QFile file(QStringLiteral(ORVI_MODULE_DIR "/") + kName + QStringLiteral(".rcc"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
        tree = U32(8);
        data = U32(12);
        names = U32(16);
    }

    uint32_t U32(qsizetype at) const {
        return uint32_t{Byte(at)} << 24 | uint32_t{Byte(at + 1)} << 16 |
               uint32_t{Byte(at + 2)} << 8 | Byte(at + 3);
    }
    uint16_t U16(qsizetype at) const { return static_cast<uint16_t>(Byte(at) << 8 | Byte(at + 1)); }
    void SetU32(qsizetype at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
        }
    }
    void SetU16(qsizetype at, uint16_t value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value);
    }

    qsizetype Entry(uint32_t node) const { return tree + node * kEntry; }
    uint16_t Flags(uint32_t node) const { return U16(Entry(node) + 4); }
    uint32_t Children(uint32_t node) const { return U32(Entry(node) + 6); }
    uint32_t FirstChild(uint32_t node) const { return U32(Entry(node) + 10); }
    qsizetype NameAt(uint32_t node) const { return names + U32(Entry(node)); }
    qsizetype DataAt(uint32_t node) const { return data + U32(Entry(node) + 10); }
    // The first entry after `after` with exactly these flags.
    uint32_t Find(uint16_t flags, uint32_t after = 0) const {
        for (uint32_t node = after + 1; Entry(node + 1) <= bytes.size(); ++node) {
            if (Flags(node) == flags) {
                return node;
            }
        }
        ADD_FAILURE() << "the module has no entry with flags " << flags;
        return 0;
    }

    QByteArray bytes;
    qsizetype tree;
    qsizetype data;
    qsizetype names;

private:
    uint8_t Byte(qsizetype at) const { return static_cast<uint8_t>(bytes[at]); }
};

// A folder holding a module file as the test makes it.
class DamagedModule : public ::testing::Test {
protected:
    QString Path() const { return QDir(folder_.path()).filePath(kName + QStringLiteral(".rcc")); }

    void Write(const QByteArray& bytes) {
        QFile::remove(Path());
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Loads the module; a module that loads must then serve everything it holds.
    bool Load(LanguageModule& module) {
        if (!module.Load(kName, {folder_.path()})) {
            return false;
        }
        for (const int dialog : {kAboutDialog, kHighScoreDialog, kNameDialog, kOptionsDialog}) {
            module.LoadDialog(dialog, nullptr);
        }
        module.Icon().pixmap(32, 32);
        return true;
    }

    // The load fails, keeps nothing and says which file cannot be used, and why.
    void ExpectRefused(const QString& why, const std::string& what) {
        LanguageModule module;
        EXPECT_FALSE(Load(module)) << what;
        EXPECT_FALSE(module.IsLoaded()) << what;
        EXPECT_TRUE(module.Error().contains(Path() + QStringLiteral(" cannot be used")))
            << what << ": " << module.Error().toStdString();
        EXPECT_TRUE(module.Error().contains(why)) << what << ": " << module.Error().toStdString();
    }

    QTemporaryDir folder_;
    orvi::test::HangGuard hangGuard_;
};

} // namespace

// Each way an index can point outside the file, into itself or into another folder, and each
// way a file inside can claim more than it holds, is found before Qt follows it.
TEST_F(DamagedModule, AnIndexPointingAnywhereButIntoTheFileIsRefused) {
    const struct {
        const char* what;
        const char* says;
        std::function<void(ModuleImage&)> damage;
    } cases[] = {
        {"an unknown version", "not a readable Qt resource file",
         [](ModuleImage& m) { m.SetU32(4, 4); }},
        {"unknown compression flags in the header", "not a readable Qt resource file",
         [](ModuleImage& m) { m.SetU32(20, 0x10); }},
        {"the tree past the end", "points past the end",
         [](ModuleImage& m) { m.SetU32(8, static_cast<uint32_t>(m.bytes.size())); }},
        {"the tree just short of the end", "points past the end",
         [](ModuleImage& m) { m.SetU32(8, static_cast<uint32_t>(m.bytes.size() - 10)); }},
        {"the names before the file", "points before the file",
         [](ModuleImage& m) { m.SetU32(16, 0xFFFFFFF0); }},
        {"the data past the end", "points past the end",
         [](ModuleImage& m) { m.SetU32(12, 0x7FFFFFF0); }},
        {"a root that is no folder", "does not begin with a folder",
         [](ModuleImage& m) { m.SetU16(m.Entry(0) + 4, 0); }},
        {"more children than entries", "are not among the entries after it",
         [](ModuleImage& m) { m.SetU32(m.Entry(0) + 6, 0x00FFFFFF); }},
        {"a negative number of children", "negative number",
         [](ModuleImage& m) { m.SetU32(m.Entry(0) + 6, 0xFFFFFFFF); }},
        {"a negative first child", "negative number",
         [](ModuleImage& m) { m.SetU32(m.Entry(0) + 10, 0x80000000); }},
        {"a root holding itself", "are not among the entries after it",
         [](ModuleImage& m) { m.SetU32(m.Entry(0) + 10, 0); }},
        {"a folder holding the entries before it", "are not among the entries after it",
         [](ModuleImage& m) { m.SetU32(m.Entry(m.Find(ModuleImage::kFolder)) + 10, 1); }},
        {"two folders holding the same entries", "belongs to another folder too",
         [](ModuleImage& m) {
             const uint32_t one = m.Find(ModuleImage::kFolder);
             const uint32_t other = m.Find(ModuleImage::kFolder, one);
             m.SetU32(m.Entry(one) + 6, m.Children(other));
             m.SetU32(m.Entry(one) + 10, m.FirstChild(other));
         }},
        {"a name outside the file", "lies outside the file",
         [](ModuleImage& m) { m.SetU32(m.Entry(1), 0x7FFFFFF0); }},
        {"a name before the file", "lies outside the file",
         [](ModuleImage& m) { m.SetU32(m.Entry(1), 0xFFFFFFF0); }},
        {"a name longer than the file", "runs past the end",
         [](ModuleImage& m) { m.SetU16(m.NameAt(1), 0xFFFF); }},
        {"a name with a slash", "is named", [](ModuleImage& m) { m.SetU16(m.NameAt(1) + 6, '/'); }},
        {"a file's bytes outside the file", "lie outside the file",
         [](ModuleImage& m) { m.SetU32(m.Entry(m.Find(0)) + 10, 0x7FFFFFF0); }},
        {"a file's bytes before the file", "lie outside the file",
         [](ModuleImage& m) { m.SetU32(m.Entry(m.Find(0)) + 10, 0xFFFFFFF0); }},
        {"a file longer than the file", "run past the end",
         [](ModuleImage& m) { m.SetU32(m.DataAt(m.Find(0)), 0xFFFFFFF0); }},
        {"a packed file said to unpack to hundreds of megabytes", "unpacks to more than",
         [](ModuleImage& m) { m.SetU16(m.Entry(m.Find(ModuleImage::kZstd)) + 4, 1); }},
        {"a plain file said to be packed", "packed without its length",
         [](ModuleImage& m) { m.SetU16(m.Entry(m.Find(0)) + 4, ModuleImage::kZstd); }},
        {"a file with unknown flags", "unknown flags",
         [](ModuleImage& m) { m.SetU16(m.Entry(m.Find(0)) + 4, 0x10); }},
    };
    for (const auto& c : cases) {
        ModuleImage image;
        c.damage(image);
        Write(image.bytes);
        ExpectRefused(QString::fromUtf8(c.says), c.what);
    }
}

// One changed byte anywhere in the header, the names or the tree: the module loads whole or
// is refused, every time.
TEST_F(DamagedModule, EveryByteOfTheIndexChangedLoadsWholeOrIsRefused) {
    const ModuleImage image;
    std::vector<qsizetype> places;
    for (qsizetype at = 0; at < 24; ++at) {
        places.push_back(at);
    }
    for (qsizetype at = image.names; at < image.bytes.size(); ++at) {
        places.push_back(at);
    }
    int refused = 0;
    for (const qsizetype at : places) {
        for (const uint8_t change : {0xFF, 0x01, 0x80}) {
            QByteArray bytes = image.bytes;
            bytes[at] = static_cast<char>(bytes[at] ^ change);
            Write(bytes);
            LanguageModule module;
            if (!Load(module)) {
                ++refused;
                EXPECT_TRUE(module.Error().contains(QStringLiteral(" cannot be used")))
                    << "byte " << at << ": " << module.Error().toStdString();
            }
        }
    }
    EXPECT_GT(refused, 0);
}

// What Qt reads of the module's description when the whole file is checked and shown; empty
// when the check refuses it or Qt cannot read it.
QByteArray DescriptionShownWhole(const QByteArray& bytes) {
    ModuleFile whole;
    if (!whole.Take(bytes) || !whole.Register(QStringLiteral("/whole"))) {
        return {};
    }
    QFile description(QStringLiteral(":/whole/module.json"));
    return description.open(QIODevice::ReadOnly) ? description.readAll() : QByteArray();
}

// Reading the description alone, from the index and its own bytes, agrees with reading the
// whole file, whatever byte of the header, the names or the tree is changed: when Qt reads the
// description from the file checked whole, the probe reads the same; when it cannot, the probe
// refuses. The probe is refused at once by a FIFO and by a file whose index is not at its end.
TEST_F(DamagedModule, TheDescriptionReadAloneIsWhatTheWholeFileGives) {
    const ModuleImage image;
    const QString name = QStringLiteral("module.json");
    std::vector<qsizetype> places;
    for (qsizetype at = 0; at < 24; ++at) {
        places.push_back(at);
    }
    for (qsizetype at = image.names; at < image.bytes.size(); ++at) {
        places.push_back(at);
    }
    int read = 0;
    for (const qsizetype at : places) {
        for (const uint8_t change : {0x00, 0xFF, 0x01, 0x80}) {
            QByteArray bytes = image.bytes;
            bytes[at] = static_cast<char>(bytes[at] ^ change);
            const QByteArray whole = DescriptionShownWhole(bytes);
            ResourceProbe probe(ModuleFile::kMaxBytes, ModuleFile::kMaxBytes);
            const bool probed = probe.Take(bytes, name);
            if (!whole.isEmpty()) {
                ++read;
                EXPECT_TRUE(probed) << "byte " << at << ": " << probe.Error().toStdString();
                EXPECT_EQ(probe.Contents(), whole) << "byte " << at;
            } else if (probed) {
                EXPECT_FALSE(ModuleFile().Take(bytes) && !probe.Contents().isEmpty())
                    << "byte " << at << ": read alone, but not from the whole file";
            }
        }
    }
    EXPECT_GT(read, 0);

    Write(image.bytes);
    ResourceProbe probe(ModuleFile::kMaxBytes, ModuleFile::kMaxBytes);
    ASSERT_TRUE(probe.Read(Path(), name)) << probe.Error().toStdString();
    EXPECT_EQ(probe.Contents(), DescriptionShownWhole(image.bytes));
    EXPECT_FALSE(probe.Read(Path(), QStringLiteral("nothing.json")));
    EXPECT_TRUE(probe.Error().contains(QStringLiteral("holds no nothing.json")));

    QByteArray indexFirst = image.bytes;
    indexFirst.append(QByteArray(ResourceProbe::kMaxIndexBytes, '\0'));
    Write(indexFirst);
    EXPECT_FALSE(probe.Read(Path(), name));
    EXPECT_TRUE(probe.Error().contains(QStringLiteral("does not lie at the end")))
        << probe.Error().toStdString();

    const QByteArray fifo = QFile::encodeName(QDir(folder_.path()).filePath("fifo.rcc"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    EXPECT_FALSE(probe.Read(QFile::decodeName(fifo), name));
    EXPECT_TRUE(probe.Error().contains(QStringLiteral("not a regular file")));
    EXPECT_FALSE(probe.Read(folder_.path(), name));
    EXPECT_TRUE(probe.Error().contains(QStringLiteral("not a regular file")));
}

// A valid header followed by anything, and a file cut short anywhere.
TEST_F(DamagedModule, AValidHeaderOverRandomBytesOrAShortenedFileIsRefused) {
    const ModuleImage image;
    std::mt19937 random(25);
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes = image.bytes;
        for (qsizetype at = 24; at < bytes.size(); ++at) {
            bytes[at] = static_cast<char>(random());
        }
        Write(bytes);
        ExpectRefused({}, "random bytes after the header, round " + std::to_string(round));
    }
    for (const qsizetype length :
         {qsizetype{0}, qsizetype{3}, qsizetype{19}, qsizetype{23}, image.data + 100,
          image.names + 10, image.tree + 30, image.bytes.size() - 1}) {
        Write(image.bytes.left(length));
        ExpectRefused({}, "cut to " + std::to_string(length) + " bytes");
    }
}

// Only a regular file is a module: anything else named like one is refused at once, a FIFO
// with no writer included; so is a file too large for any module.
TEST_F(DamagedModule, AnythingButARegularFileOfASaneSizeIsRefusedAtOnce) {
    const QByteArray path = QFile::encodeName(Path());
    const QByteArray fifo = QFile::encodeName(QDir(folder_.path()).filePath("fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    const struct {
        const char* what;
        const char* says;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", "not a regular file", [&] { ASSERT_EQ(::mkfifo(path.constData(), 0600), 0); }},
        {"a link to a FIFO", "not a regular file",
         [&] { ASSERT_EQ(::symlink(fifo.constData(), path.constData()), 0); }},
        {"a folder", "not a regular file", [&] { ASSERT_EQ(::mkdir(path.constData(), 0700), 0); }},
        {"a file of 17 MB", "larger than",
         [&] {
             Write(ModuleImage().bytes);
             ASSERT_EQ(::truncate(path.constData(), off_t{17} << 20), 0);
         }},
    };
    for (const auto& c : cases) {
        ::unlink(path.constData());
        ::rmdir(path.constData());
        c.make();
        ExpectRefused(QString::fromUtf8(c.says), c.what);
    }
}

// The limit belongs to the use: a file a module may not be is taken where more is allowed, and
// a smaller limit refuses what the module's own takes.
TEST_F(DamagedModule, EachUseOfAResourceFileGivesItsOwnLimit) {
    const QByteArray bytes = ModuleImage().bytes;
    const QByteArray path = QFile::encodeName(Path());
    const int64_t size = bytes.size();
    const int64_t padded = ModuleFile::kMaxBytes + 1;
    const struct {
        const char* what;
        int64_t fileBytes;
        int64_t limit;
        bool taken;
    } cases[] = {
        {"the module under its own limit", size, ModuleFile::kMaxBytes, true},
        {"the module at a limit of its size", size, size, true},
        {"the module under a limit a byte short", size, size - 1, false},
        {"a file past a module's limit, under a larger one", padded, 4 * ModuleFile::kMaxBytes,
         true},
        {"a file past a module's limit, under that limit", padded, ModuleFile::kMaxBytes, false},
    };
    for (const auto& c : cases) {
        Write(bytes);
        ASSERT_EQ(::truncate(path.constData(), static_cast<off_t>(c.fileBytes)), 0);
        ModuleFile file(c.limit);
        EXPECT_EQ(file.Read(Path()), c.taken) << c.what << ": " << file.Error().toStdString();
        if (!c.taken) {
            EXPECT_TRUE(file.Error().contains(QString::number(c.limit))) << c.what;
        }
    }
}

// The module is read, not mapped: overwriting its file in place (an install over the running
// game) leaves what was loaded whole, dialogs and icon included.
TEST_F(DamagedModule, AModuleRewrittenInPlaceKeepsServingWhatWasLoaded) {
    const ModuleImage image;
    Write(image.bytes);
    LanguageModule module;
    ASSERT_TRUE(module.Load(kName, {folder_.path()})) << module.Error().toStdString();
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(image.bytes.left(100));
    }
    for (const int dialog : {kAboutDialog, kHighScoreDialog, kNameDialog, kOptionsDialog}) {
        EXPECT_NE(module.LoadDialog(dialog, nullptr), nullptr) << "dialog " << dialog;
    }
    EXPECT_FALSE(module.Icon().pixmap(32, 32).isNull());
    EXPECT_EQ(module.String(kGameOverText), QStringLiteral("Game over"));
}
