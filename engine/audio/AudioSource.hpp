#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.hpp"

namespace engine {

class AudioClip;

// A sound emitter on an object: one clip it plays, starts, pauses and stops,
// plus any number of one-shot clips layered over it.
//
// Playback runs on the audio clock (Time::dspTime, real seconds: the time
// scale has no effect on sound). A voice started during a frame begins to
// move at the next frame's audio pass; from then on its position moves by the
// real time that passed times the pitch. A clip that does not loop ends when
// its position reaches its length (after length / pitch seconds); a looping
// clip wraps. Pitch 0 holds the position; a negative pitch plays backwards: a
// voice started at position 0 starts at the clip's end and a non-looping one
// ends at 0. One-shots never loop and follow the source's pitch.
//
// isPlaying is true while the clip plays or waits for its scheduled start, or
// any one-shot sounds; false while paused. Disabling the source or
// deactivating its object stops everything; enabling it plays the clip again
// when playOnAwake is set. A source that is not enabled on an active object
// refuses to play (warning).
//
// Room for OneShotCapacity overlapping one-shots is reserved when the source
// is made, so playing them allocates nothing; a source asked for more keeps
// every one of them and its list grows (one allocation then).
class AudioSource : public Behaviour {
    ENGINE_TYPE(AudioSource)
    static constexpr std::size_t OneShotCapacity = 8;

    AudioSource();
    // A copy takes the settings and the clip, not the playback.
    AudioSource(const AudioSource& other);

    bool loop = false;
    // Keeps playing, silently.
    bool mute = false;
    bool playOnAwake = true;
    // 0 = flat (2D), 1 = fully positional (3D).
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Name of the mixer group the output goes to ("" = straight to the listener).
    std::string outputAudioMixerGroup;
    int priority = 128;
    float dopplerLevel = 1.0f;
    // Keeps playing while the listener is paused (interface sounds).
    bool ignoreListenerPause = false;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Another clip stops the current one (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1]; NaN is ignored.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Clamped to [-3, 3]; NaN is ignored.
    void setPitch(float pitch);

    // Plays the clip: from the start when it is already playing; from where
    // it was paused; otherwise from time() (0 unless set). No clip: nothing.
    void play();
    // Starts the clip when the audio clock reaches `dspTime` (at once when it
    // already has); isPlaying is true from the call on.
    void playScheduled(double dspTime);
    // playScheduled(now + delay).
    void playDelayed(float delaySeconds);
    // Stops the clip (its position back to 0) and every one-shot.
    void stop();
    // Holds the clip and the one-shots where they are; play or unPause goes on.
    void pause();
    void unPause();
    // Plays `clip` once at volume() * volumeScale over whatever plays. Null: nothing.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Waiting for a scheduled start.
    bool isScheduled() const { return state_ == State::Scheduled; }
    // Playback position of the clip in seconds (0 without a clip).
    float time() const { return static_cast<float>(position_); }
    // Clamped to [0, clip length]; ignored without a clip.
    void setTime(float seconds);

    // A voice sounding now, for the audio system's listing.
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float time = 0.0f;
        float volume = 0.0f;  // 0 when muted
        bool oneShot = false;
    };
    // The clip (when it has started) first, then the one-shots in start order; empty while paused.
    std::vector<Voice> voices() const;

    // The audio pass: moves every voice to the clock's `dspNow`.
    void advance(double dspNow, bool listenerPaused);

    void onEnable() override;
    void onDisable() override;

private:
    enum class State { Stopped, Scheduled, Playing };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;
        double lastDsp = 0.0;
    };

    bool canPlay(const char* what) const;
    double startPosition() const;
    // Moves a position by `elapsed` seconds at the current pitch; false when a
    // non-looping voice reached its end.
    bool move(double& position, double elapsed, double length, bool looping) const;
    void startNow(double dspNow);

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    State state_ = State::Stopped;
    bool paused_ = false;
    double position_ = 0.0;
    double lastDsp_ = 0.0;
    double scheduledAt_ = 0.0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
