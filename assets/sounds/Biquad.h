#pragma once

namespace orvi::audio {

// The kinds of second-order filter the sounds use.
enum class FilterKind { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };

// A second-order IIR filter (transposed direct form II). Its coefficients can be redesigned
// between samples without losing state, which is how sweeps are made.
class Biquad {
public:
    // A filter that passes everything until designed.
    Biquad() = default;
    // Designs the filter at once.
    Biquad(FilterKind kind, double frequency, double q, double gainDb = 0.0);

    // A filter from normalised coefficients (a0 = 1), for designs the kinds above do not cover.
    static Biquad FromCoefficients(double b0, double b1, double b2, double a1, double a2);

    // Sets new coefficients and keeps the filter's memory.
    void Design(FilterKind kind, double frequency, double q, double gainDb = 0.0);
    // Filters one sample.
    double Process(double x);
    // Clears the memory.
    void Reset();

private:
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double z1 = 0.0;
    double z2 = 0.0;
};

} // namespace orvi::audio
