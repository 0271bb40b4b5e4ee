#include "AirEffects.h"

#include "Biquad.h"
#include "GlassBell.h"
#include "NoteSequence.h"
#include "Rng.h"
#include "Room.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = StereoBuffer::kSampleRate;
constexpr int kRedesignEvery = 16; // frames between filter updates of a sweep
constexpr double kAirDamping = 0.4;

// The fly-off: the gems leave for a second.
constexpr double kWhooshPeak = 0.42;
constexpr double kWhooshLowHz = 280.0;
constexpr double kWhooshHighHz = 2800.0;
constexpr double kWhooshEndHz = 750.0;
constexpr double kWhooshFall = 0.2;
constexpr double kWhooshQ = 1.3;
constexpr double kWhooshSettle = 0.6;  // seconds the band takes to sink back
constexpr double kWhooshParting = 0.8; // seconds until the two sides are fully apart
constexpr Room kWhooshRoom = {0.6, kAirDamping, 1.0, 0.25};
constexpr unsigned kWhooshSeed = 31003;

// The fly-in: it gathers for one second, then the gems are home.
constexpr double kArrival = 1.0;
constexpr double kFlyInHighHz = 3800.0;
constexpr double kFlyInLowHz = 480.0;
constexpr double kFlyInCut = 0.045;
constexpr double kFlyInQ = 1.5;
constexpr int kGlints = 24;
constexpr double kGlintsFrom = 0.15;
constexpr double kGlintRing = 0.16;
constexpr double kGlintSparkle = 0.5;
constexpr double kGlintLowHz = 2400.0;
constexpr double kGlintHighHz = 5200.0;
constexpr double kGlintLevel = 0.14;
constexpr double kGlintSpread = 0.7;
// Two soft glass tones, E6 and B6, as the gems settle.
struct SettleTone {
    int midi;
    double pan;
};
constexpr std::array<SettleTone, 2> kSettleTones = {{{88, -0.2}, {95, 0.2}}};
constexpr double kSettleRing = 0.45;
constexpr double kSettleSparkle = 0.5;
constexpr double kSettleLevel = 0.3;
constexpr double kSettleEarly = 0.01;
constexpr Room kFlyInRoom = {0.75, kAirDamping, 1.0, 0.35};
constexpr unsigned kFlyInSeed = 31006;

// The undo's lift.
constexpr double kLiftRise = 0.85;
constexpr double kLiftLowHz = 450.0;
constexpr double kLiftHighHz = 4800.0;
constexpr double kLiftQ = 2.6;
constexpr double kLiftPeak = 0.32;
constexpr double kLiftFall = 0.3;
constexpr double kToneLowHz = 330.0;
constexpr double kToneHighHz = 990.0;
constexpr double kToneLevel = 0.11;
constexpr double kVibratoHz = 5.0;
constexpr double kVibratoDepth = 0.006;
constexpr double kLiftSpread = 0.3;
constexpr Room kLiftRoom = {0.7, kAirDamping, 1.0, 0.35};
constexpr unsigned kLiftSeed = 209;

constexpr double kUpperBandRatio = 2.1;
constexpr double kUpperBandLevel = 0.35;

// A band-pass of two stages: steeper skirts make the sweep of the band clearly heard.
struct Band {
    Biquad first;
    Biquad second;
    void Design(double centre, double q) {
        first.Design(FilterKind::BandPass, centre, q);
        second.Design(FilterKind::BandPass, centre, q);
    }
    double Process(double x) { return second.Process(first.Process(x)); }
};

// One sample of noise through a band and its upper companion, the band's own noise drawn
// first: each draw is a statement of its own, as an expression's operands are taken in an
// order each compiler picks, and every build must write the same sounds.
double TwoBands(Band& band, Band& upper, Rng& rng) {
    const double lower = band.Process(rng.Bipolar());
    return lower + kUpperBandLevel * upper.Process(rng.Bipolar());
}

double Time(std::size_t frame) {
    return static_cast<double>(frame) / kRate;
}
double Sweep(double from, double to, double x) {
    return from * std::pow(to / from, std::clamp(x, 0.0, 1.0));
}

double WhooshLevel(double t) {
    return t < kWhooshPeak ? std::pow(t / kWhooshPeak, 2.0)
                           : std::exp(-(t - kWhooshPeak) / kWhooshFall);
}
double WhooshCentre(double t) {
    return t < kWhooshPeak ? Sweep(kWhooshLowHz, kWhooshHighHz, t / kWhooshPeak)
                           : Sweep(kWhooshHighHz, kWhooshEndHz, (t - kWhooshPeak) / kWhooshSettle);
}
double WhooshSpread(double t) {
    return std::clamp(t / kWhooshParting, 0.0, 1.0);
}

double FlyInLevel(double t) {
    return t < kArrival ? std::pow(t / kArrival, 3.0) : std::exp(-(t - kArrival) / kFlyInCut);
}
double FlyInCentre(double t) {
    return Sweep(kFlyInHighHz, kFlyInLowHz, t / kArrival);
}
double FlyInSpread(double t) {
    return 1.0 - std::clamp(t / kArrival, 0.0, 1.0);
}

double LiftLevel(double t) {
    return t < kLiftPeak ? std::pow(t / kLiftPeak, 1.5) : std::exp(-(t - kLiftPeak) / kLiftFall);
}
double LiftCentre(double t) {
    return Sweep(kLiftLowHz, kLiftHighHz, t / kLiftRise);
}
double LiftSpread(double /*t*/) {
    return kLiftSpread;
}
} // namespace

void AirEffects::Blow(StereoBuffer& out, const Gust& gust, unsigned seed) {
    Rng rng(seed);
    // Two bands per side, an octave apart, from noise of their own: left and right part ways
    // as the spread grows.
    Band lowL, lowR, highL, highR, midLow, midHigh;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        if (i % kRedesignEvery == 0) {
            const double c = gust.centre(t);
            for (Band* band : {&lowL, &lowR, &midLow}) {
                band->Design(c, gust.q);
            }
            for (Band* band : {&highL, &highR, &midHigh}) {
                band->Design(c * kUpperBandRatio, gust.q);
            }
        }
        const double spread = gust.spread(t);
        const double middle = TwoBands(midLow, midHigh, rng);
        const double left = TwoBands(lowL, highL, rng);
        const double right = TwoBands(lowR, highR, rng);
        const double level = gust.level(t);
        const double centreShare = std::sqrt(1.0 - spread);
        const double sideShare = std::sqrt(spread);
        out.Add(i, level * (centreShare * middle + sideShare * left),
                level * (centreShare * middle + sideShare * right));
    }
}

StereoBuffer AirEffects::Whoosh(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Blow(out, Gust{WhooshLevel, WhooshCentre, WhooshSpread, kWhooshQ}, kWhooshSeed);
    kWhooshRoom.AddTo(out);
    return out;
}

StereoBuffer AirEffects::FlyIn(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Blow(out, Gust{FlyInLevel, FlyInCentre, FlyInSpread, kFlyInQ}, kFlyInSeed);
    // A shimmer of small glass tones that thickens as the gems come home, and a soft chord of
    // two when they arrive.
    Rng rng(kFlyInSeed);
    const GlassBell glint(kGlintRing, kGlintSparkle);
    for (int k = 0; k < kGlints; ++k) {
        // Later glints come thicker and brighter, as the gems draw near.
        const double u = std::sqrt(rng.Uniform());
        PlayedNote note;
        note.frequency = rng.Between(kGlintLowHz, kGlintHighHz);
        note.velocity = kGlintLevel * u * u;
        note.pan = rng.Between(-kGlintSpread, kGlintSpread) * (1.0 - u);
        note.seed = rng.Next();
        const double at = kGlintsFrom + (kArrival - kGlintsFrom) * u;
        out.Mix(glint.Render(note), StereoBuffer::FramesOf(at), 1.0);
    }
    const GlassBell settle(kSettleRing, kSettleSparkle);
    for (const SettleTone& tone : kSettleTones) {
        PlayedNote note;
        note.frequency = NoteSequence::Frequency(tone.midi);
        note.velocity = kSettleLevel;
        note.pan = tone.pan;
        note.seed = static_cast<std::uint64_t>(tone.midi);
        out.Mix(settle.Render(note), StereoBuffer::FramesOf(kArrival - kSettleEarly), 1.0);
    }
    kFlyInRoom.AddTo(out);
    return out;
}

StereoBuffer AirEffects::Lift(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Blow(out, Gust{LiftLevel, LiftCentre, LiftSpread, kLiftQ}, kLiftSeed);
    // A breath of a whistle under the air, gliding up with it.
    double phase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double vibrato = 1.0 + kVibratoDepth * std::sin(kTwoPi * kVibratoHz * t);
        phase += kTwoPi * Sweep(kToneLowHz, kToneHighHz, t / kLiftRise) * vibrato / kRate;
        const double s = kToneLevel * LiftLevel(t) * std::sin(phase);
        out.Add(i, s, s);
    }
    kLiftRoom.AddTo(out);
    return out;
}

} // namespace orvi::audio
