#pragma once

// Every name the game stores its settings under, in one place: the files, the sections and the
// keys of the settings file, and the place of the first-run marker in the per-user profile.
// Nothing else in the game spells one of these names.

namespace orvi::keys {

// Files in the settings folder.
inline constexpr char kSettingsFileName[] = "Orvi.ini";
inline constexpr char kSavedGameFileName[] = "Orvi.sav";

// The section of the game's own settings and its keys.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kLanguage[] = "Language";
inline constexpr char kSoundEffects[] = "SFX";
inline constexpr char kHints[] = "Hints";
inline constexpr char kBoardSize[] = "BoardSize";
inline constexpr char kGemTypes[] = "GemTypes";
inline constexpr char kAddGems[] = "AddGems";
inline constexpr char kLineSize[] = "LineSize";
inline constexpr char kHard[] = "Hard";
inline constexpr char kPublishingKey[] = "PublishingKey";  // sent with each online publication
inline constexpr char kPlayerNameDefault[] = "LastPlayer"; // the name last entered at game over
// A score that earned a place and still waits for its name, and its game type.
inline constexpr char kPendingScore[] = "PendingScore";
inline constexpr char kPendingGameType[] = "PendingGameType";
// The frame in the desktop's colours rather than the board's.
inline constexpr char kDesktopColours[] = "DesktopColours";
// A symbol engraved on every marble, for telling the looks apart by shape.
inline constexpr char kSymbols[] = "Symbols";
// The theme the game is shown in: its file's name without the extension.
inline constexpr char kTheme[] = "Theme";
// Where the main window was left.
inline constexpr char kWindowX[] = "WindowX";
inline constexpr char kWindowY[] = "WindowY";
inline constexpr char kWindowWidth[] = "WindowWidth";
inline constexpr char kWindowHeight[] = "WindowHeight";
inline constexpr char kWindowMaximised[] = "WindowMaximised";

// High-score entries: one section per entry, "Player" followed by the game type and the rank.
inline constexpr char kPlayerSectionPrefix[] = "Player";
inline constexpr char kPlayerName[] = "Name";
inline constexpr char kPlayerScore[] = "Score";
inline constexpr char kPlayerGameType[] = "GameType";

// The first-run marker in the per-user profile, apart from the settings file.
inline constexpr char kProfileApplication[] = "orvi";
inline constexpr char kProfileSection[] = "Cfg";
inline constexpr char kFirstRun[] = "fft";

} // namespace orvi::keys
