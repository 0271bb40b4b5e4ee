#pragma once

#include "GameOutside.h"
#include "GameSession.h"
#include "HighScores.h"

#include <cstdint>

namespace orvi {

// Everything that happens to the scores around the end of a game: the six local tables, the
// best score the status text shows, and what a finished game sets off.
class GameOverFlow {
public:
    // `session` and `outside` must outlive the flow.
    GameOverFlow(GameSession& session, GameOutside& outside);

    // Reads the six tables from the settings file.
    void LoadTables();
    HighScoreTables& Tables() { return tables_; }
    const HighScoreTables& Tables() const { return tables_; }

    // The best score of the current game type, as the status text shows it.
    int BestScore() const { return bestScore_; }
    void SetBestScore(int score) { bestScore_ = score; }
    // Takes the best score from the current game type's table, when that table has entries.
    void TakeBestScoreOfCurrentType();

    // The game ended with `score`: the ending music, won or lost by whether it ranks.
    void OnGameOver(int32_t score);

private:
    GameSession& session_;
    GameOutside& outside_;
    HighScoreTables tables_;
    int bestScore_ = 0;
};

} // namespace orvi
