#pragma once

#include "ClipFeed.h"
#include "Sound.h"
#include "SoundBank.h"

#include <QAudio>
#include <QObject>
#include <QTimer>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QAudioSink;
class QIODevice;
class QMediaDevices;

namespace orvi {

// What the player is doing, as seen from any thread.
struct SoundState {
    std::optional<Sound> current; // the sound playing, or that would play on a device
    bool looping = false;         // the current sound repeats endlessly
    bool hasOutput = false;       // a sound device is open and takes the samples
    bool refilling = false;       // the stream is topped up every few milliseconds
};

// The player's half on its audio thread: one output stream, opened when a sound starts, topped
// up from the sound bank every few milliseconds while there is something to hear, left to run
// dry in between and closed once it has been silent for a moment. Without a device the channel
// keeps its state as if it played and sends nothing.
class SoundChannel final : public QObject {
    Q_OBJECT

public:
    // Takes the sounds it will play; moved to the audio thread by its owner.
    explicit SoundChannel(SoundBank bank);
    // Closes the stream; runs on the audio thread as that finishes.
    ~SoundChannel() override;

    // On the audio thread: connects to the sound system ahead of the first sound.
    void Prepare();
    // On the audio thread: replaces the sound playing by `sound`; a sound missing from the bank
    // leaves silence.
    void Play(Sound sound, bool loop);
    // On the audio thread: silences the sound playing; the state says so at once, and the
    // sound fades out over a few milliseconds.
    void Stop();

    // From any thread: the state after the calls handled so far.
    SoundState State() const;

private:
    bool OpenOutput(const QAudioFormat& format);
    void CloseOutput();
    void Refill();
    void CloseWhenSilent();
    void OnOutputsChanged();
    void OnOutputStateChanged(QAudio::State state);
    void Publish();

    SoundBank bank_;
    ClipFeed feed_;
    std::optional<Sound> current_;
    std::unique_ptr<QMediaDevices> devices_;
    std::unique_ptr<QAudioSink> output_;
    QIODevice* outputStream_ = nullptr; // owned by output_
    QTimer refillTimer_{this};
    QTimer idleTimer_{this};
    std::vector<char> scratch_;
    // A device that refused to open stays unused until the device list changes, so that a
    // broken sound server does not cost a warning per sound.
    bool outputRefused_ = false;

    mutable std::mutex stateMutex_;
    SoundState state_;
};

} // namespace orvi
