// Feeds arbitrary text to the settings reader and writer. Besides not crashing, a document must
// read back what was written to it, keep every other value as it was, and come out of a second
// round through its text unchanged.
#include "IniDocument.h"
#include "SettingsStore.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

constexpr std::array<const char*, 4> kSections = {"Settings", "Player01", "s", ""};
constexpr std::array<const char*, 4> kKeys = {"Name", "Language", "k", ""};

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

using Values = std::array<std::array<std::optional<QString>, kKeys.size()>, kSections.size()>;

Values Read(const orvi::IniDocument& document) {
    Values values;
    for (size_t s = 0; s < kSections.size(); ++s) {
        for (size_t k = 0; k < kKeys.size(); ++k) {
            values[s][k] =
                document.Value(QString::fromLatin1(kSections[s]), QString::fromLatin1(kKeys[k]));
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    orvi::SettingTextToInt(text);
    orvi::IniDocument document(text);
    Values expected = Read(document);

    // The first byte picks the value to write, the rest of the input is its text.
    const size_t pick = size > 0 ? data[0] : 0;
    const size_t s = pick % kSections.size();
    const size_t k = pick / kSections.size() % kKeys.size();
    const QString value = text.mid(1, 40);
    document.SetValue(QString::fromLatin1(kSections[s]), QString::fromLatin1(kKeys[k]), value);
    QString oneLine = value;
    oneLine.replace(u'\r', u' ').replace(u'\n', u' ');
    expected[s][k] = oneLine;

    const QString written = document.ToText();
    const orvi::IniDocument reread(written);
    Require(Read(document) == expected);
    Require(Read(reread) == expected);
    Require(reread.ToText() == written);
    return 0;
}
