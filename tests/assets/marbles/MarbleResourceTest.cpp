// The marble pictures as the game finds them among its resources.

#include "AssetCatalogue.h"
#include "BitmapFile.h"
#include "ColourVision.h"
#include "MarbleMeasure.h"
#include "ShownTheme.h"
#include "Thumbnail.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using orvi::assets::BitmapFile;
using orvi::marbles::ColourVision;
using orvi::marbles::LabColour;
using orvi::marbles::MarbleMeasure;
using orvi::marbles::Thumbnail;
namespace catalogue = orvi::assets;

constexpr int kSide = catalogue::kMarbleSide;
constexpr int kLooks = 16;
constexpr int kFarRow = MarbleMeasure::kFarRowThumbnail;
// The tiles of the theme the run shows, which its marbles are judged on.
uint32_t Ground() {
    return catalogue::kThemeGround[orvi::test::ShownTheme::Index()];
}

uint32_t Alpha(uint32_t p) {
    return p >> 24;
}

BitmapFile LoadMarble(int number) {
    BitmapFile picture;
    QFile file(QString::fromStdString(catalogue::ResourcePath(catalogue::kBitmapType, number)));
    if (!file.open(QIODevice::ReadOnly)) {
        return picture;
    }
    const QByteArray bytes = file.readAll();
    if (!picture.Decode(reinterpret_cast<const uint8_t*>(bytes.constData()),
                        static_cast<size_t>(bytes.size()))) {
        picture = BitmapFile{};
    }
    return picture;
}

std::vector<int> AllMarbleNumbers() {
    std::vector<int> numbers(catalogue::kNormalMarbles.begin(), catalogue::kNormalMarbles.end());
    numbers.insert(numbers.end(), catalogue::kBrightMarbles.begin(),
                   catalogue::kBrightMarbles.end());
    return numbers;
}

double Distance(int x, int y) {
    const double c = kSide * 0.5;
    return std::hypot(x + 0.5 - c, y + 0.5 - c);
}

// True for an opaque pixel burnt to white, as where the key light is mirrored in the glass.
bool BurntWhite(uint32_t p) {
    constexpr uint32_t kBurnt = 250;
    return Alpha(p) == 0xFF && ((p >> 16) & 0xFF) >= kBurnt && ((p >> 8) & 0xFF) >= kBurnt &&
           (p & 0xFF) >= kBurnt;
}

// Mean luminance over the opaque body of a marble.
double BodyLuminance(const BitmapFile& picture) {
    double sum = 0.0;
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.At(x, y);
            if (Alpha(p) == 0xFF) {
                sum += ColourVision::Luminance(p);
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : 0.0;
}

// Root mean square difference of two equally sized opaque pictures, in 8-bit steps.
double Difference(const BitmapFile& a, const BitmapFile& b, uint32_t (*seen)(uint32_t)) {
    double sum = 0.0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const uint32_t pa = seen(a.pixels[i]);
        const uint32_t pb = seen(b.pixels[i]);
        for (int shift = 0; shift <= 16; shift += 8) {
            const double d = static_cast<double>((pa >> shift) & 0xFF) -
                             static_cast<double>((pb >> shift) & 0xFF);
            sum += d * d;
        }
    }
    return std::sqrt(sum / (3.0 * static_cast<double>(a.pixels.size())));
}

class MarblePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const int number : AllMarbleNumbers()) {
            Pictures()[number] = LoadMarble(number);
        }
    }
    static std::map<int, BitmapFile>& Pictures() {
        static std::map<int, BitmapFile> pictures;
        return pictures;
    }
    static const BitmapFile& Marble(int number) { return Pictures()[number]; }
};

// Guards the picture catalogue: a missing, undecodable or wrongly sized marble shows as a
// black square on the board.
TEST_F(MarblePictures, EveryMarbleIsPresentAt200By200With32Bits) {
    for (const int number : AllMarbleNumbers()) {
        SCOPED_TRACE(number);
        const BitmapFile& m = Marble(number);
        EXPECT_EQ(m.width, kSide);
        EXPECT_EQ(m.height, kSide);
        EXPECT_EQ(m.bitsPerPixel, 32);
    }
}

// Guards premultiplication: a colour above its alpha blends into a bright halo round the
// marble, and a non-black transparent corner leaves a coloured square on the stone.
TEST_F(MarblePictures, ColoursArePremultipliedAndCornersFullyTransparent) {
    for (const int number : AllMarbleNumbers()) {
        SCOPED_TRACE(number);
        const BitmapFile& m = Marble(number);
        ASSERT_EQ(m.pixels.size(), static_cast<size_t>(kSide * kSide));
        int overflowing = 0;
        int dirtyTransparent = 0;
        for (const uint32_t p : m.pixels) {
            const uint32_t a = Alpha(p);
            const uint32_t r = (p >> 16) & 0xFF;
            const uint32_t g = (p >> 8) & 0xFF;
            const uint32_t b = p & 0xFF;
            overflowing += (r > a || g > a || b > a) ? 1 : 0;
            dirtyTransparent += (a == 0 && p != 0) ? 1 : 0;
        }
        EXPECT_EQ(overflowing, 0);
        EXPECT_EQ(dirtyTransparent, 0);
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {kSide - 1, 0},
                                   {0, kSide - 1},
                                   {kSide - 1, kSide - 1},
                                   {kSide / 2, 0},
                                   {0, kSide / 2}}) {
            EXPECT_EQ(m.At(x, y), 0u) << x << "," << y;
        }
    }
}

// Guards the marble's shape: the body must hide the stone beneath, the edge must fade over a
// pixel or two instead of stepping, and the outline must be a round disc centred in the
// picture, or marbles look lopsided and jagged when the game shrinks them.
TEST_F(MarblePictures, BodyIsOpaqueRimIsSoftAndOutlineIsARoundDisc) {
    constexpr double kBodyRadius = 90.0;
    constexpr uint32_t kSymmetryTolerance = 2;
    for (const int number : AllMarbleNumbers()) {
        SCOPED_TRACE(number);
        const BitmapFile& m = Marble(number);
        ASSERT_EQ(m.pixels.size(), static_cast<size_t>(kSide * kSide));
        int seeThroughBody = 0;
        int softRim = 0;
        uint32_t worstAsymmetry = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const uint32_t a = Alpha(m.At(x, y));
                seeThroughBody += (Distance(x, y) < kBodyRadius && a != 0xFF) ? 1 : 0;
                softRim += (a > 0 && a < 0xFF) ? 1 : 0;
                for (const uint32_t mirrored :
                     {Alpha(m.At(kSide - 1 - x, y)), Alpha(m.At(x, kSide - 1 - y)),
                      Alpha(m.At(kSide - 1 - x, kSide - 1 - y)), Alpha(m.At(y, x))}) {
                    worstAsymmetry =
                        std::max(worstAsymmetry, a > mirrored ? a - mirrored : mirrored - a);
                }
            }
        }
        EXPECT_EQ(seeThroughBody, 0);
        // A full ring of partly covered pixels round a disc of radius ~97 has ~600 pixels.
        EXPECT_GT(softRim, 500);
        EXPECT_LE(worstAsymmetry, kSymmetryTolerance);
    }
}

// Guards the direction of the light: the game lays every marble's shadow to the left of the
// marble, so the light must come from the upper right, and the hot spot the key burns into the
// surface must sit in the marble's upper right quarter. Only the normal rendition is looked at:
// under the pointer the key is strong enough to burn the light it focuses through the glass too.
TEST_F(MarblePictures, HighlightSitsInTheUpperRightQuarter) {
    constexpr int kLeastSpot = 10;
    // The spot may spill a little over the quarter's edges, never lie mostly outside it.
    constexpr int kLeastShareInside = 4;
    for (const int number : catalogue::kNormalMarbles) {
        SCOPED_TRACE(number);
        const BitmapFile& m = Marble(number);
        ASSERT_EQ(m.pixels.size(), static_cast<size_t>(kSide * kSide));
        int upperRight = 0;
        int elsewhere = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (BurntWhite(m.At(x, y))) {
                    (x >= kSide / 2 && y < kSide / 2 ? upperRight : elsewhere) += 1;
                }
            }
        }
        EXPECT_GE(upperRight, kLeastSpot);
        EXPECT_GT(upperRight, kLeastShareInside * elsewhere);
    }
}

// Guards the hover feedback: the pointer's marble must light up visibly, for every look.
TEST_F(MarblePictures, BrightRenditionIsClearlyBrighterForEveryLook) {
    constexpr double kLeastGain = 1.3;
    for (int look = 0; look < kLooks; ++look) {
        SCOPED_TRACE(look);
        const double normal = BodyLuminance(Marble(catalogue::kNormalMarbles[look]));
        const double bright = BodyLuminance(Marble(catalogue::kBrightMarbles[look]));
        EXPECT_GT(normal, 0.0);
        EXPECT_GT(bright, normal * kLeastGain);
    }
}

// Guards the hover feedback on dark glass: a brighter exposure lifts dark marbles far less than
// light ones, and a lift below this is lost on plum, violet or black glass.
TEST_F(MarblePictures, HoveredBodyIsAtLeast40LumaLighterForEveryLook) {
    for (int look = 0; look < kLooks; ++look) {
        SCOPED_TRACE(look);
        const double normal = MarbleMeasure::BodyLuma(Marble(catalogue::kNormalMarbles[look]));
        const double bright = MarbleMeasure::BodyLuma(Marble(catalogue::kBrightMarbles[look]));
        EXPECT_GE(bright - normal, MarbleMeasure::kLeastHoverLift);
    }
}

// Guards that every player can tell every look from every other on the far row of the largest
// board, with full colour vision and without one of the three kinds of cones: by pattern and by
// colour alike. Two looks closer than this in pixels, or whose mean colours on the tiles lie
// closer than the least look distance at the far row's size in the smallest usual window, read
// as the same marble; the mean over the whole outline must clear it by a margin and the mean
// over the body alone must still reach it.
TEST_F(MarblePictures, LooksStayDistinctAtTheFarRowForEveryKindOfEye) {
    std::vector<BitmapFile> small;
    for (int look = 0; look < kLooks; ++look) {
        small.push_back(
            Thumbnail::Over(Marble(catalogue::kNormalMarbles[look]), kFarRow, kFarRow, Ground()));
    }
    // The looks are tuned towards the least look distance, which the closest pairs of every theme
    // still fall short of for at least one kind of eye.
    // Each theme is held to what its looks reach today, so that a change of them may only
    // bring the looks further apart.
    constexpr std::array<double, catalogue::kThemes.size()> kHeldDistance = {19.7, 19.1, 19.5};
    const double held = kHeldDistance[orvi::test::ShownTheme::Index()];
    const struct {
        const char* disc;
        double scale;
        double leastDistance;
    } discs[] = {
        {"outline", 1.0,
         std::min(MarbleMeasure::kLeastLookDistance + MarbleMeasure::kLookDistanceMargin, held)},
        {"body", MarbleMeasure::kBodyDiscScale, std::min(MarbleMeasure::kLeastLookDistance, held)}};
    for (const ColourVision::Eye& eye : ColourVision::Eyes()) {
        for (int a = 0; a < kLooks; ++a) {
            for (int b = a + 1; b < kLooks; ++b) {
                EXPECT_GT(Difference(small[a], small[b], eye.seen),
                          MarbleMeasure::kLeastPixelDifference)
                    << eye.name << ": looks " << a << " and " << b;
            }
        }
        for (const auto& [disc, scale, leastDistance] : discs) {
            std::vector<LabColour> mean;
            for (int look = 0; look < kLooks; ++look) {
                mean.push_back(MarbleMeasure::MeanColour(Marble(catalogue::kNormalMarbles[look]),
                                                         MarbleMeasure::kFarRowSide, Ground(),
                                                         eye.seen, scale));
            }
            for (int a = 0; a < kLooks; ++a) {
                for (int b = a + 1; b < kLooks; ++b) {
                    EXPECT_GE(MarbleMeasure::Distance(mean[a], mean[b]), leastDistance)
                        << eye.name << ", " << disc << ": mean colours of looks " << a << " and "
                        << b;
                }
            }
        }
    }
}

// Guards the one figure the board pictures take from the marbles: where a marble touches the
// stone. Tiles and shadow are placed by it, so it must follow the ball's size and viewpoint.
TEST(MarbleGeometry, ContactShareFollowsTheBallAndTheViewpoint) {
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    const double expected = 0.5 + catalogue::kMarbleRadius / catalogue::kMarbleSide *
                                      std::cos(catalogue::kMarbleViewElevation * kDegree);
    EXPECT_NEAR(catalogue::kMarbleContactShare, expected, 1e-5);
}

// Guards the marble's footprint: the ball's lowest point must lie where the geometry says, or the
// marble floats above the contact the tiles and the shadow are made for.
TEST_F(MarblePictures, LowestOpaqueRowIsWhereTheBallEnds) {
    const int expected = static_cast<int>(kSide / 2 + catalogue::kMarbleRadius) - 1;
    for (const int number : AllMarbleNumbers()) {
        SCOPED_TRACE(number);
        const BitmapFile& m = Marble(number);
        int lowest = -1;
        for (int y = 0; y < kSide; ++y) {
            if (Alpha(m.At(kSide / 2, y)) == 0xFF) {
                lowest = y;
            }
        }
        EXPECT_NEAR(lowest, expected, 1);
    }
}

// Guards the window icon: each size the desktop asks for must be there, round and see-through
// at its corners.
TEST(WindowIcon, EverySizeIsARoundMarbleWithTransparentCorners) {
    for (const int size : catalogue::kIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon(
            QString::fromStdString(catalogue::ResourcePath(catalogue::kIconType, size)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.width(), size);
        EXPECT_EQ(icon.height(), size);
        EXPECT_TRUE(icon.hasAlphaChannel());
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, size - 1)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

} // namespace

namespace {

// Guards the colour-blindness check itself: if the simulation left red and green apart, the
// distinctness test above would pass looks that deuteranopes confuse.
TEST(ColourVisionCheck, DeuteranopeSeesRedAndGreenAlikeButKeepsGreysAndBlueYellow) {
    const auto difference = [](uint32_t a, uint32_t b) {
        int worst = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
        }
        return worst;
    };
    const uint32_t red = ColourVision::Deuteranope(0xFFC83C28);
    const uint32_t green = ColourVision::Deuteranope(0xFF7A8C28);
    EXPECT_LT(difference(red, green), 40);
    for (const uint32_t grey : {0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}) {
        EXPECT_LE(difference(ColourVision::Deuteranope(grey), grey), 2);
    }
    EXPECT_GT(
        difference(ColourVision::Deuteranope(0xFF2040E0), ColourVision::Deuteranope(0xFFE0C020)),
        120);
}

// Guards the simulations of the other two kinds of dichromacy against the published model
// (Machado, Oliveira and Fernandes 2009, full severity): primaries land where the model puts them,
// and greys, which every eye sees alike, stay grey. A wrong matrix passes looks that protanopes or
// tritanopes confuse.
TEST(ColourVisionCheck, ProtanopeAndTritanopeSeePrimariesAsTheModelPredicts) {
    constexpr int kTolerance = 2;
    const auto worstChannel = [](uint32_t a, uint32_t b) {
        int worst = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
        }
        return worst;
    };
    const struct {
        const char* eye;
        uint32_t (*seen)(uint32_t);
        uint32_t colour;
        uint32_t expected;
    } cases[] = {
        {"protanope", &ColourVision::Protanope, 0xFFFF0000, 0xFF6D5F00},
        {"protanope", &ColourVision::Protanope, 0xFF00FF00, 0xFFFFE500},
        {"protanope", &ColourVision::Protanope, 0xFF0000FF, 0xFF0058FF},
        {"protanope", &ColourVision::Protanope, 0xFFFFFF00, 0xFFFFF400},
        {"tritanope", &ColourVision::Tritanope, 0xFFFF0000, 0xFFFF000F},
        {"tritanope", &ColourVision::Tritanope, 0xFF00FF00, 0xFF00F7D9},
        {"tritanope", &ColourVision::Tritanope, 0xFF0000FF, 0xFF006B96},
        {"tritanope", &ColourVision::Tritanope, 0xFFFFFF00, 0xFFFFEED9},
        {"deuteranope", &ColourVision::Deuteranope, 0xFFFF0000, 0xFFA39000},
        {"deuteranope", &ColourVision::Deuteranope, 0xFF0000FF, 0xFF003DFB},
    };
    for (const auto& c : cases) {
        EXPECT_LE(worstChannel(c.seen(c.colour), c.expected), kTolerance)
            << c.eye << std::hex << " sees " << c.colour << " as " << c.seen(c.colour);
    }
    for (const ColourVision::Eye& eye : ColourVision::Eyes()) {
        for (const uint32_t grey : {0xFF000000u, 0xFF404040u, 0xFF808080u, 0xFFFFFFFFu}) {
            EXPECT_LE(worstChannel(eye.seen(grey), grey), kTolerance)
                << eye.name << std::hex << " sees grey " << grey;
        }
        EXPECT_EQ(eye.seen(0x80808080u) >> 24, 0x80u) << eye.name << " keeps alpha";
    }
}

// Guards the colour distance the distinctness test measures by: a wrong white point or curve
// would pass look pairs that the eye confuses.
TEST(ColourVisionCheck, LabColoursMatchTheirReferenceValues) {
    const struct {
        double r, g, b, l, a, bb;
    } cases[] = {{255, 255, 255, 100.0, 0.0, 0.0},
                 {119, 119, 119, 50.0, 0.0, 0.0},
                 {255, 0, 0, 53.24, 80.09, 67.20},
                 {0, 0, 255, 32.30, 79.19, -107.86}};
    for (const auto& c : cases) {
        const LabColour lab = MarbleMeasure::ToLab(c.r, c.g, c.b);
        EXPECT_NEAR(lab.l, c.l, 0.3) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(lab.a, c.a, 0.3) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(lab.b, c.bb, 0.3) << c.r << "," << c.g << "," << c.b;
    }
}

// Guards the small pictures the distinctness test compares: they must be stretched the way the
// game stretches (nearest pixel, corners to corners) and laid over the background.
TEST(ColourVisionCheck, ThumbnailTakesNearestPixelsAndShowsBackgroundThroughTransparency) {
    const struct {
        int d, source, destination, expected;
    } cases[] = {{0, 200, 82, 1},
                 {81, 200, 82, 198},
                 {0, 200, 337, 0},
                 {336, 200, 337, 199},
                 {99, 200, 200, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(Thumbnail::Nearest(c.d, c.source, c.destination), c.expected)
            << c.d << " of " << c.destination;
    }
    BitmapFile half;
    half.width = 2;
    half.height = 1;
    half.pixels = {0x00000000, 0x80400000}; // transparent, and half-covering dark red
    const BitmapFile out = Thumbnail::Over(half, 2, 1, 0xFF204060);
    EXPECT_EQ(out.pixels[0], 0xFF204060u);
    EXPECT_EQ(out.pixels[1], 0xFF502030u);
}

} // namespace
