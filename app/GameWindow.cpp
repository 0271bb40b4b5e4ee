/*
 * Wraps the game view in a plain window without margins, menu or toolbar. The view's texts are the
 * English ones whatever language is stored; the stored language only selects the status font face.
 */
#include "GameWindow.h"

#include "AssetCatalogue.h"
#include "GameSettings.h"
#include "SpriteCache.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QVBoxLayout>

namespace orvi {

namespace {

// A first window of about two thirds of the screen, in the board's 6:5 shape.
QSize FirstSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen != nullptr ? screen->availableSize() : QSize(1280, 1024);
    // An available area of 1280 by 1024 gives a height of 768 and a width of 921; a narrow screen
    // caps the width.
    const int height = available.height() * 3 / 4;
    return {std::min(available.width(), height * 6 / 5), height};
}

QIcon WindowIcon() {
    QIcon icon;
    for (const int side : assets::kIconSizes) {
        icon.addFile(QStringLiteral(":/res/%1/%2").arg(QLatin1String(assets::kIconType)).arg(side),
                     QSize(side, side));
    }
    return icon;
}

} // namespace

GameWindow::GameWindow(SoundOutput& sound, QWidget* parent)
    : QWidget(parent),
      view_(sound, ViewStrings::English(), StatusFontFace(ReadLanguage()), this) {
    setWindowTitle(QStringLiteral("Orvi 3D"));
    setWindowIcon(WindowIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&view_);
    resize(FirstSize());
    view_.setFocus();
}

} // namespace orvi
