/*
 * Cuts toolbar icons out of two picture strips that are decoded once, on construction. Dress walks
 * a bar's actions and asks Icon for the square matching each button's position.
 */
#include "ToolbarPictures.h"

#include "AssetCatalogue.h"
#include "PictureLoader.h"

#include <QAction>
#include <QPixmap>
#include <QToolBar>

namespace orvi {

ToolbarPictures::ToolbarPictures()
    : normal_(DecodePicture(assets::kToolbarNormal, PictureType::Bitmap)),
      disabled_(DecodePicture(assets::kToolbarGreyed, PictureType::Bitmap)) {}

QIcon ToolbarPictures::Icon(int index) const {
    const int side = assets::kToolbarButton;
    QIcon icon;
    if (!normal_.isNull()) {
        // Squares lie side by side, so with a side of 64 button 3 starts at x = 192.
        const QPixmap picture = QPixmap::fromImage(normal_.copy(index * side, 0, side, side));
        icon.addPixmap(picture, QIcon::Normal);
        icon.addPixmap(picture, QIcon::Active);
    }
    if (!disabled_.isNull()) {
        icon.addPixmap(QPixmap::fromImage(disabled_.copy(index * side, 0, side, side)),
                       QIcon::Disabled);
    }
    return icon;
}

void ToolbarPictures::Dress(QToolBar& bar) const {
    int picture = 0;
    for (QAction* action : bar.actions()) {
        // Separators use up no picture, so the strips hold buttons only.
        if (!action->isSeparator()) {
            action->setIcon(Icon(picture++));
        }
    }
}

} // namespace orvi
