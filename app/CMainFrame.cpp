#include "CMainFrame.h"

#include "COrviApp.h"
#include "FitOnScreen.h"
#include "GameSettings.h"
#include "LanguageModule.h"
#include "ModuleIds.h"
#include "SettingsStore.h"
#include "SpriteCache.h"
#include "ToolbarPictures.h"
#include "WriteHealth.h"

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace orvi {

namespace cmd = lang::cmd;

namespace {

// A first window of three quarters of the screen's height, in the board's 6:5 shape.
QSize FirstSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen != nullptr ? screen->availableSize() : QSize(1280, 1024);
    const int height = available.height() * 3 / 4;
    return {std::min(available.width(), height * 6 / 5), height};
}

// The view's texts from the module; a text it lacks is drawn empty.
ViewStrings ModuleViewStrings(const lang::LanguageModule& module) {
    ViewStrings s;
    s.status = module.FindString(lang::kStatus);
    s.statusHard = module.FindString(lang::kStatusHard);
    s.gameOver = module.FindString(lang::kGameOverText);
    s.jokerHint = module.FindString(lang::kJokerHint);
    s.fontError = module.FindString(lang::kFontError);
    s.savedGameSetAside = module.FindString(lang::kSavedGameSetAside);
    s.emptyCell = module.FindString(lang::kEmptyCell);
    s.boardName = module.FindString(lang::kBoardName);
    s.nextMarbles = module.FindString(lang::kNextMarbles);
    s.moved = module.FindString(lang::kMoved);
    s.lineRemoved = module.FindString(lang::kLineRemoved);
    return s;
}

// A command's string: the status-bar prompt, a line break, the tooltip.
struct Prompt {
    QString statusTip;
    QString toolTip;
};

Prompt PromptOf(const lang::LanguageModule& module, int command) {
    const QString text = module.String(command);
    const qsizetype br = text.indexOf(u'\n');
    if (br < 0) {
        return {text, {}};
    }
    return {text.left(br), text.mid(br + 1)};
}

} // namespace

CMainFrame::CMainFrame(SoundOutput& sound, QWidget* parent)
    : QMainWindow(parent), app_(*COrviApp::Instance()),
      view_(sound, ModuleViewStrings(app_.Module()), StatusFontFace(app_.LanguageIndex())),
      commands_({*this, toolBar_, statusBar_, view_, app_, scores_}) {
    setWindowTitle(app_.Module().String(lang::kFirstTitle).section(u'\n', 0, 0));
    setWindowIcon(app_.Module().Icon());
    view_.SetLookNames(app_.Themes().LookNames(app_.Module().Language()));
    scores_.LoadTables();
    scores_.SetDialogs(app_.Module(), &view_);
    view_.SetGameStartHandler([this] { GameStarted(); });
    view_.SetGameOverHandler([this](int32_t score) { GameEnded(score); });
    setCentralWidget(&view_);
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    RestorePlacement();
    view_.setFocus();
    UpdateCommandUi();
    // As the framework brings its command states up to date whenever it falls idle.
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CMainFrame::OnIdle);
}

CMainFrame::~CMainFrame() {
    // A last try for the options and a score the settings file could not take while the game ran.
    RetryUnwrittenOptions();
    scores_.RetryPendingEntry();
    qApp->removeEventFilter(this);
    disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
}

// Every event but a timer's or a paint's may be a command, a key or a click that changes what
// the commands show; so may a tick that took the turn on. A tick that only moved a picture
// cannot, and an animation wakes the program for little else.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Timer:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
        break;
    case QEvent::Expose:
        MaximiseOnceShown(watched);
        commandsStale_ = true;
        break;
    default:
        commandsStale_ = true;
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The best score shown is the current game type's from the first game on. A score whose name
// was being asked for when the program last ended is finished before the first move, once the
// window shows: the start does not wait for the loop that shows it.
void CMainFrame::GameStarted() {
    scores_.TakeBestScoreOfCurrentType();
    view_.SetBestScore(scores_.BestScore());
    if (scores_.EntryPending()) {
        QTimer::singleShot(0, this, &CMainFrame::FinishPendingEntry);
    }
}

void CMainFrame::FinishPendingEntry() {
    scores_.FinishPendingEntry();
    view_.SetBestScore(scores_.BestScore());
}

// The view has shown the final board and stopped the tick; the tick stays at rest behind the
// dialogs until a command starts it.
void CMainFrame::GameEnded(int32_t score) {
    scores_.OnGameOver(score);
    view_.SetBestScore(scores_.BestScore());
}

void CMainFrame::OnIdle() {
    const int turns = view_.TurnsTaken();
    if (commandsStale_ || turns != turnsSeen_) {
        commandsStale_ = false;
        if (turns != turnsSeen_) {
            RetryUnwrittenOptions();
            if (scores_.RetryPendingEntry()) {
                view_.SetBestScore(scores_.BestScore());
            }
        }
        turnsSeen_ = turns;
        UpdateCommandUi();
        TellOfFailedWrites();
    }
}

// Once when the writes begin to fail, not at every turn; the game goes on underneath, and
// tries again at every turn. Behind a dialog the notice waits, as the game-over flow may say
// the same in its own words.
void CMainFrame::TellOfFailedWrites() {
    if (QApplication::activeModalWidget() != nullptr || !GameFilesHealth().TakeNewFailure()) {
        return;
    }
    const QString text = app_.Module().String(lang::kCannotSave);
    const qsizetype br = text.indexOf(u'\n');
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                text.left(br), QMessageBox::Ok, this);
    box->setInformativeText(text.mid(br + 1).arg(QDir::toNativeSeparators(SettingsFolder())));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Opened from the loop's own idle moment, so the box is shown once the loop runs again.
    QTimer::singleShot(0, box, [box] { box->open(); });
}

QAction* CMainFrame::Action(int command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::ActionFor(int command) {
    if (QAction* existing = Action(command)) {
        return existing;
    }
    auto* action = new QAction(this);
    action->setObjectName(QString::number(command));
    const Prompt prompt = PromptOf(app_.Module(), command);
    action->setStatusTip(prompt.statusTip);
    action->setToolTip(prompt.toolTip);
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    actions_[command] = action;
    // Choices that exclude each other carry radio marks, not tick boxes.
    if (const CommandChoice choice = CommandSet::ChoiceOf(command); choice != CommandChoice::None) {
        QActionGroup*& group = choices_[choice];
        if (group == nullptr) {
            group = new QActionGroup(this);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
        group->addAction(action);
    }
    return action;
}

void CMainFrame::AddMenuItems(QMenu& menu, const std::vector<lang::MenuItem>& items) {
    for (const lang::MenuItem& item : items) {
        switch (item.kind) {
        case lang::MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case lang::MenuItem::Kind::Popup: {
            QMenu* popup = menu.addMenu(item.text);
            connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
            AddMenuItems(*popup, item.items);
            break;
        }
        case lang::MenuItem::Kind::Themes:
            AddThemeMenu(menu, item.text);
            break;
        case lang::MenuItem::Kind::Command: {
            QAction* action = ActionFor(item.command);
            action->setText(item.text);
            action->setShortcuts(item.shortcuts);
            menu.addAction(action);
            break;
        }
        }
    }
}

// One radio entry per theme installed, named in the module's language; the first letter of the
// name is its mnemonic.
void CMainFrame::AddThemeMenu(QMenu& menu, const QString& text) {
    QMenu* popup = menu.addMenu(text);
    popup->setObjectName(QString::number(lang::kThemeMenu));
    connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
    for (const InstalledTheme& theme : app_.Themes().Installed()) {
        QAction* action = ActionFor(cmd::kFirstTheme + theme.index);
        QString name = theme.DisplayName(app_.Module().Language());
        action->setText(QLatin1Char('&') + name.replace(u'&', QStringLiteral("&&")));
        popup->addAction(action);
    }
}

void CMainFrame::BuildMenu() {
    for (const lang::MenuItem& top : app_.Module().Menu()) {
        if (top.kind != lang::MenuItem::Kind::Popup) {
            continue;
        }
        QMenu* popup = menuBar()->addMenu(top.text);
        connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
        AddMenuItems(*popup, top.items);
    }
}

void CMainFrame::BuildToolBar() {
    const lang::ToolbarLayout& layout = app_.Module().Toolbar();
    toolBar_.setObjectName(QString::number(cmd::kToolbar));
    // The name the window's context menu offers it under.
    toolBar_.setWindowTitle(PromptOf(app_.Module(), cmd::kToolbar).toolTip);
    toolBar_.setMovable(false);
    toolBar_.setFloatable(false);
    toolBar_.setIconSize(QSize(layout.buttonSize, layout.buttonSize));
    toolBar_.setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const int command : layout.commands) {
        toolBar_.addAction(ActionFor(command));
    }
    ToolbarPictures().Dress(toolBar_);
    addToolBar(Qt::LeftToolBarArea, &toolBar_);
}

void CMainFrame::BuildStatusBar() {
    statusBar_.setObjectName(QString::number(cmd::kStatusBar));
    idleText_.setText(app_.Module().String(lang::kIdlePrompt));
    // A prompt covers the idle text while it is shown, so the bar reads as one pane.
    statusBar_.addWidget(&idleText_, 1);
    setStatusBar(&statusBar_);
}

bool CMainFrame::OnCommand(int command) {
    const bool handled = commands_.OnCommand(command);
    UpdateCommandUi();
    return handled;
}

void CMainFrame::UpdateCommandUi() {
    for (const auto& [command, action] : actions_) {
        // A command nobody handles cannot be chosen, as the framework greys it.
        const CommandUi state = commands_.OnUpdate(command).value_or(CommandUi::Disabled());
        action->setCheckable(state.checkable);
        action->setChecked(state.checked);
        action->setEnabled(state.enabled);
    }
}

// The window comes back where it was left, on the screen it was left on if that is still there,
// and fitted into the screen it opens on; the first start keeps the first size.
void CMainFrame::RestorePlacement() {
    const std::optional<WindowPlacement> left = ReadWindowPlacement();
    if (!left) {
        resize(FirstSize());
        return;
    }
    const QScreen* screen = QGuiApplication::screenAt(left->area.center());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area =
        screen != nullptr ? FitOnScreen(left->area, screen->availableGeometry()) : left->area;
    move(area.topLeft());
    resize(area.size());
    maximiseWhenShown_ = left->maximised;
}

// Maximised only once the window is on screen: a window manager handed a window maximised
// from the start may have no other size to give it back when the player restores it.
void CMainFrame::MaximiseOnceShown(QObject* exposed) {
    if (maximiseWhenShown_ && exposed == static_cast<QObject*>(windowHandle()) &&
        windowHandle()->isExposed()) {
        maximiseWhenShown_ = false;
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() | Qt::WindowMaximized); });
    }
}

// A maximised window keeps the place it goes back to when it is restored.
void CMainFrame::KeepPlacement() {
    const bool maximised = isMaximized();
    const QRect normal = maximised ? normalGeometry() : geometry();
    const QPoint corner = maximised ? normal.topLeft() - normalFrameInset_ : pos();
    WriteWindowPlacement({QRect(corner, normal.size()), maximised});
}

void CMainFrame::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (windowState() == Qt::WindowNoState || windowState() == Qt::WindowActive) {
        normalFrameInset_ = geometry().topLeft() - pos();
        FitFrameOnScreen();
    }
}

// The decoration is known only once the window manager has framed the window: a window that
// filled the screen before would now reach past it by the decoration's size.
void CMainFrame::FitFrameOnScreen() {
    const QRect frame = frameGeometry();
    const QRect area = geometry();
    if (frameFitted_ || frame == area || screen() == nullptr) {
        return;
    }
    frameFitted_ = true;
    const QRect fitted = FitOnScreen(frame, screen()->availableGeometry());
    if (fitted != frame) {
        move(fitted.topLeft());
        resize(fitted.size().shrunkBy(QMargins(area.left() - frame.left(), area.top() - frame.top(),
                                               frame.right() - area.right(),
                                               frame.bottom() - area.bottom())));
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    KeepPlacement();
    QMainWindow::closeEvent(event);
}

void CMainFrame::focusInEvent(QFocusEvent* event) {
    QMainWindow::focusInEvent(event);
    view_.setFocus();
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        view_.setFocus();
    }
}

} // namespace orvi
