#pragma once

#include "GameType.h"
#include "HighScores.h"
#include "OnlineTable.h"
#include "ServiceEndpoint.h"

#include <QString>
#include <memory>

class QComboBox;
class QDialog;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

namespace orvi {

namespace lang {
class LanguageModule;
}

// The high-score dialog: the local or the online table of one game type at a time and, after a
// finished game, the offer to publish its score. Built from dialog 102 of the language module.
// Each call to the online service waits for its answer with the dialog's controls disabled.
class CHighScoreDlg {
public:
    // A dialog over `tables` that may publish `score` (0: nothing to publish) of `gameType`
    // under `name`, as the service takes it (SendableName), with `publishingKey` to the service at
    // `endpoint`. The module and the tables must outlive the dialog.
    CHighScoreDlg(QWidget* parent, const lang::LanguageModule& module,
                  const HighScoreTables& tables, QString publishingKey, GameType gameType,
                  int score, QString name, ServiceEndpoint endpoint = DefaultServiceEndpoint());
    ~CHighScoreDlg();
    CHighScoreDlg(const CHighScoreDlg&) = delete;
    CHighScoreDlg& operator=(const CHighScoreDlg&) = delete;

    // Whether the module could build the dialog; a dialog that is not built shows nothing.
    bool IsBuilt() const { return dialog_ != nullptr; }
    // Shows the dialog modally until the player closes it.
    void DoModal();

    // Sets up the columns, the local table of the game type, the game-type box and the
    // publish button; runs once, from the constructor.
    bool OnInitDialog();
    // Shows one table of `shownType` in the list, ranked from 1, with the entry of this
    // dialog's score marked.
    void FillList(const HighScoreTable& table, GameType shownType);
    // Shows the local table of the selected game type.
    void OnBnClickedLocal();
    // Fetches and shows the online table of the selected game type and, when that is the
    // score's own, decides whether the score may be published.
    void OnBnClickedOnline();
    // Follows a new selection of the game type in the view shown.
    void OnCbnSelchangeGameType();
    // Shows the online table and publishes the score once when it may enter it. When the
    // publication's answer is lost, the online table is read again and tells whether it went in.
    void OnBnClickedPublish();

    // Whether the publish button may publish.
    bool Publishable() const { return publishable_; }
    // The score still to publish; 0 once published.
    int Score() const { return score_; }
    // The dialog itself, null when it is not built.
    QDialog* Dialog() const { return dialog_.get(); }

private:
    GameType SelectedGameType() const;
    // Fetches and shows the online table of the selected game type, as OnBnClickedOnline.
    OnlineTable FetchOnline();
    void ShowFailure(const QString& text);
    // What the player is told of a call that ended so: the service could not be reached, it
    // refused in its own words, or its answer could not be read.
    QString FailureText(ServiceOutcome outcome, const QString& fault) const;
    // Whether the table holds this dialog's score under its name.
    bool Holds(const OnlineTable& table) const;
    void Tell(const QString& text);

    const lang::LanguageModule& module_;
    std::unique_ptr<QDialog> dialog_;
    QTreeWidget* list_ = nullptr;
    QPushButton* publishButton_ = nullptr;
    QRadioButton* localButton_ = nullptr;
    QRadioButton* onlineButton_ = nullptr;
    QComboBox* gameTypeBox_ = nullptr;
    const HighScoreTables& tables_;
    QString publishingKey_;
    GameType gameType_;
    int score_;
    QString name_;
    // The entry the finished game made, marked wherever its table shows; it stays when the
    // score is published.
    int entryScore_;
    QString entryName_;
    bool publishable_ = false;
    ServiceEndpoint endpoint_;
};

} // namespace orvi
