#include "GameOverFlow.h"

#include "CHighScoreDlg.h"
#include "CNameDlg.h"
#include "GameSettings.h"

namespace orvi {

GameOverFlow::GameOverFlow(const GameSession& session, GameOutside& outside)
    : session_(session), outside_(outside) {}

void GameOverFlow::LoadTables() {
    LoadHighScores(tables_);
}

void GameOverFlow::TakeBestScoreOfCurrentType() {
    const HighScoreTable& table = TableOf(tables_, session_.board.gameType);
    if (!table.empty()) {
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
    CNameDlg nameDialog(parent_, *module_, ReadLastPlayerName());
    if (nameDialog.DoModal()) {
        InsertHighScore(tables_, score, nameDialog.Name(), gameType);
        SaveHighScores(tables_);
        WriteLastPlayerName(nameDialog.Name());
    }
    TakeBestScoreOfCurrentType();
    ShowHighScores(score, nameDialog.Name());
}

void GameOverFlow::ShowHighScores() {
    ShowHighScores(0, QString());
}

void GameOverFlow::ShowHighScores(int score, const QString& name) {
    if (module_ == nullptr) {
        return;
    }
    CHighScoreDlg dialog(parent_, *module_, tables_, ReadPublishingKey(), session_.board.gameType,
                         score, name, endpoint_);
    dialog.DoModal();
}

} // namespace orvi
