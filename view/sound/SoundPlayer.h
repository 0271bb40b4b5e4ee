#pragma once

#include "Sound.h"
#include "SoundBank.h"
#include "SoundOutput.h"

#include <QObject>
#include <QThread>
#include <optional>

namespace orvi {

class SoundChannel;

// Plays the game's sounds on an audio thread of its own, one at a time. Every call only queues
// a request and returns, so neither the tick nor the window ever waits for the sound device;
// requests take effect in the order they were made, from whichever thread. With no device or
// no sound server the player goes through the same states and is simply not heard.
class SoundPlayer final : public QObject, public SoundOutput {
    Q_OBJECT

public:
    // A player of the sounds embedded in the program.
    explicit SoundPlayer(QObject* parent = nullptr);
    // A player of the sounds of `bank`.
    explicit SoundPlayer(SoundBank bank, QObject* parent = nullptr);
    // Stops the sound playing and the audio thread.
    ~SoundPlayer() override;

    // Queues the start of `sound`, which stops the one playing; repeats it endlessly and
    // without a gap when `loop` is set. A sound the program does not hold only stops the
    // one playing.
    void PlayEffect(Sound sound, bool loop) override;
    // Queues the stop of the sound playing.
    void StopSounds() override;

    // The sound playing after the requests handled so far: set by a start, cleared by a stop,
    // by a sound that cannot be found, and by a sound played once when its last samples have
    // gone to the device. Without a device a started sound stays current until replaced or
    // stopped.
    std::optional<Sound> CurrentSound() const;
    // Whether the current sound repeats endlessly.
    bool IsLooping() const;
    // Whether a sound device is open and takes the samples.
    bool HasOutput() const;
    // Whether the open stream is being topped up, which wakes the audio thread every few
    // milliseconds: only while something is to be heard.
    bool IsRefilling() const;
    // Waits until every request queued so far, from any thread, has taken effect.
    void Flush();

private:
    // A child, named "SoundPlayerAudio", so that tools and tests can find the audio thread.
    QThread thread_{this};
    SoundChannel* channel_ = nullptr; // lives on thread_, deleted when it finishes
};

} // namespace orvi
