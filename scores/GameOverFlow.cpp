#include "GameOverFlow.h"

namespace orvi {

GameOverFlow::GameOverFlow(GameSession& session, GameOutside& outside)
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

void GameOverFlow::OnGameOver(int32_t score) {
    if (!session_.turn.soundOn) {
        return;
    }
    const HighScoreTable& table = TableOf(tables_, session_.board.gameType);
    outside_.PlayEffect(Qualifies(table, score) ? Sound::GameOverWon : Sound::GameOverLost, true);
}

} // namespace orvi
