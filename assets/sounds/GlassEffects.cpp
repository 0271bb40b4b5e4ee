#include "GlassEffects.h"

#include "Biquad.h"
#include "GlassBell.h"
#include "NoteSequence.h"
#include "Room.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = StereoBuffer::kSampleRate;

// Glass rooms are bright: their highs die slowly.
constexpr double kGlassDamping = 0.35;

struct Strike {
    double at;       // seconds
    int midi;        // pitch
    double velocity; // 0..1
    double pan;      // -1..1
};

// The chime cascade: notes of E major pentatonic falling and rising around each other while
// the gems fade (half a second), over a soft low chime that gives the cluster its body.
constexpr std::array<Strike, 10> kChimes = {{
    {0.000, 76, 0.55, 0.0},
    {0.004, 100, 0.8, -0.3},
    {0.055, 95, 0.9, 0.4},
    {0.110, 92, 0.8, -0.5},
    {0.165, 97, 0.7, 0.25},
    {0.225, 88, 0.85, -0.1},
    {0.290, 90, 0.6, 0.5},
    {0.360, 95, 0.6, -0.4},
    {0.440, 100, 0.5, 0.3},
    {0.520, 104, 0.35, -0.2},
}};
constexpr double kChimeRing = 0.55;
constexpr double kChimeSparkle = 0.9;
constexpr GlitterShape kChimeGlitter = {36, 0.02, 0.9, 0.05, false};
constexpr Room kChimeRoom = {0.84, kGlassDamping, 1.0, 0.45};
constexpr std::uint64_t kChimeSeed = 31001;

// The joker's arpeggio: A major, rising over two octaves, the top note held.
constexpr std::array<Strike, 7> kArpeggio = {{
    {0.000, 81, 0.6, -0.5},
    {0.055, 85, 0.65, -0.3},
    {0.110, 88, 0.7, -0.1},
    {0.165, 93, 0.75, 0.1},
    {0.220, 97, 0.8, 0.3},
    {0.275, 100, 0.85, 0.5},
    {0.330, 105, 0.7, 0.0},
}};
constexpr double kArpeggioRing = 0.5;
constexpr double kArpeggioSparkle = 0.8;
constexpr GlitterShape kArpeggioGlitter = {60, 0.0, 0.7, 0.06, false};
constexpr Room kArpeggioRoom = {0.82, kGlassDamping, 1.0, 0.45};
constexpr std::uint64_t kArpeggioSeed = 31009;

// Glitter pings: a spread of them, each a tiny high sine that dies at once.
constexpr double kGlitterPanSpread = 0.8;
constexpr double kGlitterWeakest = 0.3;
constexpr double kGlitterLength = 7.0; // decay times a ping is rendered for
constexpr double kGlitterLowHz = 4500.0;
constexpr double kGlitterHighHz = 11000.0;
constexpr double kGlitterShortest = 0.02;
constexpr double kGlitterLongest = 0.06;
constexpr double kGlitterAttack = 0.002;

// A marble landing.
constexpr double kClickSeconds = 0.0008;
constexpr double kClickCutoff = 7000.0;
constexpr double kRingDecay = 0.035;
constexpr double kRingLevel = 0.3;
constexpr double kRingSecondRatio = 2.63;
constexpr double kRingSecondLevel = 0.25;
constexpr double kKnockHz = 380.0;
constexpr double kKnockQ = 1.2;
constexpr double kKnockDecay = 0.016;
constexpr double kKnockLevel = 1.4;
constexpr double kThudHz = 190.0;
constexpr double kThudDecay = 0.02;
constexpr double kThudLevel = 0.5;
constexpr double kLandingSeconds = 0.25;
constexpr double kButterworthQ = 0.7071;

// The marbles of one drop land together, a hair apart, and bounce twice. The game starts the
// sound in the frame that shows them landing, so the first touches down at once: only the few
// milliseconds pass in which the sound rises from silence and whatever it follows fades away.
struct Drop {
    double ringHz;
    double pan;
};
constexpr std::array<Drop, 3> kDrops = {{{3400.0, -0.35}, {4100.0, 0.3}, {3700.0, 0.05}}};
constexpr double kDropTouchDown = 0.006; // seconds
constexpr double kDropSpacing = 0.014;   // seconds from one marble to the next
constexpr std::array<double, 3> kBounceDelays = {0.0, 0.075, 0.125};
constexpr std::array<double, 3> kBounceLevels = {1.0, 0.32, 0.12};
constexpr double kBounceScatter = 0.1; // share of a bounce's delay
// A softer first contact than a lone marble's: three land at once, and on every turn.
constexpr double kDropClick = 0.5;
constexpr Room kDropRoom = {0.35, kGlassDamping, 1.0, 0.15};
constexpr std::uint64_t kDropSeed = 31002;

// Selecting: a high glass tick with two ringing tones, A6 and a softer E7 above it.
constexpr Strike kSelectTone = {0.005, 93, 0.9, 0.0};
constexpr Strike kSelectUpperTone = {0.005, 100, 0.35, 0.1};
constexpr double kSelectRing = 0.65;
constexpr double kSelectSparkle = 1.0;
constexpr double kSelectUpperRing = 0.4;
constexpr double kSelectUpperSparkle = 0.6;
constexpr double kSelectTickLevel = 0.35;
constexpr double kSelectTickClick = 0.9;
constexpr double kSelectTickHz = 5200.0;
constexpr Room kSelectRoom = {0.75, kGlassDamping, 1.0, 0.35};
constexpr std::uint64_t kSelectSeed = 31004;

double Time(std::size_t frame) {
    return static_cast<double>(frame) / kRate;
}

void Play(StereoBuffer& out, const GlassBell& bell, const Strike& strike, std::uint64_t seed) {
    PlayedNote note;
    note.frequency = NoteSequence::Frequency(strike.midi);
    note.velocity = strike.velocity;
    note.pan = strike.pan;
    note.seed = seed;
    out.Mix(bell.Render(note), StereoBuffer::FramesOf(strike.at), 1.0);
}
} // namespace

void GlassEffects::Glitter(StereoBuffer& out, Rng& rng, const GlitterShape& shape) {
    for (int k = 0; k < shape.count; ++k) {
        // Squaring the draw gathers the pings towards one end.
        const double u = rng.Uniform();
        const double place = shape.growing ? 1.0 - u * u : u * u;
        const double start = shape.from + (shape.until - shape.from) * place;
        const double f = rng.Between(kGlitterLowHz, kGlitterHighHz);
        const double decay = rng.Between(kGlitterShortest, kGlitterLongest);
        const Pan pan(rng.Between(-kGlitterPanSpread, kGlitterPanSpread));
        const double amp = shape.level * rng.Between(kGlitterWeakest, 1.0);
        const std::size_t first = StereoBuffer::FramesOf(start);
        const std::size_t frames = StereoBuffer::FramesOf(decay * kGlitterLength);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = Time(i);
            const double env = std::min(1.0, t / kGlitterAttack) * std::exp(-t / decay);
            out.AddPanned(first + i, amp * env * std::sin(kTwoPi * f * t), pan);
        }
    }
}

void GlassEffects::Landing(StereoBuffer& out, const TouchDown& touch, Rng& rng) {
    Biquad clickFilter(FilterKind::LowPass, kClickCutoff, kButterworthQ);
    Biquad knock(FilterKind::BandPass, kKnockHz, kKnockQ);
    const std::size_t first = StereoBuffer::FramesOf(touch.at);
    const std::size_t frames = StereoBuffer::FramesOf(kLandingSeconds);
    const std::size_t clickFrames = StereoBuffer::FramesOf(kClickSeconds);
    const Pan place(touch.pan);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = Time(i);
        const double noise = rng.Bipolar();
        const double click = i < clickFrames ? touch.click * noise : 0.0;
        const double ring =
            kRingLevel * std::exp(-t / kRingDecay) *
            (std::sin(kTwoPi * touch.ringHz * t) +
             kRingSecondLevel * std::sin(kTwoPi * touch.ringHz * kRingSecondRatio * t));
        const double stone =
            kKnockLevel * std::exp(-t / kKnockDecay) * knock.Process(noise) +
            kThudLevel * std::exp(-t / kThudDecay) * std::sin(kTwoPi * kThudHz * t);
        out.AddPanned(first + i, touch.level * (clickFilter.Process(click) + ring + stone), place);
    }
}

StereoBuffer GlassEffects::Chimes(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    const GlassBell bell(kChimeRing, kChimeSparkle);
    std::uint64_t seed = kChimeSeed;
    for (const Strike& strike : kChimes) {
        Play(out, bell, strike, ++seed);
    }
    Rng rng(seed);
    Glitter(out, rng, kChimeGlitter);
    kChimeRoom.AddTo(out);
    return out;
}

StereoBuffer GlassEffects::Drops(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Rng rng(kDropSeed);
    for (std::size_t m = 0; m < kDrops.size(); ++m) {
        const Drop& drop = kDrops[m];
        const double touchDown = kDropTouchDown + static_cast<double>(m) * kDropSpacing;
        for (std::size_t b = 0; b < kBounceDelays.size(); ++b) {
            const double scatter = rng.Between(1.0 - kBounceScatter, 1.0 + kBounceScatter);
            const double at = touchDown + kBounceDelays[b] * scatter;
            Landing(out, {at, kBounceLevels[b], drop.ringHz, drop.pan, kDropClick}, rng);
        }
    }
    kDropRoom.AddTo(out);
    return out;
}

StereoBuffer GlassEffects::Select(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Play(out, GlassBell(kSelectRing, kSelectSparkle), kSelectTone, kSelectSeed);
    Play(out, GlassBell(kSelectUpperRing, kSelectUpperSparkle), kSelectUpperTone, kSelectSeed + 1);
    Rng rng(kSelectSeed);
    Landing(out, {kSelectTone.at, kSelectTickLevel, kSelectTickHz, 0.0, kSelectTickClick}, rng);
    kSelectRoom.AddTo(out);
    return out;
}

StereoBuffer GlassEffects::Sparkle(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    const GlassBell bell(kArpeggioRing, kArpeggioSparkle);
    std::uint64_t seed = kArpeggioSeed;
    for (const Strike& strike : kArpeggio) {
        Play(out, bell, strike, ++seed);
    }
    Rng rng(seed);
    Glitter(out, rng, kArpeggioGlitter);
    kArpeggioRoom.AddTo(out);
    return out;
}

} // namespace orvi::audio
