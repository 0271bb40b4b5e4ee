#pragma once

#include "ThemeFile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvi {

// A theme that is installed and can be shown, with its names in each language.
struct InstalledTheme {
    QString name; // its file's name without ".theme", one of the game's themes
    int index;    // where it stands among the game's themes
    QHash<QString, QString> displayNames;

    // Its name in a language ("en", "de", "ru"), in English when it has none there.
    QString DisplayName(const QString& language) const;
};

// The game's themes as the folders of the game's data hold them, and the one shown: its
// pictures are the ones the view loads.
class ThemeShelf {
public:
    static inline const QString kSuffix = QStringLiteral(".theme");

    explicit ThemeShelf(QStringList folders = {}) : folders_(std::move(folders)) {}

    // The folders theme files are looked for in, in order; the first that holds a file wins.
    const QStringList& Folders() const { return folders_; }
    void SetFolders(QStringList folders) { folders_ = std::move(folders); }

    // The game's themes whose files are found and whose index and description can be used, in
    // the game's order, read anew; their pictures are not read until one is shown.
    std::vector<InstalledTheme> Installed() const;

    // Shows theme `wanted`. When it cannot be used, the theme shown stays; with none shown yet,
    // the first of the game's themes that can be used is shown instead. False when no theme is
    // shown at the end; Error() says why each theme passed over could not be shown.
    bool Show(const QString& wanted);
    // Withdraws the theme shown: the program's pictures are gone until the next Show.
    void Hide();
    // What the shown theme's looks are called in `language`, look by look.
    QStringList LookNames(const QString& language) const { return file_.LookNames(language); }
    // The theme shown; empty before one is.
    const QString& Shown() const { return shown_; }
    // Why the themes wanted could not be shown, in English; empty when the first one was.
    const QString& Error() const { return error_; }

private:
    bool TryShow(const QString& name);
    QString PathOf(const QString& name) const;

    QStringList folders_;
    ThemeFile file_;
    QString shown_;
    QString error_;
};

} // namespace orvi
