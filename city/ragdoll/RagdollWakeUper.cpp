/*
 * Carries a ragdoll from lying under physics, through a blend into a get-up animation, to handing
 * the body back. Init binds the ragdoll to its body; SetRagdollWakeUpStatus(true) records the
 * lying pose, and onPostUpdate mixes that pose with the animated one until the blend ends and a
 * delayed routine calls DeInitRagdoll. CurrentState decides which of these steps may run, and the
 * rigidbodies' kinematic flag is switched along with it. mainObject also marks the ragdoll as in
 * use: Init sets it and DeInitRagdoll clears it, so a reused component needs Init first.
 */
#include "city/ragdoll/RagdollWakeUper.hpp"

#include <algorithm>
#include <array>

#include "camera/manager/CameraManager.hpp"
#include "camera/modes/CameraMode.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/ragdoll/RagdollDrowning.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Human.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollWakeUper, "Game.RagdollWakeUper", engine::Behaviour) {}

namespace {

constexpr const char* kGetUpFromBack = "GetUpFromBack";
constexpr const char* kGetUpFromChest = "GetUpFromChest";
constexpr const char* kUntweakable = "Untweakable";
// Height the root goes to when there is no ground under the body.
constexpr float kNoGroundHeight = -1000.0f;
// Most colliders a pinned hero ragdoll pushes away at once.
constexpr int kMaxPushed = 32;

float now() { return engine::Engine::current().time().now(); }

// Drops the height and scales to length 1, so only the compass direction counts: (3, 5, 4) becomes
// (0.6, 0, 0.8).
engine::Vec3 flat(engine::Vec3 v) {
    v.y = 0.0f;
    return v.normalized();
}

// With one bone missing the other stands in alone; the fallback is used only when both are
// missing.
engine::Vec3 midpoint(const engine::Transform* a, const engine::Transform* b, engine::Vec3 fallback) {
    if (a && b) return (a->position() + b->position()) * 0.5f;
    if (a) return a->position();
    if (b) return b->position();
    return fallback;
}

}  // namespace

// The copy constructor copies handles as they are, so a handle field added to the class must also
// be mapped here, or a clone keeps the source's handle.
void RagdollWakeUper::remapReferences(const engine::CloneMap& map) {
    Behaviour::remapReferences(map);
    WakeUpAnimController = map.map(WakeUpAnimController);
    for (BodyPart& p : bodyParts) p.Transform = map.map(p.Transform);
    anim = map.map(anim);
    rootTransform = map.map(rootTransform);
    mainObject = map.map(mainObject);
    mainHitEntity = map.map(mainHitEntity);
    mainHuman = map.map(mainHuman);
    humanoidNPC = map.map(humanoidNPC);
    rdStatus = map.map(rdStatus);
    for (auto& b : ragdollBodies) b = map.map(b);
}

void RagdollWakeUper::onWake() {
    // The number is shared by all instances. While it is still -1, the next component to wake
    // looks it up again.
    if (BigDynamicLayerNumber == -1)
        BigDynamicLayerNumber = engine::Engine::current().settings().layerFromName("BigDynamic");
}

HitEntity* RagdollWakeUper::OriginHitEntity() const { return mainHitEntity.get(); }

// Tests for a living Human, which is wider than the Player casts in OnHealthChange and
// handBodyBack: a Human that is no Player also counts here.
bool RagdollWakeUper::IsPlayer() const { return mainHuman.alive(); }

engine::Transform* RagdollWakeUper::hipsBone() const {
    const engine::Animator* a = anim.get();
    return a ? a->boneTransform(engine::HumanBone::Hips) : nullptr;
}

void RagdollWakeUper::setBodiesKinematic(bool kinematic) const {
    for (const engine::Ref<engine::Rigidbody>& ref : ragdollBodies) {
        engine::Rigidbody* body = ref.get();
        // Bodies already in the wanted mode are skipped, so a repeated call with false leaves a
        // falling body's speed alone.
        if (!body || body->isKinematic() == kinematic) continue;
        if (!kinematic) body->setIsKinematic(false);
        else {
            // Speeds are cleared while the body is still dynamic, so none is left over from the
            // fall when it is later released again.
            body->setVelocity(engine::Vec3::zero());
            body->setAngularVelocity(engine::Vec3::zero());
            body->setIsKinematic(true);
        }
    }
}

void RagdollWakeUper::Init(engine::GameObject& body, float maxHealth, float currentHealth, const Game::Defence& defence,
                           Game::Faction faction) {
    // A pooled component can be initialised repeatedly, so this list and ragdollBodies are emptied
    // before they are refilled.
    bodyParts.clear();

    const engine::Transform* parent = transform().parent();
    engine::Animator* animator = parent ? parent->gameObject().getInParent<engine::Animator>() : nullptr;
    anim = engine::Ref<engine::Animator>(animator);
    if (animator) {
        const engine::Animator* source = WakeUpAnimController.get();
        animator->setController(source ? source->controller() : nullptr);
        animator->rebind();
        // The animator stays off while the ragdoll lies, leaving the bones to physics;
        // SetRagdollWakeUpStatus(true) turns it on.
        animator->setEnabled(false);
        rootTransform = engine::Ref<engine::Transform>(&animator->transform());
    } else {
        rootTransform = engine::Ref<engine::Transform>(parent ? &parent->root() : &transform());
    }

    mainObject = engine::Ref<engine::GameObject>(&body);
    mainHitEntity = engine::Ref<HitEntity>(body.get<HitEntity>());
    Human* human = body.get<Human>();
    mainHuman = engine::Ref<Human>(human);
    // The NPC cast is tried only without a Human, so at most one of mainHuman and humanoidNPC is
    // set. With neither, the destroy time is 0 and a dead ragdoll is not scheduled for removal.
    HumanoidStatusNPC* npc = human ? nullptr : dynamic_cast<HumanoidStatusNPC*>(mainHitEntity.get());
    humanoidNPC = engine::Ref<HumanoidStatusNPC>(npc);
    ragDollDestroyTime = human ? human->DestroyTime : npc ? npc->RagdollDestroyTime : 0.0f;

    CurrentState = RagdollState::Ragdolled;
    engine::GameObject& root = rootTransform->gameObject();
    // Gathered from rootTransform, which is settled above; setBodiesKinematic works on this list
    // alone, so the list must be filled before the call below.
    ragdollBodies.clear();
    for (engine::Rigidbody* body : root.getAllInChildren<engine::Rigidbody>(true)) ragdollBodies.emplace_back(body);
    setBodiesKinematic(false);
    rdStatus = engine::Ref<RagdollStatus>(gameObject().get<RagdollStatus>());
    if (RagdollStatus* status = rdStatus.get()) {
        status->Init(maxHealth, currentHealth, defence, root, faction);
        status->CheckWakeUpAbility();
    }

    knockdownTime = now();
    resistTime = knockdownTime;
    // Pre-order, the root first.
    std::vector<engine::Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        // The tag leaves out this transform only; its children are still visited and may become
        // body parts.
        if (!t->gameObject().compareTag(kUntweakable)) bodyParts.push_back({engine::Ref<engine::Transform>(t), {}, {}});
        // Pushing the last child first makes child 0 come off the stack first, and parents land in
        // bodyParts before their children. The blend sets world rotations in that order; a parent
        // turned after its children would carry them out of place.
        for (std::size_t i = t->childCount(); i > 0; --i) stack.push_back(&t->child(i - 1));
    }
}

void RagdollWakeUper::SetRagdollWakeUpStatus(bool wakeUp) {
    engine::Animator* animator = anim.get();
    if (!wakeUp) {
        // Only a finished blend can be knocked back. During BlendToAnim the call does nothing, and
        // the get-up goes on.
        if (CurrentState != RagdollState::Animated) return;
        // Cancels the pending ReplaceOnNpcWithDelay, which would otherwise hand the body back
        // while the ragdoll lies on the ground again.
        stopAllRoutines();
        if (animator) animator->setEnabled(false);
        CurrentState = RagdollState::Ragdolled;
        setBodiesKinematic(false);
        if (RagdollStatus* status = rdStatus.get()) status->CheckWakeUpAbility();
        return;
    }
    if (CurrentState != RagdollState::Ragdolled) return;
    rdEndTime = now();
    if (animator) animator->setEnabled(true);
    CurrentState = RagdollState::BlendToAnim;
    setBodiesKinematic(true);

    // This snapshot is the fixed end of the blend: onPostUpdate mixes each new animated pose with
    // it, so it must hold the lying pose, not an animated one.
    for (BodyPart& part : bodyParts) {
        const engine::Transform* t = part.Transform.get();
        if (!t) continue;
        part.StoredPosition = t->position();
        part.StoredRotation = t->rotation();
    }
    engine::Transform* hips = hipsBone();
    const engine::Vec3 here = transform().position();
    rdHipPosition = hips ? hips->position() : here;
    if (animator) {
        rdFeetPosition = midpoint(animator->boneTransform(engine::HumanBone::LeftToes),
                                  animator->boneTransform(engine::HumanBone::RightToes), rdHipPosition);
        const engine::Transform* head = animator->boneTransform(engine::HumanBone::Head);
        rdHeadPosition = head ? head->position() : rdHipPosition;
    } else {
        rdFeetPosition = rdHeadPosition = rdHipPosition;
    }

    // A hips forward axis with positive height means the body lies face up. Exactly level, or
    // without a hips bone, the chest get-up is taken.
    const bool onBack = hips && hips->forward().y > 0.0f;
    currentReplaceTime = onBack ? WakeUpFromBackAnimationLength : WakeUpFromChestAnimLength;
    if (animator) animator->setBool(onBack ? kGetUpFromBack : kGetUpFromChest, true);
    // Restarts the ForceWakeupTime count. Falling back does not restart it, so a ragdoll knocked
    // down again is timed from this get-up.
    knockdownTime = now();
}

void RagdollWakeUper::OnHealthChange(float amount) {
    if (Human* human = mainHuman.get()) {
        // The amount is a loss, so it is negated: 10 takes 10 from the hero's health. A Human that
        // is no Player is neither changed nor knocked down.
        if (dynamic_cast<Player*>(human)) human->Health.Change(-amount);
        return;
    }
    SetRagdollWakeUpStatus(false);
}

float RagdollWakeUper::groundHeightBelow(engine::Vec3 from) const {
    const engine::Transform* root = rootTransform.get();
    float best = kNoGroundHeight;
    bool found = false;
    std::array<engine::RaycastHit, 16> hits;
    // At most 16 hits fit the array. No order among them is assumed, so the loop compares the
    // heights of all of them.
    const int n = engine::physics().raycastInto(hits, from, engine::Vec3::down(), engine::kInfinity, RayLayerMask);
    for (int i = 0; i < n; ++i) {
        const engine::Transform* t = hits[static_cast<std::size_t>(i)].transform.get();
        if (const engine::Collider* c = hits[static_cast<std::size_t>(i)].collider.get()) t = &c->transform();
        // The ray can pass through the ragdoll's own colliders, which must not count as ground.
        // With an own hit at 0.9 and others at 0.2 and -3, the result is 0.2.
        if (root && t && (t == root || t->isChildOf(*root))) continue;
        const float y = hits[static_cast<std::size_t>(i)].point.y;
        if (!found || y > best) best = y;
        found = true;
    }
    return best;
}

void RagdollWakeUper::placeRootUnderRagdoll() {
    engine::Transform* root = rootTransform.get();
    engine::Transform* hips = hipsBone();
    const engine::Animator* animator = anim.get();
    if (!root || !hips) return;
    // Shifts the root by the gap between the recorded and the animated hips. With the root at x 4,
    // animated hips at 5 and recorded hips at 7, the root goes to 6. The height from this sum
    // serves only to start the ray one unit higher, then the ground height replaces it.
    engine::Vec3 placed = root->position() + (rdHipPosition - hips->position());
    placed.y = groundHeightBelow(placed + engine::Vec3::up());
    root->setPosition(placed);

    const engine::Vec3 ragdolled = flat(rdHeadPosition - rdFeetPosition);
    const engine::Transform* head = animator ? animator->boneTransform(engine::HumanBone::Head) : nullptr;
    const engine::Vec3 feet = animator ? midpoint(animator->boneTransform(engine::HumanBone::LeftFoot),
                                                  animator->boneTransform(engine::HumanBone::RightFoot), placed)
                                       : placed;
    // Measured after the root has moved, from the current animated bones. Turning this
    // feet-to-head direction onto the recorded one makes the get-up begin along the line in which
    // the body lies.
    const engine::Vec3 animated = flat((head ? head->position() : placed) - feet);
    root->setRotation(root->rotation() * engine::Quat::fromToRotation(animated, ragdolled));
}

void RagdollWakeUper::onPostUpdate() {
    if (CurrentState != RagdollState::BlendToAnim) return;
    const float elapsed = now() - rdEndTime;
    if (elapsed <= getUpTransTime) placeRootUnderRagdoll();

    // Stays 1 for the first 0.05 s, while the root is being placed, then falls to 0 over
    // BlendTime. With 0.5 s, an elapsed 0.3 gives 1 - 0.25 / 0.5 = 0.5, and 0.55 gives 0. A
    // BlendTime of 0 or less ends the blend on the first pass.
    const float blend = BlendTime > 0.0f ? engine::mathf::clamp01(1.0f - (elapsed - getUpTransTime) / BlendTime) : 0.0f;
    const engine::Transform* root = rootTransform.get();
    const engine::Transform* hips = hipsBone();
    for (const BodyPart& part : bodyParts) {
        engine::Transform* t = part.Transform.get();
        // The root is left out because placeRootUnderRagdoll sets its pose; blending it back to
        // the lying pose would undo that.
        if (!t || t == root) continue;
        // Only the hips blend their position; the other parts follow their parents and need just a
        // rotation.
        if (t == hips) t->setPosition(engine::lerp(t->position(), part.StoredPosition, blend));
        t->setRotation(engine::slerp(t->rotation(), part.StoredRotation, blend));
    }
    if (blend > 0.0f) return;

    if (engine::Transform* r = rootTransform.get()) {
        // Keeps the heading and removes any tilt, so that DeInitRagdoll, which copies this
        // rotation, stands the body upright.
        const engine::Vec3 euler = r->eulerAngles();
        r->setRotation(engine::Quat::fromEuler(0.0f, euler.y, 0.0f));
    }
    if (engine::Animator* animator = anim.get()) {
        animator->setBool(kGetUpFromBack, false);
        animator->setBool(kGetUpFromChest, false);
    }
    CurrentState = RagdollState::Animated;
    startRoutine(ReplaceOnNpcWithDelay(currentReplaceTime), "ReplaceOnNpcWithDelay");
}

engine::Routine RagdollWakeUper::ReplaceOnNpcWithDelay(float time) {
    co_await engine::WaitSeconds{time};
    // Passes a living body, so the true for the death event has no effect: handBodyBack looks at
    // it only for a dead one.
    DeInitRagdoll(false, true, false);
}

void RagdollWakeUper::TryWakeup() {
    if (!IsPlayer()) return;
    const float t = now();
    // Counts from Init or the last get-up start. The count is not reset here, so once 10 s have
    // passed each further call pushes and hurts again.
    if (t - knockdownTime <= ForceWakeupTime) return;

    const engine::Vec3 centre = transform().position();
    std::array<engine::Ref<engine::Collider>, kMaxPushed> found;
    const int n = engine::physics().overlapSphereInto(found, centre, PushRigidbodiesRadius,
                                                      engine::LayerMask::only(BigDynamicLayerNumber));
    for (int i = 0; i < n; ++i) {
        const engine::Collider* c = found[static_cast<std::size_t>(i)].get();
        if (!c || BigDynamicLayerNumber < 0) continue;
        if (engine::Rigidbody* body = c->attachedRigidbody())
            body->addExplosionForce(PushForce, centre, PushRigidbodiesRadius);
    }

    if (RagdollStatus* status = rdStatus.get())
        status->OnHit(DamageType::Instant, nullptr, PeriodicDamage, centre, engine::Vec3::zero(), 0.0f);

    // resistTime starts at the knockdown, so the first call past ForceWakeupTime straightens at
    // once. After one at 11 s, a call at 14 s is still too early (3 <= 3) and one at 15 s acts.
    if (t - resistTime <= ResistTimeout) return;
    for (const BodyPart& part : bodyParts) {
        engine::Transform* bone = part.Transform.get();
        if (!bone || !bone->gameObject().get<engine::Rigidbody>()) continue;
        // Halves the bend left in each bone that has a rigidbody: 60 degrees become 30, then 15
        // the next time.
        bone->setLocalRotation(engine::slerp(bone->localRotation(), engine::Quat::identity(), 0.5f));
    }
    resistTime = t;
}

void RagdollWakeUper::Drowning(float depth) {
    if (IsPlayer()) return;
    SetRagdollWakeUpStatus(false);
    engine::Transform* hips = hipsBone();
    if (!hips) return;
    RagdollDrowning* drowning = hips->gameObject().get<RagdollDrowning>();
    if (!drowning) drowning = &hips->gameObject().addComponent<RagdollDrowning>();
    drowning->Init(*hips, depth);
    const engine::Ref<RagdollDrowning> added(drowning);
    if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        pools->AddBeforeReturnEvent(engine::Ref<engine::GameObject>(&gameObject()), [added](engine::GameObject&) {
            if (RagdollDrowning* d = added.get()) engine::Engine::current().world().destroy(*d);
        });
}

void RagdollWakeUper::PlaceEntityToRagdollPlace() {
    engine::GameObject* body = mainObject.get();
    const engine::Transform* hips = hipsBone();
    if (body && hips) body->transform().setPosition(hips->position());
}

void RagdollWakeUper::SetupRagdollMark(engine::GameObject& object) {
    if (!object.get<RagdollMark>()) object.addComponent<RagdollMark>();
}

void RagdollWakeUper::DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly) {
    engine::GameObject* body = mainObject.get();
    // mainObject is cleared at the end, so a second call stops here and cannot hand back or pool
    // anything twice.
    if (!body) return;
    stopAllRoutines();

    const engine::Transform* root = rootTransform.get();
    const engine::Transform* hips = hipsBone();
    // A dead or instantly ended ragdoll may never have had its root moved, so the hips tell where
    // the body lies. After a normal get-up the root already stands on the ground below it.
    if ((mainObjectDead || instantly) && hips) body->transform().setPosition(hips->position());
    else if (root) body->transform().setPosition(root->position());
    if (root) body->transform().setRotation(root->rotation());

    GlobalComponent::PoolManager& pools = GlobalComponent::PoolManager::Instance();
    if (engine::Animator* animator = anim.get()) {
        animator->setEnabled(false);
        // Registered before handBodyBack, which may return the ragdoll to its pool at once; later
        // the callback would miss that return.
        if (root)
            pools.AddBeforeReturnEvent(engine::Ref<engine::GameObject>(&root->gameObject()),
                                       [](engine::GameObject& ragdoll) {
                                           if (engine::Animator* a = ragdoll.get<engine::Animator>())
                                               a->clearController();
                                       });
    }
    // An ended ragdoll lies as physics again (its next use starts lying).
    setBodiesKinematic(false);
    // handBodyBack reads the status's Health.Current after this call, so DeInit must leave that
    // value in place.
    if (RagdollStatus* status = rdStatus.get()) status->DeInit();

    // The hips keep a mark, so blasts and kicks still find the ragdoll.
    if (engine::Transform* parent = transform().parent()) SetupRagdollMark(parent->gameObject());
    handBodyBack(mainObjectDead, callOnDieEvent);

    mainObject = nullptr;
    CurrentState = RagdollState::Ragdolled;
    pools.ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()));
}

void RagdollWakeUper::handBodyBack(bool mainObjectDead, bool callOnDieEvent) {
    engine::GameObject* body = mainObject.get();
    HitEntity* entity = mainHitEntity.get();
    Human* human = mainHuman.get();
    const engine::Transform* root = rootTransform.get();
    engine::GameObject* ragdoll = root ? &root->gameObject() : nullptr;

    if (mainObjectDead) {
        // The event depends on the caller's flag, but the removal below is scheduled either way.
        if (callOnDieEvent && entity) entity->OnDieEventCaller();
        if (ragDollDestroyTime <= 0.0f) return;
        // For a Human only the due time is stored: at 120 s with a destroy time of 15 it becomes
        // 135. Other ragdolls go to the pool with the delay directly.
        if (human) human->DestroyRagdollTime = now() + ragDollDestroyTime;
        else if (ragdoll)
            GlobalComponent::PoolManager::Instance().ReturnToPoolWithDelay(engine::Ref<engine::GameObject>(ragdoll),
                                                                           ragDollDestroyTime);
        // Leaves before the code for the living, so a dead body is not switched on again here.
        return;
    }

    if (entity)
        if (const RagdollStatus* status = rdStatus.get()) entity->Health.Set(status->Health.Current);
    if (human) {
        human->ClearCurrentRagdoll();
        if (auto* player = dynamic_cast<Player*>(human)) {
            if (CameraManager* cameras = CameraManager::Instance()) {
                // The mode is reset only when it differs from the start mode; target and "Default"
                // configuration are set in both cases.
                if (cameras->GetCurrentCameraMode() != cameras->ActivateModeOnStart.get()) cameras->ResetCameraMode();
                cameras->SetCameraTarget(&player->transform());
                if (CameraMode* current = cameras->GetCurrentCameraMode()) current->SetCameraConfigMode("Default");
            }
            const engine::Vec3 euler = player->transform().eulerAngles();
            player->transform().setRotation(engine::Quat::fromEuler(0.0f, euler.y, 0.0f));
            player->setEnabled(true);
            if (PlayerManager* manager = PlayerManager::Instance())
                if (auto* driver = manager->AnimationController.get()) driver->ResetCollisionNormal();
        }
        human->CheckReloadOnWakeUp();
    } else if (ragdoll) {
        GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(ragdoll));
    }
    // Comes last, so the body wakes with its place, rotation and health already set.
    if (body) body->setActive(true);
}

}  // namespace Game
