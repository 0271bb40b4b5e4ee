#pragma once

#include <QTextBrowser>
#include <QWidget>

namespace orvi {

// The game's own viewer of its shipped pages, for a desktop that has no program to show them:
// the links between the pages and their pictures work as in a browser. One window serves the
// main window it belongs to, and closing it only hides it.
class CHelpWindow final : public QWidget {
    Q_OBJECT

public:
    explicit CHelpWindow(QWidget* owner);

    // Shows the page in the help window of `owner`, made at the first call; false, with nothing
    // shown, when there is no such file.
    static bool ShowPage(QWidget& owner, const QString& file);
    // The help window of `owner`, or null when none has been made.
    static CHelpWindow* Of(const QWidget& owner);

    // The page shown, its links and pictures resolved from its own folder.
    QTextBrowser& Browser() { return browser_; }

private:
    void FollowTitle();

    QTextBrowser browser_;
};

} // namespace orvi
