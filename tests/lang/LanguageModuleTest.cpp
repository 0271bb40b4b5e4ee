#include "LanguageModule.h"

#include "ModuleFolder.h"
#include "ModuleIds.h"
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvi::lang;

namespace {

// Copies a built module (its resource file and its pages) into another folder.
void CopyModule(const QString& name, const QString& to) {
    const QDir from(QStringLiteral(ORVI_MODULE_DIR));
    ASSERT_TRUE(QFile::copy(from.filePath(name + ".rcc"), QDir(to).filePath(name + ".rcc")));
    QDir(to).mkdir(name);
    const QDir pages(from.filePath(name));
    for (const QString& file : pages.entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(pages.filePath(file), QDir(to).filePath(name + "/" + file)));
    }
}

} // namespace

// A missing module must say which one and where it was looked for, so the player can act.
TEST(LanguageModuleLoading, AMissingModuleFailsNamingItAndTheFoldersSearched) {
    QTemporaryDir a;
    QTemporaryDir b;
    LanguageModule module;
    EXPECT_FALSE(module.Load(QStringLiteral("OrviDEU"), {a.path(), b.path()}));
    EXPECT_FALSE(module.IsLoaded());
    EXPECT_TRUE(module.Error().contains(QStringLiteral("OrviDEU.rcc")))
        << module.Error().toStdString();
    EXPECT_TRUE(module.Error().contains(a.path()));
    EXPECT_TRUE(module.Error().contains(b.path()));
}

// A module installed in the data folder is used when none lies beside the program.
TEST(LanguageModuleLoading, AModuleInALaterFolderIsFoundWhenTheFirstLacksIt) {
    QTemporaryDir empty;
    QTemporaryDir installed;
    CopyModule(QStringLiteral("OrviRUS"), installed.path());
    LanguageModule module;
    ASSERT_TRUE(module.Load(QStringLiteral("OrviRUS"), {empty.path(), installed.path()}))
        << module.Error().toStdString();
    EXPECT_EQ(module.FilePath(), QDir(installed.path()).filePath("OrviRUS.rcc"));
    EXPECT_EQ(module.Language(), QStringLiteral("ru"));
    // The pages come from the same folder as the module.
    EXPECT_TRUE(module.PagePath(cmd::kManual).startsWith(installed.path()));
}

// The folder beside the program comes first, the installed data folder second.
TEST(LanguageModuleLoading, TheProgramsFolderIsSearchedBeforeTheDataFolder) {
    const QStringList folders = LanguageModule::SearchFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath());
    EXPECT_TRUE(folders[1].endsWith(QStringLiteral("/orvi3d/lang")));
}

// A damaged file must be refused with a message, never half used.
TEST(LanguageModuleLoading, UnusableModulesFailWithAMessage) {
    QTemporaryDir dir;
    QFile junk(QDir(dir.path()).filePath("OrviENU.rcc"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a resource file");
    junk.close();
    const struct {
        QString name;
        QString folder;
        QString says;
    } cases[] = {
        {"OrviENU", dir.path(), "not a readable Qt resource file"},
        {"OrviBroken", QStringLiteral(ORVI_FIXTURE_DIR), "module.json"},
        {"../OrviENU", QStringLiteral(ORVI_MODULE_DIR), "not the name of a language module"},
    };
    for (const auto& c : cases) {
        LanguageModule module;
        EXPECT_FALSE(module.Load(c.name, {c.folder})) << c.name.toStdString();
        EXPECT_FALSE(module.IsLoaded());
        EXPECT_TRUE(module.Error().contains(c.says)) << module.Error().toStdString();
        EXPECT_TRUE(module.Menu().empty());
        EXPECT_FALSE(module.FindString(kWindowTitle));
    }
}

// Modules loaded side by side, or one after another, must not see each other's resources.
TEST(LanguageModuleLoading, ModulesLoadedTogetherKeepTheirOwnTexts) {
    LanguageModule english;
    ASSERT_TRUE(english.Load(QStringLiteral("OrviENU"), ModuleFolders()));
    {
        LanguageModule german;
        ASSERT_TRUE(german.Load(QStringLiteral("OrviDEU"), ModuleFolders()));
        EXPECT_NE(german.String(kGameOverText), english.String(kGameOverText));
        LanguageModule moved = std::move(german);
        EXPECT_EQ(moved.Language(), QStringLiteral("de"));
        EXPECT_NE(moved.LoadDialog(kNameDialog, nullptr), nullptr);
    }
    // Releasing the German module leaves the English one whole.
    EXPECT_EQ(english.String(kGameOverText), QStringLiteral("Game over"));
    EXPECT_NE(english.LoadDialog(kOptionsDialog, nullptr), nullptr);
    EXPECT_FALSE(english.Icon().isNull());

    // Loading again replaces what was loaded.
    ASSERT_TRUE(english.Load(QStringLiteral("OrviRUS"), ModuleFolders()));
    EXPECT_EQ(english.Language(), QStringLiteral("ru"));
}

// Qt's own buttons and message boxes must speak the module's language.
TEST(QtTranslationLoading, QtsOwnTextsLoadForGermanAndRussian) {
    const struct {
        const char* language;
        const char* cancel;
    } cases[] = {{"de", "Abbrechen"}, {"ru", "Отмена"}};
    for (const auto& c : cases) {
        const auto translator = LoadQtTranslations(QString::fromLatin1(c.language));
        ASSERT_NE(translator, nullptr) << c.language;
        EXPECT_EQ(translator->translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
    }
    EXPECT_EQ(LoadQtTranslations(QStringLiteral("xx")), nullptr);
}
