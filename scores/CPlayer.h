#pragma once

#include <QString>

namespace orvi {

// One entry of a local high-score table.
struct CPlayer {
    QString name;     // the player's name, possibly empty
    int score = 0;    // the final score of the game
    int gameType = 0; // the game type it was recorded under; only saved, never read back
};

} // namespace orvi
