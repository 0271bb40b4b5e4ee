#pragma once

#include "RecordingSoundOutput.h"
#include "SoundBank.h"
#include "SoundPlayer.h"

#include <QObject>
#include <functional>
#include <future>

namespace orvi::test {

// Short effects and a looping piece, with Sound::Joker left out as a missing sound.
SoundBank TestBank(int effectMilliseconds = 30, int pieceMilliseconds = 200);

// Replays a recorded call on an output.
void Apply(SoundOutput& output, const RecordingSoundOutput::Call& call);

// Keeps the player's audio thread busy until released, so that calls pile up in its queue.
class AudioThreadHold {
public:
    // Blocks the audio thread of `player` once it reaches the hold.
    explicit AudioThreadHold(SoundPlayer& player);
    // Releases the thread if still held.
    ~AudioThreadHold();
    AudioThreadHold(const AudioThreadHold&) = delete;
    AudioThreadHold& operator=(const AudioThreadHold&) = delete;

    // Lets the audio thread go on.
    void Release();

private:
    QObject* anchor_; // lives on the audio thread, which deletes it
    std::promise<void> release_;
    bool released_ = false;
};

// Runs the event loop until `done` holds or a generous time has passed; whether it held.
bool WaitUntil(const std::function<bool()>& done);

} // namespace orvi::test
