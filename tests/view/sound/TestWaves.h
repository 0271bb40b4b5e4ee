#pragma once

#include <QByteArray>
#include <cstdint>

namespace orvi::test {

// The layout of a WAV file made for a test.
struct WaveSpec {
    std::uint16_t formatTag = 1; // 1 PCM, 3 float, 0xFFFE extensible
    int channels = 2;
    int sampleRate = 44100;
    int bits = 16;
    bool extensible = false;      // write the 40-byte extensible format chunk
    QByteArray chunkBeforeData;   // a whole chunk placed between "fmt " and "data"
    qint64 declaredDataSize = -1; // the data size written in the header; -1 the real size
};

// Distinct sample bytes, so that tests can tell which part of a clip a read returned: byte i
// of the result is 1 + (seed + i) mod 127: never 0 and never 0x80, the two silences.
QByteArray PatternSamples(qsizetype bytes, int seed);

// A WAV file with the given samples.
QByteArray MakeWave(const QByteArray& samples, const WaveSpec& spec = {});

// A stereo 16-bit 44.1 kHz WAV file lasting about `milliseconds`.
QByteArray StereoWave(int milliseconds, int seed = 1);

// An extra chunk of any four-letter id and body.
QByteArray Chunk(const char* id, const QByteArray& body);

} // namespace orvi::test
