/*
 * Feeds WAV files built in memory to WaveClip::Parse and checks the optional it returns. Readable
 * files must give their format and whole frames, refused ones an empty optional. Two tables drive
 * the parameterised tests, while single tests cover a short data chunk, shared storage and a zero
 * sample rate. The small builders start from the default WaveSpec and change a few fields, so a
 * case shows just what sets it apart. No state passes between tests, so they can run in any order.
 */
#include "WaveClip.h"

#include "TestWaves.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace orvi {
namespace {

using test::Chunk;
using test::MakeWave;
using test::PatternSamples;
using test::WaveSpec;

struct ReadableCase {
    std::string name;
    WaveSpec spec;
    // Differs from expectedBytes only when the data ends in a part frame.
    qsizetype sampleBytes;
    qsizetype expectedBytes;
    QAudioFormat::SampleFormat sampleFormat;
};

class WaveClipReadable : public testing::TestWithParam<ReadableCase> {};

TEST_P(WaveClipReadable, GivesTheFormatAndExactlyTheWholeFramesOfTheData) {
    const ReadableCase& c = GetParam();
    const QByteArray samples = PatternSamples(c.sampleBytes, 3);
    const std::optional<WaveClip> clip = WaveClip::Parse(MakeWave(samples, c.spec));
    // Ends the test here on an empty optional, which the lines below would otherwise dereference.
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->Format().sampleRate(), c.spec.sampleRate);
    EXPECT_EQ(clip->Format().channelCount(), c.spec.channels);
    EXPECT_EQ(clip->Format().sampleFormat(), c.sampleFormat);
    // The pattern steps through the values 1 to 127, so samples taken from a few bytes too early
    // or late fail here even when their length is right.
    EXPECT_EQ(clip->Samples(), QByteArrayView(samples).first(c.expectedBytes));
}

WaveSpec Spec(int channels, int rate, int bits) {
    WaveSpec spec;
    spec.channels = channels;
    spec.sampleRate = rate;
    spec.bits = bits;
    return spec;
}

WaveSpec WithChunkBeforeData(QByteArray chunk) {
    WaveSpec spec;
    spec.chunkBeforeData = std::move(chunk);
    return spec;
}

WaveSpec Extensible() {
    WaveSpec spec;
    spec.extensible = true;
    return spec;
}

// A stereo 16-bit frame takes 4 bytes, so 403 bytes hold 100 frames and give 400; a mono 8-bit
// frame is one byte, so all 101 stay. The names become part of the test names and must be unique
// within the table.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveClipReadable,
    testing::Values(
        ReadableCase{"StereoSixteenBit", Spec(2, 44100, 16), 400, 400, QAudioFormat::Int16},
        ReadableCase{"MonoEightBit", Spec(1, 22050, 8), 101, 101, QAudioFormat::UInt8},
        ReadableCase{"MonoSixteenBit", Spec(1, 8000, 16), 64, 64, QAudioFormat::Int16},
        ReadableCase{"ExtensiblePcm", Extensible(), 40, 40, QAudioFormat::Int16},
        // An odd-sized chunk is padded by one byte before the next chunk starts.
        ReadableCase{"AfterAnOddListChunk", WithChunkBeforeData(Chunk("LIST", "abc")), 80, 80,
                     QAudioFormat::Int16},
        ReadableCase{"AfterAFactChunk", WithChunkBeforeData(Chunk("fact", "\1\0\0\0")), 80, 80,
                     QAudioFormat::Int16},
        // A trailing part frame is dropped.
        ReadableCase{"DataOfPartFrames", Spec(2, 44100, 16), 403, 400, QAudioFormat::Int16}),
    [](const testing::TestParamInfo<ReadableCase>& info) { return info.param.name; });

// The header declares 4000 bytes but 402 follow: 100 frames of 4 bytes fit, and the last 2 bytes
// are dropped.
TEST(WaveClip, KeepsTheFramesThereAreWhenTheDataChunkIsCutShort) {
    const QByteArray samples = PatternSamples(402, 5);
    WaveSpec spec;
    spec.declaredDataSize = 4000;
    const std::optional<WaveClip> clip = WaveClip::Parse(MakeWave(samples, spec));
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->Samples(), QByteArrayView(samples).first(400));
}

TEST(WaveClip, SharesTheFileInsteadOfCopyingIt) {
    // Stays alive through the checks, so a copy could not lie within its address range.
    const QByteArray file = MakeWave(PatternSamples(400, 1));
    const std::optional<WaveClip> clip = WaveClip::Parse(file);
    ASSERT_TRUE(clip.has_value());
    EXPECT_GE(clip->Samples().data(), file.constData());
    EXPECT_LE(clip->Samples().data() + clip->Samples().size(), file.constData() + file.size());
}

struct RefusedCase {
    std::string name;
    QByteArray file;
};

class WaveClipRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(WaveClipRefused, GivesNothing) {
    EXPECT_FALSE(WaveClip::Parse(GetParam().file));
}

// Overwrites as many bytes as the text has, so the file keeps its length and later offsets hold.
// The text ends at its first zero byte.
QByteArray Replaced(QByteArray file, qsizetype at, const char* bytes) {
    return file.replace(at, static_cast<qsizetype>(std::char_traits<char>::length(bytes)), bytes);
}

// The 48 bytes are whole frames for each table entry with channels, such as 8 frames of 6 bytes
// for 24-bit stereo, so no refusal stems from a part frame.
QByteArray WaveOf(int channels, int bits, std::uint16_t tag = 1) {
    WaveSpec spec = Spec(channels, 44100, bits);
    spec.formatTag = tag;
    return MakeWave(PatternSamples(48, 1), spec);
}

// The explicit length 12 keeps the zero bytes, at which a plain string would end. The format body
// starts at 20, after the 12-byte file header and an 8-byte chunk header.
QByteArray DataBeforeFormat() {
    return QByteArray("RIFF\x28\0\0\0WAVE", 12) + Chunk("data", PatternSamples(8, 1)) +
           Chunk("fmt ", MakeWave({}).sliced(20, 16));
}

// Cutting at 30 leaves 10 bytes of the format body, and 3 sample bytes fall short of one 4-byte
// frame.
INSTANTIATE_TEST_SUITE_P(
    Files, WaveClipRefused,
    testing::Values(RefusedCase{"Empty", QByteArray()},
                    RefusedCase{"HeaderOnly", QByteArray("RIFF\0\0\0\0WAVE", 12)},
                    RefusedCase{"NotRiff", Replaced(WaveOf(2, 16), 0, "RIFX")},
                    RefusedCase{"NotWave", Replaced(WaveOf(2, 16), 8, "AVI ")},
                    RefusedCase{"FloatSamples", WaveOf(2, 32, 3)},
                    RefusedCase{"TwentyFourBit", WaveOf(2, 24)},
                    RefusedCase{"ThreeChannels", WaveOf(3, 16)},
                    RefusedCase{"NoChannels", WaveOf(0, 16)}, RefusedCase{"NoFrames", MakeWave({})},
                    RefusedCase{"LessThanOneFrame", MakeWave(PatternSamples(3, 1))},
                    RefusedCase{"DataBeforeFormat", DataBeforeFormat()},
                    RefusedCase{"CutInsideTheFormat", WaveOf(2, 16).first(30)}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(WaveClip, RefusesAZeroSampleRate) {
    // Eight bytes make two whole stereo frames, leaving the rate as the reason to refuse.
    EXPECT_FALSE(WaveClip::Parse(MakeWave(PatternSamples(8, 1), Spec(2, 0, 16))));
}

} // namespace
} // namespace orvi
