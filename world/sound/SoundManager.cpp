#include "world/sound/SoundManager.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {
namespace {

// The instance and the host it belongs to, known by a handle to that host's
// persistent scene: when the host goes, the handle reads empty and the next
// use makes a fresh instance from the new host's profile.
struct Holder {
    std::unique_ptr<SoundManager> manager;
    engine::Ref<engine::Scene> host;
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

SoundManager& SoundManager::instance() {
    Holder& h = holder();
    engine::Scene& persistent = engine::Engine::current().world().persistentScene();
    if (!h.manager || h.host.get() != &persistent) {
        h.manager.reset(new SoundManager());
        h.host = engine::Ref<engine::Scene>(&persistent);
    }
    return *h.manager;
}

SoundManager::SoundManager() {
    _soundValue = BaseProfile::SoundVolume();
    _musicValue = BaseProfile::MusicVolume();
}

SoundManager::ValueChanged& SoundManager::eventOf(SoundType type) {
    switch (type) {
        case SoundType::Music: return MusicChanged;
        case SoundType::GameSound: return GameSoundChanged;
        case SoundType::Sound: break;
    }
    return SoundChanged;
}

void SoundManager::SetSoundMuted(bool value) {
    _soundMuted = value;
    SetSoundValue(_soundValue);
}

void SoundManager::SetGameSoundMuted(bool value) {
    _gameSoundMuted = value;
    SetSoundValue(_soundValue);
}

void SoundManager::SetMusicMuted(bool value) {
    _musicMuted = value;
    SetMusicValue(_musicValue);
}

void SoundManager::SetSoundValue(float value) {
    SoundChanged.raise(_soundMuted ? 0.0f : value);
    GameSoundChanged.raise(_gameSoundMuted ? 0.0f : value);
    _soundValue = value;
    BaseProfile::SetSoundVolume(value);
}

void SoundManager::SetMusicValue(float value) {
    MusicChanged.raise(_musicMuted ? 0.0f : value);
    _musicValue = value;
    BaseProfile::SetMusicVolume(value);
}

void SoundManager::SetValueByType(float value, SoundType type) {
    if (type == SoundType::Music) SetMusicValue(value);
    else SetSoundValue(value);
}

}  // namespace Game
