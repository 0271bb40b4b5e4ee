#include "GameSettings.h"

#include "AssetCatalogue.h"
#include "ProfileStore.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace orvi {

namespace {

constexpr int kFirstRunMarked = 1;
constexpr int kFirstRunDone = 0;
constexpr int kFlagOn = 1;
constexpr int kFlagOff = 0;

QString SettingsSection() {
    return QString::fromLatin1(keys::kSettingsSection);
}

int ReadGameInt(const char* key, int fallback) {
    return ReadSettingInt(SettingsSection(), QString::fromLatin1(key), fallback);
}

// The fallback travels as 1 or 0, so a missing flag and a stored one go through the same nonzero
// test; a stored 2 reads as on.
bool ReadFlag(const char* key, bool fallback) {
    return ReadGameInt(key, fallback ? kFlagOn : kFlagOff) != 0;
}

// Only describes a write, with the number as decimal text; nothing is stored until WriteSettings
// gets it.
SettingWrite GameWrite(const char* key, int value) {
    return SettingWrite{SettingsSection(), QString::fromLatin1(key), QString::number(value)};
}

// The player's choices that a full disk or a read-only folder kept out of the file. They go in
// with the next write of an option, or the next try, so that a choice made while the disk was
// full is not lost once there is room. The high-score tables keep their own waiting entry: they
// are never replayed from here, which could enter a score twice.
std::vector<SettingWrite>& UnwrittenOptions() {
    static std::vector<SettingWrite> unwritten;
    return unwritten;
}

bool WriteOptions(std::vector<SettingWrite> writes) {
    std::vector<SettingWrite> all;
    for (SettingWrite& old : UnwrittenOptions()) {
        const bool replaced = std::any_of(writes.begin(), writes.end(), [&](const auto& w) {
            return w.section == old.section && w.key == old.key;
        });
        if (!replaced) {
            all.push_back(std::move(old));
        }
    }
    std::move(writes.begin(), writes.end(), std::back_inserter(all));
    const bool written = WriteSettings(all);
    UnwrittenOptions() = written ? std::vector<SettingWrite>{} : std::move(all);
    return written;
}

bool WriteFlag(const char* key, bool on) {
    return WriteOptions({GameWrite(key, on ? kFlagOn : kFlagOff)});
}

// A stored value is taken only when the rules can play it with the values taken before it, as
// a saved game's are; one they cannot leaves the default in its place, so a hand-edited file
// never starts a game that is over at once.
void TakeStored(GameParameters& p, int32_t GameParameters::*field, const char* key) {
    GameParameters candidate = p;
    candidate.*field = ReadGameInt(key, p.*field);
    if (candidate.Playable()) {
        p = candidate;
    }
}

} // namespace

Language ReadLanguage() {
    return LanguageFromStored(ReadGameInt(keys::kLanguage, static_cast<int>(Language::English)));
}

bool WriteLanguage(Language language) {
    return WriteOptions({GameWrite(keys::kLanguage, static_cast<int>(language))});
}

bool ReadSoundEffectsOn() {
    return ReadFlag(keys::kSoundEffects, true);
}

bool WriteSoundEffectsOn(bool on) {
    return WriteFlag(keys::kSoundEffects, on);
}

bool ReadHintsOn() {
    return ReadFlag(keys::kHints, true);
}

bool WriteHintsOn(bool on) {
    return WriteFlag(keys::kHints, on);
}

bool ReadDesktopColoursOn() {
    return ReadFlag(keys::kDesktopColours, false);
}

bool WriteDesktopColoursOn(bool on) {
    return WriteFlag(keys::kDesktopColours, on);
}

bool ReadSymbolsOn() {
    return ReadFlag(keys::kSymbols, false);
}

bool WriteSymbolsOn(bool on) {
    return WriteFlag(keys::kSymbols, on);
}

QString ReadTheme() {
    const QString stored = ReadSettingString(SettingsSection(), QString::fromLatin1(keys::kTheme));
    return assets::IsTheme(stored.toStdString()) ? stored
                                                 : QString::fromLatin1(assets::kThemes.front());
}

bool WriteTheme(const QString& theme) {
    return WriteOptions(
        {SettingWrite{SettingsSection(), QString::fromLatin1(keys::kTheme), theme}});
}

std::optional<WindowPlacement> ReadWindowPlacement() {
    const QRect area(ReadGameInt(keys::kWindowX, 0), ReadGameInt(keys::kWindowY, 0),
                     ReadGameInt(keys::kWindowWidth, 0), ReadGameInt(keys::kWindowHeight, 0));
    if (area.width() <= 0 || area.height() <= 0) {
        return std::nullopt;
    }
    return WindowPlacement{area, ReadFlag(keys::kWindowMaximised, false)};
}

bool WriteWindowPlacement(const WindowPlacement& placement) {
    const QRect& area = placement.area;
    return WriteOptions(
        {GameWrite(keys::kWindowX, area.x()), GameWrite(keys::kWindowY, area.y()),
         GameWrite(keys::kWindowWidth, area.width()), GameWrite(keys::kWindowHeight, area.height()),
         GameWrite(keys::kWindowMaximised, placement.maximised ? kFlagOn : kFlagOff)});
}

GameParameters ReadGameParameters() {
    GameParameters p;
    // The board comes first: how many gems a turn may add depends on its size.
    TakeStored(p, &GameParameters::boardSize, keys::kBoardSize);
    TakeStored(p, &GameParameters::gemTypes, keys::kGemTypes);
    TakeStored(p, &GameParameters::addCount, keys::kAddGems);
    TakeStored(p, &GameParameters::lineSize, keys::kLineSize);
    p.hard = ReadFlag(keys::kHard, p.hard);
    return p;
}

bool WriteGameParameters(const GameParameters& p) {
    return WriteOptions(
        {GameWrite(keys::kBoardSize, p.boardSize), GameWrite(keys::kGemTypes, p.gemTypes),
         GameWrite(keys::kAddGems, p.addCount), GameWrite(keys::kLineSize, p.lineSize),
         GameWrite(keys::kHard, p.hard ? kFlagOn : kFlagOff)});
}

QString ReadPublishingKey() {
    return ReadSettingString(SettingsSection(), QString::fromLatin1(keys::kPublishingKey));
}

QString ReadLastPlayerName() {
    return ReadSettingString(SettingsSection(), QString::fromLatin1(keys::kPlayerNameDefault));
}

bool WriteLastPlayerName(const QString& name) {
    return WriteOptions(
        {SettingWrite{SettingsSection(), QString::fromLatin1(keys::kPlayerNameDefault), name}});
}

bool RetryUnwrittenOptions() {
    return UnwrittenOptions().empty() || WriteOptions({});
}

bool IsFirstRun() {
    // The fallback is the marker itself, so a missing entry counts as a first run. Any other
    // number, 0 or 2 alike, means it is over.
    return ReadProfileInt(QString::fromLatin1(keys::kProfileSection),
                          QString::fromLatin1(keys::kFirstRun), kFirstRunMarked) == kFirstRunMarked;
}

bool ClearFirstRun() {
    return WriteProfileInt(QString::fromLatin1(keys::kProfileSection),
                           QString::fromLatin1(keys::kFirstRun), kFirstRunDone);
}

} // namespace orvi
