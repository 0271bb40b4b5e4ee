#pragma once

#include <QIcon>
#include <QImage>

class QToolBar;

namespace orvi {

// The toolbar's seven button pictures from the strips of the theme shown: bitmap 204 for normal
// and pointer-over buttons, 208 for disabled ones, each with its own see-through edges.
class ToolbarPictures {
public:
    // Loads both strips; a strip that cannot be had leaves its state without pictures.
    ToolbarPictures();

    // The icon of button `index` (0 to 6), with the states its strips provide.
    QIcon Icon(int index) const;
    // Gives each button of the bar, in its order, its picture.
    void Dress(QToolBar& bar) const;
    // The strips as loaded, premultiplied; null when a strip could not be loaded.
    const QImage& NormalStrip() const { return normal_; }
    const QImage& DisabledStrip() const { return disabled_; }

private:
    QImage normal_;
    QImage disabled_;
};

} // namespace orvi
