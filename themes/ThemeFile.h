#pragma once

#include "ModuleFile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace orvi {

// One theme's file: every picture of the board, its tiles and its marbles as a binary Qt
// resource file, with theme.json naming the theme in each language. It is read whole and its
// index checked as a language module's is, and shown where the program looks for its pictures;
// or only its names are read, for a menu, from the index and theme.json alone. theme.json also
// names the theme's looks, which differ from theme to theme.
class ThemeFile {
public:
    // A theme is some sixteen megabytes; this leaves room for finer pictures, not for any file.
    static constexpr int64_t kMaxBytes = int64_t{64} << 20;
    // theme.json names the theme in a few languages.
    static constexpr int64_t kMaxDescriptionBytes = int64_t{64} << 10;

    ThemeFile() = default;

    // Reads the file at `path` and its description; false, holding nothing, when either cannot
    // be used. Error() then says why, as the end of a sentence.
    bool Read(const QString& path);
    // Reads only the names of the theme at `path`: its index and its description, and none of
    // its pictures, which are checked when it is read whole. False as Read is.
    bool ReadNames(const QString& path);
    QString Error() const { return error_; }

    // Every language the theme is named in ("en", "de", "ru") and its name there; English is
    // always among them.
    const QHash<QString, QString>& DisplayNames() const { return names_; }
    // What each look of the theme is called in `language`, look by look, for a screen reader:
    // in English where the theme names it in no other; empty for a look it does not name.
    QStringList LookNames(const QString& language) const;

    // Puts the pictures where the program's resources lie (":/res/<TYPE>/<number>") until
    // Clear() or the end of this object; false when Qt refuses them.
    bool Show();
    // Withdraws the pictures and lets the bytes go.
    void Clear();

private:
    bool ReadDescription();
    bool TakeDescription(const QByteArray& text);
    bool Refuse(const QString& reason);

    lang::ModuleFile file_{kMaxBytes};
    QHash<QString, QString> names_;
    std::vector<QHash<QString, QString>> lookNames_;
    QString error_;
};

} // namespace orvi
