/*
 * Plays menu tracks and the timed-quest loop through one persistent audio source that the car
 * radio borrows. Waking and each scene load recompute playClips; while it is set, the physics step
 * starts another random track whenever the source falls silent. A timed quest silences and blocks
 * the radio before taking the source, and frees both when it ends.
 */
#include "world/music/BackgroundMusic.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "world/sound/SoundManager.hpp"
#include "world/music/RadioManager.hpp"

namespace Game {

engine::Ref<BackgroundMusic> BackgroundMusic::instance;

BackgroundMusic* BackgroundMusic::Instance() { return instance.get(); }

engine::AudioSource* BackgroundMusic::GetAudioSource() const {
    if (engine::AudioSource* own = _thisAudio.get()) return own;
    return gameObject().get<engine::AudioSource>();
}

void BackgroundMusic::onWake() {
    HasPlayClips();
    // The player already registered survives and the newcomer destroys its own object, before it
    // touches volume, events or the registration.
    if (instance.alive() && instance.get() != this) {
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    engine::Engine::current().world().markPersistent(gameObject());
    _thisAudio = engine::Ref<engine::AudioSource>(gameObject().get<engine::AudioSource>());
    if (engine::AudioSource* source = _thisAudio.get()) source->setVolume(SoundManager::instance().GetMusicValue());
    SoundManager::instance().MusicChanged.add(*this, &BackgroundMusic::onMusicChanged);
    instance = engine::Ref<BackgroundMusic>(this);
}

void BackgroundMusic::onEnable() {
    engine::Engine::current().scenes().sceneLoaded.add(*this, &BackgroundMusic::onSceneLoaded);
}

void BackgroundMusic::onDisable() {
    engine::Engine::current().scenes().sceneLoaded.remove(*this, &BackgroundMusic::onSceneLoaded);
}

void BackgroundMusic::onDestroy() {
    // A duplicate destroyed at wake-up must not clear the surviving player's registration.
    if (instance.get() == this) instance = engine::Ref<BackgroundMusic>();
}

void BackgroundMusic::onSceneLoaded(engine::Scene&, engine::LoadMode) {
    HasPlayClips();
    // In the menu the next physics step finds the source silent and starts a track.
    if (engine::AudioSource* source = GetAudioSource()) source->stop();
}

void BackgroundMusic::onMusicChanged(float value) {
    if (engine::AudioSource* source = GetAudioSource()) source->setVolume(MusicVolumeFactor * value);
}

bool BackgroundMusic::HasPlayClips() {
    const engine::Scene* scene = engine::Engine::current().world().activeScene();
    // The physics step reads this cached result, so a flag stored while the menu is open counts
    // only after another call.
    playClips = scene && scene->name() == "Menu" &&
                BaseProfile::ResolveValueWitoutDefault<bool>("PerformanceDetected").value_or(false);
    return playClips;
}

void BackgroundMusic::onPhysicsStep() {
    if (!playClips) return;
    engine::AudioSource* source = GetAudioSource();
    if (source && !source->isPlaying()) playNextMenuClip();
}

// A random menu track, never the one just played twice in a row: a repeat
// takes the next track instead.
void BackgroundMusic::playNextMenuClip() {
    if (Clips.empty()) return;
    const int count = static_cast<int>(Clips.size());
    int index = engine::Random::global().range(0, count);
    // With 3 clips and 2 played last, drawing 2 again gives (2 + 1) % 3 = 0; a single clip wraps
    // to itself and repeats.
    if (index == lastClipIndex) index = (index + 1) % count;
    lastClipIndex = index;
    engine::AudioSource* source = GetAudioSource();
    source->setClip(Clips[static_cast<std::size_t>(index)]);
    source->play();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) {
        radio->DisableRadio();
        radio->BlockRadio = true;
    }
    engine::AudioSource* source = GetAudioSource();
    if (!source) return;
    source->setClip(TimeQuestClip);
    source->loop = true;
    if (!source->isPlaying()) source->play();
}

void BackgroundMusic::StopTimeQuestClip() {
    RadioManager* radio = RadioManager::Instance();
    if (radio) radio->BlockRadio = false;
    if (engine::AudioSource* source = GetAudioSource()) {
        source->stop();
        // Left looping, a later track would never end, and the checks for a silent source would
        // never move on.
        source->loop = false;
    }
    // Unblocking has to come first, since EnableRadio returns while BlockRadio is set, and so does
    // the stop, which would otherwise cut off the station just started.
    if (radio && RadioManager::PlayerSitsInVehicleWithRadio()) radio->EnableRadio();
}

}  // namespace Game
