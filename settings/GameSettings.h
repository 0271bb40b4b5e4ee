#pragma once

#include <QString>

// Typed access to each setting of the game, with the default the game reads it with and the
// range rule of its reader. Every read and write goes to the file at once (see SettingsStore).

namespace orvi {

// The languages of the game, by their stored index.
inline constexpr int kEnglish = 0;
inline constexpr int kGerman = 1;
inline constexpr int kRussian = 2;

// The parameters of the next new game as the settings file keeps them.
struct GameSettings {
    int boardSize = 9; // cells per board side
    int gemTypes = 7;  // gem kinds in play
    int addGems = 3;   // gems added per turn
    int lineSize = 5;  // shortest run that is removed
    bool hard = false; // hard mode
};

// A stored language index as the game uses it: 0, 1 or 2; anything else means English.
int LanguageIndexFromStored(int stored);

// The language to start in: 0 English, 1 German, 2 Russian; English when unset or invalid.
int ReadLanguageIndex();

// Stores the language to start in from the next start on.
bool WriteLanguageIndex(int index);

// Whether sound effects are played; on when unset, and any nonzero number counts as on.
bool ReadSoundEffectsOn();

// Stores whether sound effects are played, as 0 or 1.
bool WriteSoundEffectsOn(bool on);

// Whether the next gems are previewed; on when unset, and any nonzero number counts as on.
bool ReadHintsOn();

// Stores whether the next gems are previewed, as 0 or 1.
bool WriteHintsOn(bool on);

// The parameters of the next new game; each missing one takes its default.
GameSettings ReadGameSettings();

// Stores the five game parameters together, in the order BoardSize, GemTypes, AddGems,
// LineSize, Hard.
bool WriteGameSettings(const GameSettings& settings);

// The key sent with each publication to the online high-score service, as stored; empty when
// none is set, and then the service decides what a publication without a key is worth.
QString ReadPublishingKey();

// Whether this is the first start: the profile's first-run marker is absent or 1.
bool IsFirstRun();

// Marks the first start as done, for every later start whatever the settings file holds.
bool ClearFirstRun();

} // namespace orvi
