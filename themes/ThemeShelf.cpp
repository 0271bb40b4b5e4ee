/*
 * Looks up the game's themes in the data folders and keeps at most one of them shown. Show() hands
 * the wanted name to TryShow(), which finds the path, reads the file and swaps it into file_; the
 * rest of the game's list is tried only when no theme is left showing. shown_ names the theme
 * whose pictures are up, and error_ carries each reason from TryShow() back to Show() and its
 * caller.
 */
#include "ThemeShelf.h"

#include "AssetCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <utility>

namespace orvi {

QString InstalledTheme::DisplayName(const QString& language) const {
    // Falls back from the language to English and from there to the file's name: asked for "ru"
    // with only "en" present, it gives the English name.
    return displayNames.value(language, displayNames.value(QStringLiteral("en"), name));
}

std::vector<InstalledTheme> ThemeShelf::Installed() const {
    std::vector<InstalledTheme> installed;
    for (int index = 0; index < static_cast<int>(assets::kThemes.size()); ++index) {
        const QString name = QString::fromLatin1(assets::kThemes[static_cast<size_t>(index)]);
        const QString path = PathOf(name);
        ThemeFile file;
        if (!path.isEmpty() && file.ReadNames(path)) {
            installed.push_back({name, index, file.DisplayNames()});
        }
    }
    return installed;
}

bool ThemeShelf::Show(const QString& wanted) {
    if (TryShow(wanted)) {
        return true;
    }
    // shown_ can also be empty because Qt refused the new pictures after the old ones were
    // withdrawn; the loop below then tries the former theme again too.
    if (!shown_.isEmpty()) {
        return true;
    }
    QStringList reasons = {error_};
    for (const char* theme : assets::kThemes) {
        const QString name = QString::fromLatin1(theme);
        if (name == wanted) {
            continue;
        }
        if (TryShow(name)) {
            // TryShow() cleared error_ on success, so the reasons are put back: true with a
            // non-empty Error() means another theme stands in.
            error_ = reasons.join(u' ');
            return true;
        }
        reasons.append(error_);
    }
    error_ = reasons.join(u' ');
    return false;
}

void ThemeShelf::Hide() {
    file_.Clear();
    shown_.clear();
}

// The file is read and checked whole before the pictures shown are let go, so that a theme
// that cannot be used leaves the game as it was.
bool ThemeShelf::TryShow(const QString& name) {
    if (!assets::IsTheme(name.toStdString())) {
        error_ = QStringLiteral("\"%1\" is not one of the game's themes.").arg(name);
        return false;
    }
    const QString path = PathOf(name);
    if (path.isEmpty()) {
        error_ = QStringLiteral("The theme %1 was not found: there is no %1%2 in %3.")
                     .arg(name, kSuffix, folders_.join(QStringLiteral(", ")));
        return false;
    }
    ThemeFile next;
    if (!next.Read(path)) {
        error_ = QStringLiteral("The theme %1 cannot be used: %2.").arg(path, next.Error());
        return false;
    }
    // Both themes put their pictures under the same resource paths, so the old ones go before the
    // new ones are shown.
    file_.Clear();
    file_ = std::move(next);
    if (!file_.Show()) {
        file_.Clear();
        shown_.clear();
        error_ = QStringLiteral("The theme %1 cannot be used: Qt refuses its resources.").arg(path);
        return false;
    }
    shown_ = name;
    error_.clear();
    return true;
}

QString ThemeShelf::PathOf(const QString& name) const {
    for (const QString& folder : folders_) {
        const QString candidate = QDir(folder).absoluteFilePath(name + kSuffix);
        if (QFileInfo::exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

} // namespace orvi
