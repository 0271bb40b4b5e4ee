#include "SettingsStore.h"

#include "DurableFile.h"
#include "IniDocument.h"
#include "SettingsKeys.h"
#include "WriteHealth.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

namespace orvi {

namespace {

constexpr QChar kSeparator = u'/';
constexpr char kCurrentFolder[] = "./";
constexpr char kOwnExecutableLink[] = "/proc/self/exe";
constexpr int kDecimalBase = 10;
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

// However large, the file is read whole: its high-score entries may lie anywhere in it.
constexpr size_t kNoSizeLimit = std::numeric_limits<size_t>::max();
// A temporary older than this belongs to no running copy: a write takes milliseconds.
constexpr std::chrono::seconds kStaleTemporaryAge{60};
// File times come from a coarse clock: a file changed within this long of being read might
// change again without a new time, so its copy is not trusted until it is older.
constexpr int64_t kTimestampSlackNs = 50'000'000;
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

enum class FileState { Missing, Read, Unreadable };

// The settings file as it stands, parsed.
struct FileDocument {
    FileState state = FileState::Missing;
    std::shared_ptr<const IniDocument> document;
};

// The last file parsed, kept by what it is on disk, so that the many reads of a start parse
// an unchanged file once.
struct ParsedFile {
    QString path;
    FileIdentity identity;
    int64_t readAtNs = 0;
    std::shared_ptr<const IniDocument> document;
};

struct ParsedFileCache {
    std::mutex lock;
    std::optional<ParsedFile> last;
};

ParsedFileCache& Cache() {
    static ParsedFileCache cache;
    return cache;
}

int64_t NowNs() {
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

bool Trusted(const ParsedFile& parsed) {
    const int64_t modified = parsed.identity.modifiedSeconds * kNanosecondsPerSecond +
                             parsed.identity.modifiedNanoseconds;
    return parsed.readAtNs - modified > kTimestampSlackNs;
}

QString WithSeparator(QString folder) {
    if (!folder.endsWith(kSeparator)) {
        folder += kSeparator;
    }
    return folder;
}

// The folder is made only when it is not there: most calls find it and only look.
std::optional<QString> DocumentsFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty() || (!QFileInfo(path).isDir() && !QDir().mkpath(path))) {
        return std::nullopt;
    }
    return path;
}

// Without an application object the kernel still knows where the program came from.
QString ExecutablePath() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationFilePath();
    }
    return QFileInfo(QString::fromLatin1(kOwnExecutableLink)).symLinkTarget();
}

QString ExecutableFolder() {
    const QString path = ExecutablePath();
    const qsizetype cut = path.lastIndexOf(kSeparator);
    if (cut < 0) {
        return QString::fromLatin1(kCurrentFolder);
    }
    return path.left(cut + 1);
}

QString InSettingsFolder(const char* fileName) {
    return SettingsFolder() + QString::fromLatin1(fileName);
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

std::shared_ptr<const IniDocument> Parse(const std::string& bytes) {
    // A byte-order mark stays in the text, so that the file keeps it when it is written back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return std::make_shared<const IniDocument>(std::move(text));
}

// Every call looks at the file as it is now; only an unchanged file is not parsed again. The
// caller holds the cache's lock for as long as it uses the document.
FileDocument ReadDocument(ParsedFileCache& cache, const QString& path) {
    std::optional<FileIdentity> known;
    if (cache.last && cache.last->path == path && Trusted(*cache.last)) {
        known = cache.last->identity;
    }
    const int64_t readAt = NowNs();
    const FileContents file = ReadRegularFile(LocalPath(path), kNoSizeLimit, known);
    switch (file.state) {
    case FileReadState::Missing:
        return {FileState::Missing, std::make_shared<const IniDocument>(QString())};
    case FileReadState::Unreadable:
        return {FileState::Unreadable, nullptr};
    case FileReadState::Unchanged:
        return {FileState::Read, cache.last->document};
    case FileReadState::Read:
        break;
    }
    cache.last = ParsedFile{path, file.identity, readAt, Parse(file.bytes)};
    return {FileState::Read, cache.last->document};
}

// The new file is complete on disk before it takes the old one's name.
bool ReplaceWholeFile(const QString& path, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return ReplaceFile(LocalPath(path),
                       std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

std::optional<QString> StoredValue(const QString& section, const QString& key) {
    ParsedFileCache& cache = Cache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    const FileDocument file = ReadDocument(cache, SettingsFilePath());
    if (file.state != FileState::Read) {
        return std::nullopt;
    }
    return file.document->Value(section, key);
}

QString CutToMaxLength(QString text) {
    if (text.size() <= kMaxSettingLength) {
        return text;
    }
    qsizetype length = kMaxSettingLength;
    // Half a surrogate pair is no character; it goes with the half that was cut off.
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    text.truncate(length);
    return text;
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool IsDecimalDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QString SettingsFolder() {
    if (const std::optional<QString> documents = DocumentsFolder()) {
        return WithSeparator(*documents);
    }
    return ExecutableFolder();
}

QString SettingsFilePath() {
    return InSettingsFolder(keys::kSettingsFileName);
}

QString SavedGameFilePath() {
    return InSettingsFolder(keys::kSavedGameFileName);
}

int ReadSettingInt(const QString& section, const QString& key, int fallback) {
    const std::optional<QString> stored = StoredValue(section, key);
    return stored ? SettingTextToInt(*stored) : fallback;
}

QString ReadSettingString(const QString& section, const QString& key) {
    return CutToMaxLength(StoredValue(section, key).value_or(QString()));
}

bool WriteSettingInt(const QString& section, const QString& key, int value) {
    return WriteSettingString(section, key, QString::number(value));
}

bool WriteSettingString(const QString& section, const QString& key, const QString& text) {
    return WriteSettings({SettingWrite{section, key, text}});
}

bool WriteSettings(const std::vector<SettingWrite>& writes) {
    if (writes.empty()) {
        return true;
    }
    const QString path = SettingsFilePath();
    ParsedFileCache& cache = Cache();
    const std::lock_guard<std::mutex> guard(cache.lock);
    const FileDocument file = ReadDocument(cache, path);
    // A file that is there but cannot be read is not overwritten with the new values alone.
    if (file.state == FileState::Unreadable) {
        GameFilesHealth().Record(LocalPath(path), false);
        return false;
    }
    IniDocument document = *file.document;
    for (const SettingWrite& write : writes) {
        if (write.text) {
            document.SetValue(write.section, write.key, *write.text);
        } else {
            document.RemoveValue(write.section, write.key);
        }
    }
    const bool written = ReplaceWholeFile(path, document.ToText());
    GameFilesHealth().Record(LocalPath(path), written);
    return written;
}

void RemoveStaleTemporaries() {
    for (const char* name : {keys::kSettingsFileName, keys::kSavedGameFileName}) {
        RemoveStaleTemporaries(LocalPath(InSettingsFolder(name)), kStaleTemporaryAge);
    }
}

int SettingTextToInt(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == u'-';
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) {
        ++at;
    }
    // Counting stops one past the largest magnitude a 32-bit value can take.
    std::int64_t magnitude = 0;
    for (; at < text.size() && IsDecimalDigit(text[at]); ++at) {
        const std::int64_t digit = text[at].unicode() - u'0';
        magnitude = std::min(magnitude * kDecimalBase + digit, kIntMax + 1);
    }
    return static_cast<int>(std::clamp(negative ? -magnitude : magnitude, kIntMin, kIntMax));
}

} // namespace orvi
