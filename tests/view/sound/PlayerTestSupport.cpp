/*
 * Gives the player tests their sounds and their control over time. A test can fill a bank with
 * short generated waves, replay recorded calls on an output, park the player's audio thread behind
 * a hold, and wait for a condition with a time limit. The hold is itself an event in the audio
 * thread's queue, so work queued there after it waits until the release.
 */
#include "PlayerTestSupport.h"

#include "TestWaves.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace orvi::test {

namespace {

// Long enough for a sound server under a full machine, and never reached when things work.
constexpr int kPatienceMilliseconds = 30'000;
constexpr int kPollMilliseconds = 5;

} // namespace

SoundBank TestBank(int effectMilliseconds, int pieceMilliseconds) {
    SoundBank bank;
    bank.Add(Sound::Select, StereoWave(effectMilliseconds, 1));
    bank.Add(Sound::Move, StereoWave(effectMilliseconds, 2));
    bank.Add(Sound::Refuse, StereoWave(effectMilliseconds, 3));
    bank.Add(Sound::GameOverWon, StereoWave(pieceMilliseconds, 4));
    bank.Add(Sound::GameOverLost, StereoWave(pieceMilliseconds, 5));
    return bank;
}

void Apply(SoundOutput& output, const RecordingSoundOutput::Call& call) {
    if (call.stop) {
        output.StopSounds();
    } else {
        output.PlayEffect(call.sound, call.loop);
    }
}

AudioThreadHold::AudioThreadHold(SoundPlayer& player) : anchor_(new QObject) {
    // Found by object name: were there no child thread of that name, the anchor would handle no
    // events and nothing would be held.
    QThread* audio = player.findChild<QThread*>(QStringLiteral("SoundPlayerAudio"));
    anchor_->moveToThread(audio);
    // The lambda keeps its own share of the future, so the wait can still be returning when this
    // object and its promise are gone.
    QMetaObject::invokeMethod(
        anchor_, [released = release_.get_future().share()] { released.wait(); },
        Qt::QueuedConnection);
}

AudioThreadHold::~AudioThreadHold() {
    Release();
    // The hold may still be returning on the audio thread.
    anchor_->deleteLater();
}

void AudioThreadHold::Release() {
    // A second set_value would throw, and the destructor comes here again after an explicit
    // release.
    if (!released_) {
        released_ = true;
        release_.set_value();
    }
}

bool WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(kPatienceMilliseconds);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents();
        QThread::msleep(kPollMilliseconds);
    }
    return true;
}

} // namespace orvi::test
