#pragma once

#include "CellPos.h"
#include "Language.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace orvi {

// Every picture the painter draws, decoded once per layout and scaled to the size it is drawn
// at, plus the frame's work pictures and the board font.
struct SpriteCache {
    QImage background;
    QImage cellMask;
    std::array<std::array<QImage, kGridSide>, kLookCount> gemPictures;
    std::array<std::array<QImage, kGridSide>, kLookCount> litGemPictures;
    std::array<QImage, kGridSide> shadowPictures;
    // The shadows already at the strength they are drawn with under a resting gem, so that
    // painting them needs no constant-opacity pass.
    std::array<QImage, kGridSide> restingShadows;
    std::array<QImage, kLookCount> previewPictures;
    QImage frameBuffer;
    // Makes the frame buffer for a size; unset, a plain picture in the process's memory.
    std::function<QImage(QSize)> newFrame;
    std::optional<QFont> statusFont;
    QColor highlightBrush;
    // Whether each marble picture carries its look's symbol.
    bool symbolsShown = false;

    // Rebuilds every size-dependent slot for a picture of width x height at viewScale, for a
    // board of boardSize; rows beyond the board keep what they held. False when the font
    // could not be made.
    bool Rebuild(int width, int height, float viewScale, int boardSize, const QString& fontFace);
    // Rebuilds the marble pictures alone, with or without their symbols as symbolsShown says.
    void RebuildMarbles(float viewScale, int boardSize);

private:
    void RebuildLook(int look, float viewScale, int boardSize);
};

// The side of each previewed marble, in design pixels.
inline constexpr double kPreviewSide = 150;

// The opacity of a shadow under an opaque gem.
inline constexpr int kShadowOpacity = 180;

// The board font's face for a language: the Russian module has its own.
QString StatusFontFace(Language language);
// Makes the font faces the game asks for available under their names, mapped to the
// calligraphic face the system has.
void InstallFontSubstitutes();

} // namespace orvi
