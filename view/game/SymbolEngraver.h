#pragma once

#include <QImage>

namespace orvi {

// Cuts a look's symbol into a marble picture at the size it is drawn, so that the symbol stays
// crisp at every size and sits on whatever marbles the theme has. The cut follows the ball a
// little, as seen from the board's height, and reads on light and dark looks alike: its floor
// is darker than a light marble and frosted lighter than a dark one, and its walls take the
// key light, which stands above right, in shade on that side and lit on the other.
class SymbolEngraver {
public:
    // How much of each pixel of a marble picture `side` pixels wide the look's symbol covers,
    // as the alpha of a premultiplied picture of that size; empty for a look without a symbol.
    static QImage Coverage(int look, int side);
    // The brightness (0 to 1) of the marble under the symbol, which sets how the cut is shaded.
    static double LumaUnder(const QImage& marble, const QImage& coverage);
    // The marble picture with the symbol of `coverage` cut into it, shaded for a marble of
    // `luma` under it (by default its own): a look's lit picture is cut as its plain one is. A
    // picture that is not a premultiplied square of the coverage's size comes back as it is.
    static QImage Engrave(const QImage& marble, const QImage& coverage);
    static QImage Engrave(const QImage& marble, const QImage& coverage, double luma);
};

} // namespace orvi
