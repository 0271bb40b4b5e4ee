#pragma once

#include <QString>

// Typed access to each setting of the game, with the default the game reads it with and the
// range rule of its reader. Every read and write goes to the file at once (see SettingsStore).

#include "GameParameters.h"
#include "Language.h"
#include "WindowPlacement.h"

#include <optional>

namespace orvi {

// The language to start in; English when unset or invalid.
Language ReadLanguage();

// Stores the language to start in from the next start on.
bool WriteLanguage(Language language);

// Whether sound effects are played; on when unset, and any nonzero number counts as on.
bool ReadSoundEffectsOn();

// Stores whether sound effects are played, as 0 or 1.
bool WriteSoundEffectsOn(bool on);

// Whether the next gems are previewed; on when unset, and any nonzero number counts as on.
bool ReadHintsOn();

// Stores whether the next gems are previewed, as 0 or 1.
bool WriteHintsOn(bool on);

// Whether the frame takes the desktop's colours instead of the board's; off when unset.
bool ReadDesktopColoursOn();

// Stores whether the frame takes the desktop's colours, as 0 or 1.
bool WriteDesktopColoursOn(bool on);

// Whether each marble carries its look's symbol; off when unset, and any nonzero number counts
// as on.
bool ReadSymbolsOn();

// Stores whether each marble carries its look's symbol, as 0 or 1.
bool WriteSymbolsOn(bool on);

// The theme to show the game in; the first of the game's themes when unset or not one of them.
QString ReadTheme();

// Stores the theme to show the game in.
bool WriteTheme(const QString& theme);

// Where the main window was left; nothing before the first close, or when the stored size is
// not a size.
std::optional<WindowPlacement> ReadWindowPlacement();

// Stores where the main window is left, its five keys together.
bool WriteWindowPlacement(const WindowPlacement& placement);

// The parameters of the next new game; each missing one, and each one the rules would refuse in
// a saved game, takes its default, and the joker step, which the file does not keep, is always
// the default one. What comes back is always playable.
GameParameters ReadGameParameters();

// Stores the five game parameters together, in the order BoardSize, GemTypes, AddGems,
// LineSize, Hard.
bool WriteGameParameters(const GameParameters& parameters);

// The key sent with each publication to the online high-score service, as stored; empty when
// none is set, and then the service decides what a publication without a key is worth.
QString ReadPublishingKey();

// The name last entered for a high score on this machine, offered for the next one; empty when
// none was entered yet.
QString ReadLastPlayerName();

// Stores the name entered for a high score, to be offered for the next one.
bool WriteLastPlayerName(const QString& name);

// Writes the options above that an earlier write could not store (a full disk, a read-only
// folder), as the player last chose them; true when none is left waiting. Each later write of
// an option takes them along too.
bool RetryUnwrittenOptions();

// Whether this is the first start: the profile's first-run marker is absent or 1.
bool IsFirstRun();

// Marks the first start as done, for every later start whatever the settings file holds.
bool ClearFirstRun();

} // namespace orvi
