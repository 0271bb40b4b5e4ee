// Searches the colours of a theme's sixteen looks for the spread that keeps every pair furthest
// apart for every kind of eye, and prints how much to scale each look's colours by.
//   orvi_marble_tune --theme NAME [--threads N] [--steps N] [--samples N] [--heat H] [--seed N]
// Each look keeps its pattern and its colours' character: the search only scales all of a look's
// colours together by one gain per channel, kept close to a common lightness, so that a blue stays
// blue. Only the changed look is rendered again, at fewer samples than the generator takes.

#include "AssetCatalogue.h"
#include "ColourVision.h"
#include "MarbleLook.h"
#include "MarbleMeasure.h"
#include "MarbleRenderer.h"
#include "SplitMix.h"
#include "Thumbnail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using orvi::assets::BitmapFile;
using orvi::marbles::ColourVision;
using orvi::marbles::LabColour;
using orvi::marbles::MarbleLook;
using orvi::marbles::MarbleMeasure;
using orvi::marbles::MarbleRenderer;
using orvi::marbles::Pattern;
using orvi::marbles::PictureFormat;
using orvi::marbles::SplitMix;
using orvi::marbles::Thumbnail;
using orvi::marbles::Vec3;
namespace catalogue = orvi::assets;

constexpr int kLooks = MarbleLook::kLooks;
constexpr int kEyes = ColourVision::kEyeCount;
// How far a look's channels may part from their common gain (natural log), per unit of the look's
// own colourfulness and at most: a strongly coloured look may move its hue towards a neighbour's
// and deepen, too little to turn it into another colour; a pale one hardly moves.
constexpr double kTintPerColourfulness = 0.45;
constexpr double kMostTint = 0.8;
// How far a look's common gain may go (natural log): far enough down for dark glass to turn
// nearly black and a light stone to darken to the middle, further up for dark colours to lighten.
constexpr double kLeastLightness = -3.0;
constexpr double kMostLightness = 1.6;
// The smallest margins dominate the score; larger ones still count a little, so that the search
// keeps moving once the worst pair is as far as it goes.
constexpr double kSoftness = 0.6;
// Annealing: the longest move of one look's gains and how readily a worse spread is taken, at the
// start (at the usual heat) and at the end of the search.
constexpr double kFirstStep = 0.35;
constexpr double kLastStep = 0.04;
constexpr double kDefaultHeat = 0.3;
constexpr double kLastHeat = 0.005;

struct Options {
    std::string theme;
    int threads = 4;
    int steps = 3000;
    int samples = 2;
    // Lower to refine a table the search has already spread, rather than shake it up again.
    double heat = kDefaultHeat;
    // Searches from the same table with other seeds wander other ways; the best of a few is kept.
    uint64_t seed = 0;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (flag == "--theme") {
            options.theme = argv[i + 1];
        } else if (flag == "--threads") {
            options.threads = std::max(1, value);
        } else if (flag == "--steps") {
            options.steps = std::max(1, value);
        } else if (flag == "--heat") {
            options.heat = std::clamp(std::atof(argv[i + 1]), 0.01, 1.0);
        } else if (flag == "--seed") {
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (flag == "--samples") {
            options.samples = std::max(1, value);
        } else {
            return false;
        }
    }
    return catalogue::IsTheme(options.theme);
}

uint32_t Ground(const std::string& theme) {
    for (size_t i = 0; i < catalogue::kThemes.size(); ++i) {
        if (theme == catalogue::kThemes[i]) {
            return catalogue::kThemeGround[i];
        }
    }
    return catalogue::kThemeGround[0];
}

// A colour scaled by the gains, brought down whole where a channel would pass 1 so that its hue
// holds.
Vec3 Scaled(Vec3 colour, const Vec3& gain) {
    const Vec3 scaled = colour * gain;
    const double most = std::max({scaled.x, scaled.y, scaled.z, 1.0});
    return scaled * (1.0 / most);
}

MarbleLook WithGain(MarbleLook look, const Vec3& logGain) {
    const Vec3 gain(std::exp(logGain.x), std::exp(logGain.y), std::exp(logGain.z));
    look.tint = Scaled(look.tint, gain);
    look.sheets.colourA = Scaled(look.sheets.colourA, gain);
    look.sheets.colourB = Scaled(look.sheets.colourB, gain);
    look.flecks.colour = Scaled(look.flecks.colour, gain);
    look.stone.base = Scaled(look.stone.base, gain);
    look.stone.vein = Scaled(look.stone.vein, gain);
    look.stone.accent = Scaled(look.stone.accent, gain);
    return look;
}

// How colourful a colour is: the natural log of its strongest channel over its weakest.
double Colourfulness(const Vec3& c) {
    constexpr double kDarkest = 1e-3;
    const double most = std::max({c.x, c.y, c.z, kDarkest});
    const double least = std::max(std::min({c.x, c.y, c.z}), kDarkest);
    return std::log(most / least);
}

// How far a look's channels may part: a white or black stone, or clear glass, must stay as it is.
double MostTint(const MarbleLook& look) {
    constexpr double kLeastTint = 0.08;
    const double plainest =
        look.pattern == Pattern::Stone
            ? std::min(Colourfulness(look.stone.base), Colourfulness(look.stone.vein))
            : Colourfulness(look.tint);
    return std::clamp(kTintPerColourfulness * plainest, kLeastTint, kMostTint);
}

bool Allowed(const Vec3& g, double mostTint) {
    const double lightness = (g.x + g.y + g.z) / 3.0;
    return lightness >= kLeastLightness && lightness <= kMostLightness &&
           std::abs(g.x - lightness) <= mostTint && std::abs(g.y - lightness) <= mostTint &&
           std::abs(g.z - lightness) <= mostTint;
}

// What the rule looks at of one look: its mean colours over the outline and the body, and its
// far-row picture, each as every kind of eye sees it.
struct Seen {
    std::array<LabColour, kEyes> outline;
    std::array<LabColour, kEyes> body;
    std::array<std::vector<uint32_t>, kEyes> thumbnail;
};

Seen Measure(const BitmapFile& picture, uint32_t ground) {
    Seen s;
    const BitmapFile small = Thumbnail::Over(picture, MarbleMeasure::kFarRowThumbnail,
                                             MarbleMeasure::kFarRowThumbnail, ground);
    for (int e = 0; e < kEyes; ++e) {
        const ColourVision::Eye& eye = ColourVision::Eyes()[e];
        s.outline[e] =
            MarbleMeasure::MeanColour(picture, MarbleMeasure::kFarRowSide, ground, eye.seen, 1.0);
        s.body[e] = MarbleMeasure::MeanColour(picture, MarbleMeasure::kFarRowSide, ground, eye.seen,
                                              MarbleMeasure::kBodyDiscScale);
        s.thumbnail[e].reserve(small.pixels.size());
        for (const uint32_t p : small.pixels) {
            s.thumbnail[e].push_back(eye.seen(p));
        }
    }
    return s;
}

double PixelDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift <= 16; shift += 8) {
            const double d = static_cast<double>((a[i] >> shift) & 0xFF) -
                             static_cast<double>((b[i] >> shift) & 0xFF);
            sum += d * d;
        }
    }
    return std::sqrt(sum / (3.0 * static_cast<double>(a.size())));
}

// A shortfall in pixels counts this many times over: the distinctness test may hold a theme's
// colour distances to what they reach, never its pixel difference. The search keeps the pixel
// difference this far clear of the least, as its pictures take fewer samples than the generator's.
constexpr double kPixelWeight = 10.0;
constexpr double kPixelMargin = 0.5;

// The least margin of a pair over every eye and every part of the rule.
double PairMargin(const Seen& a, const Seen& b) {
    double least = 1e9;
    for (int e = 0; e < kEyes; ++e) {
        least = std::min(least, MarbleMeasure::Distance(a.outline[e], b.outline[e]) -
                                    MarbleMeasure::kLeastLookDistance -
                                    MarbleMeasure::kLookDistanceMargin);
        least = std::min(least, MarbleMeasure::Distance(a.body[e], b.body[e]) -
                                    MarbleMeasure::kLeastLookDistance);
        least =
            std::min(least, kPixelWeight * (PixelDifference(a.thumbnail[e], b.thumbnail[e]) -
                                            MarbleMeasure::kLeastPixelDifference - kPixelMargin));
    }
    return least;
}

class Search {
public:
    Search(const Options& options)
        : options_(options), ground_(Ground(options.theme)),
          renderer_(PictureFormat{.samplesPerAxis = options.samples}) {
        for (int look = 0; look < kLooks; ++look) {
            seen_[look] = Render(look, gains_[look]);
        }
        for (int a = 0; a < kLooks; ++a) {
            for (int b = a + 1; b < kLooks; ++b) {
                margin_[a][b] = margin_[b][a] = PairMargin(seen_[a], seen_[b]);
            }
        }
    }

    void Run() {
        Report("before");
        SplitMix random(options_.theme.size() + options_.seed);
        std::array<Vec3, kLooks> bestGains = gains_;
        double best = Score();
        double current = best;
        for (int step = 0; step < options_.steps; ++step) {
            const double t = static_cast<double>(step) / options_.steps;
            const double firstStep = kFirstStep * std::sqrt(options_.heat / kDefaultHeat);
            const double reach = firstStep * std::pow(kLastStep / firstStep, t);
            const double heat = options_.heat * std::pow(kLastHeat / options_.heat, t);
            const int look = random.Uniform() < 0.5 ? WorstLook(random)
                                                    : static_cast<int>(random.Next() % kLooks);
            const Vec3 move(random.Range(-1.0, 1.0), random.Range(-1.0, 1.0),
                            random.Range(-1.0, 1.0));
            const Vec3 gain = gains_[look] + move * reach;
            if (!Allowed(gain, MostTint(MarbleLook::ForLook(options_.theme, look)))) {
                continue;
            }
            const Seen before = seen_[look];
            const Vec3 oldGain = gains_[look];
            Set(look, gain, Render(look, gain));
            const double score = Score();
            if (score >= current || random.Uniform() < std::exp((score - current) / heat)) {
                current = score;
                if (score > best) {
                    best = score;
                    bestGains = gains_;
                }
            } else {
                Set(look, oldGain, before);
            }
            if (step % 200 == 0) {
                std::printf("step %d: least margin %.2f, best score %.2f\n", step, Least(), best);
                std::fflush(stdout);
            }
        }
        for (int look = 0; look < kLooks; ++look) {
            Set(look, bestGains[look], Render(look, bestGains[look]));
        }
        Report("after");
    }

private:
    Seen Render(int look, const Vec3& gain) const {
        const MarbleLook tuned = WithGain(MarbleLook::ForLook(options_.theme, look), gain);
        return Measure(renderer_.Render(tuned, options_.threads).normal, ground_);
    }

    double Least() const {
        double least = 1e9;
        for (int a = 0; a < kLooks; ++a) {
            for (int b = a + 1; b < kLooks; ++b) {
                least = std::min(least, margin_[a][b]);
            }
        }
        return least;
    }

    // A smooth least margin over every pair.
    double Score() const {
        const double least = Least();
        double sum = 0.0;
        for (int a = 0; a < kLooks; ++a) {
            for (int b = a + 1; b < kLooks; ++b) {
                sum += std::exp(-(margin_[a][b] - least) / kSoftness);
            }
        }
        return least - kSoftness * std::log(sum);
    }

    // One of the two looks of the tightest pair.
    int WorstLook(SplitMix& random) const {
        int first = 0;
        int second = 1;
        for (int a = 0; a < kLooks; ++a) {
            for (int b = a + 1; b < kLooks; ++b) {
                if (margin_[a][b] < margin_[first][second]) {
                    first = a;
                    second = b;
                }
            }
        }
        return random.Uniform() < 0.5 ? first : second;
    }

    void Set(int look, const Vec3& gain, const Seen& seen) {
        gains_[look] = gain;
        seen_[look] = seen;
        for (int other = 0; other < kLooks; ++other) {
            if (other != look) {
                margin_[look][other] = margin_[other][look] = PairMargin(seen_[look], seen_[other]);
            }
        }
    }

    void Report(const char* when) const {
        std::printf("%s: least margin %.2f, tightest pairs", when, Least());
        for (int a = 0; a < kLooks; ++a) {
            for (int b = a + 1; b < kLooks; ++b) {
                if (margin_[a][b] < Least() + 1.0) {
                    std::printf(" %d-%d %.2f", a, b, margin_[a][b]);
                }
            }
        }
        std::printf("\n");
        for (int e = 0; e < kEyes; ++e) {
            double outline = 1e9;
            double body = 1e9;
            double pixels = 1e9;
            for (int a = 0; a < kLooks; ++a) {
                for (int b = a + 1; b < kLooks; ++b) {
                    outline = std::min(
                        outline, MarbleMeasure::Distance(seen_[a].outline[e], seen_[b].outline[e]));
                    body =
                        std::min(body, MarbleMeasure::Distance(seen_[a].body[e], seen_[b].body[e]));
                    pixels = std::min(
                        pixels, PixelDifference(seen_[a].thumbnail[e], seen_[b].thumbnail[e]));
                }
            }
            std::printf("  %s: outline %.1f, body %.1f, pixels %.1f\n",
                        ColourVision::Eyes()[e].name, outline, body, pixels);
        }
        for (int look = 0; look < kLooks; ++look) {
            std::printf("look %d", look);
            for (int e = 0; e < kEyes; ++e) {
                const LabColour& c = seen_[look].outline[e];
                std::printf("  L%.0f a%.0f b%.0f", c.l, c.a, c.b);
            }
            std::printf("\n");
        }
        for (int look = 0; look < kLooks; ++look) {
            const Vec3& g = gains_[look];
            std::printf("gain %d %.4f %.4f %.4f\n", look, std::exp(g.x), std::exp(g.y),
                        std::exp(g.z));
        }
        std::fflush(stdout);
    }

    Options options_;
    uint32_t ground_;
    MarbleRenderer renderer_;
    std::array<Vec3, kLooks> gains_{};
    std::array<Seen, kLooks> seen_;
    std::array<std::array<double, kLooks>, kLooks> margin_{};
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: orvi_marble_tune --theme NAME [--threads N] [--steps N] "
                             "[--samples N] [--heat H] [--seed N]\n");
        return 2;
    }
    Search search(options);
    search.Run();
    return 0;
}
