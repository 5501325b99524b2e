#include <string>

#include "camera/manager/CameraManager.hpp"
#include "content/city/District.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/scenes/GameCameraRig.hpp"
#include "content/scenes/GameControls.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/scenes/LoadSceneDemo.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/damage/HitEntity.hpp"

namespace content {
namespace {

// A target: a body of a person's size on the character layer, standing on
// its point; it takes hits and is pushed by kicks, and stays upright.
constexpr float kTargetMass = 80.0f;
constexpr float kTargetHealth = 1000.0f;

// Outside the district's root, so they never take part in its navigation bake.
void addTargets(engine::Scene& scene, const city::DistrictLayout& layout) {
    engine::GameObject& targets = scene.createObject("Targets");
    const int characterLayer = engine::Engine::current().settings().layerFromName("Character");
    for (std::size_t i = 0; i < layout.targets.size(); ++i) {
        engine::GameObject& target = targets.createChild("Target " + std::to_string(i));
        target.transform().setPosition(layout.targets[i].position);
        target.setLayer(characterLayer);
        engine::Rigidbody& body = target.addComponent<engine::Rigidbody>();
        body.setMass(kTargetMass);
        body.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
        engine::CapsuleCollider& capsule = target.addComponent<engine::CapsuleCollider>();
        capsule.setRadius(hero::kCapsuleRadius);
        capsule.setHeight(hero::kCapsuleHeight);
        capsule.setCenter({0.0f, hero::kCapsuleHeight * 0.5f, 0.0f});
        Game::HitEntity& entity = target.addComponent<Game::HitEntity>();
        entity.MainCollider = engine::Ref<engine::Collider>(&capsule);
        entity.Health.Max = kTargetHealth;
        entity.Health.Setup();
    }
}

// The game scene: the first district of the city with its targets standing,
// the hero at its spawn point with the managers that set him up, the camera
// rig following him, his on-screen controls (the kick's button shown by his
// kick), and the scene loader's sample,
// which goes back to the menu behind the default transition when L is
// pressed. The game screens come with their subsystems.
void buildGame(engine::Scene& scene) {
    engine::GameObject& district = city::BuildGameDistrict(scene);
    engine::GameObject& root = scene.createObject("Game");
    root.addComponent<KX_Library::Common::LoadSceneDemo>().sceneName = "Menu";
    const city::DistrictLayout& layout = district.get<city::District>()->Layout;
    addTargets(scene, layout);
    const city::Spot spawn = layout.spawn;
    const engine::Quat facing = engine::Quat::fromEuler({0.0f, spawn.yaw, 0.0f});
    Game::CameraManager& camera = buildGameCameraRig(scene, spawn.position, facing);
    engine::GameObject& hero = hero::spawnHero(scene, spawn.position, facing);
    camera.SetCameraTarget(&hero.transform());
    engine::GameObject& controls = buildGameControls(scene);
    // The kick's button shows while there is something to kick.
    if (Game::SuperKick* kick = hero.getInChildren<Game::SuperKick>(true))
        kick->SuperKickButton = engine::Ref<engine::GameObject>(controls.findPath("Controls/KickButton"));
}

const bool registered = engine::SceneBuilders::add("Game", buildGame);

}  // namespace
}  // namespace content
