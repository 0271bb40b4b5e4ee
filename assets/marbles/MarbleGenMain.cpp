// Renders the sixteen marbles in both renditions and the window icon, writes them where the
// build embeds them from, and writes the review sheets.
//   orvi_marble_gen --theme NAME --out DIR [--review DIR] [--threads N]

#include "AssetCatalogue.h"
#include "ColourVision.h"
#include "ContactSheets.h"
#include "MarbleLook.h"
#include "MarbleMeasure.h"
#include "MarbleRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using orvi::marbles::ColourVision;
using orvi::marbles::ContactSheets;
using orvi::marbles::LabColour;
using orvi::marbles::MarbleLook;
using orvi::marbles::MarbleMeasure;
using orvi::marbles::MarblePictures;
using orvi::marbles::MarbleRenderer;
using orvi::marbles::PictureFormat;
namespace fs = std::filesystem;
namespace catalogue = orvi::assets;

constexpr int kLooks = MarbleLook::kLooks;
// The deep blue marble of the first theme, in its brighter rendition so that it still glows in a
// dark title bar; the window keeps it whatever the board looks like.
constexpr const char* kIconTheme = catalogue::kThemes[0];
constexpr int kIconLook = 1;
constexpr int kMaxThreads = 4;
// The hovered rendition is exposed up until it clears the least lift by this margin; a few
// passes suffice, since the lift grows steadily with the exposure.
constexpr double kHoverMargin = 3.0;
constexpr int kHoverPasses = 6;
constexpr double kDisplayGamma = 2.2;

struct Options {
    std::string theme;
    std::string out;
    std::string review;
    int threads = 0;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--theme") {
            options.theme = argv[i + 1];
        } else if (flag == "--out") {
            options.out = argv[i + 1];
        } else if (flag == "--review") {
            options.review = argv[i + 1];
        } else if (flag == "--threads") {
            options.threads = std::atoi(argv[i + 1]);
        } else {
            return false;
        }
    }
    if (options.threads <= 0) {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        options.threads = std::clamp(cores, 1, kMaxThreads);
    }
    return !options.out.empty() && catalogue::IsTheme(options.theme);
}

PictureFormat IconFormat(int size) {
    // Small icons need a thinner edge and finer sampling to stay crisp.
    PictureFormat f;
    f.side = size;
    f.rim = size < 64 ? 1.0 : 1.5;
    f.radius = size * 0.5 - f.rim * 0.5 - (size < 64 ? 0.25 : 1.0);
    f.samplesPerAxis = size < 64 ? 8 : 4;
    return f;
}

// Both renditions of a look, the hovered one exposed so that even the darkest glass lights up
// as clearly under the pointer as the lightest: a fixed exposure step lifts dark glass far less.
MarblePictures RenderLook(const MarbleRenderer& renderer, const MarbleLook& look, int threads) {
    const double wanted = MarbleMeasure::kLeastHoverLift + kHoverMargin;
    double gain = 1.0;
    MarblePictures pictures = renderer.Render(look, threads, gain);
    for (int pass = 1; pass < kHoverPasses; ++pass) {
        const double normal = MarbleMeasure::BodyLuma(pictures.normal);
        const double bright = MarbleMeasure::BodyLuma(pictures.bright);
        if (bright - normal >= wanted || bright <= 0.0) {
            break;
        }
        gain *= std::pow((normal + wanted) / bright, kDisplayGamma);
        pictures = renderer.Render(look, threads, gain);
    }
    return pictures;
}

uint32_t Ground(const std::string& theme) {
    for (size_t i = 0; i < catalogue::kThemes.size(); ++i) {
        if (theme == catalogue::kThemes[i]) {
            return catalogue::kThemeGround[i];
        }
    }
    return catalogue::kThemeGround[0];
}

// For each kind of eye, the two looks whose mean colours on the theme's ground lie closest at
// the far row, measured over the marble's outline and over its body alone.
void PrintDistances(const std::vector<MarblePictures>& marbles, const std::string& theme) {
    const double scales[] = {1.0, MarbleMeasure::kBodyDiscScale};
    for (const ColourVision::Eye& eye : ColourVision::Eyes()) {
        std::printf("marbles: %s, %s: closest looks", theme.c_str(), eye.name);
        for (const double scale : scales) {
            std::vector<LabColour> mean;
            for (const MarblePictures& m : marbles) {
                mean.push_back(MarbleMeasure::MeanColour(m.normal, MarbleMeasure::kFarRowSide,
                                                         Ground(theme), eye.seen, scale));
            }
            const MarbleMeasure::ClosestPair c = MarbleMeasure::Closest(mean);
            std::printf("%s %d and %d at %.1f (disc x%.1f)", scale == scales[0] ? "" : ";", c.first,
                        c.second, c.distance, scale);
        }
        std::printf("\n");
    }
}

std::string MarbleFile(const Options& o, int number) {
    return catalogue::GeneratedFile(o.out, catalogue::kBitmapType, number, "bmp");
}

std::string IconFile(const Options& o, int size) {
    return catalogue::GeneratedFile(o.out, catalogue::kIconType, size, "png");
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: orvi_marble_gen --theme NAME --out DIR [--review DIR] "
                             "[--threads N]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    fs::create_directories(fs::path(options.out) / catalogue::kBitmapType);
    fs::create_directories(fs::path(options.out) / catalogue::kIconType);

    const MarbleRenderer renderer{PictureFormat{}};
    std::vector<MarblePictures> marbles;
    bool ok = true;
    for (int look = 0; look < kLooks; ++look) {
        marbles.push_back(
            RenderLook(renderer, MarbleLook::ForLook(options.theme, look), options.threads));
        ok = marbles.back().normal.Save(MarbleFile(options, catalogue::kNormalMarbles[look])) && ok;
        ok = marbles.back().bright.Save(MarbleFile(options, catalogue::kBrightMarbles[look])) && ok;
    }

    std::vector<orvi::assets::BitmapFile> icons;
    for (const int size : catalogue::kIconSizes) {
        const MarbleRenderer iconRenderer{IconFormat(size)};
        icons.push_back(
            iconRenderer.Render(MarbleLook::ForLook(kIconTheme, kIconLook), options.threads)
                .bright);
        ok = ContactSheets::ToImage(icons.back())
                 .save(QString::fromStdString(IconFile(options, size)), "PNG") &&
             ok;
    }
    const double rendered =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (!options.review.empty()) {
        const ContactSheets sheets(marbles, Ground(options.theme), options.review);
        ok = sheets.WriteAll() && ok;
        ok = sheets.WriteIcons(icons) && ok;
    }
    const double total =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("marbles: %d pictures and %zu icons rendered in %.1f s on %d threads (%.1f s "
                "with review sheets)\n",
                2 * kLooks, icons.size(), rendered, options.threads, total);
    PrintDistances(marbles, options.theme);
    if (!ok) {
        std::fprintf(stderr, "orvi_marble_gen: could not write every file\n");
        return 1;
    }
    return 0;
}
