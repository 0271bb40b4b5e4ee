#include "SoundChannel.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <utility>

namespace orvi {

namespace {

// What the stream is asked to hold ahead of the sound being heard; the sound server grants
// somewhat less. A sound that replaces another waits behind it, so it is short; a sound that
// starts on a stream run dry waits only for the device.
constexpr int kBufferMicroseconds = 30'000;
// How long the stream stays open after the last sound, so that the next effect of the same
// turn finds it ready.
constexpr int kIdleCloseMilliseconds = 2000;

} // namespace

SoundChannel::SoundChannel(SoundBank bank) : bank_(std::move(bank)) {
    refillTimer_.setTimerType(Qt::PreciseTimer);
    connect(&refillTimer_, &QTimer::timeout, this, &SoundChannel::Refill);
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(kIdleCloseMilliseconds);
    connect(&idleTimer_, &QTimer::timeout, this, &SoundChannel::CloseWhenSilent);
}

SoundChannel::~SoundChannel() {
    CloseOutput();
}

void SoundChannel::Prepare() {
    if (devices_) {
        return;
    }
    // Watching the devices connects to the sound system now rather than at the first sound.
    devices_ = std::make_unique<QMediaDevices>();
    connect(devices_.get(), &QMediaDevices::audioOutputsChanged, this,
            &SoundChannel::OnOutputsChanged);
    QMediaDevices::defaultAudioOutput();
}

void SoundChannel::Play(Sound sound, bool loop) {
    Prepare();
    const WaveClip* clip = bank_.Find(sound);
    if (clip == nullptr) {
        Stop();
        return;
    }
    idleTimer_.stop();
    if (output_ && output_->format() != clip->Format()) {
        CloseOutput();
    }
    // An open stream switches to the new clip with its next samples.
    feed_.Start(*clip, loop);
    current_ = sound;
    if (output_) {
        Refill();
    } else {
        OpenOutput(clip->Format());
    }
    Publish();
}

void SoundChannel::Stop() {
    feed_.Clear();
    current_.reset();
    // The fade still goes out; then the stream stays open for a while, ready for the next sound.
    if (output_) {
        Refill();
        idleTimer_.start();
    }
    Publish();
}

SoundState SoundChannel::State() const {
    const std::lock_guard lock(stateMutex_);
    return state_;
}

bool SoundChannel::OpenOutput(const QAudioFormat& format) {
    if (outputRefused_) {
        return false;
    }
    // Asking for a sink without a device would only print a warning per sound.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return false;
    }
    output_ = std::make_unique<QAudioSink>(device, format);
    output_->setBufferSize(format.bytesForDuration(kBufferMicroseconds));
    connect(output_.get(), &QAudioSink::stateChanged, this, &SoundChannel::OnOutputStateChanged);
    // The stream is written to rather than read from: with some buffer sizes the sink's own
    // pulling stops for good after its first fill.
    outputStream_ = output_->start();
    if (outputStream_ == nullptr || output_->error() != QAudio::NoError) {
        outputRefused_ = true;
        CloseOutput();
        return false;
    }
    // A sounding stream is topped up when half of what it holds has gone, so that a refill as
    // late again as its interval still finds samples queued.
    const qint64 held = format.durationForBytes(output_->bufferSize());
    refillTimer_.setInterval(std::max(1, static_cast<int>(held / 2000)));
    Refill();
    return true;
}

void SoundChannel::CloseOutput() {
    refillTimer_.stop();
    idleTimer_.stop();
    if (!output_) {
        return;
    }
    disconnect(output_.get(), nullptr, this, nullptr);
    output_->stop();
    output_.reset();
    outputStream_ = nullptr;
}

// Only a stream with something to be heard is topped up. The write that takes the last samples
// fills the rest of the buffer with silence, so that the device starts even a sound shorter than
// its buffer; after that the stream runs dry, with no refills waking the player, and the next
// sound goes out at once rather than behind a buffer of silence.
void SoundChannel::Refill() {
    const bool wasSounding = feed_.IsSounding();
    const qint64 room = output_ && feed_.HasSamples() ? output_->bytesFree() : 0;
    if (room > 0) {
        scratch_.resize(static_cast<size_t>(room));
        const qint64 size = feed_.Read(scratch_.data(), room);
        outputStream_->write(scratch_.data(), size);
    }
    const bool refilling = output_ && feed_.HasSamples();
    if (refilling && !refillTimer_.isActive()) {
        refillTimer_.start();
    } else if (!refilling) {
        refillTimer_.stop();
    }
    if (wasSounding && !feed_.IsSounding()) {
        // The last samples are on their way; the stream stays open for the next sound.
        current_.reset();
        idleTimer_.start();
    }
    Publish();
}

void SoundChannel::CloseWhenSilent() {
    if (!feed_.IsSounding()) {
        CloseOutput();
        Publish();
    }
}

void SoundChannel::OnOutputsChanged() {
    outputRefused_ = false;
    CloseOutput();
    // A looping piece goes on where it was, on the new default device.
    if (current_ && feed_.IsSounding()) {
        OpenOutput(bank_.Find(*current_)->Format());
    }
    Publish();
}

void SoundChannel::OnOutputStateChanged(QAudio::State state) {
    if (state != QAudio::StoppedState || !output_ || output_->error() == QAudio::NoError) {
        return;
    }
    // The device or the server went away. The sink is still inside its own signal, so it is
    // closed once that has returned; the state stays, and nothing is heard until the devices
    // change.
    outputRefused_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, lost = output_.get()] {
            if (output_.get() == lost) {
                CloseOutput();
                Publish();
            }
        },
        Qt::QueuedConnection);
}

void SoundChannel::Publish() {
    const std::lock_guard lock(stateMutex_);
    state_.current = current_;
    state_.looping = current_.has_value() && feed_.IsLooping();
    state_.hasOutput = output_ != nullptr;
    state_.refilling = refillTimer_.isActive();
}

} // namespace orvi
