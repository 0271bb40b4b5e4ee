/*
 * Turns a resource file and the page folder beside it into the menu, toolbar, texts, dialogs and
 * pages of one language. Load finds the file, has file_ read and register it, then parses
 * module.json before strings.json, because the theme popups get their text from the string table
 * once the menu exists. A failure on the way goes through Fail, which releases everything and
 * keeps only the message. Icons and dialogs are read from the registered resources on each
 * request, while menu, toolbar and strings are served from memory.
 */
#include "LanguageModule.h"

#include "ModuleIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QUiLoader>
#include <algorithm>
#include <utility>

namespace orvi::lang {

namespace {

constexpr int kFormat = 1;
constexpr int kToolbarButtons = 7;
constexpr int kIconSide = 64; // the size an "icon" label of a dialog shows when it sets none
const QString kSuffix = QStringLiteral(".rcc");
const QString kResourceRoot = QStringLiteral("/lang/");
const QString kDescriptionFile = QStringLiteral("/module.json");
const QString kStringsFile = QStringLiteral("/strings.json");
const QString kIconFolder = QStringLiteral("/icon");
const QString kDialogFolder = QStringLiteral("/dialogs/");

// A JSON object read from one of the module's resources, or the reason it cannot be read.
struct JsonFile {
    QJsonObject object;
    // Empty on success. Callers test this rather than the object, since an empty JSON object is a
    // valid result.
    QString error;
};

JsonFile ReadJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, QStringLiteral("it holds no %1").arg(QFileInfo(path).fileName())};
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        return {{},
                QStringLiteral("%1, at byte %2: %3")
                    .arg(QFileInfo(path).fileName())
                    .arg(parse.offset)
                    .arg(parse.errorString())};
    }
    if (!doc.isObject()) {
        return {{}, QStringLiteral("%1 is not a JSON object").arg(QFileInfo(path).fileName())};
    }
    return {doc.object(), {}};
}

// A positive number written as a JSON key ("57689"), or 0.
int NumberKey(const QString& key) {
    bool ok = false;
    const int n = key.toInt(&ok);
    // The upper bound keeps numbers within 16 bits: "65535" gives 65535, while "65536", "-3" and
    // "12a" give 0.
    return ok && n > 0 && n <= 0xFFFF ? n : 0;
}

// Reads one menu entry and what it holds; false with the reason in error.
bool ReadMenuItem(const QJsonObject& o, MenuItem& item, QString& error) {
    // The order of the tests decides the kind: a separator wins over everything else, and an entry
    // with "items" is a popup even if it also has a command.
    if (o.value(QStringLiteral("separator")).toBool()) {
        item.kind = MenuItem::Kind::Separator;
        return true;
    }
    // Named by the module's strings, as it holds no text of its own.
    if (o.value(QStringLiteral("themes")).toBool()) {
        item.kind = MenuItem::Kind::Themes;
        return true;
    }
    item.text = o.value(QStringLiteral("text")).toString();
    if (item.text.isEmpty()) {
        error = QStringLiteral("a menu entry has no text");
        return false;
    }
    if (o.contains(QStringLiteral("items"))) {
        item.kind = MenuItem::Kind::Popup;
        for (const QJsonValue& v : o.value(QStringLiteral("items")).toArray()) {
            MenuItem child;
            // A failure at any depth ends the whole read, and the innermost call has already put
            // the reason in error.
            if (!ReadMenuItem(v.toObject(), child, error)) {
                return false;
            }
            item.items.push_back(std::move(child));
        }
        return true;
    }
    item.kind = MenuItem::Kind::Command;
    item.command = o.value(QStringLiteral("command")).toInt();
    // toInt gives 0 for a missing, non-numeric or fractional value, so those are refused together
    // with zero and negative numbers.
    if (item.command <= 0) {
        error = QStringLiteral("the menu entry \"%1\" has no command number").arg(item.text);
        return false;
    }
    for (const QJsonValue& v : o.value(QStringLiteral("keys")).toArray()) {
        const QKeySequence key = QKeySequence::fromString(v.toString(), QKeySequence::PortableText);
        if (key.isEmpty() || key[0].key() == Qt::Key_unknown) {
            error = QStringLiteral("the menu entry \"%1\" has an unknown key \"%2\"")
                        .arg(item.text, v.toString());
            return false;
        }
        item.shortcuts.append(key);
    }
    return true;
}

// Recurses through every level, so a theme popup inside a submenu is named too. Entries of other
// kinds keep their text.
void NameThemePopups(std::vector<MenuItem>& items, const QString& text) {
    for (MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Themes) {
            item.text = text;
        }
        NameThemePopups(item.items, text);
    }
}

} // namespace

LanguageModule::~LanguageModule() {
    Release();
}

// The members start at their defaults, so the Release inside the assignment finds nothing to
// withdraw.
LanguageModule::LanguageModule(LanguageModule&& other) noexcept {
    *this = std::move(other);
}

LanguageModule& LanguageModule::operator=(LanguageModule&& other) noexcept {
    if (this != &other) {
        // This module's own resources must be withdrawn before file_ and root_ are replaced.
        // Afterwards the emptied root_ makes the source report that it is not loaded, while the
        // registration travels with file_.
        Release();
        name_ = std::exchange(other.name_, {});
        language_ = std::exchange(other.language_, {});
        filePath_ = std::exchange(other.filePath_, {});
        pageFolder_ = std::exchange(other.pageFolder_, {});
        root_ = std::exchange(other.root_, {});
        file_ = std::move(other.file_);
        error_ = std::exchange(other.error_, {});
        strings_ = std::exchange(other.strings_, {});
        menu_ = std::exchange(other.menu_, {});
        toolbar_ = std::exchange(other.toolbar_, {});
        pages_ = std::exchange(other.pages_, {});
    }
    return *this;
}

QStringList LanguageModule::SearchFolders() {
    return {QCoreApplication::applicationDirPath(), QStringLiteral(ORVI_LANG_DIR)};
}

bool LanguageModule::Load(const QString& moduleName) {
    return Load(moduleName, SearchFolders());
}

bool LanguageModule::Load(const QString& moduleName, const QStringList& folders) {
    // The module held so far is dropped before the new name is even checked, so a failed load does
    // not fall back to it. A caller who wants to keep the old one can load into another object and
    // move that in on success.
    Release();
    error_.clear();
    // The name becomes part of a file name and a resource root: nothing but a plain name.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainName.match(moduleName).hasMatch()) {
        return Fail(QStringLiteral("\"%1\" is not the name of a language module").arg(moduleName));
    }
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).absoluteFilePath(moduleName + kSuffix);
        if (QFileInfo::exists(candidate)) {
            // The first folder holding the file wins: if that file proves damaged, later folders
            // are not tried. The pages are taken from the same folder, so file and pages belong
            // together.
            filePath_ = candidate;
            pageFolder_ = QDir(folder).absoluteFilePath(moduleName);
            break;
        }
    }
    if (filePath_.isEmpty()) {
        return Fail(QStringLiteral("The language module %1 was not found: there is no %1%2 in %3.")
                        .arg(moduleName, kSuffix, folders.join(QStringLiteral(", "))));
    }
    if (!file_.Read(filePath_)) {
        return Damaged(file_.Error());
    }
    const QString root = kResourceRoot + moduleName;
    if (!file_.Register(root)) {
        return Damaged(QStringLiteral("it is not a readable Qt resource file"));
    }
    name_ = moduleName;
    // Set before the parsing, because ReadDescription and ReadStrings build their resource paths
    // from it. It also makes IsLoaded true, which Fail undoes when either of them refuses the
    // contents.
    root_ = QLatin1Char(':') + root;
    return ReadDescription() && ReadStrings();
}

bool LanguageModule::Fail(const QString& message) {
    Release();
    error_ = message;
    return false;
}

// The message is composed before Fail runs, so filePath_ can still be named in it although Fail
// then clears it.
bool LanguageModule::Damaged(const QString& reason) {
    return Fail(
        QStringLiteral("The language module %1 cannot be used: %2.").arg(filePath_, reason));
}

bool LanguageModule::ReadDescription() {
    const JsonFile description = ReadJson(root_ + kDescriptionFile);
    if (!description.error.isEmpty()) {
        return Damaged(description.error);
    }
    const QJsonObject& o = description.object;
    // A missing format reads as 0 and is refused here as well.
    if (o.value(QStringLiteral("format")).toInt() != kFormat) {
        return Damaged(QStringLiteral("module.json is not of format %1").arg(kFormat));
    }
    language_ = o.value(QStringLiteral("language")).toString();
    if (language_.isEmpty()) {
        return Damaged(QStringLiteral("module.json names no language"));
    }
    QString error;
    for (const QJsonValue& v : o.value(QStringLiteral("menu")).toArray()) {
        MenuItem popup;
        if (!ReadMenuItem(v.toObject(), popup, error)) {
            return Damaged(error);
        }
        // Only popups may stand on the bar itself; a command, a separator or a themes entry at
        // this level makes the module unusable.
        if (popup.kind != MenuItem::Kind::Popup) {
            return Damaged(
                QStringLiteral("the menu bar holds \"%1\", which is not a popup").arg(popup.text));
        }
        menu_.push_back(std::move(popup));
    }
    if (menu_.empty()) {
        return Damaged(QStringLiteral("it has no menu"));
    }
    const QJsonObject toolbar = o.value(QStringLiteral("toolbar")).toObject();
    toolbar_.buttonSize = toolbar.value(QStringLiteral("buttonSize")).toInt();
    for (const QJsonValue& v : toolbar.value(QStringLiteral("commands")).toArray()) {
        toolbar_.commands.push_back(v.toInt());
    }
    // A missing toolbar reads as an empty object, with size 0 and no commands, and is refused here
    // too.
    if (toolbar_.buttonSize <= 0 || toolbar_.commands.size() != kToolbarButtons) {
        return Damaged(
            QStringLiteral("its toolbar needs a button size and %1 commands").arg(kToolbarButtons));
    }
    const QJsonObject pages = o.value(QStringLiteral("pages")).toObject();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        const int command = NumberKey(it.key());
        const QString file = it.value().toString();
        // A page must lie directly in the page folder: a slash would lead out of it or deeper, and
        // the test for a leading dot covers "..".
        if (command == 0 || file.isEmpty() || file.contains(u'/') || file.startsWith(u'.')) {
            return Damaged(
                QStringLiteral("its page \"%1\" is not a command and a file name").arg(it.key()));
        }
        pages_.insert(command, file);
    }
    return true;
}

bool LanguageModule::ReadStrings() {
    const JsonFile strings = ReadJson(root_ + kStringsFile);
    if (!strings.error.isEmpty()) {
        return Damaged(strings.error);
    }
    for (auto it = strings.object.begin(); it != strings.object.end(); ++it) {
        const int id = NumberKey(it.key());
        if (id == 0 || !it.value().isString()) {
            return Damaged(QStringLiteral("strings.json holds \"%1\", which is not a numbered text")
                               .arg(it.key()));
        }
        // An empty text is accepted; String cannot tell it from a missing number, but FindString
        // can.
        strings_.insert(id, it.value().toString());
    }
    // If the module lacks this string, the theme popups get an empty text and the load still
    // succeeds.
    NameThemePopups(menu_, String(kThemeMenu));
    return true;
}

// error_ is not cleared here: Load clears it at its start, and Fail sets it after this call.
// References obtained from Menu and Toolbar see the emptied values from now on.
void LanguageModule::Release() {
    file_.Clear();
    name_.clear();
    language_.clear();
    filePath_.clear();
    pageFolder_.clear();
    root_.clear();
    strings_.clear();
    menu_.clear();
    toolbar_ = {};
    pages_.clear();
}

QString LanguageModule::String(int id) const {
    return strings_.value(id);
}

std::optional<QString> LanguageModule::FindString(int id) const {
    const auto it = strings_.constFind(id);
    if (it == strings_.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QList<int> LanguageModule::StringIds() const {
    QList<int> ids = strings_.keys();
    // QHash yields its keys in no particular order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QIcon LanguageModule::Icon() const {
    QIcon icon;
    // With an empty root_ the folder below would be "/icon" on the real disk instead of a resource
    // path.
    if (!IsLoaded()) {
        return icon;
    }
    const QDir folder(root_ + kIconFolder);
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        // Each image file joins the same icon, and QIcon picks a fitting one when a pixmap of some
        // size is requested.
        icon.addFile(folder.absoluteFilePath(file));
    }
    return icon;
}

std::unique_ptr<QDialog> LanguageModule::LoadDialog(int id, QWidget* parent) const {
    // As in Icon, an empty root_ would turn the resource path into one on disk.
    if (!IsLoaded()) {
        return nullptr;
    }
    QFile file(root_ + kDialogFolder + QString::number(id) + QStringLiteral(".ui"));
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    QUiLoader loader;
    std::unique_ptr<QWidget> widget(loader.load(&file, parent));
    // Until the cast succeeds, widget owns what the loader built, so a root that is not a QDialog
    // is destroyed on return. After it, release hands the object to owned, so that only one
    // pointer deletes it.
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (dialog == nullptr) {
        return nullptr;
    }
    widget.release();
    std::unique_ptr<QDialog> owned(dialog);
    if (auto* icon = owned->findChild<QLabel*>(QStringLiteral("icon"))) {
        // A label with a minimum width of 48 gets a 48 by 48 request; a width of 0 means none was
        // set, and kIconSide applies.
        const int side = icon->minimumWidth() > 0 ? icon->minimumWidth() : kIconSide;
        icon->setPixmap(Icon().pixmap(side, side));
    }
    return owned;
}

QList<QRadioButton*> LanguageModule::RadioGroup(const QWidget* dialog, int firstId) {
    QList<QRadioButton*> group;
    const QString first = QString::number(firstId);
    for (int position = 0;; ++position) {
        const QString name =
            position == 0 ? first : first + QLatin1Char('_') + QString::number(position);
        auto* button = dialog->findChild<QRadioButton*>(name);
        // The first missing name ends the group: with "900", "900_1" and "900_3" present, the list
        // holds two buttons. This keeps a button's index equal to the number in its name.
        if (button == nullptr) {
            return group;
        }
        group.append(button);
    }
}

QString LanguageModule::PagePath(int command) const {
    QString file = pages_.value(command);
    // The manual's file comes from the string table and replaces whatever pages_ holds for this
    // command, even when the string is empty.
    if (command == cmd::kManual) {
        file = String(kManualDocument);
    }
    if (file.isEmpty() || !IsLoaded()) {
        return {};
    }
    const QString path = QDir(pageFolder_).absoluteFilePath(file);
    // A page that is named but not on disk is reported like one the module does not have.
    return QFileInfo::exists(path) ? path : QString();
}

QUrl LanguageModule::PageUrl(int command) const {
    if (command == cmd::kManual) {
        const QUrl address(String(kManualDocument));
        // A plain name such as "manual.html" parses as a valid URL without a scheme, so the scheme
        // test sends it on to PagePath. An address with the file scheme is not returned as it
        // stands either.
        if (address.isValid() && !address.scheme().isEmpty() && !address.isLocalFile()) {
            return address;
        }
    }
    const QString path = PagePath(command);
    // The empty path is tested first so that a missing page gives an empty QUrl, which callers can
    // recognise.
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

} // namespace orvi::lang
