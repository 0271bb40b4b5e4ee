/*
 * Builds wave files in memory for the tests, with samples that can be recognised again. A file is
 * put together from the inside out, since each size field is written ahead of the bytes it counts:
 * the format body goes into a chunk, the chunks into the RIFF body, and that into the file. A
 * WaveSpec varies the header, including a data size that differs from the real one.
 */
#include "TestWaves.h"

#include <QtEndian>

namespace orvi::test {

namespace {

constexpr int kPatternModulus = 127;
constexpr int kStereoFrameBytes = 4;
constexpr int kSampleRate = 44100;

void Append16(QByteArray& bytes, int value) {
    char le[2];
    // The cast keeps the low 16 bits, so 0xFFFE is stored as the bytes FE FF on every machine.
    qToLittleEndian<quint16>(static_cast<quint16>(value), le);
    bytes.append(le, 2);
}

void Append32(QByteArray& bytes, qint64 value) {
    char le[4];
    qToLittleEndian<quint32>(static_cast<quint32>(value), le);
    bytes.append(le, 4);
}

QByteArray FormatBody(const WaveSpec& spec) {
    // Bytes in one frame: 2 channels of 16 bits give 4, which at 44100 Hz makes 176400 bytes a
    // second below.
    const int blockAlign = spec.channels * spec.bits / 8;
    QByteArray body;
    Append16(body, spec.extensible ? 0xFFFE : spec.formatTag);
    Append16(body, spec.channels);
    Append32(body, spec.sampleRate);
    Append32(body, static_cast<qint64>(spec.sampleRate) * blockAlign);
    Append16(body, blockAlign);
    Append16(body, spec.bits);
    if (spec.extensible) {
        // The 22 bytes are 2 for the valid bits, 4 for the mask and 16 for the sub-format, whose
        // first two carry the real format tag.
        Append16(body, 22);        // size of the extension
        Append16(body, spec.bits); // valid bits
        Append32(body, 3);         // channel mask: front left and right
        Append16(body, spec.formatTag);
        // The rest of the sub-format identifier.
        body.append(QByteArray::fromHex("000000001000800000AA00389B71"));
    }
    return body;
}

} // namespace

QByteArray PatternSamples(qsizetype bytes, int seed) {
    QByteArray samples(bytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes; ++i) {
        // Values run from 1 to 127, so no byte is zero and the pattern cannot be taken for
        // silence. Another seed shifts it: seed 1 starts with 2, seed 2 with 3.
        samples[i] = static_cast<char>(1 + (seed + i) % kPatternModulus);
    }
    return samples;
}

QByteArray Chunk(const char* id, const QByteArray& body) {
    QByteArray chunk(id, 4);
    Append32(chunk, body.size());
    chunk.append(body);
    // RIFF chunks start at even offsets, and the pad byte is not counted in the size: a 3-byte
    // body is declared as 3 but takes 12 bytes with its head.
    if (body.size() % 2 != 0) {
        chunk.append('\0');
    }
    return chunk;
}

QByteArray MakeWave(const QByteArray& samples, const WaveSpec& spec) {
    QByteArray body("WAVE");
    body.append(Chunk("fmt ", FormatBody(spec)));
    body.append(spec.chunkBeforeData);
    body.append("data", 4);
    // A negative size in the spec means the true one; other values are written as given, even when
    // they do not match the samples.
    Append32(body, spec.declaredDataSize < 0 ? samples.size() : spec.declaredDataSize);
    body.append(samples);
    QByteArray file("RIFF");
    Append32(file, body.size());
    file.append(body);
    return file;
}

QByteArray StereoWave(int milliseconds, int seed) {
    // Widened before multiplying so that long waves do not overflow an int. 10 ms give 441 frames,
    // or 1764 bytes; part frames are dropped.
    const qsizetype frames = static_cast<qsizetype>(kSampleRate) * milliseconds / 1000;
    return MakeWave(PatternSamples(frames * kStereoFrameBytes, seed));
}

} // namespace orvi::test
