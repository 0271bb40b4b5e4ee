// Start-up: the language chooser of the first start, the stored language with its range rule,
// a module that cannot be had, the window's title and where the keyboard goes.
#include "AppFixture.h"
#include "CLanguageDlg.h"
#include "ModuleIds.h"
#include "ProfileStore.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace orvi;
using namespace orvi::test;

namespace {

QPushButton* ChooserButton(QWidget* chooser, int index) {
    return chooser->findChild<QPushButton*>(QString::number(CLanguageDlg::kFirstButton + index));
}

} // namespace

class FirstStart : public AppTest, public ::testing::WithParamInterface<int> {};

// The first start asks for the language before any other window, stores the choice and
// starts in it, with Qt's own buttons in the same language.
TEST_P(FirstStart, TheChooserStoresTheChosenLanguageAndItsModuleIsLoaded) {
    ASSERT_TRUE(IsFirstRun());
    const int index = GetParam();
    QString title;
    QStringList texts;
    const DialogDriver chooser([&](QWidget& chooser) {
        title = chooser.windowTitle();
        for (int i = 0; i < 3; ++i) {
            texts << ChooserButton(&chooser, i)->text();
        }
        EXPECT_TRUE(ChooserButton(&chooser, 0)->isDefault());
        EXPECT_FALSE(chooser.windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
        ChooserButton(&chooser, index)->click();
    });
    ASSERT_TRUE(App().InitInstance());
    EXPECT_EQ(title, "Orvi 3D");
    EXPECT_EQ(texts, QStringList({"&English", "Deutsch", "Russian"}));
    EXPECT_EQ(static_cast<int>(ReadLanguage()), index);
    EXPECT_EQ(static_cast<int>(App().LanguageIndex()), index);
    EXPECT_EQ(App().Module().Name(), lang::kModuleNames[index]);
    const QString cancel = QDialogButtonBox(QDialogButtonBox::Cancel)
                               .button(QDialogButtonBox::Cancel)
                               ->text()
                               .remove(u'&');
    const char* expected[] = {"Cancel", "Abbrechen", "Отмена"};
    EXPECT_EQ(cancel, QString::fromUtf8(expected[index])) << "Qt's own texts";
    EXPECT_TRUE(IsFirstRun()) << "the marker is cleared only once the view is built";
    CMainFrame frame(sound);
    EXPECT_FALSE(IsFirstRun());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, FirstStart, ::testing::Values(0, 1, 2));

TEST_F(AppTest, EscapeInTheChooserWritesNothingAndStartsInEnglish) {
    const DialogDriver escape([](QWidget& chooser) { QTest::keyClick(&chooser, Qt::Key_Escape); });
    ASSERT_TRUE(App().InitInstance());
    EXPECT_FALSE(sandbox_.ReadSettingsFile().has_value()) << "nothing was written";
    EXPECT_EQ(App().Module().Name(), "OrviENU");
}

// Later starts show no chooser and take the stored language; anything but 0, 1 or 2 is English.
TEST_F(AppTest, LaterStartsTakeTheStoredLanguageWithEnglishForAnythingElse) {
    ClearFirstRun();
    const std::pair<const char*, const char*> cases[] = {
        {"0", "OrviENU"}, {"1", "OrviDEU"},  {"2", "OrviRUS"},
        {"3", "OrviENU"}, {"-1", "OrviENU"}, {"German", "OrviENU"},
    };
    for (const auto& [stored, module] : cases) {
        sandbox_.WriteSettingsFile(QByteArray("[Settings]\nLanguage=") + stored + "\n");
        bool chooserShown = false;
        QTimer::singleShot(0, [&] { chooserShown = QApplication::activeModalWidget() != nullptr; });
        ASSERT_TRUE(App().InitInstance()) << stored;
        QApplication::processEvents();
        EXPECT_FALSE(chooserShown);
        EXPECT_EQ(App().Module().Name(), module) << "Language=" << stored;
    }
}

// A module that is not there ends the start-up with a reason that names it; the first-run
// marker stays, so the chooser comes again.
TEST_F(AppTest, AMissingModuleStopsTheStartAndSaysWhich) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(ModuleFolder() + "/OrviENU.rcc", folder.filePath("OrviENU.rcc")));
    App().SetModuleFolders({folder.path()});
    DialogDriver chooser([](QWidget& chooser) { ChooserButton(&chooser, 1)->click(); });
    EXPECT_FALSE(App().InitInstance());
    EXPECT_TRUE(App().StartFailure().contains("OrviDEU")) << App().StartFailure().toStdString();
    EXPECT_TRUE(IsFirstRun());
    WriteLanguage(Language::English);
    chooser.Then([](QWidget& chooser) { QTest::keyClick(&chooser, Qt::Key_Escape); });
    EXPECT_TRUE(App().InitInstance()) << "the module that is there still loads";
}

// The frame is first titled from string 128; the start message gives it string 57688.
TEST_F(AppTest, TheStartMessageTitlesTheWindow) {
    StartProgram(Language::German);
    frame->setWindowTitle("before the start message");
    frame->SendStartMessage();
    EXPECT_EQ(frame->windowTitle(), App().Module().String(lang::kWindowTitle));
    EXPECT_FALSE(frame->windowTitle().isEmpty());
}

// When the marker could not be cleared, the start message shows the About box.
TEST_F(AppTest, TheStartMessageShowsTheAboutBoxWhileTheFirstRunIsNotRecorded) {
    StartProgram();
    EXPECT_FALSE(IsFirstRun());
    WriteProfileInt("Cfg", "fft", 1);
    bool shown = false;
    const DialogDriver aboutBox([&](QWidget& about) {
        shown = about.findChild<QLabel*>("icon") != nullptr;
        static_cast<QDialog&>(about).reject();
    });
    frame->SendStartMessage();
    EXPECT_TRUE(shown) << "the module's About box";
}

// The keyboard goes to the game view, at the start and whenever the window comes back.
TEST_F(AppTest, TheViewHasTheKeyboardAndGetsItBackOnActivation) {
    StartProgram();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(View().hasFocus());
    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    EXPECT_TRUE(View().hasFocus());
}

// Toolbar on the left, status bar at the bottom, the view in between, at any size.
TEST_F(AppTest, ToolbarLeftStatusBarBelowAndTheViewBetweenAtAnySize) {
    StartProgram();
    for (const QSize size : {QSize(1100, 900), QSize(400, 300), QSize(1600, 500)}) {
        frame->resize(size);
        QApplication::processEvents();
        const QRect view = View().geometry();
        const QRect bar = frame->ToolBar().geometry();
        const QRect status = frame->statusBar()->geometry();
        EXPECT_EQ(frame->toolBarArea(&frame->ToolBar()), Qt::LeftToolBarArea);
        EXPECT_LE(bar.right(), view.left());
        EXPECT_LE(view.bottom(), status.top());
        EXPECT_EQ(status.bottom(), frame->height() - 1);
        EXPECT_GT(view.width(), 0);
    }
}
