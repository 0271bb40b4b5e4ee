/*
 * Carries game parameters into a dialog of radio groups and back. SetFrom turns values into button
 * positions, DoModal shows them and reads the selection, and Chosen packs the result. The same
 * four members hold positions before OK and values after it, so SetFrom must run again before the
 * dialog is reused.
 */
#include "CSetupDlg.h"

#include "LanguageModule.h"
#include "ModuleIds.h"

#include <QDialog>
#include <QRadioButton>
#include <array>

namespace orvi {

namespace {

// The member of each group, in the order the dialog exchanges them.
struct Group {
    int firstControl;
    int32_t CSetupDlg::*member;
};

constexpr std::array<Group, 4> kGroups = {{
    {lang::kBoardSizeGroup, &CSetupDlg::boardSizeIndex},
    {lang::kGemTypesGroup, &CSetupDlg::gemTypesIndex},
    {lang::kLineSizeGroup, &CSetupDlg::lineSizeIndex},
    {lang::kAddCountGroup, &CSetupDlg::addCountIndex},
}};

} // namespace

CSetupDlg::CSetupDlg(const lang::LanguageModule& module) : module_(module) {}

// A board size of 9 becomes position 4. Nothing is clamped: a position outside its group leaves
// every button clear, and the member then survives the exchange unless the player picks one.
void CSetupDlg::SetFrom(const GameParameters& parameters) {
    boardSizeIndex = parameters.boardSize - kFirstBoardSize;
    gemTypesIndex = parameters.gemTypes - kFirstGemTypes;
    lineSizeIndex = parameters.lineSize - kFirstLineSize;
    addCountIndex = parameters.addCount - kFirstAddCount;
}

void CSetupDlg::ExchangeToDialog(QWidget* dialog) const {
    for (const Group& g : kGroups) {
        const QList<QRadioButton*> buttons =
            lang::LanguageModule::RadioGroup(dialog, g.firstControl);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            // Buttons of one group exclude each other; clearing one needs that lifted for a moment.
            const bool exclusive = buttons[i]->autoExclusive();
            buttons[i]->setAutoExclusive(false);
            buttons[i]->setChecked(i == this->*g.member);
            buttons[i]->setAutoExclusive(exclusive);
        }
    }
}

void CSetupDlg::ExchangeFromDialog(const QWidget* dialog) {
    for (const Group& g : kGroups) {
        const QList<QRadioButton*> buttons =
            lang::LanguageModule::RadioGroup(dialog, g.firstControl);
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked()) {
                this->*g.member = static_cast<int32_t>(i);
            }
        }
    }
}

// Must run once per exchange: position 4 becomes board size 9, and a second call would make it 14.
void CSetupDlg::OnOK() {
    boardSizeIndex += kFirstBoardSize;
    gemTypesIndex += kFirstGemTypes;
    lineSizeIndex += kFirstLineSize;
    addCountIndex += kFirstAddCount;
}

// False means either a template that did not load or a cancelled dialog; the members keep their
// positions in both cases.
bool CSetupDlg::DoModal(QWidget* owner) {
    const std::unique_ptr<QDialog> dialog = module_.LoadDialog(lang::kOptionsDialog, owner);
    if (!dialog) {
        return false;
    }
    ExchangeToDialog(dialog.get());
    if (dialog->exec() != QDialog::Accepted) {
        return false;
    }
    ExchangeFromDialog(dialog.get());
    OnOK();
    return true;
}

// The added count goes before the line size here, unlike in kGroups. Both are int32_t, so swapping
// them would still compile.
GameParameters CSetupDlg::Chosen(int32_t jokerStep) const {
    return {boardSizeIndex, gemTypesIndex, addCountIndex, lineSizeIndex, jokerStep, false};
}

} // namespace orvi
