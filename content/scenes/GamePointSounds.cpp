/*
 * Builds an inactive root object with the point-sound manager, gives the manager two template
 * children and one entry per row of a constant table, then activates the root. The loop makes a
 * clip for each row and carries the row's kind over to the entry. The root stays inactive until
 * the end, so the manager goes active with its templates and clip list already in place.
 */
#include "content/scenes/GamePointSounds.hpp"

#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/sound/TypeOfSound.hpp"

namespace content {
namespace {

// The name is a string literal, which lives as long as the program, so a row can hold a bare
// pointer.
struct PointClip {
    const char* name;
    float length;  // seconds
    Game::TypeOfSound type;
};

// Named stand-ins of the sound assets, with their lengths.
constexpr PointClip kPointClips[] = {
    {"Explosion", 2.5f, Game::TypeOfSound::Explosion},
    {"Hit", 0.3f, Game::TypeOfSound::hit},
    {"CarHit", 0.8f, Game::TypeOfSound::CarHit},
    {"CarHitHuman", 0.6f, Game::TypeOfSound::CarHitHuman},
    {"CarHitCar", 0.9f, Game::TypeOfSound::CarHitCar},
    {"Klaxon", 1.2f, Game::TypeOfSound::Klaxon},
    {"StrongCarHit", 1.1f, Game::TypeOfSound::StrongCarHit},
    {"KickHuman", 0.5f, Game::TypeOfSound::KickHumen},
    {"KickCar", 0.7f, Game::TypeOfSound::KickCar},
    {"KickObject", 0.5f, Game::TypeOfSound::KickObj},
    {"NormalLanding", 0.4f, Game::TypeOfSound::NormalLanding},
    {"HardLanding", 0.8f, Game::TypeOfSound::HardLanding},
    {"RopeShoot", 0.6f, Game::TypeOfSound::RopeShoot},
    {"Mech", 1.0f, Game::TypeOfSound::Mech},
    {"TransformationMain", 2.0f, Game::TypeOfSound::TransformationMain},
    {"GetAchievement", 1.5f, Game::TypeOfSound::GetAchievment},
    {"GetCollectionItem", 1.0f, Game::TypeOfSound::GetCollectionItem},
    {"Fail", 1.0f, Game::TypeOfSound::Fail},
};

engine::GameObject& soundTemplate(engine::GameObject& parent, const char* name, float spatialBlend) {
    engine::GameObject& o = parent.createChild(name);
    // The template is switched off by its own flag, apart from the root's, so activating the root
    // does not switch it on.
    o.setActive(false);
    o.addComponent<engine::AudioSource>().spatialBlend = spatialBlend;
    return o;
}

}  // namespace

void addGamePointSounds(engine::Scene& scene) {
    engine::GameObject& root = scene.createObject("PointSounds");
    root.setActive(false);
    Game::PointSoundManager& sounds = root.addComponent<Game::PointSoundManager>();
    sounds.pointSound = engine::Ref<engine::GameObject>(&soundTemplate(root, "PointSound", 0.0f));
    sounds.SamplePointSound3D = engine::Ref<engine::GameObject>(&soundTemplate(root, "PointSound3D", 1.0f));
    // The row "Hit" gives an entry named "Hit" with a 0.3-second clip named "HitSound"; the fourth
    // value, 1.0, is the same for every row.
    for (const PointClip& c : kPointClips)
        sounds.AudioClips.push_back(
            {c.name, {}, engine::AudioClip::create(std::string(c.name) + "Sound", c.length), 1.0f, c.type});
    root.setActive(true);
}

}  // namespace content
