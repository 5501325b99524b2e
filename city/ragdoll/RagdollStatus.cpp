/*
 * Runs the health, damage and rest check of a ragdoll that stands in for a living body. Init
 * gathers the rigid bodies and puts receivers on the main bones; the receivers then feed hits back
 * into OnHit, which may lead to OnDie and on to the real body. CheckWakeUpAbility starts a routine
 * that polls the same receivers until they rest. DeInit undoes Init, and since Init only appends
 * to damageRecievers, the two must come in pairs.
 */
#include "city/ragdoll/RagdollStatus.hpp"

#include <algorithm>

#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::RagdollStatus, "Game.RagdollStatus", Game::HitEntity) {}

namespace {

// The humanoid bones that stand for SourcedBonesNames, in the same order,
// for skeletons named otherwise; the chest is whichever of the two chest
// bones carries a body.
constexpr engine::HumanBone kSourcedBones[] = {
    engine::HumanBone::Hips,          engine::HumanBone::Head,          engine::HumanBone::Chest,
    engine::HumanBone::LeftUpperArm,  engine::HumanBone::RightUpperArm, engine::HumanBone::LeftLowerLeg,
    engine::HumanBone::RightLowerLeg,
};

// The index in SourcedBonesNames of the main bone `object` is; -1 when it is none.
int sourcedBoneIndex(const engine::GameObject& object, const engine::Animator* animator) {
    const auto& names = RagdollStatus::SourcedBonesNames;
    // The object's name is tried first; the animator serves only as a fallback. Both ways return
    // the same kind of index because kSourcedBones keeps the order of SourcedBonesNames: "head"
    // and HumanBone::Head both give 1.
    const auto byName = std::find(names.begin(), names.end(), object.name());
    if (byName != names.end()) return static_cast<int>(byName - names.begin());
    if (!animator) return -1;
    const engine::Transform* t = &object.transform();
    for (int i = 0; i < static_cast<int>(std::size(kSourcedBones)); ++i) {
        if (animator->boneTransform(kSourcedBones[i]) == t) return i;
        // Either chest bone yields the chest's index, 2.
        if (kSourcedBones[i] == engine::HumanBone::Chest && animator->boneTransform(engine::HumanBone::UpperChest) == t)
            return i;
    }
    return -1;
}

}  // namespace

void RagdollStatus::remapReferences(const engine::CloneMap& map) {
    HitEntity::remapReferences(map);
    wakeUper = map.map(wakeUper);
    WaterSensor = map.map(WaterSensor);
    mainRootObject = map.map(mainRootObject);
    for (auto& r : damageRecievers) r = map.map(r);
    for (auto& b : rigidbodies) b = map.map(b);
}

void RagdollStatus::Init(float maxHealth, float currentHealth, const Game::Defence& defence, engine::GameObject& root,
                         Game::Faction faction) {
    mainRootObject = engine::Ref<engine::GameObject>(&root);
    EntityManager::Instance().RegisterLivingRagdoll(*this);
    wakeUper = engine::Ref<RagdollWakeUper>(gameObject().get<RagdollWakeUper>());
    // Health takes the current value first, the reverse of this method's own parameter order.
    Health.Setup(currentHealth, maxHealth);
    Defence = defence;
    Faction = faction;
    Dead = false;

    const RagdollWakeUper* w = wakeUper.get();
    // Needs wakeUper, set above; without that component the stricter NPC limit holds.
    canNotWakeUpSpeed = w && w->IsPlayer() ? CanNotWakeUpSpeedPlayer : CanNotWakeUpSpeedNpc;

    // A list that is already filled is used as it is; DeInit empties it, so the next Init collects
    // the bodies afresh.
    if (rigidbodies.empty())
        for (engine::Rigidbody* body : root.getAllInChildren<engine::Rigidbody>(true)) rigidbodies.emplace_back(body);
    if (CharacterWaterSensor* sensor = WaterSensor.get()) sensor->Init(*this);

    const engine::Animator* animator = root.get<engine::Animator>();
    const engine::Transform& rootTransform = root.transform();
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        engine::GameObject& bone = body->gameObject();
        const int index = sourcedBoneIndex(bone, animator);
        if (index < 0) continue;
        RagdollDamageReciever* receiver = bone.get<RagdollDamageReciever>();
        // DeInit destroys the receivers, and one already marked for destruction may still sit on
        // the bone. Reusing it would leave the bone without a receiver once it goes, so a fresh
        // one is added.
        if (!receiver || receiver->isBeingDestroyed()) receiver = &bone.addComponent<RagdollDamageReciever>();
        receiver->RdStatus = engine::Ref<RagdollStatus>(this);
        receiver->Faction = faction;
        receiver->SetNPCShootVectorOffset(engine::Vec3::zero());
        receiver->rootParent = engine::Ref<engine::Transform>(const_cast<engine::Transform*>(&rootTransform));
        // The name is taken from the table by index, not from the object, so the head of a
        // skeleton named otherwise still counts. A hit of 10 on it reaches the status as 50.
        receiver->DamageMultiplier = SourcedBonesNames[static_cast<std::size_t>(index)] == HeadName
                                         ? HeadDamageMultiplier
                                         : DefaultDamageMultiplier;
        damageRecievers.emplace_back(receiver);
        // The other main bones are finished here; what follows attaches the chest's sensor.
        if (SourcedBonesNames[static_cast<std::size_t>(index)] != ChestName) continue;
        const engine::GameObject* source = BoneSource.get();
        if (!source) continue;
        engine::GameObject* sensor = nullptr;
        // A pool that throws is treated like one with no sensor, so the error does not escape from
        // Init.
        try {
            sensor = &GlobalComponent::PoolManager::Instance().GetFromPool(*source);
        } catch (const engine::Error&) {
            sensor = nullptr;
        }
        // Without a sensor from the pool the later bones get no receiver.
        if (!sensor) break;
        sensor->transform().setParent(&bone.transform(), false);
        sensor->transform().setLocalPosition(engine::Vec3::zero());
        // Position and rotation are reset because the sensor must sit exactly on the chest,
        // wherever its own transform stood before.
        sensor->transform().setLocalRotation(engine::Quat::identity());
        receiver->RecieverSensor = engine::Ref<engine::GameObject>(sensor);
    }
}

void RagdollStatus::CheckWakeUpAbility() {
    if (!gameObject().activeInHierarchy()) return;
    // Stopping the earlier check first keeps a single one running and starts its waiting time
    // over.
    stopRoutine("RestCheck");
    startRoutine(RestCheck(), "RestCheck");
}

engine::Routine RagdollStatus::RestCheck() {
    co_await engine::WaitSeconds{BeginCheckWakeUpAbilityTime};
    for (;;) {
        bool resting = true;
        // One fast bone is enough to fail the pass: with the NPC limit of 0.1, a shin at 0.2 m/s
        // keeps the ragdoll down. Receivers that are gone are skipped, so an empty list counts as
        // resting.
        for (const engine::Ref<RagdollDamageReciever>& ref : damageRecievers) {
            RagdollDamageReciever* receiver = ref.get();
            if (receiver && receiver->Magnitude() > canNotWakeUpSpeed) {
                resting = false;
                break;
            }
        }
        RagdollWakeUper* w = wakeUper.get();
        if (resting) {
            if (w) w->SetRagdollWakeUpStatus(true);
            // The check ends with the first resting pass; a ragdoll that is knocked down again
            // needs a new CheckWakeUpAbility.
            co_return;
        }
        if (w) w->TryWakeup();
        co_await engine::WaitSeconds{CheckWakeUpAbilityPeriod};
    }
}

void RagdollStatus::DeInit() {
    stopRoutine("RestCheck");
    for (const engine::Ref<RagdollDamageReciever>& ref : damageRecievers) {
        RagdollDamageReciever* receiver = ref.get();
        if (!receiver) continue;
        // The sensor must go back to the pool before its receiver is destroyed, since the receiver
        // holds the link to it. Clearing RdStatus makes a hit or contact that still reaches the
        // receiver do nothing.
        receiver->DeInit();
        receiver->RdStatus = nullptr;
        engine::Engine::current().world().destroy(*receiver);
    }
    damageRecievers.clear();
    rigidbodies.clear();
    EntityManager::Instance().UnregisterRagdoll(*this);
}

void RagdollStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, engine::Vec3 hitPos,
                          engine::Vec3 hitVector, float defenceReduction) {
    RagdollWakeUper* w = wakeUper.get();
    // The credit is copied before the base handles the hit, because that hit may already kill the
    // body.
    if (HitEntity* body = w ? w->OriginHitEntity() : nullptr) body->KilledByAbillity = KilledByAbillity;
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // Once the ragdoll has ended (a death included) its hits concern no body.
    if (RagdollWakeUper* after = wakeUper.get())
        if (after->mainObject) after->OnHealthChange(damage);
}

void RagdollStatus::OnDie() {
    Dead = true;
    RagdollWakeUper* w = wakeUper.get();
    HitEntity* body = w ? w->OriginHitEntity() : nullptr;
    if (body) {
        body->KilledByAbillity = KilledByAbillity;
        // The body has to die while the wake-up component still leads to it, so this comes before
        // the ragdoll is ended below.
        body->Die(LastHitOwner.get());
    }
    // The player's own death sequence ends his ragdoll.
    if (w && !w->IsPlayer()) w->DeInitRagdoll(true, true, false);
}

void RagdollStatus::Drowning(float waterHeight, float drowningDamageCounter) {
    (void)drowningDamageCounter;
    // Floating comes before the test for death, so a ragdoll that is already dead floats too; the
    // death and the stop below are for one still alive.
    if (RagdollWakeUper* w = wakeUper.get()) w->Drowning(waterHeight);
    if (Dead) return;
    OnDie();
    // The bodies are searched from the root again because OnDie may end the ragdoll, and DeInit
    // empties rigidbodies.
    if (const engine::GameObject* root = mainRootObject.get())
        for (engine::Rigidbody* body : root->getAllInChildren<engine::Rigidbody>(true)) {
            body->setVelocity(engine::Vec3::zero());
            body->setAngularVelocity(engine::Vec3::zero());
        }
}

void RagdollStatus::ApplyForce(const engine::Rigidbody* hitBody, engine::Vec3 force) {
    for (const engine::Ref<engine::Rigidbody>& ref : rigidbodies) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        // A force of 0.75 gives the struck bone 1.125 and the others 0.75. A null hitBody matches
        // no bone, so all get the plain force.
        const float share = body == hitBody ? ToSpecificBodyForceCounter : 1.0f;
        // As a velocity change the push ignores mass, so light and heavy bones gain the same speed
        // from the same force.
        body->addForce(force * share, engine::ForceMode::VelocityChange);
    }
}

// Searched on each call, so it does not depend on Init or on the rigidbodies list.
engine::Rigidbody* RagdollStatus::MainRigidbody() const { return gameObject().getInParent<engine::Rigidbody>(); }

}  // namespace Game
