// Checks that the sounds travel inside the program: every sound can be opened under
// ":/res/SOUND/<number>" and holds exactly the bytes that were generated.

#include "AssetCatalogue.h"
#include "Sound.h"
#include "WavFile.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvi::test {

using namespace orvi::audio;
namespace {

QString ResourcePath(Sound sound) {
    return QStringLiteral(":/res/%1/%2")
        .arg(QString::fromLatin1(assets::kSoundType))
        .arg(static_cast<int>(sound));
}

std::string FilePath(Sound sound) {
    return std::string(ORVI_SOUND_DIR) + "/" + std::to_string(static_cast<int>(sound)) + ".wav";
}

// Guards the embedding: a missing or stale resource means silence or an old sound in the game.
TEST(SoundResources, EverySoundIsEmbeddedWithItsGeneratedBytes) {
    for (Sound sound : kAllSounds) {
        QFile resource(ResourcePath(sound));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << ResourcePath(sound).toStdString();
        const QByteArray embedded = resource.readAll();
        const std::vector<std::uint8_t> generated = WavFile::Bytes(FilePath(sound));
        ASSERT_FALSE(generated.empty()) << FilePath(sound);
        ASSERT_EQ(static_cast<std::size_t>(embedded.size()), generated.size())
            << static_cast<int>(sound);
        EXPECT_TRUE(std::equal(generated.begin(), generated.end(),
                               reinterpret_cast<const std::uint8_t*>(embedded.constData())))
            << static_cast<int>(sound);
    }
}

} // namespace
} // namespace orvi::test
