#pragma once

#include "GameParameters.h"

#include <cstdint>

class QWidget;

namespace orvi::lang {
class LanguageModule;
}

namespace orvi {

// The custom-game dialog on template 174 of the language module: four groups of radio buttons
// for the board size, the gem kinds, the line size and the gems added per turn. Before OK the
// members are the positions of the chosen buttons; after OK they are the values they stand for.
class CSetupDlg {
public:
    // The value that the first button of each group stands for.
    static constexpr int32_t kFirstBoardSize = 5;
    static constexpr int32_t kFirstGemTypes = 3;
    static constexpr int32_t kFirstLineSize = 3;
    static constexpr int32_t kFirstAddCount = 1;

    // `module` holds the template and must outlive the dialog.
    explicit CSetupDlg(const lang::LanguageModule& module);

    // Sets the members to the positions that stand for the parameters.
    void SetFrom(const GameParameters& parameters);
    // Shows the dialog modally, owned by `owner`; true when it was closed with OK, the members
    // then holding the chosen values.
    bool DoModal(QWidget* owner);
    // The game the chosen values make, never a hard one; valid after DoModal returned true.
    GameParameters Chosen(int32_t jokerStep) const;

    // Selects in each group of a dialog the button at the member's position, clearing the rest.
    void ExchangeToDialog(QWidget* dialog) const;
    // Takes from each group of a dialog the position of its selected button; a group with none
    // selected keeps its member.
    void ExchangeFromDialog(const QWidget* dialog);
    // Turns the members from positions into the values they stand for.
    void OnOK();

    int32_t boardSizeIndex = 0;
    int32_t gemTypesIndex = 0;
    int32_t lineSizeIndex = 0;
    int32_t addCountIndex = 0;

private:
    const lang::LanguageModule& module_;
};

} // namespace orvi
