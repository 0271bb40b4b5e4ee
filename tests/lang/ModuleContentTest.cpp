#include "LanguageModule.h"
#include "ModuleFolder.h"
#include "ModuleIds.h"
#include "QtTranslations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orvi::lang;

namespace {

// Walks every command entry of a menu tree.
void ForEachCommand(const std::vector<MenuItem>& items,
                    const std::function<void(const MenuItem&)>& f) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command) {
            f(item);
        }
        ForEachCommand(item.items, f);
    }
}

// The strings the program reads, whatever the language.
QList<int> ContractStrings() {
    QList<int> ids = {kFirstTitle,        kIdlePrompt,    kWindowTitle, kStatus,
                      kStatusHard,        kLanguageNote,  kPublished,   kManualDocument,
                      kTooManyCharacters, kAlreadyRunning};
    for (int id = kFontError; id <= kServiceUnreachable; ++id) {
        ids.append(id);
    }
    for (int id = kEmptyCell; id <= kLineRemoved; ++id) {
        ids.append(id);
    }
    return ids;
}

class ModuleContent : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_TRUE(module_.Load(QString::fromLatin1(GetParam()), ModuleFolders()))
            << module_.Error().toStdString();
    }
    std::unique_ptr<QDialog> Dialog(int id) {
        auto dialog = module_.LoadDialog(id, nullptr);
        EXPECT_NE(dialog, nullptr) << "dialog " << id;
        return dialog;
    }
    LanguageModule module_;
};

} // namespace

// A string the program asks for and the module lacks shows as an empty text.
TEST_P(ModuleContent, HoldsEveryStringOfTheContractAndOfTheEnglishModule) {
    LanguageModule english;
    ASSERT_TRUE(english.Load(QStringLiteral("OrviENU"), ModuleFolders()));
    QList<int> wanted = ContractStrings() + english.StringIds();
    ForEachCommand(english.Menu(), [&](const MenuItem& item) { wanted.append(item.command); });
    for (const int id : wanted) {
        const std::optional<QString> text = module_.FindString(id);
        EXPECT_TRUE(text && !text->trimmed().isEmpty()) << GetParam() << " lacks string " << id;
    }
}

// The format strings take the four numbers in order with "%i"; a slip would show garbage.
TEST_P(ModuleContent, StatusFormatsTakeTheirNumbersInOrder) {
    EXPECT_EQ(module_.String(kStatus).count(QStringLiteral("%i")), 4);
    EXPECT_EQ(module_.String(kStatusHard).count(QStringLiteral("%i")), 3);
    for (const int id : {kStatus, kStatusHard}) {
        EXPECT_EQ(module_.String(id).count(u'%'), module_.String(id).count(QStringLiteral("%i")));
    }
}

// A screen reader reads the board's announcements with every value in its place.
TEST_P(ModuleContent, FillsTheBoardsAnnouncements) {
    const struct {
        int id;
        int places;
    } templates[] = {{kNextMarbles, 1}, {kMoved, 3}, {kLineRemoved, 1}};
    for (const auto& t : templates) {
        const QString text = module_.String(t.id);
        for (int place = 1; place <= 3; ++place) {
            EXPECT_EQ(text.count(QStringLiteral("%") + QString::number(place)),
                      place <= t.places ? 1 : 0)
                << GetParam() << " string " << t.id << " place %" << place;
        }
    }
}

// The status bar shows "prompt\ntooltip" halves; a command without them shows blank help.
TEST_P(ModuleContent, EveryMenuAndToolbarCommandHasAPromptAndATooltip) {
    QList<int> commands(module_.Toolbar().commands.begin(), module_.Toolbar().commands.end());
    ForEachCommand(module_.Menu(), [&](const MenuItem& item) { commands.append(item.command); });
    for (const int command : commands) {
        const QStringList parts = module_.String(command).split(u'\n');
        ASSERT_EQ(parts.size(), 2) << GetParam() << " command " << command;
        EXPECT_FALSE(parts[0].trimmed().isEmpty()) << command;
        EXPECT_FALSE(parts[1].trimmed().isEmpty()) << command;
    }
}

// The program handles only its own command numbers; any other item would do nothing.
TEST_P(ModuleContent, MenuAndToolbarSendOnlyTheGamesCommandsAndReachAllOfThem) {
    const QSet<int> known(cmd::kAll.begin(), cmd::kAll.end());
    QSet<int> inMenu;
    ForEachCommand(module_.Menu(), [&](const MenuItem& item) {
        EXPECT_TRUE(known.contains(item.command)) << item.command;
        EXPECT_FALSE(inMenu.contains(item.command)) << "twice in the menu: " << item.command;
        inMenu.insert(item.command);
    });
    EXPECT_EQ(inMenu, known);
    ASSERT_EQ(module_.Toolbar().commands.size(), 7u);
    EXPECT_EQ(module_.Toolbar().buttonSize, 64);
    for (const int command : module_.Toolbar().commands) {
        EXPECT_TRUE(known.contains(command)) << command;
    }
}

// Two commands on one key, or a menu key that steals a key of keyboard play, would lose one.
TEST_P(ModuleContent, AcceleratorsAreUniqueAndLeaveTheBoardKeysFree) {
    QHash<QKeySequence, int> owner;
    ForEachCommand(module_.Menu(), [&](const MenuItem& item) {
        for (const QKeySequence& key : item.shortcuts) {
            EXPECT_FALSE(owner.contains(key)) << key.toString().toStdString();
            owner.insert(key, item.command);
        }
    });
    const struct {
        const char* key;
        int command;
    } agreed[] = {{"F2", cmd::kNewGame},
                  {"Ctrl+N", cmd::kNewGame},
                  {"Ctrl+Z", cmd::kUndo},
                  {"F1", cmd::kManual},
                  {"Ctrl+Q", cmd::kQuit}};
    for (const auto& a : agreed) {
        EXPECT_EQ(owner.value(QKeySequence(QString::fromLatin1(a.key))), a.command) << a.key;
    }
    for (const char* board : {"Left", "Right", "Up", "Down", "Home", "End", "PgUp", "PgDown",
                              "Space", "Return", "Enter", "J", "Menu", "Esc"}) {
        EXPECT_FALSE(owner.contains(QKeySequence(QString::fromLatin1(board)))) << board;
    }
}

// Two entries of one popup with the same mnemonic cannot both be reached with Alt.
TEST_P(ModuleContent, MnemonicsAreUniqueWithinEachPopup) {
    std::function<void(const std::vector<MenuItem>&)> check =
        [&](const std::vector<MenuItem>& items) {
            QSet<QChar> seen;
            for (const MenuItem& item : items) {
                if (item.kind == MenuItem::Kind::Separator) {
                    continue;
                }
                const qsizetype at = item.text.indexOf(u'&');
                ASSERT_GE(at, 0) << "no mnemonic: " << item.text.toStdString();
                const QChar key = item.text.at(at + 1).toLower();
                EXPECT_FALSE(seen.contains(key)) << item.text.toStdString();
                seen.insert(key);
                check(item.items);
            }
        };
    check(module_.Menu());
}

// The high-score dialog's controls, by number and kind, as the program binds them.
TEST_P(ModuleContent, TheHighScoreDialogHasItsControls) {
    const auto dialog = Dialog(kHighScoreDialog);
    ASSERT_NE(dialog, nullptr);
    auto* list = LanguageModule::Control<QTreeWidget>(dialog.get(), kScoreList);
    auto* local = LanguageModule::Control<QRadioButton>(dialog.get(), kLocalButton);
    auto* online = LanguageModule::Control<QRadioButton>(dialog.get(), kOnlineButton);
    auto* publish = LanguageModule::Control<QPushButton>(dialog.get(), kPublishButton);
    auto* types = LanguageModule::Control<QComboBox>(dialog.get(), kGameTypeBox);
    ASSERT_TRUE(list && local && online && publish && types);
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_FALSE(types->isEditable());
    EXPECT_FALSE(publish->autoDefault()); // Return must not publish by accident
    // Local and online are one group: choosing one clears the other.
    local->setChecked(true);
    online->setChecked(true);
    EXPECT_FALSE(local->isChecked());
    EXPECT_NE(dialog->findChild<QDialogButtonBox*>(), nullptr);
}

// The name dialog: one edit of at most 20 characters, and OK and Cancel that close it.
TEST_P(ModuleContent, TheNameDialogTakesTwentyCharactersAndClosesWithOkOrCancel) {
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        const auto dialog = Dialog(kNameDialog);
        ASSERT_NE(dialog, nullptr);
        auto* edit = LanguageModule::Control<QLineEdit>(dialog.get(), kNameEdit);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), 20);
        auto* box = dialog->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(box && box->button(button));
        dialog->open();
        box->button(button)->click();
        EXPECT_EQ(dialog->result(),
                  button == QDialogButtonBox::Ok ? QDialog::Accepted : QDialog::Rejected);
    }
}

// Every group must offer the value of every preset, so the current game always has a button.
TEST_P(ModuleContent, TheOptionsDialogOffersEveryPresetValueInSeparateGroups) {
    const auto dialog = Dialog(kOptionsDialog);
    ASSERT_NE(dialog, nullptr);
    const struct {
        int first;
        int base;    // the value of position 0
        int largest; // the largest value offered
        QList<int> presets;
    } groups[] = {{kBoardSizeGroup, 5, 15, {5, 9, 15}},
                  {kGemTypesGroup, 3, 10, {6, 7}},
                  {kLineSizeGroup, 3, 7, {3, 5}},
                  {kAddCountGroup, 1, 5, {2, 3}}};
    QList<QRadioButton*> firsts;
    for (const auto& g : groups) {
        const QList<QRadioButton*> buttons = LanguageModule::RadioGroup(dialog.get(), g.first);
        ASSERT_EQ(buttons.size(), g.largest - g.base + 1) << g.first;
        for (const int value : g.presets) {
            EXPECT_TRUE(buttons[value - g.base]->text().contains(QString::number(value)))
                << g.first << " " << buttons[value - g.base]->text().toStdString();
        }
        buttons.last()->setChecked(true);
        firsts.append(buttons.first());
    }
    // Choosing in one group leaves the others' choices alone.
    for (QRadioButton* first : firsts) {
        first->setChecked(true);
    }
    for (QRadioButton* first : firsts) {
        EXPECT_TRUE(first->isChecked());
    }
    auto* box = dialog->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box && box->button(QDialogButtonBox::Ok) && box->button(QDialogButtonBox::Cancel));
}

// The About box shows the window icon through its "icon" label and names the game's licence.
TEST_P(ModuleContent, TheAboutBoxAndTheIconAreThere) {
    const auto dialog = Dialog(kAboutDialog);
    ASSERT_NE(dialog, nullptr);
    auto* icon = dialog->findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_FALSE(module_.Icon().isNull());
    EXPECT_FALSE(module_.Icon().availableSizes().isEmpty());
    EXPECT_FALSE(dialog->windowTitle().isEmpty());
    auto* licence = dialog->findChild<QLabel*>(QStringLiteral("licence"));
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().contains(QStringLiteral("GPL-2.0-or-later"))) << GetParam();
}

// Every page command opens a page of the module's own language.
TEST_P(ModuleContent, TheManualAndThePagesAreThereInTheModulesLanguage) {
    for (const int command :
         {cmd::kManual, cmd::kWebSite, cmd::kPictureCredits, cmd::kMusicCredits}) {
        const QString path = module_.PagePath(command);
        ASSERT_FALSE(path.isEmpty()) << GetParam() << " " << command;
        EXPECT_TRUE(module_.PageUrl(command).isLocalFile());
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("lang=\"%1\"").arg(module_.Language())))
            << command;
    }
    EXPECT_TRUE(module_.PagePath(cmd::kNewGame).isEmpty());
}

// The manual names every key the player has and the files the game keeps.
TEST_P(ModuleContent, TheManualNamesTheKeysAndTheFiles) {
    QFile page(module_.PagePath(cmd::kManual));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char* fact : {"F2", "Ctrl", "F1", "Home", "End", ">J<", "Orvi.ini", "Orvi.sav",
                             "~/.config/Orvi3D/orvi.conf", "(<i>n</i> − <i>L</i> + 1)² + 4"}) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(fact))) << GetParam() << " " << fact;
    }
}

// The module's language must have Qt's own texts, or its dialogs' buttons stay English.
TEST_P(ModuleContent, QtsOwnTextsExistForTheModulesLanguage) {
    EXPECT_NE(LoadQtTranslations(module_.Language()), nullptr) << module_.Language().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryModule, ModuleContent,
                         ::testing::Values("OrviENU", "OrviDEU", "OrviRUS"));
