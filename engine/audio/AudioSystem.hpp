#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClipLibrary.hpp"
#include "engine/core/Ref.hpp"
#include "engine/host/EngineModule.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/render/ComponentList.hpp"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;

// A sound being heard, as the audio model lists it.
struct PlayingSound {
    Ref<AudioSource> source;  // empty for a sound played at a point
    std::shared_ptr<AudioClip> clip;
    Vec3 position;        // world position of the source (or the point)
    float volume = 0.0f;  // the source's volume times the one-shot's scale; 0 when muted
    float time = 0.0f;    // playback position in seconds
    float pitch = 1.0f;
    bool oneShot = false;
    bool loop = false;
};

// The audio model: the clip library, the enabled sources and listeners, and
// the sounds played at points. In the render pass it moves every voice to the
// audio clock (Time::dspTime), which runs on real time: time scale 0 does not
// stop sound (the game mutes instead). While the listener is paused, voices
// hold where they are, except on sources that ignore the listener pause.
class AudioSystem : public EngineModule {
public:
    // The system lives as long as the engine that owns it.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    AudioClipLibrary& clips() { return clips_; }
    // The audio clock in seconds (the engine's DSP time).
    double dspTime() const;

    // Master volume of what the listener hears, [0, 1] (NaN ignored).
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    bool listenerPaused() const { return listenerPaused_; }
    void setListenerPaused(bool paused) { listenerPaused_ = paused; }
    // The listener in use, or nullptr.
    AudioListener* listener();

    // Room reserved for sounds playing at points at once; past it the list
    // grows (every sound still plays).
    static constexpr std::size_t PointSoundCapacity = 64;
    // Enabled sources held without allocating; more grow the list.
    static constexpr std::size_t SourceCapacity = 256;

    // Plays `clip` once at `position` (fire and forget, pitch 1); it ends
    // after the clip's length. Null clip: nothing.
    void playClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume = 1.0f);

    // Everything sounding now: the enabled sources in enabling order (each
    // source's clip, then its one-shots), then the point sounds in start order.
    std::vector<PlayingSound> playing();

    // --- membership, kept by the components themselves ---
    void addSource(AudioSource& source);
    void removeSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);

    void onRender(Engine& engine) override;

private:
    struct PointSound {
        std::shared_ptr<AudioClip> clip;
        Vec3 position;
        float volume = 1.0f;
        double playback = 0.0;  // seconds into the clip
        double lastDsp = 0.0;
    };

    Engine& engine_;
    AudioClipLibrary clips_;
    ComponentList<AudioSource> sources_;
    ComponentList<AudioListener> listeners_;
    std::vector<PointSound> pointSounds_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

// The current engine's audio system; throws Error("AudioSystem is not
// initialized") when the engine has none.
AudioSystem& audio();
// nullptr when there is no current engine or it has no audio system.
AudioSystem* audioOrNull();

}  // namespace engine
