#include "CNameDlg.h"

#include "LanguageModule.h"
#include "ModuleIds.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <utility>

namespace orvi {

CNameDlg::CNameDlg(QWidget* parent, const lang::LanguageModule& module, int score,
                   QString initialName)
    : module_(module), dialog_(module.LoadDialog(lang::kNameDialog, parent)),
      name_(std::move(initialName)) {
    if (dialog_ == nullptr) {
        return;
    }
    edit_ = lang::LanguageModule::Control<QLineEdit>(dialog_.get(), lang::kNameEdit);
    auto* buttons = dialog_->findChild<QDialogButtonBox*>();
    if (edit_ == nullptr || buttons == nullptr) {
        dialog_.reset();
        return;
    }
    // A longer name, stored by hand, is shown whole rather than cut unseen; typing cannot make
    // it longer, and OK asks for a shorter one.
    edit_->setMaxLength(std::max<int>(kMaxPlayerNameLength, static_cast<int>(name_.size())));
    edit_->setText(name_);
    edit_->selectAll();
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, dialog_.get(), nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog_.get(), [this] {
        if (DoDataExchange()) {
            dialog_->accept();
        }
    });
    if (auto* label = lang::LanguageModule::Control<QLabel>(dialog_.get(), lang::kNameScoreLabel)) {
        label->setText(module_.String(lang::kNameDialogScore).arg(score));
    }
    // Sized once its texts are in, so that none is cut in any language.
    dialog_->adjustSize();
}

CNameDlg::~CNameDlg() = default;

bool CNameDlg::DoModal() {
    return dialog_ != nullptr && dialog_->exec() == QDialog::Accepted;
}

bool CNameDlg::DoDataExchange() {
    const QString text = edit_->text();
    if (text.size() > kMaxPlayerNameLength) {
        QMessageBox::warning(dialog_.get(), QApplication::applicationDisplayName(),
                             module_.String(lang::kTooManyCharacters).arg(kMaxPlayerNameLength));
        edit_->setFocus();
        edit_->selectAll();
        return false;
    }
    name_ = text;
    return true;
}

} // namespace orvi
