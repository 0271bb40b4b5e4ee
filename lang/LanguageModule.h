#pragma once

#include "MenuItem.h"
#include "ModuleFile.h"
#include "ToolbarLayout.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

namespace orvi::lang {

// One language module: the menu, toolbar, icon, dialogs and texts of the game in one language,
// read from "<name>.rcc" (a binary Qt resource file) with its pages in the folder "<name>/"
// beside it. The resource file is read into memory, checked, and stays registered for as long
// as the module lives; what happens to the file on disk meanwhile does not reach the module.
class LanguageModule {
public:
    LanguageModule() = default;
    ~LanguageModule();
    LanguageModule(LanguageModule&& other) noexcept;
    LanguageModule& operator=(LanguageModule&& other) noexcept;
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    // The folders searched for modules, in order: the executable's, then the installed one.
    static QStringList SearchFolders();

    // Loads the named module (e.g. "OrviENU") from the first search folder that holds it; on
    // failure returns false, keeps nothing loaded and Error() says what went wrong.
    bool Load(const QString& moduleName);
    // The same, searching the given folders in order.
    bool Load(const QString& moduleName, const QStringList& folders);
    // Why the last Load failed; empty after a success.
    QString Error() const { return error_; }
    // Whether a module is loaded.
    bool IsLoaded() const { return !root_.isEmpty(); }

    // The module's name, e.g. "OrviDEU".
    QString Name() const { return name_; }
    // The module's language as a code Qt's translations are named by, e.g. "de".
    QString Language() const { return language_; }
    // The resource file the module was read from.
    QString FilePath() const { return filePath_; }

    // A string of the table; empty when the module has none of that number.
    QString String(int id) const;
    // A string of the table, or nothing when the module has none of that number.
    std::optional<QString> FindString(int id) const;
    // The numbers of every string the module holds, in ascending order.
    QList<int> StringIds() const;

    // Menu 128: the popups of the menu bar, in order, with their accelerators.
    const std::vector<MenuItem>& Menu() const { return menu_; }
    // Toolbar 128.
    const ToolbarLayout& Toolbar() const { return toolbar_; }
    // Icon 128, the main window's.
    QIcon Icon() const;

    // A dialog (100, 102, 103 or 174) built afresh from the module, owned by the caller and
    // parented to parent; null when the module cannot build it. Controls carry their numbers as
    // object names (see Control); a QLabel named "icon" shows the module's icon.
    std::unique_ptr<QDialog> LoadDialog(int id, QWidget* parent) const;
    // The control of that number in a dialog built by LoadDialog, or null.
    template <class Widget>
    static Widget* Control(const QWidget* dialog, int id) {
        return dialog->findChild<Widget*>(QString::number(id));
    }
    // The radio buttons of one group of dialog 174, in the order of the values they stand for:
    // the button named firstId, then those named "<firstId>_1", "<firstId>_2", ...
    static QList<QRadioButton*> RadioGroup(const QWidget* dialog, int firstId);

    // The file that command 32782 (the manual, string 57729) or 32784 to 32786 (the pages about
    // the game, its pictures and its music) opens; empty when the module has none.
    QString PagePath(int command) const;
    // PagePath as an address for the desktop's default handler; string 57729 may also name an
    // address of its own.
    QUrl PageUrl(int command) const;

private:
    bool Fail(const QString& message);
    bool Damaged(const QString& reason);
    bool ReadDescription();
    bool ReadStrings();
    void Release();

    QString name_;
    QString language_;
    QString filePath_;
    QString pageFolder_;
    QString root_; // where the registered resources appear, ":/lang/<name>"
    ModuleFile file_;
    QString error_;
    QHash<int, QString> strings_;
    std::vector<MenuItem> menu_;
    ToolbarLayout toolbar_;
    QHash<int, QString> pages_;
};

} // namespace orvi::lang
