/*
 * Registers two templates: the hero's ragdoll and the component that gets it back on its feet. The
 * ragdoll is a humanoid skeleton on which a table of parts puts colliders, masses and joints, with
 * an animator that stays off until the body gets up. The wake-up template holds the get-up
 * controller on a disabled animator of its own, from which the ragdoll's animator is given it.
 * Both builders are handed to the template registry at static initialisation and run when a
 * template is built.
 */
#include <string>

#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "content/animation/AnimatorNames.hpp"
#include "content/hero/HeroTemplate.hpp"
#include "content/skeletons/HumanoidSkeleton.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterJoint.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"

namespace content::hero {
namespace {

using engine::GameObject;
using engine::HumanBone;
using engine::Vec3;

// The capsule's letter is the bone axis it lies along: x for the arms, which are stretched out
// sideways, y for the legs.
enum class Shape { Box, Sphere, CapsuleX, CapsuleY };

// One simulated bone: its shape (size: box extents; sphere: x = radius;
// capsules: x = radius, y = length), the shape's centre, its mass and the
// bone it hangs from (none for the hips).
struct Part {
    HumanBone bone;
    Shape shape;
    // Components a shape does not use are left at 0.
    Vec3 size;
    // In the bone's own space. A limb's centre lies half its length from the joint, so the capsule
    // begins at the bone's origin: an upper arm 0.28 long is centred at 0.14, a leg part 0.45 long
    // at 0.225.
    Vec3 centre;
    // The parts add up to 58, of which the hips and chest make 24.
    float mass;
    // Not read for the root, whose entry simply repeats its own bone.
    HumanBone parent;
    // True for the hips alone: they get a body but no joint, and the other parts hang from them
    // directly or through a chain.
    bool root;
};

// The character's left is -x; limbs point away from the body.
constexpr Part kParts[] = {
    {HumanBone::Hips, Shape::Box, {0.3f, 0.2f, 0.2f}, {0.0f, 0.0f, 0.0f}, 12.0f, HumanBone::Hips, true},
    {HumanBone::UpperChest, Shape::Box, {0.34f, 0.3f, 0.2f}, {0.0f, 0.05f, 0.0f}, 12.0f, HumanBone::Hips, false},
    {HumanBone::Head, Shape::Sphere, {0.12f, 0.0f, 0.0f}, {0.0f, 0.1f, 0.0f}, 5.0f, HumanBone::UpperChest, false},
    {HumanBone::LeftUpperArm,
     Shape::CapsuleX,
     {0.05f, 0.28f, 0.0f},
     {-0.14f, 0.0f, 0.0f},
     2.0f,
     HumanBone::UpperChest,
     false},
    {HumanBone::LeftLowerArm,
     Shape::CapsuleX,
     {0.045f, 0.25f, 0.0f},
     {-0.125f, 0.0f, 0.0f},
     1.5f,
     HumanBone::LeftUpperArm,
     false},
    {HumanBone::RightUpperArm,
     Shape::CapsuleX,
     {0.05f, 0.28f, 0.0f},
     {0.14f, 0.0f, 0.0f},
     2.0f,
     HumanBone::UpperChest,
     false},
    {HumanBone::RightLowerArm,
     Shape::CapsuleX,
     {0.045f, 0.25f, 0.0f},
     {0.125f, 0.0f, 0.0f},
     1.5f,
     HumanBone::RightUpperArm,
     false},
    {HumanBone::LeftUpperLeg,
     Shape::CapsuleY,
     {0.07f, 0.45f, 0.0f},
     {0.0f, -0.225f, 0.0f},
     7.0f,
     HumanBone::Hips,
     false},
    {HumanBone::LeftLowerLeg,
     Shape::CapsuleY,
     {0.06f, 0.45f, 0.0f},
     {0.0f, -0.225f, 0.0f},
     4.0f,
     HumanBone::LeftUpperLeg,
     false},
    {HumanBone::RightUpperLeg,
     Shape::CapsuleY,
     {0.07f, 0.45f, 0.0f},
     {0.0f, -0.225f, 0.0f},
     7.0f,
     HumanBone::Hips,
     false},
    {HumanBone::RightLowerLeg,
     Shape::CapsuleY,
     {0.06f, 0.45f, 0.0f},
     {0.0f, -0.225f, 0.0f},
     4.0f,
     HumanBone::RightUpperLeg,
     false},
};

// The naming must be the one the skeleton was built with, or the path leads nowhere. Callers check
// for null.
GameObject* bone(GameObject& root, HumanBone b) {
    return root.findPath(skeletons::humanoidBonePath(b, skeletons::SkeletonNaming::Mixamo));
}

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
            // The collider takes its axis as a number, 0 for x and 1 for y.
            c.setDirection(p.shape == Shape::CapsuleX ? 0 : 1);
            c.setCenter(p.centre);
            break;
        }
    }
}

// The skeleton has to be built first, since the parts are looked up among its bones by path.
void buildHeroRagdoll(GameObject& root) {
    const skeletons::HumanoidSkeleton skeleton =
        skeletons::buildHumanoidSkeleton(root, skeletons::SkeletonNaming::Mixamo);
    // Switched on only while the body gets up (the wake-up component hands
    // it the get-up controller); it poses the bones once a frame, before the
    // wake-up component blends them.
    engine::Animator& animator = root.addComponent<engine::Animator>();
    animator.setUpdateMode(engine::AnimatorUpdateMode::Normal);
    // The get-up clips pose the bones but do not move the ragdoll's root.
    animator.setApplyRootMotion(false);
    animator.setAvatar(skeleton.avatar);
    animator.setEnabled(false);
    // The table lists a parent before its children, because a joint needs the parent's rigidbody
    // to exist already. A lower arm placed ahead of its upper arm would find no anchor and be left
    // without a joint.
    for (const Part& p : kParts) {
        GameObject* o = bone(root, p.bone);
        // A bone that is not found gets neither shape nor body, and parts that name it as parent
        // then get no joint.
        if (!o) continue;
        addShape(*o, p);
        o->addComponent<engine::Rigidbody>().setMass(p.mass);
        if (p.root) continue;
        GameObject* above = bone(root, p.parent);
        engine::Rigidbody* anchor = above ? above->get<engine::Rigidbody>() : nullptr;
        if (!anchor) continue;
        engine::CharacterJoint& joint = o->addComponent<engine::CharacterJoint>();
        joint.setConnectedBody(anchor);
        // The bone's own origin, which is the shoulder, elbow, hip or knee end of a limb, so the
        // part swings about that point.
        joint.setAnchor(Vec3::zero());
    }
}

// The wake-up component with its ragdoll status, and the get-up controller
// on a switched-off animator of a child for the ragdoll's animator to take.
void buildRagdollWakeUper(GameObject& root) {
    engine::Engine& host = engine::Engine::current();
    Game::RagdollWakeUper& wakeUper = root.addComponent<Game::RagdollWakeUper>();
    root.addComponent<Game::RagdollStatus>();
    wakeUper.BlendTime = kGetUpBlendTime;
    // Ground and static geometry only. The Character layer is left out, so the rays do not take
    // people for ground.
    wakeUper.RayLayerMask = engine::LayerMask(
        host.settings().maskFromNames({"Default", "Walkable", "Terrain", "SimpleStaticObject", "ComplexStaticObject"}));
    // The lengths are constants kept beside the controller's name, not read from its clips, so
    // they have to change along with the clips.
    wakeUper.WakeUpFromBackAnimationLength = animator::getup::kFromBackLength;
    wakeUper.WakeUpFromChestAnimLength = animator::getup::kFromChestLength;

    GameObject& animations = root.createChild("GetUpAnimations");
    engine::Animator& source = animations.addComponent<engine::Animator>();
    // This animator only carries the controller and has no bones to pose.
    source.setEnabled(false);
    if (engine::AnimatorController* c =
            engine::AnimatorController::load(host.resources(), animator::getup::kController))
        source.setController(c);
    else
        engine::log::error("RagdollWakeUper: the get-up controller " + std::string(animator::getup::kController) +
                           " did not load; a ragdoll gets up unanimated");
    // Set even when loading failed; the animator it refers to then has no controller.
    wakeUper.WakeUpAnimController = engine::Ref<engine::Animator>(&source);
}

// The constants exist for their initialisers, which register the builders. The names are the ones
// the hero's template asks for when it fills in its ragdoll and wake-up references.
const bool ragdollRegistered = engine::Templates::add(std::string(kHeroRagdollTemplate), buildHeroRagdoll);
const bool wakeUperRegistered = engine::Templates::add(std::string(kRagdollWakeUperTemplate), buildRagdollWakeUper);

}  // namespace
}  // namespace content::hero
