/*
 * Holds the registered sources and listeners and the sounds played at points, and moves all voices
 * on in the render pass. Sources advance their own voices when told to; point sounds have no
 * component, so they are advanced here in the same way, by the time since their own stamp. The
 * listing of playing sounds is a snapshot built anew on each call. Components reach the system
 * through the current engine.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Error.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    pointSounds_.reserve(PointSoundCapacity);
    sources_.reserve(SourceCapacity);
}

AudioSystem::~AudioSystem() = default;

double AudioSystem::dspTime() const { return engine_.time().dspTime(); }

void AudioSystem::setListenerVolume(float volume) {
    if (std::isnan(volume)) return;
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

AudioListener* AudioSystem::listener() {
    // The choice is made afresh on each call, so it follows listeners as they are switched on and
    // off.
    return listeners_.findFirst([](const AudioListener& l) { return l.isActiveAndEnabled(); });
}

void AudioSystem::addSource(AudioSource& source) { sources_.add(source); }
void AudioSystem::removeSource(AudioSource& source) { sources_.remove(source); }
void AudioSystem::addListener(AudioListener& listener) { listeners_.add(listener); }
void AudioSystem::removeListener(AudioListener& listener) { listeners_.remove(listener); }

void AudioSystem::playClipAtPoint(std::shared_ptr<AudioClip> clip, Vec3 position, float volume) {
    if (!clip) return;
    PointSound sound;
    sound.clip = std::move(clip);
    sound.position = position;
    // A new sound has no earlier volume to fall back on, so NaN makes it silent.
    sound.volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    sound.lastDsp = dspTime();
    pointSounds_.push_back(std::move(sound));
}

std::vector<PlayingSound> AudioSystem::playing() {
    std::vector<PlayingSound> out;
    for (AudioSource* source : sources_.items()) {
        if (!source->isActiveAndEnabled()) continue;
        const Vec3 where = source->transform().position();
        for (const AudioSource::Voice& v : source->voices()) {
            PlayingSound s;
            s.source = Ref<AudioSource>(source);
            s.clip = v.clip;
            s.position = where;
            // Neither this volume nor that of the point sounds includes the listener volume; a
            // reader who wants the heard level must multiply it in.
            s.volume = v.volume;
            s.time = v.time;
            s.pitch = source->pitch();
            s.oneShot = v.oneShot;
            s.loop = !v.oneShot && source->loop;
            out.push_back(std::move(s));
        }
    }
    for (const PointSound& p : pointSounds_) {
        PlayingSound s;
        s.clip = p.clip;
        s.position = p.position;
        s.volume = p.volume;
        s.time = static_cast<float>(p.playback);
        s.oneShot = true;
        out.push_back(std::move(s));
    }
    return out;
}

void AudioSystem::onRender(Engine& engine) {
    // One clock reading serves the whole pass, so all voices move to the same moment.
    const double now = engine.time().dspTime();
    sources_.forEach([&](AudioSource& source) {
        if (source.isActiveAndEnabled()) source.advance(now, listenerPaused_);
    });
    for (auto it = pointSounds_.begin(); it != pointSounds_.end();) {
        const double elapsed = now - it->lastDsp;
        // Renewed during a listener pause too, so the sound resumes where it was held.
        it->lastDsp = now;
        if (!listenerPaused_ && elapsed > 0.0) it->playback += elapsed;
        // A 1 s sound started at 10 has played 0.9 s at 10.9 and is removed at a pass at 11.1.
        // Requiring elapsed time keeps even a clip of length 0 listed until the clock has moved.
        if (elapsed > 0.0 && it->playback >= static_cast<double>(it->clip->length())) it = pointSounds_.erase(it);
        else ++it;
    }
}

AudioSystem* audioOrNull() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->module<AudioSystem>() : nullptr;
}

AudioSystem& audio() {
    AudioSystem* system = audioOrNull();
    // For callers that cannot go on without audio; where its absence is normal, use audioOrNull.
    if (!system) throw Error("AudioSystem is not initialized");
    return *system;
}

}  // namespace engine
