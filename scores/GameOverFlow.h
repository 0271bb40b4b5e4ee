#pragma once

#include "GameOutside.h"
#include "GameSession.h"
#include "HighScores.h"
#include "ServiceEndpoint.h"

#include <cstdint>
#include <optional>
#include <utility>

class QWidget;

namespace orvi {

namespace lang {
class LanguageModule;
}

// Everything that happens to the scores around the end of a game: the six local tables, the
// best score the status text shows, and what a finished game sets off — the ending music, the
// name of a new high score and the high-score dialog.
class GameOverFlow {
public:
    // `session` and `outside` must outlive the flow.
    GameOverFlow(const GameSession& session, GameOutside& outside);

    // Reads the six tables from the settings file, and the entry that waits there for its name
    // when the program ended while it was asked for.
    void LoadTables();
    HighScoreTables& Tables() { return tables_; }
    const HighScoreTables& Tables() const { return tables_; }

    // The best score of the current game type, as the status text shows it.
    int BestScore() const { return bestScore_; }
    void SetBestScore(int score) { bestScore_ = score; }
    // Takes the best score from the current game type's table, when that table has entries.
    void TakeBestScoreOfCurrentType();

    // Where the dialogs come from and whose windows they are; both must outlive their use.
    // Until they are set a finished game only plays its music.
    void SetDialogs(const lang::LanguageModule& module, QWidget* parent);
    // The online service the high-score dialog talks to; the build's own unless set.
    void SetServiceEndpoint(ServiceEndpoint endpoint) { endpoint_ = std::move(endpoint); }

    // The game ended with `score`: the ending music, won or lost by whether the score ranks;
    // for a ranking score the name dialog, the entry in the table and the high-score dialog.
    // The score is kept in the settings file before the finished game's file goes, until its
    // name is in the table.
    void OnGameOver(int32_t score);

    // Finishes the entry that waited in the settings file since the program last ended during
    // its name dialog: the name is asked for again (or, with no dialogs to ask with, the name
    // entered last is taken) and the entry goes into the table. For the start, before play.
    void FinishPendingEntry();
    // Whether a score is still waiting for its name or for the settings file to be written.
    bool EntryPending() const { return pending_.has_value(); }
    // Tries again to write an entry whose name is known but which the settings file could not
    // take (a full disk, a read-only folder); true once it is in the table on disk.
    bool RetryPendingEntry();

    // The high-score dialog on the current game type's local table, with nothing to publish.
    void ShowHighScores();

private:
    void ShowHighScores(int score, const QString& name, GameType gameType);
    void AskNameAndEnter();
    bool EnterWithName(const QString& name);
    bool WindowClosing() const;
    void ShowNotKept(int score);

    const GameSession& session_;
    GameOutside& outside_;
    HighScoreTables tables_;
    std::optional<PendingEntry> pending_;
    std::optional<QString> pendingName_; // the name of a pending entry the file could not take
    int bestScore_ = 0;
    const lang::LanguageModule* module_ = nullptr;
    QWidget* parent_ = nullptr;
    ServiceEndpoint endpoint_ = DefaultServiceEndpoint();
};

} // namespace orvi
