#include "StoneEffects.h"

#include "Biquad.h"
#include "Rng.h"
#include "Room.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvi::audio {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// This is 1/sqrt(2), the Q at which a second-order low-pass has no bump at its cutoff.
constexpr double kButterworthQ = 0.7071;
constexpr double kRate = StereoBuffer::kSampleRate;

// Stone rooms are dull: their highs die fast.
constexpr double kStoneDamping = 0.6;
constexpr double kStoneWidth = 0.8;

// The board slides for as long as the picture moves.
constexpr double kSlideSeconds = 0.75;

// Sliding in: it starts softly, grows brighter and louder as it nears, and stops dead.
constexpr double kInStart = 0.08;
constexpr double kInStop = 0.03;
constexpr double kInFarLevel = 0.65;
constexpr double kInFarHz = 500.0;
constexpr double kInNearHz = 1400.0;
constexpr double kInGrainRate = 70.0;
constexpr double kInThumpLevel = 1.1;
constexpr Room kInRoom = {0.55, kStoneDamping, kStoneWidth, 0.3};
// The slide takes this seed and the thump the next number up, so their noise differs. The same
// holds for kOutSeed.
constexpr unsigned kInSeed = 31000;

// Sliding out: a push with a burst of catches, then it dims and darkens into the distance.
constexpr double kOutStart = 0.03;
constexpr double kOutStop = 0.08;
constexpr double kOutFarLevel = 0.35;
constexpr double kOutRecede = 0.32;
constexpr double kOutNearHz = 1500.0;
constexpr double kOutFarHz = 400.0;
constexpr double kOutGrainRate = 60.0;
constexpr double kOutPushGrainRate = 110.0;
constexpr double kOutPush = 0.1;
constexpr double kOutPushAt = 0.005;
constexpr double kOutPushLevel = 0.35;
constexpr Room kOutRoom = {0.6, kStoneDamping, kStoneWidth, 0.35};
constexpr unsigned kOutSeed = 205;

// Scraping: broad noise around a moving centre, the grit of catching grains above it, and
// the low rumble of a heavy slab beneath.
constexpr double kScrapeQ = 0.8;
constexpr double kRightScrapeRatio = 1.07; // the two sides scrape a little apart
constexpr double kWeakestGrain = 0.3;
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
// Where the thump is cut off, unlike the sweep and decay times, which are times to fall to 1/e. By
// then the body is down to exp(-0.7 / 0.12), about 0.003, so the cut is not heard.
constexpr double kThumpSeconds = 0.7;
constexpr double kThumpAttack = 0.003;
constexpr double kThudCutoff = 320.0;
constexpr double kThudDecay = 0.04;
constexpr double kThudLevel = 0.8;
constexpr double kClackHz = 1350.0;
constexpr double kClackQ = 1.5;
constexpr double kClackDecay = 0.012;
constexpr double kClackLevel = 0.25;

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
constexpr double kJointLevel = 0.5;
constexpr double kRollLevel = 1.6;
constexpr double kRollPanDrift = 0.25;
constexpr double kRollLowLevel = 3.0;
constexpr unsigned kRollSeed = 31010;
constexpr double kJointScatter = 0.15; // share of a tile
constexpr Room kRollRoom = {0.45, kStoneDamping, kStoneWidth, 0.2};

double Time(std::size_t frame) {
    return static_cast<double>(frame) / kRate;
}
// Eases from 0 to 1 with a flat slope at both ends, so a fade has no corner: 0.25 gives 0.156 and
// 0.5 gives 0.5. The clamp holds it at 1 once an attack is over.
double Smooth(double x) {
    const double c = std::clamp(x, 0.0, 1.0);
    return c * c * (3.0 - 2.0 * c);
}

// Three factors multiply: a short attack, the approach from 0.65 to 1, and the stop. Halfway
// through the slide the approach is 0.825. After 0.75 s it is held at 1 while the stop falls to
// 1/e every 0.03 s; the stop begins at 1, so the two stretches join without a jump.
double InLevel(double t) {
    // Coming closer: it swells a little while it slides, then stops dead.
    const double stop = t < kSlideSeconds ? 1.0 : std::exp(-(t - kSlideSeconds) / kInStop);
    const double approach =
        kInFarLevel + (1.0 - kInFarLevel) * std::min(t, kSlideSeconds) / kSlideSeconds;
    return Smooth(t / kInStart) * approach * stop;
}
// Rises in a straight line, 950 Hz at the halfway point, and stays at the near value through the
// tail.
double InBrightness(double t) {
    return kInFarHz + (kInNearHz - kInFarHz) * std::min(t, kSlideSeconds) / kSlideSeconds;
}
// Takes a time only to fit the function pointer in SlideShape.
double InGrains(double /*t*/) {
    return kInGrainRate;
}

// The receding factor drops quickly and then levels out: 1 at the start, 0.59 after 0.32 s and
// 0.41 when the slide ends. It is not held there as the approach is in InLevel, but goes on
// towards 0.35 under the stop.
double OutLevel(double t) {
    // A push to get it going, then it recedes.
    const double stop = t < kSlideSeconds ? 1.0 : std::exp(-(t - kSlideSeconds) / kOutStop);
    const double recede = kOutFarLevel + (1.0 - kOutFarLevel) * std::exp(-t / kOutRecede);
    return Smooth(t / kOutStart) * recede * stop;
}
// Falls by equal ratios in equal times, which the ear hears as an even drop in pitch. Halfway it
// is sqrt(1500 * 400), about 775 Hz, where a straight line would give 950.
double OutBrightness(double t) {
    return kOutNearHz *
           std::pow(kOutFarHz / kOutNearHz, std::min(t, kSlideSeconds) / kSlideSeconds);
}
// Starts at 170 catches a second and is down to about 100 after 0.1 s.
double OutGrains(double t) {
    return kOutGrainRate + kOutPushGrainRate * std::exp(-t / kOutPush);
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
            scrapeR.Design(FilterKind::BandPass, shape.brightness(t) * kRightScrapeRatio, kScrapeQ);
        }
        // Each side catches and slips on its own, which spreads the grit across the field.
        const double catchChance = shape.grainRate(t) / kRate;
        if (rng.Uniform() < catchChance) {
            grainLeft = std::max(grainLeft, rng.Between(kWeakestGrain, 1.0));
        }
        if (rng.Uniform() < catchChance) {
            grainRight = std::max(grainRight, rng.Between(kWeakestGrain, 1.0));
        }
        grainLeft *= grainFall;
        grainRight *= grainFall;
        const double wobble = 1.0 + kRumbleWobbleDepth * std::sin(kTwoPi * kRumbleWobbleHz * t);
        const double low = kRumbleLevel * wobble * rumble2.Process(rumble1.Process(rng.Bipolar()));
        // One draw a statement: an expression's operands are taken in an order each compiler
        // picks, and every build must write the same sounds.
        const double scrapeLeft = kScrapeLevel * scrapeL.Process(rng.Bipolar());
        const double l = scrapeLeft + kGrainLevel * grainLeft * grainL.Process(rng.Bipolar()) + low;
        const double scrapeRight = kScrapeLevel * scrapeR.Process(rng.Bipolar());
        const double r =
            scrapeRight + kGrainLevel * grainRight * grainR.Process(rng.Bipolar()) + low;
        out.Add(i, level * darkL.Process(l), level * darkR.Process(r));
    }
}

// Adds the same signal to both sides from the given second on. Add drops what lies past the end,
// so a short buffer cuts the thump: one at 0.75 s needs 1.45 s to ring out.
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
        // The phase is summed step by step because the pitch keeps falling, from 95 Hz to about 63
        // Hz after 35 ms. The sine of the current pitch times t would sweep wrongly.
        phase += kTwoPi * f / kRate;
        // Starting from zero over 3 ms, about 132 frames, avoids a click where the noise sets in.
        const double attack = std::min(1.0, t / kThumpAttack);
        // One draw feeds both the thud and the clack, so they sound like parts of a single blow.
        const double noise = rng.Bipolar();
        const double body = std::exp(-t / kThumpDecay) * std::sin(phase);
        const double thud =
            kThudLevel * std::exp(-t / kThudDecay) * thud2.Process(thud1.Process(noise));
        const double knock = kClackLevel * std::exp(-t / kClackDecay) * clack.Process(noise);
        const double s = level * attack * (body + thud + knock);
        out.Add(start + i, s, s);
    }
}

StereoBuffer StoneEffects::BoardIn(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Slide(out, SlideShape{InLevel, InBrightness, InGrains}, kInSeed);
    // Lands at the moment InLevel begins its stop, so the blow covers the end of the scraping.
    Thump(out, kSlideSeconds, kInThumpLevel, kInSeed + 1);
    kInRoom.AddTo(out);
    return out;
}

StereoBuffer StoneEffects::BoardOut(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Slide(out, SlideShape{OutLevel, OutBrightness, OutGrains}, kOutSeed);
    // Here the thump is the push at the start, a third as strong as the arrival in BoardIn.
    Thump(out, kOutPushAt, kOutPushLevel, kOutSeed + 1);
    kOutRoom.AddTo(out);
    return out;
}

StereoBuffer StoneEffects::Rolling(double seconds) {
    StereoBuffer out = StereoBuffer::OfSeconds(seconds);
    Rng rng(kRollSeed);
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
            joint -= 1.0 + rng.Between(-kJointScatter, kJointScatter);
            jointAge = 0.0;
            jointPhase = 0.0;
        }
        jointAge += 1.0 / kRate;
        jointPhase += kTwoPi * kJointHz / kRate;
        const double roll = 1.0 + kTurnDepth * std::sin(turn);
        const double noise = rng.Bipolar();
        const double rumble =
            kRollLowLevel * low2.Process(low1.Process(noise)) + body.Process(noise);
        const double bump = kJointLevel * speed *
                            (std::exp(-jointAge / kJointDecay) * std::sin(jointPhase) +
                             std::exp(-jointAge / kJointClickDecay) * click.Process(noise));
        const double mono = kRollLevel * level * (roll * rumble + bump);
        const double pan = kRollPanDrift * (2.0 * t / seconds - 1.0);
        const double sheen = kSheenLevel * level * speed * roll;
        // One draw a statement, the right side's first as the sound was made: a call's arguments
        // are taken in an order each compiler picks.
        const double right =
            darkR.Process(mono * (1.0 + pan)) + sheen * sheenR.Process(rng.Bipolar());
        const double left =
            darkL.Process(mono * (1.0 - pan)) + sheen * sheenL.Process(rng.Bipolar());
        out.Add(i, left, right);
    }
    kRollRoom.AddTo(out);
    return out;
}

} // namespace orvi::audio
