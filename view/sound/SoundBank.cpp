/*
 * Turns embedded resources, or WAV bytes handed in, into parsed clips kept one per sound for
 * lookup.
 */
#include "SoundBank.h"

#include "AssetCatalogue.h"

#include <QResource>
#include <QString>
#include <utility>

namespace orvi {

namespace {

QByteArray ResourceBytes(Sound sound) {
    const QResource resource(QString::fromStdString(
        assets::ResourcePath(assets::kSoundType, static_cast<int>(sound))));
    if (!resource.isValid()) {
        return {};
    }
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        // Decompressing yields an array that owns its bytes, so the clip parsed from it keeps them
        // alive by sharing.
        return resource.uncompressedData();
    }
    // The data lives in the program image for the whole run.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                   static_cast<qsizetype>(resource.size()));
}

} // namespace

SoundBank SoundBank::FromResources() {
    SoundBank bank;
    for (const Sound sound : kAllSounds) {
        const QByteArray bytes = ResourceBytes(sound);
        if (!bytes.isEmpty()) {
            bank.Add(sound, bytes);
        }
    }
    return bank;
}

bool SoundBank::Add(Sound sound, const QByteArray& wavFile) {
    std::optional<WaveClip> clip = WaveClip::Parse(wavFile);
    if (!clip) {
        return false;
    }
    // Reached only after a successful parse, so unreadable bytes leave an earlier clip of the same
    // sound in place.
    clips_.insert_or_assign(sound, std::move(*clip));
    return true;
}

// Map entries do not move, so the pointer stays valid while other sounds are added; it ends with
// the bank.
const WaveClip* SoundBank::Find(Sound sound) const {
    const auto found = clips_.find(sound);
    return found == clips_.end() ? nullptr : &found->second;
}

} // namespace orvi
