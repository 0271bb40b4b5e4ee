// Themes: the Options › Theme popup lists the installed ones, choosing one shows it at once
// without touching the game, the choice is kept for the next start, and a theme that cannot be
// had gives way to the first one that can.
#include "AppFixture.h"
#include "AssetCatalogue.h"
#include "BoardText.h"
#include "FramePainter.h"
#include "ModuleIds.h"
#include "Sound.h"
#include "ThemeFile.h"

#include <QFile>
#include <QMenu>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>

using namespace orvi;
using namespace orvi::test;
namespace cmd = orvi::lang::cmd;

namespace {

QString ThemeName(int index) {
    return QString::fromLatin1(assets::kThemes[static_cast<size_t>(index)]);
}

// The view's picture as a fresh painter composes it whole, in the view's own texts.
QImage ComposedWhole(CChildView& view) {
    FramePainter whole = view.Painter();
    whole.Invalidate();
    SpriteCache fresh = view.Cache();
    fresh.frameBuffer = QImage(fresh.frameBuffer.size(), QImage::Format_RGB32);
    if (!whole.PaintBoard(view.Session(), fresh, view.BestScore(), view.Strings())) {
        return {};
    }
    return fresh.frameBuffer;
}

// A folder with the first theme as built and a second whose boards differ from it.
QString FixtureFolder() {
    return QStringLiteral(ORVI_THEME_FIXTURE_DIR);
}

// Writes `bytes` as theme `name` into `folder`.
void WriteTheme(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name + ".theme"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A whole resource file that is no theme: the English language module.
QByteArray ModuleBytes() {
    QFile file(QStringLiteral(ORVI_MODULE_DIR "/OrviENU.rcc"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray BuiltTheme(int index) {
    QFile file(FixtureFolder() + "/" + ThemeName(index) + ".theme");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// Where the stored bytes of `path` ("/JPEG/151", "/theme.json") lie in a theme's file.
qsizetype StoredAt(const QByteArray& theme, const QString& path) {
    const QString root = QStringLiteral("/stored");
    const auto* base = reinterpret_cast<const uchar*>(theme.constData());
    if (!QResource::registerResource(base, root)) {
        ADD_FAILURE() << "the theme is no resource file";
        return 0;
    }
    const QResource resource(QStringLiteral(":") + root + path);
    const qsizetype at = resource.isValid() ? resource.data() - base : 0;
    QResource::unregisterResource(base, root);
    EXPECT_GT(at, 0) << path.toStdString();
    return at;
}

// A theme whose file says its board picture runs past the end: the index of names and the
// description are whole, the pictures are not.
QByteArray WithDamagedPicture(QByteArray theme) {
    // Shown, the file's root is the program's ":/res".
    const QString board =
        QString::fromStdString(assets::ResourcePath(assets::kJpegType, assets::BoardPicture(9)))
            .mid(5);
    const qsizetype length = StoredAt(theme, board) - 4;
    theme.replace(length, 4, QByteArray(4, '\xff'));
    return theme;
}

// A theme whose description is no longer JSON, or cannot be unpacked.
QByteArray WithDamagedDescription(QByteArray theme) {
    const qsizetype at = StoredAt(theme, QStringLiteral("/theme.json"));
    theme[at] = static_cast<char>(theme[at] ^ 0x55);
    theme[at + 1] = static_cast<char>(theme[at + 1] ^ 0x55);
    return theme;
}

// A theme whose root folder claims more children than the index holds.
QByteArray WithDamagedIndex(QByteArray theme) {
    const auto u32 = [&theme](qsizetype at) {
        const auto* p = reinterpret_cast<const uchar*>(theme.constData() + at);
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    };
    const qsizetype rootChildren = u32(8) + 6;
    theme.replace(rootChildren, 4, QByteArray("\x00\xff\xff\xff", 4));
    return theme;
}

} // namespace

class ThemeTest : public AppTest {
protected:
    ThemeTest() { App().Themes().SetFolders({FixtureFolder()}); }

    QMenu* ThemeMenu() { return frame->findChild<QMenu*>(QString::number(lang::kThemeMenu)); }
};

// Only the installed themes are offered, each under its name in the module's language, as
// choices of which one holds; the one shown carries the mark.
TEST_F(ThemeTest, ThePopupListsTheInstalledThemesByTheirNamesInTheLanguage) {
    const struct {
        Language language;
        QStringList texts;
    } cases[] = {
        {Language::English, {"&Granite", "&Slate"}},
        {Language::German, {"&Granit", "&Schiefer"}},
        {Language::Russian, {"&Гранит", "&Сланец"}},
    };
    for (const auto& c : cases) {
        StartProgram(c.language);
        QMenu* menu = ThemeMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), App().Module().String(lang::kThemeMenu));
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
        EXPECT_EQ(texts, c.texts) << static_cast<int>(c.language);
        EXPECT_TRUE(ActionOf(cmd::kFirstTheme).isChecked());
        EXPECT_FALSE(ActionOf(cmd::kFirstTheme + 1).isChecked());
        EXPECT_NE(ActionOf(cmd::kFirstTheme).actionGroup(), nullptr) << "a radio choice";
        EXPECT_EQ(frame->Action(cmd::kFirstTheme + 2), nullptr) << "the third is not installed";
        frame.reset();
    }
}

// A screen reader tells the looks apart by their names alone: every theme built names each of its
// looks in each language, and no two of them, nor a look and an empty cell, alike.
TEST_F(ThemeTest, EveryThemeNamesEachOfItsLooksApartInEveryLanguage) {
    for (const Language language : {Language::English, Language::German, Language::Russian}) {
        StartProgram(language);
        const QString code = App().Module().Language();
        const QString empty = App().Module().String(lang::kEmptyCell).trimmed().toCaseFolded();
        for (const char* theme : assets::kThemes) {
            ThemeFile file;
            ASSERT_TRUE(file.ReadNames(QStringLiteral(ORVI_MODULE_DIR "/%1.theme").arg(theme)))
                << theme;
            const QStringList names = file.LookNames(code);
            ASSERT_EQ(names.size(), kLookCount) << theme;
            QSet<QString> apart = {empty};
            for (const QString& name : names) {
                EXPECT_FALSE(name.trimmed().isEmpty()) << theme << " in " << code.toStdString();
                apart.insert(name.trimmed().toCaseFolded());
            }
            EXPECT_EQ(apart.size(), kLookCount + 1)
                << theme << " in " << code.toStdString() << ": two names read alike";
            if (code != QStringLiteral("en")) {
                EXPECT_NE(names, file.LookNames(QStringLiteral("en")))
                    << theme << " is not translated into " << code.toStdString();
            }
        }
        frame.reset();
    }
}

// Mid-game, with a marble picked up and a move to take back: the board's picture changes, the
// game under it does not, and the next start shows the theme chosen.
TEST_F(ThemeTest, ChoosingAThemeShowsItAtOnceKeepsTheGameAndIsKeptForTheNextStart) {
    StartProgram();
    RunToFirstMove();
    LayOutSession(Session(), RowsWith(9, {1, 1}, 'a'), std::vector<int32_t>{});
    Session().ActivateCell({1, 1});
    Session().ActivateCell({6, 6});
    RunUntil(TurnPhase::Idle);
    Session().ActivateCell({6, 6});
    ASSERT_EQ(Session().turn.phase, TurnPhase::AwaitTarget);
    ASSERT_TRUE(Session().CanUndo());
    const QImage boardBefore = View().Cache().background;
    const QImage marbleBefore = View().Cache().gemPictures[0][0];
    const GameBoard board = Session().board;
    const std::optional<QString> nameBefore = View().Strings().lookNames[0];
    EXPECT_EQ(nameBefore, App().Themes().LookNames("en").value(0));

    EXPECT_TRUE(frame->OnCommand(cmd::kFirstTheme + 1));
    EXPECT_EQ(App().Themes().Shown(), ThemeName(1));
    EXPECT_TRUE(ActionOf(cmd::kFirstTheme + 1).isChecked());
    EXPECT_FALSE(ActionOf(cmd::kFirstTheme).isChecked());
    EXPECT_EQ(View().Cache().background.size(), boardBefore.size());
    EXPECT_NE(View().Cache().background, boardBefore) << "the board is drawn anew";
    EXPECT_EQ(View().Cache().gemPictures[0][0], marbleBefore) << "the same marbles, reloaded";
    EXPECT_EQ(View().Strings().lookNames[0], App().Themes().LookNames("en").value(0))
        << "a screen reader names the looks as the theme shown does";
    EXPECT_NE(View().Strings().lookNames[0], nameBefore);
    EXPECT_EQ(Session().board.cells, board.cells);
    EXPECT_EQ(Session().board.score, board.score);
    EXPECT_EQ(Session().board.from, board.from);
    EXPECT_EQ(Session().turn.phase, TurnPhase::AwaitTarget) << "the marble stays picked up";
    EXPECT_TRUE(Session().CanUndo());
    EXPECT_TRUE(View().ComposeFrame());
    EXPECT_EQ(View().Cache().frameBuffer, ComposedWhole(View())) << "nothing kept of before";
    EXPECT_EQ(ReadTheme(), ThemeName(1));

    frame.reset();
    StartProgram();
    EXPECT_EQ(App().Themes().Shown(), ThemeName(1));
    EXPECT_TRUE(ActionOf(cmd::kFirstTheme + 1).isChecked());
    EXPECT_NE(View().Cache().background, boardBefore);
}

// The chosen theme missing, damaged or without its description, or a setting that names no
// theme of the game: the first theme that can be shown is, and the setting stays as it was.
// The menu reads only the themes' index and description: a theme whose pictures alone are
// damaged is offered, and found out when it is shown.
TEST_F(ThemeTest, AThemeThatCannotBeHadGivesWayToTheFirstThatCan) {
    const QByteArray second = BuiltTheme(1);
    const struct {
        const char* what;
        QByteArray bytes; // of the second theme; empty: no file
        const char* stored;
        const char* reason;
        qsizetype offered; // themes in the menu
    } cases[] = {
        {"missing", {}, "slate", "slate.theme", 1},
        {"cut short", second.left(second.size() / 2), "slate", "cannot be used", 1},
        {"not a resource file", QByteArray(4096, 'x'), "slate", "not a readable Qt resource", 1},
        {"a resource file of something else", ModuleBytes(), "slate", "no theme.json", 1},
        {"with a damaged index", WithDamagedIndex(second), "slate", "resource index", 1},
        {"with a damaged description", WithDamagedDescription(second), "slate", "theme.json", 1},
        {"with a damaged picture", WithDamagedPicture(second), "slate", "run past the end", 2},
        {"not one of the game's", {}, "marble", "", 1},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        WriteTheme(folder, ThemeName(0), BuiltTheme(0));
        if (!c.bytes.isEmpty()) {
            WriteTheme(folder, ThemeName(1), c.bytes);
        }
        App().Themes().SetFolders({folder.path()});
        ASSERT_TRUE(App().Themes().Show(ThemeName(0)));
        orvi::WriteTheme(QString::fromLatin1(c.stored));
        StartProgram();
        EXPECT_EQ(App().Themes().Shown(), ThemeName(0)) << c.what;
        EXPECT_TRUE(App().Themes().Error().contains(QLatin1String(c.reason)))
            << c.what << ": " << App().Themes().Error().toStdString();
        EXPECT_FALSE(View().Cache().background.isNull());
        EXPECT_EQ(ThemeMenu()->actions().size(), c.offered) << c.what;
        frame.reset();
    }
}

// A damaged theme offered in the menu before it was damaged leaves the one shown.
TEST_F(ThemeTest, AThemeDamagedSinceTheMenuWasMadeLeavesTheOneShown) {
    QTemporaryDir folder;
    WriteTheme(folder, ThemeName(0), BuiltTheme(0));
    WriteTheme(folder, ThemeName(1), BuiltTheme(1));
    App().Themes().SetFolders({folder.path()});
    StartProgram();
    WriteTheme(folder, ThemeName(1), QByteArray(100, 'x'));
    const QImage before = View().Cache().background;
    frame->OnCommand(cmd::kFirstTheme + 1);
    EXPECT_EQ(App().Themes().Shown(), ThemeName(0));
    EXPECT_TRUE(ActionOf(cmd::kFirstTheme).isChecked());
    EXPECT_EQ(View().Cache().background, before);
    EXPECT_EQ(ReadTheme(), ThemeName(0)) << "the setting is left alone";
}

// With no theme at all the game does not start, and says where it looked.
TEST_F(ThemeTest, NoThemeAtAllStopsTheStartAndSaysWhere) {
    QTemporaryDir folder;
    App().Themes().SetFolders({folder.path()});
    ClearFirstRun();
    EXPECT_FALSE(App().InitInstance());
    const QString failure = App().StartFailure();
    for (const char* theme : assets::kThemes) {
        EXPECT_TRUE(failure.contains(QString::fromLatin1(theme) + ".theme"))
            << failure.toStdString();
    }
    EXPECT_TRUE(failure.contains(folder.path())) << failure.toStdString();
}

// The program itself carries the window icons and the sounds, and no picture of any theme:
// with none shown, none of them is there.
TEST_F(ThemeTest, TheProgramCarriesItsIconsAndSoundsButNoPictureOfATheme) {
    ASSERT_TRUE(App().Themes().Show(ThemeName(0)));
    App().Themes().Hide();
    const auto there = [](const char* type, int number) {
        return QFile::exists(QString::fromStdString(assets::ResourcePath(type, number)));
    };
    EXPECT_TRUE(there(assets::kIconType, assets::kIconSizes.front()));
    EXPECT_TRUE(there(assets::kSoundType, static_cast<int>(Sound::BoardIn)));
    for (int n = 5; n <= 15; ++n) {
        EXPECT_FALSE(there(assets::kJpegType, assets::BoardPicture(n))) << n;
        EXPECT_FALSE(there(assets::kGifType, assets::CellMask(n))) << n;
    }
    for (size_t look = 0; look < assets::kNormalMarbles.size(); ++look) {
        EXPECT_FALSE(there(assets::kBitmapType, assets::kNormalMarbles[look])) << look;
        EXPECT_FALSE(there(assets::kBitmapType, assets::kBrightMarbles[look])) << look;
    }
    for (const int bitmap : {assets::kShadow, assets::kToolbarNormal, assets::kToolbarGreyed}) {
        EXPECT_FALSE(there(assets::kBitmapType, bitmap)) << bitmap;
    }
    ASSERT_TRUE(App().Themes().Show(ThemeName(0)));
    EXPECT_TRUE(there(assets::kJpegType, assets::BoardPicture(9)));
    EXPECT_TRUE(there(assets::kBitmapType, assets::kShadow));
}
