#pragma once

#include "PlayerName.h"

#include <QString>
#include <memory>

class QDialog;
class QLineEdit;
class QWidget;

namespace orvi {

namespace lang {
class LanguageModule;
}

// The name dialog of a new high score, built from dialog 103 of the language module: one name
// of at most twenty characters for the score shown above it, confirmed with OK or dropped with
// Cancel.
class CNameDlg {
public:
    // A dialog that asks a name for `score` and offers `initialName`. The module must outlive the
    // dialog.
    CNameDlg(QWidget* parent, const lang::LanguageModule& module, int score, QString initialName);
    ~CNameDlg();
    CNameDlg(const CNameDlg&) = delete;
    CNameDlg& operator=(const CNameDlg&) = delete;

    // Shows the dialog modally; true when the player confirmed a name with OK.
    bool DoModal();
    // The name: the one confirmed after OK, the initial one otherwise.
    QString Name() const { return name_; }
    // The dialog itself, null when the module could not build it.
    QDialog* Dialog() const { return dialog_.get(); }

private:
    // Takes the edited name on OK, or keeps the dialog open when it is too long.
    bool DoDataExchange();

    const lang::LanguageModule& module_;
    std::unique_ptr<QDialog> dialog_;
    QLineEdit* edit_ = nullptr;
    QString name_;
};

} // namespace orvi
