#pragma once

#include "ThemeShelf.h"

#include <QString>

namespace orvi::test {

// The theme a test program's run shows, from the theme files the build puts beside the program:
// the one ORVI_TEST_THEME names, or the first of the game's themes. The tests of the pictures
// run once per theme this way, each on the very same rules. A theme that cannot be shown ends
// the run at once, saying why.
class ShownTheme {
public:
    ShownTheme();

    // The run's theme and where it stands among the game's themes.
    static QString Name();
    static int Index();

private:
    ThemeShelf shelf_;
};

} // namespace orvi::test
