#include "StoneEffects.h"

#include "Biquad.h"
#include "Reverb.h"
#include "Rng.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kButterworthQ = 0.7071;
constexpr double kRate = StereoBuffer::kSampleRate;

// The board slides for as long as the picture moves.
constexpr double kSlideSeconds = 0.75;

// Scraping: broad noise around a moving centre, the grit of catching grains above it, and
// the low rumble of a heavy slab beneath.
constexpr double kScrapeQ = 0.8;
constexpr double kScrapeLevel = 0.55;
constexpr double kGrainBandHz = 2300.0;
constexpr double kGrainQ = 1.3;
constexpr double kGrainDecay = 0.006;
constexpr double kGrainLevel = 2.2;
constexpr double kRumbleCutoff = 105.0;
constexpr double kRumbleLevel = 2.6;
constexpr double kRumbleWobbleHz = 5.5;
constexpr double kRumbleWobbleDepth = 0.3;
constexpr double kStoneDarkness = 4500.0; // stone is heavy: little of the grit reaches high up

// The thump of the slab coming to rest.
constexpr double kThumpStartHz = 95.0;
constexpr double kThumpEndHz = 44.0;
constexpr double kThumpSweep = 0.035;
constexpr double kThumpDecay = 0.12;
constexpr double kThumpSeconds = 0.7;
constexpr double kThumpAttack = 0.003;
constexpr double kThudCutoff = 320.0;
constexpr double kThudDecay = 0.04;
constexpr double kThudLevel = 0.8;
constexpr double kClackHz = 1350.0;
constexpr double kClackQ = 1.5;
constexpr double kClackDecay = 0.012;
constexpr double kClackLevel = 0.5;

// Rolling.
constexpr double kRollSlowing = 1.7; // seconds for the speed to fall to 1/e
constexpr double kRollFade = 1.25;   // seconds for the level to fall to 1/e
constexpr double kRollAttack = 0.03;
constexpr double kTurnsPerSecond = 11.0; // at full speed
constexpr double kJointsPerSecond = 9.0; // tiles crossed per second at full speed
constexpr double kRollCutoff = 190.0;
constexpr double kRollBandHz = 430.0;
constexpr double kRollBandQ = 1.1;
constexpr double kSheenHz = 2900.0;
constexpr double kSheenQ = 3.0;
constexpr double kSheenLevel = 0.25;
constexpr double kTurnDepth = 0.35;
constexpr double kJointHz = 165.0;
constexpr double kJointDecay = 0.012;
constexpr double kJointClickHz = 900.0;
constexpr double kJointClickDecay = 0.004;
constexpr double kJointLevel = 0.9;
constexpr double kRollLevel = 1.6;
constexpr double kRollPanDrift = 0.25;

double Time(std::size_t frame) {
    return static_cast<double>(frame) / kRate;
}
double Smooth(double x) {
    const double c = std::clamp(x, 0.0, 1.0);
    return c * c * (3.0 - 2.0 * c);
}

double InLevel(double t) {
    // Coming closer: it swells a little while it slides, then stops dead.
    const double stop = t < kSlideSeconds ? 1.0 : std::exp(-(t - kSlideSeconds) / 0.03);
    return Smooth(t / 0.08) * (0.65 + 0.35 * t / kSlideSeconds) * stop;
}
double InBrightness(double t) {
    return 500.0 + 900.0 * std::min(t, kSlideSeconds) / kSlideSeconds;
}
double InGrains(double /*t*/) {
    return 70.0;
}

double OutLevel(double t) {
    // A push to get it going, then it recedes.
    return Smooth(t / 0.03) * (0.35 + 0.65 * std::exp(-t / 0.32)) *
           (t < kSlideSeconds ? 1.0 : std::exp(-(t - kSlideSeconds) / 0.08));
}
double OutBrightness(double t) {
    return 1500.0 * std::pow(400.0 / 1500.0, std::min(t, kSlideSeconds) / kSlideSeconds);
}
double OutGrains(double t) {
    return 60.0 + 110.0 * std::exp(-t / 0.1);
}
} // namespace

void StoneEffects::Slide(StereoBuffer& out, const SlideShape& shape, unsigned seed) {
    Rng rng(seed);
    Biquad scrapeL, scrapeR;
    Biquad grainL(FilterKind::BandPass, kGrainBandHz, kGrainQ);
    Biquad grainR = grainL;
    Biquad rumble1(FilterKind::LowPass, kRumbleCutoff, kButterworthQ);
    Biquad rumble2 = rumble1;
    Biquad darkL(FilterKind::LowPass, kStoneDarkness, kButterworthQ);
    Biquad darkR = darkL;
    double grainLeft = 0.0, grainRight = 0.0;
    const double grainFall = std::exp(-1.0 / (kGrainDecay * kRate));
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double level = shape.level(t);
        if (i % 32 == 0) {
            scrapeL.Design(FilterKind::BandPass, shape.brightness(t), kScrapeQ);
            scrapeR.Design(FilterKind::BandPass, shape.brightness(t) * 1.07, kScrapeQ);
        }
        // Each side catches and slips on its own, which spreads the grit across the field.
        const double catchChance = shape.grainRate(t) / kRate;
        if (rng.Uniform() < catchChance) {
            grainLeft = std::max(grainLeft, rng.Between(0.3, 1.0));
        }
        if (rng.Uniform() < catchChance) {
            grainRight = std::max(grainRight, rng.Between(0.3, 1.0));
        }
        grainLeft *= grainFall;
        grainRight *= grainFall;
        const double wobble = 1.0 + kRumbleWobbleDepth * std::sin(kTwoPi * kRumbleWobbleHz * t);
        const double low = kRumbleLevel * wobble * rumble2.Process(rumble1.Process(rng.Bipolar()));
        const double l = kScrapeLevel * scrapeL.Process(rng.Bipolar()) +
                         kGrainLevel * grainLeft * grainL.Process(rng.Bipolar()) + low;
        const double r = kScrapeLevel * scrapeR.Process(rng.Bipolar()) +
                         kGrainLevel * grainRight * grainR.Process(rng.Bipolar()) + low;
        out.Add(i, level * darkL.Process(l), level * darkR.Process(r));
    }
}

void StoneEffects::Thump(StereoBuffer& out, double at, double level, unsigned seed) {
    Rng rng(seed);
    Biquad thud1(FilterKind::LowPass, kThudCutoff, kButterworthQ);
    Biquad thud2 = thud1;
    Biquad clack(FilterKind::BandPass, kClackHz, kClackQ);
    const std::size_t start = StereoBuffer::FramesOf(at);
    const std::size_t frames = StereoBuffer::FramesOf(kThumpSeconds);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = Time(i);
        const double f = kThumpEndHz + (kThumpStartHz - kThumpEndHz) * std::exp(-t / kThumpSweep);
        phase += kTwoPi * f / kRate;
        const double attack = std::min(1.0, t / kThumpAttack);
        const double noise = rng.Bipolar();
        const double body = std::exp(-t / kThumpDecay) * std::sin(phase);
        const double thud =
            kThudLevel * std::exp(-t / kThudDecay) * thud2.Process(thud1.Process(noise));
        const double knock = kClackLevel * std::exp(-t / kClackDecay) * clack.Process(noise);
        const double s = level * attack * (body + thud + knock);
        out.Add(start + i, s, s);
    }
}

void StoneEffects::AddRoom(StereoBuffer& out, double roomSize, double wet) {
    const StereoBuffer room = Reverb(roomSize, 0.6, 0.8).Process(out);
    out.Mix(room, 0, wet);
}

StereoBuffer StoneEffects::BoardIn(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Slide(out, SlideShape{InLevel, InBrightness, InGrains}, 31000);
    Thump(out, kSlideSeconds, 1.1, 31001);
    AddRoom(out, 0.55, 0.3);
    return out;
}

StereoBuffer StoneEffects::BoardOut(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Slide(out, SlideShape{OutLevel, OutBrightness, OutGrains}, 205);
    Thump(out, 0.005, 0.35, 206);
    AddRoom(out, 0.6, 0.35);
    return out;
}

StereoBuffer StoneEffects::Rolling(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Rng rng(31010);
    Biquad low1(FilterKind::LowPass, kRollCutoff, kButterworthQ);
    Biquad low2 = low1;
    Biquad body(FilterKind::BandPass, kRollBandHz, kRollBandQ);
    Biquad sheenL(FilterKind::BandPass, kSheenHz, kSheenQ);
    Biquad sheenR = sheenL;
    Biquad click(FilterKind::BandPass, kJointClickHz, kRollBandQ);
    Biquad darkL(FilterKind::LowPass, kStoneDarkness, kButterworthQ);
    Biquad darkR = darkL;
    double turn = 0.0, joint = rng.Uniform(), jointAge = 1.0, jointPhase = 0.0;
    for (std::size_t i = 0; i < out.Frames(); ++i) {
        const double t = Time(i);
        const double speed = std::exp(-t / kRollSlowing);
        const double level = Smooth(t / kRollAttack) * std::exp(-t / kRollFade);
        turn += kTwoPi * kTurnsPerSecond * speed / kRate;
        joint += kJointsPerSecond * speed / kRate;
        if (joint >= 1.0) {
            // The next joint is a little nearer or further: tiles are laid by hand.
            joint -= 1.0 + rng.Between(-0.15, 0.15);
            jointAge = 0.0;
            jointPhase = 0.0;
        }
        jointAge += 1.0 / kRate;
        jointPhase += kTwoPi * kJointHz / kRate;
        const double roll = 1.0 + kTurnDepth * std::sin(turn);
        const double noise = rng.Bipolar();
        const double rumble = low2.Process(low1.Process(noise)) * 3.0 + body.Process(noise);
        const double bump = kJointLevel * speed *
                            (std::exp(-jointAge / kJointDecay) * std::sin(jointPhase) +
                             std::exp(-jointAge / kJointClickDecay) * click.Process(noise));
        const double mono = kRollLevel * level * (roll * rumble + bump);
        const double pan = kRollPanDrift * (2.0 * t / seconds - 1.0);
        const double sheen = kSheenLevel * level * speed * roll;
        out.Add(i, darkL.Process(mono * (1.0 - pan)) + sheen * sheenL.Process(rng.Bipolar()),
                darkR.Process(mono * (1.0 + pan)) + sheen * sheenR.Process(rng.Bipolar()));
    }
    AddRoom(out, 0.45, 0.2);
    return out;
}

} // namespace orvi::audio
