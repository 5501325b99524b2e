/*
 * Builds the humanoid NPCs from code and registers a builder for each under a template name: two
 * calm controllers, a smart controller, a ragdoll and one NPC per kind in the kinds table.
 * Registration runs during static initialisation and hands the builders over; the builders
 * themselves need a current engine for layers, resources and the world. An NPC does not build its
 * controllers or ragdoll itself: it looks them up in the world by the registered names and keeps
 * references to them. The NPC and its ragdoll get the same skeleton naming, which lets bones be
 * found by one path in either.
 */
#include "content/npc/NpcTemplates.hpp"

#include <string>

#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/DummyNPCSensor.hpp"
#include "city/npc/HumanoidNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/npc/PedestrianHumanoidController.hpp"
#include "city/npc/SimpleHumanoidController.hpp"
#include "city/npc/SpecificNPCLinks.hpp"
#include "city/npc/TalkingObject.hpp"
#include "content/animation/AnimatorNames.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/skeletons/HumanoidSkeleton.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/HingeJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"

namespace content::npc {
namespace {

using engine::GameObject;
using engine::HumanBone;
using engine::Vec3;
using skeletons::SkeletonNaming;
using ControllerType = Game::BaseNPC::NPCControllerType;

// Reads the current engine's settings, so it may be called only from builders and not while the
// templates are being registered.
int layer(std::string_view name) { return engine::Engine::current().settings().layerFromName(name); }

// The path is relative to the object the skeleton was built under: the root for a ragdoll, the
// "Model" child for an NPC. The ragdoll loop tests the result for null.
GameObject* bone(GameObject& model, HumanBone b) {
    return model.findPath(skeletons::humanoidBonePath(b, SkeletonNaming::Metarig));
}

// A failed load is logged with its path and gives null. Both callers then skip setting a
// controller, so the object is still built, only with an animator that has nothing to play.
engine::AnimatorController* loadController(std::string_view path) {
    engine::AnimatorController* c = engine::AnimatorController::load(engine::Engine::current().resources(), path);
    if (!c) engine::log::error("NPC: the animator controller " + std::string(path) + " did not load");
    return c;
}

// A switched-off animator on a child that holds an animator controller for
// another animator to take.
engine::Animator& controllerHolder(GameObject& root, std::string_view path) {
    GameObject& holder = root.createChild("AnimatorController");
    engine::Animator& animator = holder.addComponent<engine::Animator>();
    animator.setEnabled(false);
    if (engine::AnimatorController* c = loadController(path)) animator.setController(c);
    return animator;
}

// The trigger in front of the chest that holds a calm NPC up.
Game::DummyNPCSensor& obstacleSensor(GameObject& root) {
    GameObject& o = root.createChild("ObstacleSensor");
    o.setLayer(layer("CollisionSensor"));
    engine::BoxCollider& box = o.addComponent<engine::BoxCollider>();
    box.setIsTrigger(true);
    box.setSize({0.6f, 1.0f, 0.6f});
    // The box is 0.6 deep, so its near face lies 0.05 in front of the capsule's surface and its
    // far face 0.65. With a height of 1.0 about y = 1.1 it covers 0.6 to 1.6 above the feet, which
    // leaves low steps out.
    box.setCenter({0.0f, 1.1f, kCapsuleRadius + 0.35f});
    // A body of its own that follows the NPC, so that the trigger meets
    // static obstacles too and does not join the NPC's body.
    engine::Rigidbody& body = o.addComponent<engine::Rigidbody>();
    // Kinematic and free of gravity, so forces neither push the sensor away from its NPC nor let
    // it fall.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    return o.addComponent<Game::DummyNPCSensor>();
}

// The calm controllers differ here only in component type. Any type used must have the
// AnimatorWithController and ObstacleSensor fields.
template <class Controller>
void buildCalmController(GameObject& root) {
    Controller& controller = root.addComponent<Controller>();
    controller.AnimatorWithController = engine::Ref<engine::Animator>(&controllerHolder(root, animator::npc::kCalmController));
    controller.ObstacleSensor = engine::Ref<Game::DummyNPCSensor>(&obstacleSensor(root));
}

// Uses the base controller class directly, with its own animator controller and no obstacle
// sensor.
void buildSmartController(GameObject& root) {
    Game::BaseControllerNPC& controller = root.addComponent<Game::BaseControllerNPC>();
    controller.AnimatorWithController =
        engine::Ref<engine::Animator>(&controllerHolder(root, animator::npc::kSmartController));
}

// --- the ragdoll ----------------------------------------------------------------------

enum class Shape { Box, Sphere, CapsuleX, CapsuleY };

// One simulated bone: its shape (box: extents; sphere: x = radius; capsules:
// x = radius, y = length), the shape's centre, its mass and the bone it
// hangs from (the hips hang from nothing).
struct Part {
    HumanBone bone;
    Shape shape;
    Vec3 size;
    // In the bone's own space. A limb's centre lies half its length from the joint, so the shape
    // starts at the joint: an upper arm 0.28 long centred at x = -0.14 reaches from 0 to -0.28.
    Vec3 centre;
    // The eleven parts add up to 55.
    float mass;
    // The hips name themselves only to fill the field; the builder moves on before reading it.
    HumanBone parent;
};

// The character's left is -x; limbs point away from the body.
constexpr Part kParts[] = {
    {HumanBone::Hips, Shape::Box, {0.3f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.0f}, 11.0f, HumanBone::Hips},
    {HumanBone::Chest, Shape::Box, {0.34f, 0.3f, 0.2f}, {0.0f, 0.1f, 0.0f}, 11.0f, HumanBone::Hips},
    {HumanBone::Head, Shape::Sphere, {0.12f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, 5.0f, HumanBone::Chest},
    {HumanBone::LeftUpperArm, Shape::CapsuleX, {0.05f, 0.28f, 0.0f}, {-0.14f, 0.0f, 0.0f}, 2.0f, HumanBone::Chest},
    {HumanBone::LeftLowerArm, Shape::CapsuleX, {0.045f, 0.25f, 0.0f}, {-0.125f, 0.0f, 0.0f}, 1.5f,
     HumanBone::LeftUpperArm},
    {HumanBone::RightUpperArm, Shape::CapsuleX, {0.05f, 0.28f, 0.0f}, {0.14f, 0.0f, 0.0f}, 2.0f, HumanBone::Chest},
    {HumanBone::RightLowerArm, Shape::CapsuleX, {0.045f, 0.25f, 0.0f}, {0.125f, 0.0f, 0.0f}, 1.5f,
     HumanBone::RightUpperArm},
    {HumanBone::LeftUpperLeg, Shape::CapsuleY, {0.07f, 0.45f, 0.0f}, {0.0f, -0.225f, 0.0f}, 6.5f, HumanBone::Hips},
    {HumanBone::LeftLowerLeg, Shape::CapsuleY, {0.06f, 0.45f, 0.0f}, {0.0f, -0.225f, 0.0f}, 4.0f,
     HumanBone::LeftUpperLeg},
    {HumanBone::RightUpperLeg, Shape::CapsuleY, {0.07f, 0.45f, 0.0f}, {0.0f, -0.225f, 0.0f}, 6.5f, HumanBone::Hips},
    {HumanBone::RightLowerLeg, Shape::CapsuleY, {0.06f, 0.45f, 0.0f}, {0.0f, -0.225f, 0.0f}, 4.0f,
     HumanBone::RightUpperLeg},
};

void addShape(GameObject& o, const Part& p) {
    switch (p.shape) {
        case Shape::Box: {
            engine::BoxCollider& c = o.addComponent<engine::BoxCollider>();
            c.setSize(p.size);
            c.setCenter(p.centre);
            break;
        }
        case Shape::Sphere: {
            engine::SphereCollider& c = o.addComponent<engine::SphereCollider>();
            c.setRadius(p.size.x);
            c.setCenter(p.centre);
            break;
        }
        case Shape::CapsuleX:
        case Shape::CapsuleY: {
            engine::CapsuleCollider& c = o.addComponent<engine::CapsuleCollider>();
            c.setRadius(p.size.x);
            c.setHeight(p.size.y);
            // Direction 0 is the local x axis, along which the arms stretch; 1 is the local y
            // axis, along which the legs hang.
            c.setDirection(p.shape == Shape::CapsuleX ? 0 : 1);
            c.setCenter(p.centre);
            break;
        }
    }
}

constexpr float kRagdollDrag = 0.2f;
constexpr float kRagdollAngularDrag = 2.0f;

// The root is the model's twin: the pose copy matches "metarig/..." below both.
void buildNpcRagdoll(GameObject& root) {
    // Must come before the loop below, which finds its bones among the objects created here.
    const skeletons::HumanoidSkeleton skeleton = skeletons::buildHumanoidSkeleton(root, SkeletonNaming::Metarig);
    // Switched on only while the body gets up (the wake-up component hands
    // it the get-up controller).
    engine::Animator& animator = root.addComponent<engine::Animator>();
    animator.setUpdateMode(engine::AnimatorUpdateMode::Normal);
    animator.setApplyRootMotion(false);
    animator.setAvatar(skeleton.avatar);
    animator.setEnabled(false);
    // The table's order matters: a parent stands before its children, so its rigidbody already
    // exists when a child looks for one to hang from. A child placed first would find no anchor
    // and get no joint.
    for (const Part& p : kParts) {
        GameObject* o = bone(root, p.bone);
        if (!o) continue;
        addShape(*o, p);
        engine::Rigidbody& body = o->addComponent<engine::Rigidbody>();
        body.setMass(p.mass);
        // Damped like a body in clothes, so that a lying ragdoll settles
        // below the NPC's rest speed instead of trembling on the ground.
        body.setDrag(kRagdollDrag);
        body.setAngularDrag(kRagdollAngularDrag);
        // The hips start the chain and need no joint. Their body is added before this check
        // because the chest and the upper legs connect to it.
        if (p.bone == HumanBone::Hips) continue;
        GameObject* above = bone(root, p.parent);
        engine::Rigidbody* anchor = above ? above->get<engine::Rigidbody>() : nullptr;
        // Without an anchor the bone keeps its shape and body but stays unconnected.
        if (!anchor) continue;
        if (p.bone == HumanBone::LeftLowerLeg || p.bone == HumanBone::RightLowerLeg) {
            // Knees bend one way only, about the body's left-right axis.
            engine::HingeJoint& knee = o->addComponent<engine::HingeJoint>();
            knee.setConnectedBody(anchor);
            // The bone's origin is where it meets its parent, so the shin turns about the knee and
            // not about its own middle.
            knee.setAnchor(Vec3::zero());
            knee.setAxis(Vec3::right());
            knee.setUseLimits(true);
            // Degrees from the pose the skeleton is built in: 150 of travel in all, of which only
            // 10 go past that pose on the stiff side.
            knee.setLimits({-10.0f, 140.0f});
            // Keeps the knee from getting a character joint as well.
            continue;
        }
        // The other parts, elbows included, get a character joint with its default limits.
        engine::CharacterJoint& joint = o->addComponent<engine::CharacterJoint>();
        joint.setConnectedBody(anchor);
        joint.setAnchor(Vec3::zero());
    }
}

// --- the NPC ---------------------------------------------------------------------------

void addVoice(GameObject& root, Game::HumanoidNPC& npc, const NpcKind& kind) {
    engine::AudioSource& source = root.addComponent<engine::AudioSource>();
    // Fully positional, so the voice comes from where the NPC stands.
    source.spatialBlend = 1.0f;
    source.playOnAwake = false;
    Game::TalkingObject& voice = root.addComponent<Game::TalkingObject>();
    voice.audioSource = engine::Ref<engine::AudioSource>(&source);
    voice.parentNPC = engine::Ref<Game::BaseNPC>(&npc);
    using Type = Game::TalkingObject::PhraseType;
    // One row per phrase type: the middle part of the clip names, the length of both clips and the
    // phrase's ChanceToProc.
    struct Line {
        Type type;
        const char* name;
        float length;
        float chance;
    };
    constexpr Line kLines[] = {
        {Type::Greeting, "Greeting", 1.2f, 0.5f},
        {Type::Alarm, "Alarm", 1.0f, 0.8f},
        {Type::RunOut, "RunOut", 1.5f, 0.6f},
        {Type::Attack, "Attack", 0.8f, 0.7f},
    };
    const std::string prefix(kind.voice);
    for (const Line& line : kLines) {
        Game::TalkingObject::Phrase phrase;
        phrase.Type = line.type;
        phrase.ChanceToProc = line.chance;
        // Two variants per phrase, numbered from 1. With the prefix "X" the first row gives
        // "XGreeting1" and "XGreeting2", each 1.2 long; the four rows make eight clips.
        for (int i = 1; i <= 2; ++i)
            phrase.Clips.push_back(engine::AudioClip::create(prefix + line.name + std::to_string(i), line.length));
        voice.Phrases.push_back(std::move(phrase));
    }
    // The link runs both ways: the voice already points back at this NPC.
    npc.NPCPhrases = engine::Ref<Game::TalkingObject>(&voice);
}

Game::CharacterWaterSensor& addWaterSensor(GameObject& root) {
    GameObject& o = root.createChild("WaterSensor");
    o.setLayer(layer("CollisionSensor"));
    engine::SphereCollider& trigger = o.addComponent<engine::SphereCollider>();
    trigger.setIsTrigger(true);
    trigger.setRadius(0.25f);
    // The sphere spans 0.25 to 0.75 above the feet, so water shallower than that does not touch
    // it. Unlike the obstacle sensor it has no body of its own.
    trigger.setCenter(Vec3::up() * 0.5f);
    return o.addComponent<Game::CharacterWaterSensor>();
}

// Returns null when the world has no template of that name or the template has no such component.
// The calm controllers are found through this base class too.
Game::BaseControllerNPC* controllerTemplate(std::string_view name) {
    GameObject* t = engine::Engine::current().world().templateObject(name);
    return t ? t->get<Game::BaseControllerNPC>() : nullptr;
}

void buildNpc(GameObject& root, const NpcKind& kind) {
    engine::Engine& host = engine::Engine::current();
    // Set before the model is created, since the model copies the root's layer.
    root.setLayer(layer("Character"));

    engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
    body.setMass(kNpcMass);
    // Contacts can push the NPC but cannot tip it over.
    body.setConstraints(engine::RigidbodyConstraints::FreezeRotation);
    engine::CapsuleCollider& capsule = root.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(kCapsuleRadius);
    capsule.setHeight(kCapsuleHeight);
    // Raising the centre by half the height puts the capsule's bottom at the root's origin, which
    // therefore marks the feet.
    capsule.setCenter(Vec3::up() * (kCapsuleHeight * 0.5f));

    GameObject& model = root.createChild("Model");
    model.setLayer(root.layer());
    const skeletons::HumanoidSkeleton skeleton = skeletons::buildHumanoidSkeleton(model, SkeletonNaming::Metarig, &root);
    engine::Animator& animator = root.addComponent<engine::Animator>();
    // Root motion moves a rigidbody here, so the animator runs in step with physics. The ragdoll's
    // animator uses the normal mode and no root motion.
    animator.setUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
    animator.setApplyRootMotion(true);
    animator.setAvatar(skeleton.avatar);
    if (engine::AnimatorController* c = loadController(animator::npc::kCalmController)) animator.setController(c);

    Game::HumanoidNPC& npc = root.addComponent<Game::HumanoidNPC>();
    Game::HumanoidStatusNPC& status = root.addComponent<Game::HumanoidStatusNPC>();
    Game::SpecificNPCLinks& links = root.addComponent<Game::SpecificNPCLinks>();

    // The quiet kind first, then the others.
    const ControllerType kinds[] = {ControllerType::Simple, ControllerType::Pedestrian, ControllerType::Smart};
    const auto templateOf = [](ControllerType type) {
        switch (type) {
            case ControllerType::Simple: return kSimpleController;
            case ControllerType::Pedestrian: return kPedestrianController;
            // Any type other than the two calm ones gets the smart template.
            default: return kSmartController;
        }
    };
    // The loop below skips the quiet type, so no type is listed twice. A quiet type of Pedestrian
    // gives Pedestrian, Simple, Smart.
    npc.Controllers.push_back({kind.quiet, engine::Ref<Game::BaseControllerNPC>(controllerTemplate(templateOf(kind.quiet)))});
    for (ControllerType type : kinds)
        if (type != kind.quiet)
            npc.Controllers.push_back({type, engine::Ref<Game::BaseControllerNPC>(controllerTemplate(templateOf(type)))});
    npc.QuietControllerType = kind.quiet;
    npc.NPCRigidbody = engine::Ref<engine::Rigidbody>(&body);
    npc.NPCAnimator = engine::Ref<engine::Animator>(&animator);
    npc.RootModel = engine::Ref<GameObject>(&model);
    npc.SpecificNpcLinks = engine::Ref<Game::SpecificNPCLinks>(&links);
    npc.StatusNpc = engine::Ref<Game::BaseStatusNPC>(&status);

    // Looked up below the model, because the skeleton hangs there and not directly under the root.
    links.Hips = engine::Ref<GameObject>(bone(model, HumanBone::Hips));
    links.Head = engine::Ref<GameObject>(bone(model, HumanBone::Head));
    links.LeftHand = engine::Ref<GameObject>(bone(model, HumanBone::LeftHand));
    links.RightHand = engine::Ref<GameObject>(bone(model, HumanBone::RightHand));
    links.SmartActionType = kind.action;

    status.Faction = kind.faction;
    status.Health.Setup(kind.health, kind.health);
    status.ExperienceForAKill = kind.experience;
    status.MainCollider = engine::Ref<engine::Collider>(&capsule);
    status.SetNPCShootVectorOffset(Vec3::up() * 1.4f);
    status.BaseNPC = engine::Ref<Game::BaseNPC>(&npc);
    // A reference to the template registered below, found by name; no ragdoll is built as part of
    // the NPC.
    status.Ragdoll = engine::Ref<GameObject>(host.world().templateObject(kNpcRagdoll));
    // The same wake-up template that the hero's code names, not one registered here.
    status.RagdollWakeUper = engine::Ref<GameObject>(host.world().templateObject(hero::kRagdollWakeUperTemplate));
    status.RagdollDestroyTime = kRagdollDestroyTime;

    addVoice(root, npc, kind);
    Game::CharacterWaterSensor& water = addWaterSensor(root);
    npc.WaterSensor = engine::Ref<Game::CharacterWaterSensor>(&water);
    // One sensor serves both components, so they cannot disagree about the water.
    status.WaterSensor = npc.WaterSensor;
}

// The value itself carries nothing; initialising it runs the registrations once at program start.
const bool registered = [] {
    engine::Templates::add(std::string(kSimpleController), buildCalmController<Game::SimpleHumanoidController>);
    engine::Templates::add(std::string(kPedestrianController), buildCalmController<Game::PedestrianHumanoidController>);
    engine::Templates::add(std::string(kSmartController), buildSmartController);
    engine::Templates::add(std::string(kNpcRagdoll), buildNpcRagdoll);
    // The lambda captures its kind by value, so each builder holds its own copy after the loop
    // ends.
    for (const NpcKind& kind : kNpcKinds)
        engine::Templates::add(std::string(kind.name), [kind](GameObject& root) { buildNpc(root, kind); });
    return true;
}();

}  // namespace
}  // namespace content::npc
