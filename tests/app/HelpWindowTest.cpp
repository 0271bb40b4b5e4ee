// The pages when the desktop has no program for them: the offscreen platform, as a desktop
// without a browser or xdg-open, refuses every address, so the game's own help window shows the
// shipped page, follows its links and shows its pictures; a page that is missing is said so.
#include "AppFixture.h"
#include "CHelpWindow.h"
#include "ModuleIds.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>

using namespace orvi;
using namespace orvi::test;
namespace cmd = orvi::lang::cmd;

namespace {

struct PageCase {
    Language language;
    int command;
    const char* file;
};

class HelpWindowTest : public AppTest, public ::testing::WithParamInterface<PageCase> {};

void WriteFile(const TempFolder& folder, const std::string& name, const QByteArray& content) {
    QFile file(QString::fromStdString(folder.File(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Breaks if a page the desktop cannot show is passed over in silence, opens anything but the
// module's own page, or opens a second window for the next page.
TEST_P(HelpWindowTest, APageTheDesktopCannotShowOpensInTheHelpWindow) {
    const PageCase& c = GetParam();
    StartProgram(c.language);
    DialogDriver driver;
    ASSERT_TRUE(frame->OnCommand(c.command));
    CHelpWindow* help = CHelpWindow::Of(*frame);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString shown = help->Browser().source().toLocalFile();
    EXPECT_EQ(shown, App().Module().PagePath(c.command));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/") + QString::fromLatin1(c.file)));
    EXPECT_FALSE(help->Browser().toPlainText().trimmed().isEmpty());
    EXPECT_FALSE(help->Browser().documentTitle().isEmpty());
    EXPECT_TRUE(help->Browser().documentTitle().endsWith(help->windowTitle()));
    EXPECT_FALSE(help->windowTitle().startsWith(QStringLiteral("Orvi 3D")))
        << "the desktop adds the game's name once: " << help->windowTitle().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(driver.Unexpected(), 0) << "no message box beside the page";

    ASSERT_TRUE(frame->OnCommand(cmd::kManual));
    EXPECT_EQ(frame->findChildren<CHelpWindow*>().size(), 1);
    EXPECT_TRUE(help->Browser().source().toLocalFile().endsWith(QStringLiteral("/manual.html")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryPageInEveryLanguage, HelpWindowTest,
    ::testing::Values(PageCase{Language::English, cmd::kManual, "manual.html"},
                      PageCase{Language::German, cmd::kManual, "manual.html"},
                      PageCase{Language::Russian, cmd::kManual, "manual.html"},
                      PageCase{Language::English, cmd::kWebSite, "game.html"},
                      PageCase{Language::German, cmd::kPictureCredits, "pictures.html"},
                      PageCase{Language::Russian, cmd::kMusicCredits, "music.html"}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
        return std::string(lang::kModuleNames[static_cast<int>(info.param.language)]) + "_" +
               std::to_string(info.param.command);
    });

// Breaks if a shipped page's links to the other pages lead nowhere in the help window.
TEST_F(AppTest, TheShippedPagesLinkToEachOtherInTheHelpWindow) {
    StartProgram(Language::German);
    ASSERT_TRUE(frame->OnCommand(cmd::kManual));
    QTextBrowser& browser = CHelpWindow::Of(*frame)->Browser();
    const QString folder = QFileInfo(browser.source().toLocalFile()).absolutePath();
    for (const char* page : {"game.html", "pictures.html", "music.html"}) {
        const QString html = browser.toHtml();
        EXPECT_TRUE(html.contains(QStringLiteral("href=\"%1\"").arg(QLatin1String(page))))
            << "the manual links to " << page;
        browser.setSource(browser.source().resolved(QUrl(QString::fromLatin1(page))));
        EXPECT_EQ(browser.source().toLocalFile(), folder + u'/' + QLatin1String(page));
        EXPECT_FALSE(browser.toPlainText().trimmed().isEmpty()) << page;
        EXPECT_TRUE(browser.toHtml().contains(QStringLiteral("href=\"manual.html\"")))
            << page << " links back to the manual";
        browser.backward();
    }
}

// Breaks if a link followed from the keyboard, or a picture beside the page, is not found
// relative to the page that names it.
TEST_F(AppTest, TheHelpWindowFollowsRelativeLinksAndShowsPictures) {
    StartProgram();
    const TempFolder pages("help");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(pages.File("marble.png"))));
    WriteFile(pages, "first.html",
              "<html><head><title>First</title></head><body><p><img src=\"marble.png\"></p>"
              "<p><a href=\"second.html\">Second</a></p></body></html>");
    WriteFile(pages, "second.html",
              "<html><head><title>Second</title></head><body><p>Here.</p></body></html>");
    ASSERT_TRUE(CHelpWindow::ShowPage(*frame, QString::fromStdString(pages.File("first.html"))));
    CHelpWindow* help = CHelpWindow::Of(*frame);
    ASSERT_NE(help, nullptr);
    QTextBrowser& browser = help->Browser();
    const QVariant image =
        browser.document()->resource(QTextDocument::ImageResource, QUrl("marble.png"));
    ASSERT_TRUE(image.isValid()) << "the picture beside the page";
    EXPECT_EQ(image.value<QImage>().size(), QSize(40, 30));
    browser.setFocus();
    QTest::keyClick(&browser, Qt::Key_Tab);
    QTest::keyClick(&browser, Qt::Key_Return);
    EXPECT_EQ(QFileInfo(browser.source().toLocalFile()).fileName(), QStringLiteral("second.html"));
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Second"));
    EXPECT_FALSE(CHelpWindow::ShowPage(*frame, QString::fromStdString(pages.File("none.html"))));
}

// Breaks if a page missing from the module is passed over in silence, or told under another
// caption than the game's.
TEST_F(AppTest, AMissingPageIsSaidInAMessageBox) {
    const TempFolder modules("modules");
    const QDir built(ModuleFolder());
    const QString name = QStringLiteral("OrviENU");
    const QString target = QString::fromStdString(modules.Path().string());
    ASSERT_TRUE(QFile::copy(built.filePath(name + QStringLiteral(".rcc")),
                            target + u'/' + name + QStringLiteral(".rcc")));
    ASSERT_TRUE(QDir(target).mkdir(name));
    ASSERT_TRUE(QFile::copy(built.filePath(name + QStringLiteral("/game.html")),
                            target + u'/' + name + QStringLiteral("/game.html")));
    App().SetModuleFolders({target});
    StartProgram();
    QString caption;
    QString text;
    DialogDriver driver([&](QWidget& modal) {
        caption = modal.windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            text = box->text();
        }
        modal.close();
    });
    ASSERT_TRUE(frame->OnCommand(cmd::kManual));
    EXPECT_EQ(driver.StepsLeft(), 0U);
    EXPECT_EQ(caption, QStringLiteral("Orvi 3D"));
    EXPECT_EQ(text,
              App().Module().String(lang::kPageMissing).arg(QStringLiteral("\u201CManual\u201D")));
    EXPECT_EQ(CHelpWindow::Of(*frame), nullptr);

    ASSERT_TRUE(frame->OnCommand(cmd::kWebSite));
    ASSERT_NE(CHelpWindow::Of(*frame), nullptr) << "a page that is there still opens";
}
