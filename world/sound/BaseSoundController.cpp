/*
 * On waking, finds the audio source on its own object, sets its volume and subscribes to
 * SoundManager, whose later changes arrive in OnVolumeChanged. Without a source it neither sets a
 * volume nor subscribes.
 */
#include "world/sound/BaseSoundController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/scene/GameObject.hpp"
#include "world/sound/SoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseSoundController, "Game.BaseSoundController", engine::Behaviour) {}

float BaseSoundController::ScaledVolume(float value) const {
    // With VolumeEffect 0.5, value 0.8 and a stored music volume of 0.5, a music player gets 0.2
    // and another sound 0.4.
    float volume = VolumeEffect * value;
    if (IsMusicPlayer) volume *= SoundManager::instance().GetMusicValue();
    return volume;
}

void BaseSoundController::onWake() {
    engine::AudioSource* own = gameObject().get<engine::AudioSource>();
    if (!own) return;
    source = engine::Ref<engine::AudioSource>(own);
    SoundManager& sounds = SoundManager::instance();
    own->setVolume(ScaledVolume(sounds.GetSoundValue()));
    const auto type = IsInGameSound ? SoundManager::SoundType::GameSound : SoundManager::SoundType::Sound;
    sounds.AddValueChangeByType(type, *this, &BaseSoundController::OnVolumeChanged);
}

void BaseSoundController::OnVolumeChanged(float value) {
    if (engine::AudioSource* own = source.get()) own->setVolume(ScaledVolume(value));
}

void BaseSoundController::remapReferences(const engine::CloneMap& map) { source = map.map(source); }

}  // namespace Game
