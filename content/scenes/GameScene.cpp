#include <string>

#include "camera/manager/CameraManager.hpp"
#include "content/city/District.hpp"
#include "content/city/DistrictBuilder.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/items/GameItems.hpp"
#include "content/pickups/PickupTemplates.hpp"
#include "content/scenes/DrawFirearmOnStart.hpp"
#include "content/scenes/GameCameraRig.hpp"
#include "content/scenes/GameControls.hpp"
#include "content/scenes/GamePointSounds.hpp"
#include "content/screens/CheatPanel.hpp"
#include "economy/ShopManager.hpp"
#include "economy/StuffManager.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Quat.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/scenes/LoadSceneDemo.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/Tweener.hpp"
#include "weapons/ammo/AmmoManager.hpp"

namespace content {
namespace {

// A target: a body of a person's size on the character layer, standing on
// its point; it takes hits and is pushed by kicks, and stays upright.
constexpr float kTargetMass = 80.0f;
constexpr float kTargetHealth = 1000.0f;
constexpr float kTargetChest = 1.3f;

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
        // Guns and the auto-aim aim at the chest.
        entity.SetNPCShootVectorOffset({0.0f, kTargetChest, 0.0f});
    }
}

// The aiming service with the HUD's crosshair; shots and the auto-aim stop
// on solid things and on people.
void addAiming(engine::Scene& scene, engine::GameObject& ui) {
    using Game::Character::CharacterController::TargetManager;
    TargetManager& aiming = scene.createObject("Aiming").addComponent<TargetManager>();
    const engine::LayerMask solid(engine::Engine::current().settings().maskFromNames(
        {"Default", "Walkable", "Terrain", "SimpleStaticObject", "ComplexStaticObject", "SmallDynamic", "BigDynamic",
         "Character"}));
    aiming.ShootingLayerMask = solid;
    aiming.AimingLayerMask = solid;
    engine::GameObject* hud = ui.findPath(kHudPath);
    if (engine::GameObject* crosshair = hud ? hud->findChild("Crosshair") : nullptr)
        aiming.CrosshairImage = engine::Ref<engine::Image>(crosshair->get<engine::Image>());
    if (engine::GameObject* rest = hud ? hud->findChild("CrosshairStart") : nullptr)
        aiming.CrosshairStart =
            engine::Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&rest->transform()));
}

// The game scene: the first district of the city with its targets standing,
// the point sounds, the hero at its spawn point with the managers that set him up, the camera
// rig following him, his on-screen controls and HUD, the aiming service, the
// items with the shop's start-up (a new game's kit given first; the stored
// loadout's weapons and abilities equipped, the first firearm drawn), and
// the scene loader's sample, which goes back to the menu behind the default
// transition when L is pressed, and the developer's cheat panel, shown only
// in a development build. The game screens come with their subsystems.
void buildGame(engine::Scene& scene) {
    engine::GameObject& district = city::BuildGameDistrict(scene);
    engine::GameObject& root = scene.createObject("Game");
    root.addComponent<KX_Library::Common::LoadSceneDemo>().sceneName = "Menu";
    const city::DistrictLayout& layout = district.get<city::District>()->Layout;
    addTargets(scene, layout);
    const city::Spot spawn = layout.spawn;
    const engine::Quat facing = engine::Quat::fromEuler({0.0f, spawn.yaw, 0.0f});
    Game::CameraManager& camera = buildGameCameraRig(scene, spawn.position, facing);
    addGamePointSounds(scene);
    // The physics-step tweener of the hero's climbs and turns, here from the
    // start rather than made at his first climb.
    scene.createObject("Tweener").addComponent<Game::Character::CharacterController::Tweener>();
    // Before the items, whose ammunition makes its containers.
    scene.createObject("AmmoManager").addComponent<Game::AmmoManager>();
    engine::GameObject& hero = hero::spawnHero(scene, spawn.position, facing);
    camera.SetCameraTarget(&hero.transform());
    engine::GameObject& ui = buildGameControls(scene);
    connectHeroControls(ui, hero);
    addAiming(scene, ui);
    engine::GameObject& itemsRoot = items::buildGameItems(scene, *ui.findPath(kGroundControlsPath));
    items::giveNewGameKit(itemsRoot);
    pickups::addPickUpManager(scene, itemsRoot);
    pickups::addCollections(scene, layout);
    // After the player manager, so that the hero is set up when the shop
    // equips him.
    engine::GameObject& shop = scene.createObject("Shop");
    shop.addComponent<Game::StuffManager>();
    shop.addComponent<Game::Shop::ShopManager>();
    shop.addComponent<DrawFirearmOnStart>();
    screens::buildCheatPanel(scene);
}

const bool registered = engine::SceneBuilders::add("Game", buildGame);

}  // namespace
}  // namespace content
