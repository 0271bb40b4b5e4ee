#pragma once

// The numbers by which the program asks a language module for its menus, dialogs, controls and
// texts. Every module holds each of them; the program and the modules meet only through these.

#include <array>

namespace orvi::lang {

// The module file of each language index (English, German, Russian), without folder or suffix.
inline constexpr std::array<const char*, 3> kModuleNames = {"OrviENU", "OrviDEU", "OrviRUS"};

// Menu, toolbar and icon of the main window.
inline constexpr int kMainResource = 128;

// Dialogs.
inline constexpr int kAboutDialog = 100;
inline constexpr int kHighScoreDialog = 102;
inline constexpr int kNameDialog = 103;
inline constexpr int kOptionsDialog = 174;

// Controls, found in a loaded dialog under their number as object name.
inline constexpr int kScoreList = 1001;      // 102: QTreeWidget, three columns
inline constexpr int kNameScoreLabel = 1170; // 103: QLabel, the score the name is asked for
inline constexpr int kNameEdit = 1002;       // 103: QLineEdit, at most 20 characters
inline constexpr int kBoardSizeGroup = 1022; // 174: first radio button of each group
inline constexpr int kLocalButton = 1023;    // 102: QRadioButton
inline constexpr int kOnlineButton = 1027;   // 102: QRadioButton
inline constexpr int kPublishButton = 1028;  // 102: QPushButton
inline constexpr int kGemTypesGroup = 1036;
inline constexpr int kLineSizeGroup = 1046;
inline constexpr int kAddCountGroup = 1047;
inline constexpr int kGameTypeBox = 1062; // 102: QComboBox

// Strings.
inline constexpr int kFirstTitle = 128;
inline constexpr int kFontError = 130;
inline constexpr int kGameOverText = 131;
inline constexpr int kGameTypeNames = 132; // 132 to 137: game types 0 to 5
inline constexpr int kGameTypeCount = 6;
inline constexpr int kCannotPublish = 138;
inline constexpr int kPublish = 139;
inline constexpr int kRankColumn = 140;
inline constexpr int kNameColumn = 141;
inline constexpr int kScoreColumn = 142;
inline constexpr int kJokerHint = 143;
inline constexpr int kPublishFailed = 144;      // a publication the service did not take
inline constexpr int kServiceUnreachable = 145; // the online service could not be reached
inline constexpr int kServiceRefused = 146;     // "%1": the online service's own words
inline constexpr int kAnswerUnreadable = 147;   // the online service's answer could not be read
inline constexpr int kPublicationUnknown = 148; // no answer, and the score is not in the table
inline constexpr int kAlreadyRunning = 150;     // a second start on a profile that is in play
inline constexpr int kCannotSave = 160;         // "%1": the folder the game's files could not go to
inline constexpr int kScoreNotKept = 161;       // "%1": the score, "%2": the settings file's folder
inline constexpr int kSavedGameSetAside = 170;  // "%1": where the unreadable saved game was kept
inline constexpr int kNameDialogScore = 171;    // "%1": the score the name is asked for
inline constexpr int kPageMissing = 172;        // "%1": the page that could not be found
inline constexpr int kPageNotOpened = 173;      // "%1": the address no program could show
// What a screen reader reads of the board; the theme shown names the looks.
inline constexpr int kEmptyCell = 206;
inline constexpr int kBoardName = 207;
inline constexpr int kNextMarbles = 208; // "%1": the looks that come next
inline constexpr int kMoved = 209;       // "%1": the look, "%2": its new row, "%3": its column
inline constexpr int kLineRemoved = 210; // "%1": the points it scored
inline constexpr int kThemeMenu = 211;   // the popup of the installed themes
inline constexpr int kIdlePrompt = 57345;
inline constexpr int kWindowTitle = 57688;
inline constexpr int kStatus = 57689;     // best, score, last points, jokers
inline constexpr int kStatusHard = 57690; // the same, for a game without jokers
inline constexpr int kLanguageNote = 57724;
inline constexpr int kPublished = 57727;
inline constexpr int kManualDocument = 57729;
inline constexpr int kTooManyCharacters = 61716; // "%1": how many characters an edit takes

// Commands of the menu and the toolbar. Each has a string of its own number: the status-bar
// prompt, a line break, the tooltip.
namespace cmd {
inline constexpr int kNewGame = 32774;
inline constexpr int kHighScores = 32775;
inline constexpr int kEnglish = 32776;
inline constexpr int kGerman = 32777;
inline constexpr int kRussian = 32778;
inline constexpr int kSound = 32779;
inline constexpr int kHints = 32780;
inline constexpr int kCustomGame = 32781;
inline constexpr int kManual = 32782;
inline constexpr int kWebSite = 32784;
inline constexpr int kPictureCredits = 32785;
inline constexpr int kMusicCredits = 32786;
inline constexpr int kHardGame = 32804;
inline constexpr int kStandardGame = 32805;
inline constexpr int kSixKindsGame = 32806;
inline constexpr int kUndo = 32808;
inline constexpr int kSmallGame = 32810;
inline constexpr int kLargeGame = 32811;
inline constexpr int kSymbols = 32812;
inline constexpr int kDesktopColours = 57343;
inline constexpr int kAbout = 57664;
inline constexpr int kQuit = 57665;
inline constexpr int kToolbar = 59392;
inline constexpr int kStatusBar = 59393;

// Every command a module's menu or toolbar may send.
inline constexpr std::array<int, 24> kAll = {
    kNewGame,  kHighScores,   kEnglish,      kGerman,    kRussian,        kSound,
    kHints,    kCustomGame,   kManual,       kWebSite,   kPictureCredits, kMusicCredits,
    kHardGame, kStandardGame, kSixKindsGame, kUndo,      kSmallGame,      kLargeGame,
    kAbout,    kQuit,         kToolbar,      kStatusBar, kDesktopColours, kSymbols};

// The commands of the theme popup, which the program fills with the installed themes: the
// theme at index i of the game's themes sends kFirstTheme + i.
inline constexpr int kFirstTheme = 32813;
inline constexpr int kThemeCount = 3;
} // namespace cmd

} // namespace orvi::lang
