#include "GameSettings.h"

#include "ProfileStore.h"
#include "SettingsKeys.h"
#include "SettingsStore.h"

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

bool ReadFlag(const char* key, bool fallback) {
    return ReadGameInt(key, fallback ? kFlagOn : kFlagOff) != 0;
}

bool WriteFlag(const char* key, bool on) {
    return WriteSettingInt(SettingsSection(), QString::fromLatin1(key), on ? kFlagOn : kFlagOff);
}

SettingWrite GameWrite(const char* key, int value) {
    return SettingWrite{SettingsSection(), QString::fromLatin1(key), QString::number(value)};
}

} // namespace

int LanguageIndexFromStored(int stored) {
    return stored >= kEnglish && stored <= kRussian ? stored : kEnglish;
}

int ReadLanguageIndex() {
    return LanguageIndexFromStored(ReadGameInt(keys::kLanguage, kEnglish));
}

bool WriteLanguageIndex(int index) {
    return WriteSettingInt(SettingsSection(), QString::fromLatin1(keys::kLanguage), index);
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

GameSettings ReadGameSettings() {
    const GameSettings defaults;
    GameSettings settings;
    settings.boardSize = ReadGameInt(keys::kBoardSize, defaults.boardSize);
    settings.gemTypes = ReadGameInt(keys::kGemTypes, defaults.gemTypes);
    settings.addGems = ReadGameInt(keys::kAddGems, defaults.addGems);
    settings.lineSize = ReadGameInt(keys::kLineSize, defaults.lineSize);
    settings.hard = ReadFlag(keys::kHard, defaults.hard);
    return settings;
}

bool WriteGameSettings(const GameSettings& settings) {
    return WriteSettings({GameWrite(keys::kBoardSize, settings.boardSize),
                          GameWrite(keys::kGemTypes, settings.gemTypes),
                          GameWrite(keys::kAddGems, settings.addGems),
                          GameWrite(keys::kLineSize, settings.lineSize),
                          GameWrite(keys::kHard, settings.hard ? kFlagOn : kFlagOff)});
}

QString ReadPublishingKey() {
    return ReadSettingString(SettingsSection(), QString::fromLatin1(keys::kPublishingKey));
}

bool IsFirstRun() {
    return ReadProfileInt(QString::fromLatin1(keys::kProfileSection),
                          QString::fromLatin1(keys::kFirstRun), kFirstRunMarked) == kFirstRunMarked;
}

bool ClearFirstRun() {
    return WriteProfileInt(QString::fromLatin1(keys::kProfileSection),
                           QString::fromLatin1(keys::kFirstRun), kFirstRunDone);
}

} // namespace orvi
