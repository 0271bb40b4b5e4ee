#include "SettingsStore.h"

#include "IniDocument.h"
#include "SettingsKeys.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace orvi {

namespace {

constexpr QChar kSeparator = u'/';
constexpr char kCurrentFolder[] = "./";
constexpr char kOwnExecutableLink[] = "/proc/self/exe";
constexpr int kDecimalBase = 10;
constexpr std::int64_t kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();

enum class FileState { Missing, Read, Unreadable };

struct FileText {
    FileState state;
    QString text;
};

QString WithSeparator(QString folder) {
    if (!folder.endsWith(kSeparator)) {
        folder += kSeparator;
    }
    return folder;
}

std::optional<QString> DocumentsFolder() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty() || !QDir().mkpath(path) || !QFileInfo(path).isDir()) {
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

FileText ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        return {FileState::Missing, {}};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {FileState::Unreadable, {}};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {FileState::Unreadable, {}};
    }
    // A byte-order mark stays in the text, so that the file keeps it when it is written back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return {FileState::Read, decoder(bytes)};
}

// The new file is complete on disk before it takes the old one's name.
bool ReplaceWholeFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QString> StoredValue(const QString& section, const QString& key) {
    const FileText file = ReadWholeFile(SettingsFilePath());
    if (file.state != FileState::Read) {
        return std::nullopt;
    }
    return IniDocument(file.text).Value(section, key);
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
    const FileText file = ReadWholeFile(path);
    // A file that is there but cannot be read is not overwritten with the new values alone.
    if (file.state == FileState::Unreadable) {
        return false;
    }
    IniDocument document(file.text);
    for (const SettingWrite& write : writes) {
        document.SetValue(write.section, write.key, write.text);
    }
    return ReplaceWholeFile(path, document.ToText());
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
