#pragma once
#include <vector>

#include "city/ragdoll/RagdollState.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "player/damage/Defence.hpp"
#include "player/damage/Faction.hpp"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Game {

class HitEntity;
class Human;
class HumanoidStatusNPC;
class RagdollStatus;

// Lets a knocked-down body get up again. It sits under the hips of a ragdoll
// that stands for a living body (the hero or another body), on the same
// object as the ragdoll's RagdollStatus, which carries the body's health
// while the body itself is switched off.
//
// Ragdolled (lying as physics; the status checks once a second whether every
// main bone has come to rest) -> BlendToAnim (the ragdoll's animator plays
// the get-up from the back or from the chest while every bone blends from
// the lying pose into it over BlendTime) -> Animated (the get-up plays on)
// -> after the get-up's length the body is put back at the ragdoll's place
// with the ragdoll's remaining health, and this component goes back to its
// pool. A hit on a rising body that is not the hero, or the rope, sends it
// back to Ragdolled; a death in any state ends it through DeInitRagdoll.
//
// While the animator drives the bones (BlendToAnim, Animated) the ragdoll's
// bodies are kinematic, so the simulation does not fight the animation.
class RagdollWakeUper : public engine::Behaviour {
    ENGINE_TYPE(RagdollWakeUper)

    // Seconds after the blend starts during which the root is put under the ragdoll.
    static constexpr float getUpTransTime = 0.05f;
    // Seconds a hero ragdoll may keep moving before it fights its way free.
    static constexpr float ForceWakeupTime = 10.0f;
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    // Health the hero's ragdoll loses each second while it fights its way free.
    static constexpr float PeriodicDamage = 10.0f;
    // Seconds between the straightening of a pinned hero ragdoll's bones.
    static constexpr float ResistTimeout = 3.0f;

    // The layer "BigDynamic"; -1 until the first component wakes.
    static inline int BigDynamicLayerNumber = -1;

    // One transform of the ragdoll with its pose when the blend started.
    struct BodyPart {
        engine::Ref<engine::Transform> Transform;
        engine::Vec3 StoredPosition;
        engine::Quat StoredRotation;
    };

    // --- editor values and state, in declared order ---------------------------------
    // Seconds of the blend from the lying pose into the get-up animation.
    float BlendTime = 0.5f;
    // The ground under the body when it stands up.
    engine::LayerMask RayLayerMask;
    // The animator whose controller asset (with the states and flags
    // "GetUpFromBack" and "GetUpFromChest") the ragdoll's animator takes.
    engine::Ref<engine::Animator> WakeUpAnimController;
    // Seconds each get-up runs, after the blend, before the body is handed back.
    float WakeUpFromChestAnimLength = 0.0f;
    float WakeUpFromBackAnimationLength = 0.0f;
    RagdollState CurrentState = RagdollState::Ragdolled;
    // Game time the blend started.
    float rdEndTime = -100.0f;
    // The ragdoll's hips, head and mid-toes when the blend started.
    engine::Vec3 rdHipPosition;
    engine::Vec3 rdHeadPosition;
    engine::Vec3 rdFeetPosition;
    std::vector<BodyPart> bodyParts;
    // The ragdoll's animator and its transform (the ragdoll's root).
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> rootTransform;
    // The body this ragdoll stands for.
    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<HitEntity> mainHitEntity;
    // Set when the body is a humanoid body (the hero's).
    engine::Ref<Human> mainHuman;
    // Set when the body is a humanoid NPC.
    engine::Ref<HumanoidStatusNPC> humanoidNPC;
    // The chosen get-up's length.
    float currentReplaceTime = 0.0f;
    engine::Ref<RagdollStatus> rdStatus;
    // Seconds a dead ragdoll stays before it is removed (the hero's or the
    // NPC's destroy time); 0 keeps it.
    float ragDollDestroyTime = 0.0f;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;

    RagdollWakeUper() = default;
    RagdollWakeUper(const RagdollWakeUper&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Looks the layer "BigDynamic" up once.
    void onWake() override;
    // The blend, after the animation step.
    void onPostUpdate() override;

    // The body's entity.
    HitEntity* OriginHitEntity() const;
    // Starts the wake-up of the ragdoll this component lies in, standing for
    // `body`: the ragdoll's animator takes the get-up controller and is
    // switched off, the status takes the health, defence and faction and
    // starts its rest check, and every transform of the ragdoll that is not
    // tagged "Untweakable" becomes a body part.
    void Init(engine::GameObject& body, float maxHealth, float currentHealth, const Defence& defence,
              Game::Faction faction);
    // Whether the body is a humanoid body (the hero's).
    bool IsPlayer() const;
    // false: a rising (Animated) ragdoll falls back and its rest check
    // starts again. true: a lying (Ragdolled) ragdoll starts to get up, from
    // the back when its hips face upward, else from the chest. Any other
    // state ignores the call.
    void SetRagdollWakeUpStatus(bool wakeUp);
    // A hit on the ragdoll: the hero's own health follows it; any other
    // body is knocked back down.
    void OnHealthChange(float amount);
    // Once a second while a hero ragdoll still moves: after ForceWakeupTime
    // it pushes the big bodies around it away, loses PeriodicDamage and,
    // every ResistTimeout, straightens its bones halfway.
    void TryWakeup();
    // An NPC's ragdoll in water: it falls back if rising, and its hips float
    // at `depth` (the water height) until the ragdoll goes back to its pool.
    // Nothing for the hero's.
    void Drowning(float depth);
    // Ends the ragdoll: the body goes to its place; a dead body's death
    // event runs when asked and its ragdoll is removed after the destroy
    // time; a living body takes the ragdoll's health and stands again. This
    // component then leaves a RagdollMark on the hips and goes back to its
    // pool. Nothing once ended.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    // Waits `time` seconds, then hands the living body back.
    engine::Routine ReplaceOnNpcWithDelay(float time);
    // The body goes to the ragdoll's hips.
    void PlaceEntityToRagdollPlace();
    // Adds a RagdollMark to the object unless it has one.
    static void SetupRagdollMark(engine::GameObject& object);

private:
    engine::Transform* hipsBone() const;
    void setBodiesKinematic(bool kinematic) const;
    void placeRootUnderRagdoll();
    // The highest point of the ground straight below `from` that is no part
    // of this ragdoll; -1000 when there is none.
    float groundHeightBelow(engine::Vec3 from) const;
    void handBodyBack(bool mainObjectDead, bool callOnDieEvent);

    // The ragdoll's bodies, gathered at Init, so that getting up and
    // falling back look nothing up.
    std::vector<engine::Ref<engine::Rigidbody>> ragdollBodies;
};

}  // namespace Game
