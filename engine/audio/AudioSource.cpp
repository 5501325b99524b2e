/*
 * Runs a source's clip as a state machine (Stopped, Scheduled, Playing) with a separate paused
 * flag, beside a list of one-shots. The play calls only set the state and a clock stamp; advance
 * then moves each voice by the time since its own stamp. Every start or resume must therefore
 * renew the stamp, or the voice would jump by the time that passed in between.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::AudioSource, "engine.AudioSource", engine::Behaviour) {}

AudioSource::AudioSource() { oneShots_.reserve(OneShotCapacity); }

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      outputAudioMixerGroup(other.outputAudioMixerGroup),
      priority(other.priority),
      dopplerLevel(other.dopplerLevel),
      ignoreListenerPause(other.ignoreListenerPause),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_) {
    // The initialiser list leaves oneShots_ out, so the copy starts with an empty list and needs
    // its own reservation.
    oneShots_.reserve(OneShotCapacity);
}

void AudioSource::onEnable() {
    if (AudioSystem* system = audioOrNull()) system->addSource(*this);
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    // This also clears a pause and a pending schedule, so nothing carries over to the next
    // enabling.
    stop();
    if (AudioSystem* system = audioOrNull()) system->removeSource(*this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback undisturbed.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // paused_ keeps its value; play copes with a paused source whose clip is stopped.
    state_ = State::Stopped;
    position_ = 0.0;
}

void AudioSource::setVolume(float volume) {
    // std::clamp would let NaN through, because both of its comparisons are false.
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch)) return;
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

bool AudioSource::canPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        log::warning(std::string("AudioSource: cannot ") + what + " a disabled audio source (\"" +
                         std::string(gameObject().name()) + "\").",
                     this);
        return false;
    }
    if (!audioOrNull()) {
        log::error(std::string("AudioSource: there is no audio system; cannot ") + what + ".", this);
        return false;
    }
    return true;
}

// For a backwards voice position 0 is the finish, so it starts from the far end: at pitch -1 a 2 s
// clip at 0 starts at 2. A position above 0, for example from setTime, is kept.
double AudioSource::startPosition() const {
    if (pitch_ < 0.0f && position_ <= 0.0 && clip_) return clip_->length();
    return position_;
}

void AudioSource::startNow(double dspNow) {
    position_ = startPosition();
    state_ = State::Playing;
    lastDsp_ = dspNow;
}

void AudioSource::play() {
    if (!clip_ || !canPlay("play")) return;
    const double now = audioOrNull()->dspTime();
    // A clip held in mid-play just resumes. If only one-shots were held, or the clip was still
    // waiting for its schedule, the code falls through and starts the clip now.
    if (paused_) {
        unPause();
        if (state_ == State::Playing) return;
    }
    // Zeroing first lets startPosition choose the proper end for the current pitch.
    if (state_ == State::Playing) position_ = 0.0;
    startNow(now);
}

void AudioSource::playScheduled(double dspTime) {
    if (!clip_ || !canPlay("play")) return;
    const double now = audioOrNull()->dspTime();
    if (paused_) unPause();
    if (state_ == State::Playing) position_ = 0.0;
    if (dspTime <= now) {
        startNow(now);
        return;
    }
    // A clip that was playing falls silent here until the new start, since voices lists it only in
    // the Playing state.
    state_ = State::Scheduled;
    scheduledAt_ = dspTime;
}

void AudioSource::playDelayed(float delaySeconds) {
    AudioSystem* system = audioOrNull();
    if (!system) {
        canPlay("play");  // logs why
        return;
    }
    // A negative delay counts as 0.
    playScheduled(system->dspTime() + static_cast<double>(std::max(delaySeconds, 0.0f)));
}

void AudioSource::stop() {
    state_ = State::Stopped;
    position_ = 0.0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::pause() {
    // isPlaying is false for an idle source and for one already paused, so neither changes here
    // and an idle source never reports itself as paused.
    if (!isPlaying()) return;
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    AudioSystem* system = audioOrNull();
    const double now = system ? system->dspTime() : lastDsp_;
    // Restamping drops the paused span. Paused at 10 and resumed at 15, a voice at pitch 1 would
    // otherwise leap 5 s at the next pass.
    lastDsp_ = now;
    for (OneShot& shot : oneShots_) shot.lastDsp = now;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !canPlay("play a one-shot on")) return;
    // The pause covers the whole source, so a new one-shot also sets the held clip going again.
    if (paused_) unPause();
    OneShot shot;
    // The length has to be read before the next line moves the clip away.
    shot.position = pitch_ < 0.0f ? clip->length() : 0.0;
    shot.clip = std::move(clip);
    shot.volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    shot.lastDsp = audioOrNull()->dspTime();
    oneShots_.push_back(std::move(shot));
}

bool AudioSource::isPlaying() const { return !paused_ && (state_ != State::Stopped || !oneShots_.empty()); }

void AudioSource::setTime(float seconds) {
    if (!clip_ || std::isnan(seconds)) return;
    position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->length()));
}

// A clip of length 0 ends at once even when looping, which also keeps fmod from dividing by 0.
// Wrapping keeps the overshoot: in a 2 s clip, 2.5 forwards becomes 0.5, and -0.5 backwards
// becomes 1.5. Pitch 0 meets neither end test, so the voice stays alive where it is.
bool AudioSource::move(double& position, double elapsed, double length, bool looping) const {
    if (length <= 0.0) return false;
    position += elapsed * static_cast<double>(pitch_);
    if (pitch_ > 0.0f && position >= length) {
        if (!looping) return false;
        position = std::fmod(position, length);
    } else if (pitch_ < 0.0f && position <= 0.0) {
        if (!looping) return false;
        position = std::fmod(position, length) + length;
    }
    return true;
}

void AudioSource::advance(double dspNow, bool listenerPaused) {
    if (paused_) return;
    const bool hold = listenerPaused && !ignoreListenerPause;
    if (state_ == State::Scheduled && dspNow >= scheduledAt_) {
        position_ = startPosition();
        state_ = State::Playing;
        // Counting from the due time rather than from this pass keeps the start exact: due at 5.00
        // and first seen at 5.02, the clip is already 0.02 s in at pitch 1.
        lastDsp_ = scheduledAt_;
    }
    if (state_ == State::Playing) {
        const double elapsed = dspNow - lastDsp_;
        // The stamp moves on even while the voice is held, so time under a listener pause is
        // dropped and not caught up later.
        lastDsp_ = dspNow;
        if (!clip_) {
            state_ = State::Stopped;
            position_ = 0.0;
        } else if (!hold && elapsed > 0.0 && !move(position_, elapsed, clip_->length(), loop)) {
            state_ = State::Stopped;
            position_ = 0.0;
        }
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        const double elapsed = dspNow - it->lastDsp;
        it->lastDsp = dspNow;
        if (!hold && elapsed > 0.0 && !move(it->position, elapsed, it->clip->length(), false)) it = oneShots_.erase(it);
        else ++it;
    }
}

std::vector<AudioSource::Voice> AudioSource::voices() const {
    std::vector<Voice> out;
    if (paused_) return out;
    const float gain = mute ? 0.0f : volume_;
    // A scheduled clip is left out although isPlaying is already true for it.
    if (state_ == State::Playing && clip_) out.push_back({clip_, static_cast<float>(position_), gain, false});
    for (const OneShot& shot : oneShots_)
        out.push_back({shot.clip, static_cast<float>(shot.position), gain * shot.volumeScale, true});
    return out;
}

}  // namespace engine
