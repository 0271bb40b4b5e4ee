#include "CHelpWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace orvi {

namespace {

// A page reads best about as wide as a printed one, and tall enough for a section at a time.
constexpr QSize kFirstSize(760, 820);

} // namespace

CHelpWindow::CHelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&browser_);
    // Links between the shipped pages stay here; an address elsewhere goes to the desktop.
    browser_.setOpenLinks(true);
    browser_.setOpenExternalLinks(true);
    connect(&browser_, &QTextBrowser::sourceChanged, this, &CHelpWindow::FollowTitle);
    resize(kFirstSize);
}

CHelpWindow* CHelpWindow::Of(const QWidget& owner) {
    return owner.findChild<CHelpWindow*>(QStringLiteral("help"), Qt::FindDirectChildrenOnly);
}

bool CHelpWindow::ShowPage(QWidget& owner, const QString& file) {
    if (!QFileInfo(file).isFile()) {
        return false;
    }
    CHelpWindow* window = Of(owner);
    if (window == nullptr) {
        window = new CHelpWindow(&owner);
    }
    window->browser_.setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

// The desktop shows the game's name after the window's title; a page title that begins with it
// would show it twice.
void CHelpWindow::FollowTitle() {
    const QString name = QApplication::applicationDisplayName();
    QString title = browser_.documentTitle();
    if (title.startsWith(name)) {
        title = title.mid(name.size());
        while (!title.isEmpty() && (title.front().isSpace() || title.front().isPunct())) {
            title.remove(0, 1);
        }
    }
    setWindowTitle(title.isEmpty() ? name : title);
}

} // namespace orvi
