#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <vector>

namespace orvi::lang {

// One entry of a module's main menu: a command, a separator, a popup with entries of its own,
// or the popup of the installed themes, whose entries only the program knows.
struct MenuItem {
    enum class Kind { Command, Separator, Popup, Themes };

    Kind kind = Kind::Command;
    int command = 0;               // Command: the number it sends
    QString text;                  // Command, Popup, Themes: "&" marks the mnemonic
    QList<QKeySequence> shortcuts; // Command: the first one is shown in the menu
    std::vector<MenuItem> items;   // Popup
};

} // namespace orvi::lang
