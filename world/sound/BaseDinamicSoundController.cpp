/*
 * Sets a list of audio sources to one volume when the component is enabled, and again at each
 * change SoundManager raises. Enabling subscribes to one of two events and records which;
 * disabling uses that record to unsubscribe from the same one. The scaling itself comes from the
 * base class.
 */
#include "world/sound/BaseDinamicSoundController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "world/sound/SoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseDinamicSoundController, "Game.BaseDinamicSoundController", Game::BaseSoundController) {}

namespace {
SoundManager::ValueChanged& eventFor(SoundManager& sounds, bool inGame) {
    return inGame ? sounds.GameSoundChanged : sounds.SoundChanged;
}
}  // namespace

void BaseDinamicSoundController::onEnable() {
    SoundManager& sounds = SoundManager::instance();
    ApplyVolume(sounds.GetSoundValue());
    // When enabled twice without a disable, the old subscription goes first, while
    // subscribedInGame still names its event; otherwise each change could arrive twice.
    if (subscribed) eventFor(sounds, subscribedInGame).remove(*this, &BaseDinamicSoundController::ApplyVolume);
    subscribedInGame = IsInGameSound;
    subscribed = true;
    eventFor(sounds, subscribedInGame).add(*this, &BaseDinamicSoundController::ApplyVolume);
}

void BaseDinamicSoundController::onDisable() {
    if (!subscribed) return;
    subscribed = false;
    eventFor(SoundManager::instance(), subscribedInGame).remove(*this, &BaseDinamicSoundController::ApplyVolume);
}

void BaseDinamicSoundController::ApplyVolume(float value) {
    const float volume = ScaledVolume(value);
    for (const engine::Ref<engine::AudioSource>& ref : sources)
        if (engine::AudioSource* s = ref.get()) s->setVolume(volume);
}

void BaseDinamicSoundController::remapReferences(const engine::CloneMap& map) {
    BaseSoundController::remapReferences(map);
    for (engine::Ref<engine::AudioSource>& s : sources) s = map.map(s);
}

}  // namespace Game
