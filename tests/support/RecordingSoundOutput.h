#pragma once

#include "SoundOutput.h"

#include <mutex>
#include <vector>

namespace orvi::test {

// A sound output that plays nothing and remembers every call in order, so that tests of the
// view can check which sounds an event asked for.
class RecordingSoundOutput final : public SoundOutput {
public:
    // One call as it came in; `stop` marks a StopSounds call, which has no sound.
    struct Call {
        bool stop = false;
        Sound sound = Sound::BoardIn;
        bool loop = false;

        friend bool operator==(const Call&, const Call&) = default;
    };

    // The call record of PlayEffect(sound, loop).
    static Call Play(Sound sound, bool loop = false) { return Call{false, sound, loop}; }
    // The call record of StopSounds().
    static Call Stop() { return Call{true, Sound::BoardIn, false}; }

    // Records the call.
    void PlayEffect(Sound sound, bool loop) override { Append(Play(sound, loop)); }
    // Records the call.
    void StopSounds() override { Append(Stop()); }

    // Every call so far, oldest first.
    std::vector<Call> Calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // Only the sounds asked for, oldest first, without the stops.
    std::vector<Sound> PlayedSounds() const {
        const std::lock_guard lock(mutex_);
        std::vector<Sound> sounds;
        for (const Call& call : calls_) {
            if (!call.stop) {
                sounds.push_back(call.sound);
            }
        }
        return sounds;
    }
    // Forgets the calls so far.
    void Clear() {
        const std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    void Append(const Call& call) {
        const std::lock_guard lock(mutex_);
        calls_.push_back(call);
    }

    // The tick may call from its own thread while the test reads.
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
};

} // namespace orvi::test
