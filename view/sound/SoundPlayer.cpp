/*
 * Posts each request to a channel living on thread_, and reads state directly through the
 * channel's mutex. A getter called right after a request may therefore still give the earlier
 * state; Flush closes that gap. The channel outlives the thread's event loop, and the destructor
 * waits for both to end.
 */
#include "SoundPlayer.h"

#include "SoundChannel.h"

#include <utility>

namespace orvi {

SoundPlayer::SoundPlayer(QObject* parent) : SoundPlayer(SoundBank::FromResources(), parent) {}

SoundPlayer::SoundPlayer(SoundBank bank, QObject* parent)
    : QObject(parent), channel_(new SoundChannel(std::move(bank))) {
    thread_.setObjectName(QStringLiteral("SoundPlayerAudio"));
    // The channel is created without a parent, since Qt refuses to move an object that has one.
    channel_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, channel_, &QObject::deleteLater);
    thread_.start();
    QMetaObject::invokeMethod(
        channel_, [channel = channel_] { channel->Prepare(); }, Qt::QueuedConnection);
}

SoundPlayer::~SoundPlayer() {
    // The channel closes its stream as the thread finishes.
    thread_.quit();
    // Destroying a QThread that still runs aborts the program.
    thread_.wait();
}

void SoundPlayer::PlayEffect(Sound sound, bool loop) {
    QMetaObject::invokeMethod(
        channel_, [channel = channel_, sound, loop] { channel->Play(sound, loop); },
        Qt::QueuedConnection);
}

void SoundPlayer::StopSounds() {
    QMetaObject::invokeMethod(
        channel_, [channel = channel_] { channel->Stop(); }, Qt::QueuedConnection);
}

std::optional<Sound> SoundPlayer::CurrentSound() const {
    return channel_->State().current;
}

bool SoundPlayer::IsLooping() const {
    return channel_->State().looping;
}

bool SoundPlayer::HasOutput() const {
    return channel_->State().hasOutput;
}

bool SoundPlayer::IsRefilling() const {
    return channel_->State().refilling;
}

void SoundPlayer::Flush() {
    // A request posted from the audio thread itself is handled after the caller returns.
    if (QThread::currentThread() == &thread_ || !thread_.isRunning()) {
        return;
    }
    // The empty call queues behind the earlier requests, so its return means they have run.
    QMetaObject::invokeMethod(
        channel_, [] {}, Qt::BlockingQueuedConnection);
}

} // namespace orvi
