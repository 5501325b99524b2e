/*
 * Plays one-shot sounds at world positions through pooled copies of template objects. The first
 * manager to wake is the one Instance returns until it is destroyed, and onStart prepares the
 * pools. The other play calls work out clip, volume and template and end in PlaySound, the one
 * place that takes a copy from the pool, plays it and schedules its return. They scale by
 * currentVolume themselves; PlaySound uses the volume it is given as it stands.
 */
#include "world/sound/PointSoundManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/sound/SoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PointSoundManager, "Game.PointSoundManager", engine::Behaviour) {}

PointSoundManager* PointSoundManager::Instance() {
    if (PointSoundManager* m = instance.get()) return m;
    engine::log::error("PointSoundManager is no initialized");
    return nullptr;
}

void PointSoundManager::onWake() {
    if (!instance) instance = engine::Ref<PointSoundManager>(this);
    SoundManager& sound = SoundManager::instance();
    currentVolume = sound.GetSoundValue() * Volume;
    // The stored volume is still the previous one while the change is announced.
    sound.AddValueChangeByType(SoundManager::SoundType::GameSound, *this, [this](float value) {
        currentVolume = SoundManager::instance().GetSoundValue() * Volume * value;
    });
}

void PointSoundManager::onStart() {
    GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull();
    // Preparing is only a head start, so a missing pool manager or template is passed over without
    // a log.
    if (!pools) return;
    const auto prepare = [pools](const engine::GameObject* templ) {
        if (!templ) return;
        // A template the pools refuse is reported by its first sound, as before.
        try {
            pools->InitPoolingPrefab(*templ);
        } catch (const engine::Error&) {}
    };
    prepare(pointSound.get());
    prepare(SamplePointSound3D.get());
    for (const AudioClipConfig& c : AudioClips) prepare(c.specificPointSound.get());
}

void PointSoundManager::onDestroy() {
    // A second manager that woke while one was registered must not clear the registration when it
    // goes.
    if (instance.get() == this) instance = {};
}

void PointSoundManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, engine::Vec3 position, float volume,
                                  engine::GameObject* specificPointSound) {
    if (!clip) return;
    const engine::GameObject* templ = specificPointSound ? specificPointSound : pointSound.get();
    if (!templ) {
        engine::log::error("PointSoundManager: no point-sound template to play " + std::string(clip->name()), this);
        return;
    }
    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    engine::GameObject& copy = pools.GetFromPool(*templ, position, engine::Quat::identity());
    if (engine::AudioSource* source = copy.get<engine::AudioSource>()) {
        // The copy may have played another sound before, so clip and volume are set anew each
        // time.
        source->setClip(clip);
        source->setVolume(volume);
        source->play();
    }
    // The return is scheduled even when the copy has no audio source, so the copy is not kept out
    // of the pool.
    pools.ReturnToPoolWithDelay(engine::Ref<engine::GameObject>(&copy), clip->length());
}

void PointSoundManager::PlaySoundAtPoint(engine::Vec3 position, TypeOfSound type) {
    int count = 0;
    for (const AudioClipConfig& c : AudioClips)
        if (c.type == type) ++count;
    if (count == 0) {
        engine::log::error("Wrong type", this);
        return;
    }
    // pick counts matching entries only: with three of the kind and pick 1, the first match lowers
    // it to 0 and the second one plays.
    int pick = engine::Random::global().range(0, count);
    for (const AudioClipConfig& c : AudioClips) {
        if (c.type != type) continue;
        if (pick-- == 0) {
            PlaySound(c.clip, position, currentVolume * c.volume, c.specificPointSound.get());
            return;
        }
    }
}

void PointSoundManager::PlaySoundAtPoint(engine::Vec3 position, std::shared_ptr<engine::AudioClip> clip,
                                         float soundVolume) {
    PlaySound(std::move(clip), position, currentVolume * soundVolume, nullptr);
}

void PointSoundManager::PlaySoundAtPoint(engine::Vec3 position, std::string_view soundName) {
    for (const AudioClipConfig& c : AudioClips) {
        if (c.name != soundName) continue;
        // Only the first entry of that name counts; if it has no clip, the search ends here and
        // the error below is logged.
        if (!c.clip) break;
        PlaySound(c.clip, position, currentVolume * c.volume, c.specificPointSound.get());
        return;
    }
    engine::log::error("Wrong sound name", this);
}

void PointSoundManager::Play3DSoundOnPoint(engine::Vec3 position, std::shared_ptr<engine::AudioClip> clip) {
    if (!clip) return;
    // PlaySound would take a null template as a request for pointSound, so a missing 3D template
    // is caught here.
    if (!SamplePointSound3D) {
        engine::log::error("PointSoundManager: no 3D point-sound template to play " + std::string(clip->name()), this);
        return;
    }
    PlaySound(std::move(clip), position, currentVolume, SamplePointSound3D.get());
}

void PointSoundManager::PlayCustomClipAtPoint(engine::Vec3 position, std::shared_ptr<engine::AudioClip> clip,
                                              engine::GameObject* specificPointSound) {
    PlaySound(std::move(clip), position, currentVolume, specificPointSound);
}

void PointSoundManager::remapReferences(const engine::CloneMap& map) {
    pointSound = map.map(pointSound);
    SamplePointSound3D = map.map(SamplePointSound3D);
    for (AudioClipConfig& c : AudioClips) c.specificPointSound = map.map(c.specificPointSound);
}

}  // namespace Game
