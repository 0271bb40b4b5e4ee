#pragma once

#include "BitmapFile.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>

class QPainter;

namespace orvi::boards {

// The seven toolbar pictures, 64 x 64 each, left to right: a burst of gems, UNDO on a striped
// plate, "Top 10" with medals, three gems over a stone board, a loudspeaker, a wrench and a
// question mark, with premultiplied alpha, so that their soft edges and glows lie cleanly on
// the toolbar of any desktop theme.
class ToolbarPainter {
public:
    ToolbarPainter();

    // The strip for enabled buttons (448 x 64, premultiplied ARGB).
    QImage Normal() const;
    // The same seven, greyed and dimmed for disabled buttons.
    QImage Greyed() const;
    // A strip as the game's 32-bit premultiplied bitmap.
    static assets::BitmapFile ToBitmap(const QImage& strip);

private:
    QImage Pictures() const;
    static QImage Flatten(const QImage& pictures, bool greyed);

    void DrawBurst(QPainter& p) const;
    void DrawUndo(QPainter& p) const;
    void DrawTopTen(QPainter& p) const;
    void DrawBoard(QPainter& p) const;
    void DrawSpeaker(QPainter& p) const;
    void DrawWrench(QPainter& p) const;
    void DrawQuestion(QPainter& p) const;

    static void DrawGem(QPainter& p, QPointF centre, double radius, QColor base);
    static void DrawMedal(QPainter& p, QPointF centre, double radius, QColor metal, bool star);

    QFont sans_;
    QFont serif_;
};

} // namespace orvi::boards
