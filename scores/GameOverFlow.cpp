#include "GameOverFlow.h"

#include "CHighScoreDlg.h"
#include "CNameDlg.h"
#include "GameSettings.h"
#include "LanguageModule.h"
#include "ModuleIds.h"
#include "SettingsStore.h"
#include "WriteHealth.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QWidget>

namespace orvi {

GameOverFlow::GameOverFlow(const GameSession& session, GameOutside& outside)
    : session_(session), outside_(outside) {}

void GameOverFlow::LoadTables() {
    LoadHighScores(tables_);
    pending_ = LoadPendingEntry();
    pendingName_.reset();
}

void GameOverFlow::TakeBestScoreOfCurrentType() {
    const HighScoreTable& table = TableOf(tables_, session_.board.gameType);
    if (!table.empty()) {
        // The member BestScore() hides the free function of that name, hence the namespace.
        bestScore_ = orvi::BestScore(table);
    }
}

void GameOverFlow::SetDialogs(const lang::LanguageModule& module, QWidget* parent) {
    module_ = &module;
    parent_ = parent;
}

void GameOverFlow::OnGameOver(int32_t score) {
    const GameType gameType = session_.board.gameType;
    const bool ranks = Qualifies(TableOf(tables_, gameType), score);
    if (session_.turn.soundOn) {
        outside_.PlayEffect(ranks ? Sound::GameOverWon : Sound::GameOverLost, true);
    }
    if (!ranks || module_ == nullptr) {
        return;
    }
    pending_ = PendingEntry{score, gameType};
    pendingName_.reset();
    SavePendingEntry(*pending_);
    // Only now may the finished game's file go: until the score was kept, a kill would have
    // lost it, and a finished game that stayed would come back at the next start.
    outside_.TurnSettled();
    AskNameAndEnter();
}

void GameOverFlow::FinishPendingEntry() {
    if (!pending_ || pendingName_) {
        return;
    }
    if (module_ == nullptr) {
        EnterWithName(ReadLastPlayerName());
        TakeBestScoreOfCurrentType();
        return;
    }
    AskNameAndEnter();
}

bool GameOverFlow::RetryPendingEntry() {
    if (!pending_ || !pendingName_ || !EnterWithName(*pendingName_)) {
        return false;
    }
    TakeBestScoreOfCurrentType();
    return true;
}

// A name dialog that could not be built asks nothing: the name entered last is taken, as the
// dialog would have offered it. A dialog that ended because the window closed under it, as
// when the session ends, is no answer: the entry waits in the file for the next start.
void GameOverFlow::AskNameAndEnter() {
    const PendingEntry entry = *pending_;
    CNameDlg nameDialog(parent_, *module_, entry.score, ReadLastPlayerName());
    const bool named = nameDialog.Dialog() == nullptr || nameDialog.DoModal();
    if (!named && WindowClosing()) {
        return;
    }
    if (named) {
        if (!EnterWithName(nameDialog.Name())) {
            ShowNotKept(entry.score);
        }
    } else {
        DropPendingEntry();
        pending_.reset();
    }
    TakeBestScoreOfCurrentType();
    ShowHighScores(entry.score, nameDialog.Name(), entry.gameType);
}

bool GameOverFlow::EnterWithName(const QString& name) {
    if (!EnterPendingEntry(tables_, *pending_, name)) {
        pendingName_ = name;
        return false;
    }
    pending_.reset();
    pendingName_.reset();
    WriteLastPlayerName(name);
    return true;
}

bool GameOverFlow::WindowClosing() const {
    return parent_ != nullptr && !parent_->window()->isVisible();
}

// The table shows only what is on disk; the player is told why the score is not in it. This
// says all a notice of the failed write would, so that one is not shown as well.
void GameOverFlow::ShowNotKept(int score) {
    GameFilesHealth().TakeNewFailure();
    const QString text = module_->String(lang::kScoreNotKept);
    const qsizetype br = text.indexOf(u'\n');
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text.left(br),
                    QMessageBox::Ok, parent_);
    box.setInformativeText(
        text.mid(br + 1).arg(score).arg(QDir::toNativeSeparators(SettingsFolder())));
    box.exec();
}

void GameOverFlow::ShowHighScores() {
    ShowHighScores(0, QString(), session_.board.gameType);
}

void GameOverFlow::ShowHighScores(int score, const QString& name, GameType gameType) {
    if (module_ == nullptr) {
        return;
    }
    CHighScoreDlg dialog(parent_, *module_, tables_, ReadPublishingKey(), gameType, score, name,
                         endpoint_);
    dialog.DoModal();
}

} // namespace orvi
