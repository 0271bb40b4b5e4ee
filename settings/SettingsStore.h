#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// The settings file "Orvi.ini" in the user's documents folder. Every call finds the file
// afresh, opens it, reads or writes and closes it again: there is no copy in memory, and a
// write is in the file when the call returns. Writes replace the whole file in one step, so the
// file on disk is always either the old one or the new one; a write that fails leaves the old
// file as it was and is otherwise ignored, like a read that finds no file.

namespace orvi {

// The longest text a string setting comes back with.
inline constexpr qsizetype kMaxSettingLength = 519;

// One value to store: the section, the key and the text.
struct SettingWrite {
    QString section;
    QString key;
    QString text;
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

// Reads a stored text as an integer: an optional sign and decimal digits at its start, after any
// blanks; 0 when it does not begin with a number. Values beyond 32 bits stop at the limit.
int SettingTextToInt(QStringView text);

} // namespace orvi
