#pragma once

#include "ViewStrings.h"

#include <string>

class QWidget;

namespace orvi {

// Tells the player, without stopping the game, where a saved game that could not be read was
// moved so that it is not lost.
void ShowSetAsideNotice(QWidget& parent, const ViewStrings& strings, const std::string& where);

} // namespace orvi
