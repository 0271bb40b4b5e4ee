#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The settings file "Orvi.ini" in the user's documents folder. Every call finds the file
// afresh and looks at it as it is on disk: a changed file is read again, and only an unchanged
// one (same device, inode, size and modification time) is not parsed twice. A write is in the
// file, on disk, when the call returns. Anything but a regular file reads as no file and is
// never written to. Writes replace the whole file in one step, so the file on disk is always
// either the old one or the new one, with its mode and, for a link, the link kept; a write
// that fails leaves the old file as it was and goes into GameFilesHealth, so that the player
// can be told.

namespace orvi {

// The longest text a string setting comes back with.
inline constexpr qsizetype kMaxSettingLength = 519;

// One value to store: the section, the key and the text; no text removes the key.
struct SettingWrite {
    QString section;
    QString key;
    std::optional<QString> text;
};

// The folder of the settings file and the saved game, ending in "/": the documents folder
// (created when missing), or the executable's folder when there is none.
QString SettingsFolder();

// The full path of the settings file.
QString SettingsFilePath();

// The full path of the saved game, beside the settings file.
QString SavedGameFilePath();

// The integer stored under section and key; `fallback` when the file, section or key is missing.
int ReadSettingInt(const QString& section, const QString& key, int fallback);

// The text stored under section and key, cut to kMaxSettingLength; "" when missing.
QString ReadSettingString(const QString& section, const QString& key);

// Stores an integer as its decimal text; false when the file could not be written.
bool WriteSettingInt(const QString& section, const QString& key, int value);

// Stores a text as it stands (line breaks become spaces); false when the file was not written.
bool WriteSettingString(const QString& section, const QString& key, const QString& text);

// Stores several values in one replacement of the file, in the order given; the file it leaves
// is the one that writing them one by one would leave. False when the file was not written.
bool WriteSettings(const std::vector<SettingWrite>& writes);

// Removes what writes of the settings file and the saved game left when the program was killed
// half-way, once no running copy can still be writing it. For the start of the program.
void RemoveStaleTemporaries();

// Reads a stored text as an integer: an optional sign and decimal digits at its start, after any
// blanks; 0 when it does not begin with a number. Values beyond 32 bits stop at the limit.
int SettingTextToInt(QStringView text);

} // namespace orvi
