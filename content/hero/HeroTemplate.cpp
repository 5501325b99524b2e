#include "content/hero/HeroTemplate.hpp"

#include <memory>
#include <string>

#include "content/animation/AnimatorNames.hpp"
#include "content/skeletons/HumanoidSkeleton.hpp"
#include "content/weapons/WeaponTemplates.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/StuffHelper.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Shader.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/actions/HideAccessorys.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/actions/ShowAccessorys.hpp"
#include "player/actions/SimplePlayerContext.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerInitializer.hpp"
#include "player/body/PlayerSetuperHelper.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/rope/Rope.hpp"
#include "player/sensors/ClimbingSensors.hpp"
#include "player/sensors/DontGoThroughThings.hpp"
#include "player/sensors/PlayerSurfaceSensor.hpp"
#include "player/stats/UpgradeList.hpp"
#include "vehicles/CharacterSensor.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace content::hero {
namespace {

using engine::GameObject;
using engine::Vec3;
using Game::Character::CharacterController::AnimationController;

const engine::ProjectSettings& settings() { return engine::Engine::current().settings(); }

int layer(std::string_view name) { return settings().layerFromName(name); }

engine::LayerMask mask(std::initializer_list<std::string_view> names) {
    return engine::LayerMask(settings().maskFromNames(names));
}

// What the hero stands on, walks into and looks down at.
engine::LayerMask groundLayers() {
    return mask({"Default", "Water", "Walkable", "Terrain", "SimpleStaticObject", "ComplexStaticObject", "BigDynamic"});
}

// Static geometry: buildings and props.
engine::LayerMask staticLayers() { return mask({"Default", "SimpleStaticObject", "ComplexStaticObject"}); }

// What the rope pulls toward the hero: people, loose props, vehicles and heavy bodies.
engine::LayerMask draggableLayers() { return mask({"Character", "SmallDynamic", "BigDynamic"}); }

// What a rope ray stops at without taking hold: the ground (a rope aimed
// down misses rather than passing under the street) and glass-like things.
engine::LayerMask ropeStoppingLayers() { return mask({"Walkable", "Terrain", "TransparentFX"}); }

GameObject& sensorChild(GameObject& root, std::string name, float radius, Vec3 centre) {
    GameObject& o = root.createChild(std::move(name));
    o.setLayer(layer("CollisionSensor"));
    engine::SphereCollider& trigger = o.addComponent<engine::SphereCollider>();
    trigger.setIsTrigger(true);
    trigger.setRadius(radius);
    trigger.setCenter(centre);
    return o;
}

// The accessory slots, each with the bone its attachment point sits on.
struct AccessoryPoint {
    Game::SkinSlot slot;
    engine::HumanBone bone;
    engine::Ref<engine::Transform> Game::StuffHelper::*field;
};
constexpr AccessoryPoint kAccessoryPoints[] = {
    {Game::SkinSlot::Hat, engine::HumanBone::Head, &Game::StuffHelper::HatPlaceholder},
    {Game::SkinSlot::Glass, engine::HumanBone::Head, &Game::StuffHelper::GlassPlaceholder},
    {Game::SkinSlot::Mask, engine::HumanBone::Head, &Game::StuffHelper::MaskPlaceholder},
    {Game::SkinSlot::LeftBracelet, engine::HumanBone::LeftLowerArm, &Game::StuffHelper::LeftBraceletPlaceholder},
    {Game::SkinSlot::RightBracelet, engine::HumanBone::RightLowerArm, &Game::StuffHelper::RightBraceletPlaceholder},
    {Game::SkinSlot::LeftHuckle, engine::HumanBone::LeftHand, &Game::StuffHelper::LeftHucklePlaceholder},
    {Game::SkinSlot::RightHuckle, engine::HumanBone::RightHand, &Game::StuffHelper::RightHucklePlaceholder},
    {Game::SkinSlot::LeftPalm, engine::HumanBone::LeftHand, &Game::StuffHelper::LeftPalmPlaceholder},
    {Game::SkinSlot::RightPalm, engine::HumanBone::RightHand, &Game::StuffHelper::RightPalmPlaceholder},
    {Game::SkinSlot::LeftToe, engine::HumanBone::LeftToes, &Game::StuffHelper::LeftToePlaceholder},
    {Game::SkinSlot::RightToe, engine::HumanBone::RightToes, &Game::StuffHelper::RightToePlaceholder},
};

// The attachment points of the accessories on the skeleton's bones, the
// body's context, and the actions that hide the accessories that do not fit
// in a vehicle when the hero starts to enter it and show them once he is out.
void addAccessoryActions(GameObject& root, GameObject& model, Game::PlayerActionController& controller) {
    Game::StuffHelper& helper = root.addComponent<Game::StuffHelper>();
    Game::HideAccessorys& hide = root.addComponent<Game::HideAccessorys>();
    Game::ShowAccessorys& show = root.addComponent<Game::ShowAccessorys>();
    for (const AccessoryPoint& point : kAccessoryPoints) {
        GameObject* bone = model.findPath(skeletons::humanoidBonePath(point.bone, skeletons::SkeletonNaming::Mixamo));
        if (!bone) {
            engine::log::error("Hero: no bone for the accessory point of slot " +
                               std::to_string(static_cast<int>(point.slot)));
            continue;
        }
        GameObject& placeholder = bone->createChild(std::string(engine::humanBoneName(point.bone)) + "Accessory" +
                                                    std::to_string(static_cast<int>(point.slot)));
        placeholder.setLayer(root.layer());
        helper.*point.field = engine::Ref<engine::Transform>(&placeholder.transform());
        hide.slots.push_back(point.slot);
        show.slots.push_back(point.slot);
    }
    root.addComponent<Game::SimplePlayerContext>().StuffHelper = engine::Ref<Game::StuffHelper>(&helper);

    Game::PlayerActionTrigger entering;
    entering.triggerType = Game::PlayerActionTriggerTypes::OnVehicleEnterStart;
    entering.actions.emplace_back(&hide);
    Game::PlayerActionTrigger leaving;
    leaving.triggerType = Game::PlayerActionTriggerTypes::OnVehicleExitEnd;
    leaving.actions.emplace_back(&show);
    controller.triggers = {entering, leaving};
}

// The rope: a hook point in the right hand and, on it, the rope object with
// its line renderer and the rope visual; the driver shoots it at the walls it
// climbs and at the things it drags.
void addRope(GameObject& root, GameObject& hand, AnimationController& driver) {
    GameObject& hook = hand.createChild("HookPlaceholder");
    hook.setLayer(root.layer());
    GameObject& ropeObject = hook.createChild("Rope");
    ropeObject.setLayer(root.layer());
    engine::LineRenderer& line = ropeObject.addComponent<engine::LineRenderer>();
    line.setWidth(0.03f, 0.02f);
    line.setSharedMaterial(std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Rope")));
    line.setEnabled(false);
    Game::Rope& rope = ropeObject.addComponent<Game::Rope>();
    rope.HookPlaceholder = engine::Ref<engine::Transform>(&hook.transform());
    driver.rope = engine::Ref<Game::Rope>(&rope);
    driver.WallsLayerMask = staticLayers();
    driver.DragLayerMask = draggableLayers();
    driver.DoNotShootThroughThisLayerMask = ropeStoppingLayers();
}

void buildHero(GameObject& root) {
    engine::Engine& host = engine::Engine::current();
    root.setTag("Player");
    root.setLayer(layer("Character"));

    engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
    body.setMass(kHeroMass);
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    engine::CapsuleCollider& capsule = root.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(kCapsuleRadius);
    capsule.setHeight(kCapsuleHeight);
    capsule.setCenter(Vec3::up() * (kCapsuleHeight * 0.5f));

    GameObject& model = root.createChild("Model");
    model.setLayer(root.layer());
    const skeletons::HumanoidSkeleton skeleton =
        skeletons::buildHumanoidSkeleton(model, skeletons::SkeletonNaming::Mixamo, &root);

    engine::Animator& animator = root.addComponent<engine::Animator>();
    animator.setUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
    animator.setApplyRootMotion(true);
    animator.setAvatar(skeleton.avatar);
    if (engine::AnimatorController* c = engine::AnimatorController::load(host.resources(), animator::hero::kController))
        animator.setController(c);
    else
        engine::log::error("Hero: the animator controller " + std::string(animator::hero::kController) +
                           " did not load; the hero stands unanimated");

    engine::AudioSource& steps = root.addComponent<engine::AudioSource>();
    steps.spatialBlend = 1.0f;
    steps.playOnAwake = false;

    AnimationController& driver = root.addComponent<AnimationController>();
    driver.ObstaclesLayerMask = staticLayers();
    driver.advancedSettings.GroundLayerMask = groundLayers();
    // Frictionless while moving or in the air, so the root motion alone sets
    // the speed; gripping when standing, so a slope does not slide him.
    auto slippery = std::make_shared<engine::PhysicsMaterial>();
    slippery->dynamicFriction = 0.0f;
    slippery->staticFriction = 0.0f;
    slippery->frictionCombine = engine::PhysicsCombine::Minimum;
    auto gripping = std::make_shared<engine::PhysicsMaterial>();
    gripping->dynamicFriction = 1.0f;
    gripping->staticFriction = 1.0f;
    gripping->frictionCombine = engine::PhysicsCombine::Maximum;
    driver.advancedSettings.zeroFrictionMaterial = slippery;
    driver.advancedSettings.highFrictionMaterial = gripping;
    driver.CharacterModel = engine::Ref<GameObject>(&model);

    Game::Player& player = root.addComponent<Game::Player>();
    player.Faction = Game::Faction::Player;
    player.MainCollider = engine::Ref<engine::Collider>(&capsule);
    player.rootModel = engine::Ref<GameObject>(&model);
    player.Ragdoll = engine::Ref<GameObject>(host.world().templateObject(kHeroRagdollTemplate));
    player.RagdollWakeUper = engine::Ref<GameObject>(host.world().templateObject(kRagdollWakeUperTemplate));
    // The driver seat he takes in a vehicle (a vehicles template).
    player.DriverStatusPrefab = engine::Ref<GameObject>(host.world().templateObject("PlayerDriverStatus"));
    player.stats.upgradeValues =
        engine::Ref<Game::UpgradeList>(host.resources().load<Game::UpgradeList>("UpgradeList"));
    player.BlockedLayerMask = staticLayers();
    player.footsteps = {engine::AudioClip::create("HeroFootstep1", 0.35f),
                        engine::AudioClip::create("HeroFootstep2", 0.35f)};
    player.SwimSplashes = {engine::AudioClip::create("HeroSplash1", 0.6f),
                           engine::AudioClip::create("HeroSplash2", 0.6f)};
    player.AudioSource = engine::Ref<engine::AudioSource>(&steps);

    root.addComponent<engine::NavMeshAgent>().setEnabled(false);
    // A fast hero (a fall, a flight, a throw) does not pass through buildings and props.
    root.addComponent<Game::DontGoThroughThings>().layerMask = staticLayers();
    root.addComponent<Game::PlayerStoreProfile>();
    // The weapons hang in the right hand.
    GameObject* hand =
        model.findPath(skeletons::humanoidBonePath(engine::HumanBone::RightHand, skeletons::SkeletonNaming::Mixamo));
    weapons::addWeaponHolder(root, hand ? *hand : root);
    addRope(root, hand ? *hand : root, driver);
    addAccessoryActions(root, model, root.addComponent<Game::PlayerActionController>());
    Game::PlayerInitializer& initializer = root.addComponent<Game::PlayerInitializer>();

    Game::PlayerSetuperHelper& helper = root.addComponent<Game::PlayerSetuperHelper>();
    helper.PlayerScript = engine::Ref<Game::Player>(&player);
    helper.WeaponController = engine::Ref<Game::WeaponController>(root.get<Game::WeaponController>());
    helper.AnimationController = engine::Ref<AnimationController>(&driver);
    helper.Initializer = engine::Ref<Game::PlayerInitializer>(&initializer);
    helper.Rope = true;
    helper.SuperFly = true;
    helper.SuperKick = true;

    // The sensors' triggers clear the ground the hero stands on: they are
    // meant for water volumes and vehicles, and a trigger that rests on the
    // ground would be reported every physics step for nothing.
    GameObject& surface = sensorChild(root, "SurfaceSensor", 0.25f, Vec3::up() * 0.5f);
    Game::PlayerSurfaceSensor& sensor = surface.addComponent<Game::PlayerSurfaceSensor>();
    sensor.SurfaceLayerMask = groundLayers();
    sensor.TransformPositionOffset = Vec3::up() * 0.5f;
    // From half a metre above the feet to 0.2 m below them: the ground the
    // driver holds the hero on, not a roof two metres under a falling hero.
    sensor.CheckingRayLenght = 0.7f;
    sensor.player = engine::Ref<Game::Player>(&player);

    sensorChild(root, "CharacterSensor", 1.2f, Vec3::up() * 1.6f).addComponent<Game::CharacterSensor>();

    GameObject& climbing = root.createChild("ClimbingSensors");
    Game::ClimbingSensors& probes = climbing.addComponent<Game::ClimbingSensors>();
    GameObject& top = climbing.createChild("TopPoint");
    top.transform().setLocalPosition({0.0f, 1.7f, 0.0f});
    GameObject& bottom = climbing.createChild("BottomPoint");
    bottom.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
    probes.TopPoint = engine::Ref<engine::Transform>(&top.transform());
    probes.BottomPoint = engine::Ref<engine::Transform>(&bottom.transform());
    probes.playerTransform = engine::Ref<engine::Transform>(&root.transform());
    probes.HookLayerMask = staticLayers();

    // The kick's reach: a box in front of the chest, clear of the ground and
    // of the hero's own capsule; what stands in it is the kick's target.
    GameObject& kick = root.createChild("SuperKick");
    kick.setLayer(layer("CollisionSensor"));
    engine::BoxCollider& reach = kick.addComponent<engine::BoxCollider>();
    reach.setIsTrigger(true);
    reach.setSize({1.0f, 1.0f, 1.6f});
    reach.setCenter({0.0f, 1.0f, kCapsuleRadius + 0.9f});
    // Off until the kick ability is equipped and switches it on.
    kick.addComponent<Game::SuperKick>().setEnabled(false);

    GameObject& ring = root.createChild("WaterEffect");
    engine::ParticleSystem& effect = ring.addComponent<engine::ParticleSystem>();
    effect.main.playOnAwake = false;
    player.WaterEffect = engine::Ref<engine::ParticleSystem>(&effect);
}

const bool heroRegistered = engine::Templates::add(std::string(kHeroTemplate), buildHero);

}  // namespace
}  // namespace content::hero
