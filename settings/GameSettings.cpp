/*
 * Gives the game typed reads and writes over stored keys, each with its default. Most settings
 * live in one section of the settings store; the first-run marker goes through the profile store
 * instead, so the two do not depend on each other. Small helpers add the section and turn flags
 * into numbers, and write results are passed back to the caller.
 */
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

// The fallback travels as 1 or 0, so a missing flag and a stored one go through the same nonzero
// test; a stored 2 reads as on.
bool ReadFlag(const char* key, bool fallback) {
    return ReadGameInt(key, fallback ? kFlagOn : kFlagOff) != 0;
}

bool WriteFlag(const char* key, bool on) {
    return WriteSettingInt(SettingsSection(), QString::fromLatin1(key), on ? kFlagOn : kFlagOff);
}

// Only describes a write, with the number as decimal text; nothing is stored until WriteSettings
// gets it.
SettingWrite GameWrite(const char* key, int value) {
    return SettingWrite{SettingsSection(), QString::fromLatin1(key), QString::number(value)};
}

} // namespace

// The stored number passes through LanguageFromStored rather than a plain cast, since a file can
// hold a number that is no Language.
Language ReadLanguage() {
    return LanguageFromStored(
        ReadGameInt(keys::kLanguage, static_cast<int>(Language::English)));
}

bool WriteLanguage(Language language) {
    return WriteSettingInt(SettingsSection(), QString::fromLatin1(keys::kLanguage),
                           static_cast<int>(language));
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

// Fallbacks come from a default GameParameters, so changing a default there changes it here too.
// Members not read below keep their default.
GameParameters ReadGameParameters() {
    const GameParameters defaults;
    GameParameters p;
    p.boardSize = ReadGameInt(keys::kBoardSize, defaults.boardSize);
    p.gemTypes = ReadGameInt(keys::kGemTypes, defaults.gemTypes);
    p.addCount = ReadGameInt(keys::kAddGems, defaults.addCount);
    p.lineSize = ReadGameInt(keys::kLineSize, defaults.lineSize);
    p.hard = ReadFlag(keys::kHard, defaults.hard);
    return p;
}

bool WriteGameParameters(const GameParameters& p) {
    // One call carries all five values, so the caller gets a single result for the set.
    return WriteSettings({GameWrite(keys::kBoardSize, p.boardSize),
                          GameWrite(keys::kGemTypes, p.gemTypes),
                          GameWrite(keys::kAddGems, p.addCount),
                          GameWrite(keys::kLineSize, p.lineSize),
                          GameWrite(keys::kHard, p.hard ? kFlagOn : kFlagOff)});
}

QString ReadPublishingKey() {
    return ReadSettingString(SettingsSection(), QString::fromLatin1(keys::kPublishingKey));
}

QString ReadLastPlayerName() {
    return ReadSettingString(SettingsSection(), QString::fromLatin1(keys::kPlayerNameDefault));
}

bool WriteLastPlayerName(const QString& name) {
    return WriteSettingString(SettingsSection(), QString::fromLatin1(keys::kPlayerNameDefault),
                              name);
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
