// Every theme's board straight from the painter: the same tiles in the same places as every
// other theme, and tiles of the colour the theme declares as the ground its marbles are judged
// on.

#include "AssetCatalogue.h"
#include "BoardPainter.h"
#include "GemGeometry.h"
#include "TileModel.h"

#include <QColor>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using orvi::boards::BoardPainter;
using orvi::boards::BoardPicture;
using orvi::boards::TileModel;

// A marble's colours are judged against the declared ground; a painted board may stray from it
// by no more than a shade a player would hardly tell apart side by side (CIE 1976 ΔE).
constexpr double kMostGroundDistance = 3.0;
// The smallest, a middle and the largest board.
constexpr std::array<int, 3> kBoardSizes = {5, 10, 15};

struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double LabCurve(double t) {
    constexpr double kEdge = 216.0 / 24389.0;
    return t > kEdge ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
}

// sRGB display values 0..1 to CIELAB under D65.
Lab ToLab(double red, double green, double blue) {
    const double r = Linear(red);
    const double g = Linear(green);
    const double b = Linear(blue);
    const double x = LabCurve((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
    const double y = LabCurve(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = LabCurve((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
    return {116.0 * y - 16.0, 500.0 * (x - y), 200.0 * (y - z)};
}

double Distance(Lab p, Lab q) {
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// The mean colour of the tiles' top faces, where the marbles rest and round them, as 0..1.
QColor MeanTopFace(const BoardPicture& board, int boardSize) {
    const TileModel model(boardSize);
    double sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = 0; y < orvi::kDesignHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(board.picture.constScanLine(y));
        const uint8_t* mask = board.mask.data() + static_cast<size_t>(y) * orvi::kDesignWidth;
        for (int x = 0; x < orvi::kDesignWidth; ++x) {
            const orvi::CellPos cell = model.Nearest(x + 0.5, y + 0.5);
            if (mask[x] == 0 || y + 0.5 > model.Row(cell.y).faceBottom) {
                continue;
            }
            sum[0] += qRed(line[x]);
            sum[1] += qGreen(line[x]);
            sum[2] += qBlue(line[x]);
            ++count;
        }
    }
    QColor mean;
    mean.setRgbF(static_cast<float>(sum[0] / count / 255.0),
                 static_cast<float>(sum[1] / count / 255.0),
                 static_cast<float>(sum[2] / count / 255.0));
    return mean;
}

class ThemeBoard : public ::testing::TestWithParam<int> {};

// Guards the marbles' legibility on every theme: the marble pictures are made to stand out from
// the declared ground, so a board whose tiles drift from it (a changed material or finish)
// leaves the marbles judged on a board nobody plays on.
TEST_P(ThemeBoard, TilesAreTheDeclaredGroundOfTheTheme) {
    const int theme = GetParam();
    const QColor ground = QColor::fromRgb(orvi::assets::kThemeGround[theme]);
    const Lab declared = ToLab(ground.redF(), ground.greenF(), ground.blueF());
    for (const int n : kBoardSizes) {
        const QColor mean = MeanTopFace(BoardPainter(orvi::assets::kThemes[theme], n).Paint(), n);
        EXPECT_LE(Distance(ToLab(mean.redF(), mean.greenF(), mean.blueF()), declared),
                  kMostGroundDistance)
            << orvi::assets::kThemes[theme] << " N=" << n << ": tiles are "
            << mean.name().toStdString() << ", declared " << ground.name().toStdString();
    }
}

class LaterTheme : public ::testing::TestWithParam<int> {};

// Guards cell picking and where marbles rest, which follow the one tile model: a theme may
// change the tiles' material but not by a pixel where they lie.
TEST_P(LaterTheme, TilesLieWhereTheFirstThemesTilesLie) {
    const int theme = GetParam();
    for (const int n : kBoardSizes) {
        const BoardPicture first = BoardPainter(orvi::assets::kThemes[0], n).Paint();
        const BoardPicture other = BoardPainter(orvi::assets::kThemes[theme], n).Paint();
        EXPECT_TRUE(first.mask == other.mask) << orvi::assets::kThemes[theme] << " N=" << n;
    }
}

std::string ThemeName(const ::testing::TestParamInfo<int>& info) {
    return orvi::assets::kThemes[info.param];
}

constexpr int kThemeCount = static_cast<int>(orvi::assets::kThemes.size());
INSTANTIATE_TEST_SUITE_P(Themes, ThemeBoard, ::testing::Range(0, kThemeCount), ThemeName);
INSTANTIATE_TEST_SUITE_P(Themes, LaterTheme, ::testing::Range(1, kThemeCount), ThemeName);

} // namespace
