#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"
#include "world/sound/TypeOfSound.hpp"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Game {

// The game scene's player of one-shot sounds at world positions (blasts,
// kicks, hits): each sound takes a copy of a point-sound template (an object
// with an audio source) from the pool, plays its clip there and goes back to
// the pool after the clip's length. Every sound is scaled by currentVolume,
// the game-sound volume times the manager's own Volume.
//
class PointSoundManager : public engine::Behaviour {
    ENGINE_TYPE(PointSoundManager)

    // One configured sound; several may share a kind.
    struct AudioClipConfig {
        std::string name;
        // Played through this template instead of pointSound when set.
        engine::Ref<engine::GameObject> specificPointSound;
        std::shared_ptr<engine::AudioClip> clip;
        float volume = 1.0f;
        TypeOfSound type = TypeOfSound::None;
    };

    // The template of every one-shot unless another is given.
    engine::Ref<engine::GameObject> pointSound;
    // The template of Play3DSoundOnPoint.
    engine::Ref<engine::GameObject> SamplePointSound3D;
    float Volume = 1.0f;
    std::vector<AudioClipConfig> AudioClips;
    // Applied to every sound before a configuration's own factor.
    float currentVolume = 1.0f;

    PointSoundManager() = default;
    PointSoundManager(const PointSoundManager&) = default;

    // The registered manager; when there is none, an error log
    // "PointSoundManager is no initialized" and nullptr.
    static PointSoundManager* Instance();

    // Registers this manager unless one is registered, takes the volume and
    // follows the game-sound volume.
    void onWake() override;
    // Makes the pools of its templates, so the first sound of each kind in
    // play creates no objects.
    void onStart() override;
    void onDestroy() override;

    // The clip at the position at `volume`, through the template (pointSound
    // when none is given). Nothing without a clip.
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, engine::Vec3 position, float volume,
                   engine::GameObject* specificPointSound);
    // A configuration of the kind chosen at random, at currentVolume x its
    // volume; the error log "Wrong type" and nothing when none is configured.
    void PlaySoundAtPoint(engine::Vec3 position, TypeOfSound type);
    // The clip at currentVolume x soundVolume.
    void PlaySoundAtPoint(engine::Vec3 position, std::shared_ptr<engine::AudioClip> clip, float soundVolume);
    // The first configuration named soundName, at currentVolume x its volume;
    // the error log "Wrong sound name" and nothing when there is none or it
    // has no clip.
    void PlaySoundAtPoint(engine::Vec3 position, std::string_view soundName);
    // The clip at currentVolume through SamplePointSound3D.
    void Play3DSoundOnPoint(engine::Vec3 position, std::shared_ptr<engine::AudioClip> clip);
    // The clip at currentVolume through the template (pointSound when none).
    void PlayCustomClipAtPoint(engine::Vec3 position, std::shared_ptr<engine::AudioClip> clip,
                               engine::GameObject* specificPointSound = nullptr);

    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<PointSoundManager> instance;
};

}  // namespace Game
