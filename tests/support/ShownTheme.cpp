/*
 * Picks the run's theme by name and has the shelf show it, ending the process if that fails.
 */
#include "ShownTheme.h"

#include "AssetCatalogue.h"

#include <cstdio>
#include <cstdlib>

namespace orvi::test {

ShownTheme::ShownTheme() : shelf_({QStringLiteral(ORVI_BUILT_THEME_DIR)}) {
    if (!shelf_.Show(Name()) || shelf_.Shown() != Name()) {
        std::fprintf(stderr, "The tests cannot show their theme: %s\n", qPrintable(shelf_.Error()));
        std::exit(EXIT_FAILURE);
    }
}

QString ShownTheme::Name() {
    const QString named = qEnvironmentVariable("ORVI_TEST_THEME");
    // A variable that is set but empty counts as unset.
    return named.isEmpty() ? QString::fromLatin1(assets::kThemes.front()) : named;
}

int ShownTheme::Index() {
    for (size_t i = 0; i < assets::kThemes.size(); ++i) {
        if (Name() == QLatin1String(assets::kThemes[i])) {
            return static_cast<int>(i);
        }
    }
    // Reached when ORVI_TEST_THEME names a theme outside kThemes.
    return -1;
}

} // namespace orvi::test
