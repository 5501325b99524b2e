/*
 * Lets the hero kick whatever stands in the trigger in front of him: characters, props, ragdolls
 * and vehicles. Trigger and physics callbacks keep the target, ground, distance and cooldown up to
 * date, and onUpdate combines them into isAbleToKick, which drives the button and gates the input.
 * An accepted press goes through an interstitial to KickStart, which starts the animation and
 * schedules MainKickBehaviour. That picks a handler by the target's layer, and the handler deals
 * damage, pushes and plays a sound. A static flag tells other code that a kick is under way.
 */
#include "player/abilities/SuperKick.hpp"

#include <charconv>
#include <string>

#include "camera/input/Controls.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/locomotion/AnimatorParameters.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/ConstValue.hpp"
#include "vehicles/DrivableMotorcycle.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/Transformer.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/props/PseudoDynamicObject.hpp"

namespace Game {

// KickStart schedules this method by its name, so the string here and the one given to callLater
// must stay the same.
ENGINE_REGISTER_TYPE(Game::SuperKick, "Game.SuperKick", engine::Behaviour) {
    t.method("MainKickBehaviour", &Game::SuperKick::MainKickBehaviour);
}

namespace {

// The kick state and the engine it was set in, known by that engine's
// persistent scene: another engine reads it as off.
struct KickState {
    bool value = false;
    engine::Ref<engine::Scene> host;
};

KickState& kickState() {
    static KickState s;
    return s;
}

// Null when no engine is running; the kick state then reads as off.
engine::Scene* currentHost() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->world().persistentScene() : nullptr;
}

// The shortest text that reads back as the same float ("5", "1.5").
std::string floatText(float value) {
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

// A ragdoll is searched from a body part upward over this many parents.
constexpr int kMaxRagdollParents = 6;

}  // namespace

bool SuperKick::isInKickState() {
    const KickState& s = kickState();
    return s.value && s.host.alive() && s.host.get() == currentHost();
}

// The flag is stamped with the current engine each time, which is what isInKickState checks before
// it believes the value.
void SuperKick::SetIsInKickState(bool value) {
    KickState& s = kickState();
    s.value = value;
    s.host = engine::Ref<engine::Scene>(currentHost());
}

// After cloning, the copied references are passed through the map so that they can point at the
// clone's own objects.
void SuperKick::remapReferences(const engine::CloneMap& map) {
    SuperKickButton = map.map(SuperKickButton);
    targetCollider = map.map(targetCollider);
    animationController = map.map(animationController);
    player = map.map(player);
}

// The manager's player comes first; a player among the parents is the fallback when there is no
// manager or it holds none.
void SuperKick::onStart() {
    animationController = engine::Ref<AnimationControllerType>(gameObject().getInParent<AnimationControllerType>());
    const PlayerManager* manager = PlayerManager::Instance();
    Game::Player* current = manager ? manager->Player.get() : nullptr;
    if (!current) current = gameObject().getInParent<Game::Player>();
    player = engine::Ref<Game::Player>(current);
}

// The order matters: the button and the input both use the isAbleToKick worked out just before.
// Stamina is refreshed last, so KickConditions sees the value from the previous frame.
void SuperKick::onUpdate() {
    KickConditions();
    EnableButton();
    KickProcessing();
    StaminaProcessing(false);
}

void SuperKick::onPhysicsStep() {
    GroundCheck();
    DistanceCheck();
    kickTimer -= engine::Engine::current().time().delta();
}

// The first collider to touch is kept while others overlap. A new one is taken once the target has
// left, gone too far or become inactive.
void SuperKick::onTriggerStay(engine::Collider& other) {
    if (!targetCollider) targetCollider = engine::Ref<engine::Collider>(&other);
}

void SuperKick::onTriggerEnd(engine::Collider& other) {
    if (targetCollider.get() == &other) ForgetTarget();
}

// Also ends the kick state, so a target lost between the start of the kick and the strike does not
// leave the flag on.
void SuperKick::ForgetTarget() {
    targetCollider = nullptr;
    SetIsInKickState(false);
}

void SuperKick::Reset() {
    isAbleToKick = false;
    SetIsInKickState(false);
    if (engine::GameObject* button = SuperKickButton.get()) button->setActive(false);
}

// A swimming hero counts as not grounded, whatever the animation driver reports.
void SuperKick::GroundCheck() {
    const AnimationControllerType* driver = animationController.get();
    const Game::Player* hero = player.get();
    isGrounded = driver && driver->AnimOnGround && !(hero && hero->IsSwiming);
}

// Measures between the two transform positions, not between surfaces, so a large target can be
// touching and still count as too far. Without a target or a hero the last result stays.
void SuperKick::DistanceCheck() {
    const engine::Collider* target = targetCollider.get();
    const Game::Player* hero = player.get();
    if (!target || !hero) return;
    distance = engine::distance(target->transform().position(), hero->transform().position());
    isEnoughClose = distance <= MaxKickDistance;
    if (!isEnoughClose) ForgetTarget();
}

// With `spend` false this just refreshes isEnoughStamina. With true it also passes the cost as a
// negative amount, provided there is enough; the flag itself keeps the value from before the
// spending until the next call.
void SuperKick::StaminaProcessing(bool spend) {
    Game::Player* hero = player.get();
    if (!hero) {
        isEnoughStamina = false;
        return;
    }
    isEnoughStamina = hero->stats.stamina.Current >= static_cast<float>(staminaForKick);
    if (isEnoughStamina && spend) hero->stats.stamina.SetAmount(-static_cast<float>(staminaForKick));
}

// An inactive target is dropped first, because the condition below tests targetCollider.
void SuperKick::KickConditions() {
    if (const engine::Collider* target = targetCollider.get())
        if (!target->gameObject().activeInHierarchy()) ForgetTarget();
    const Game::Player* hero = player.get();
    bool transforming = false;
    if (hero && hero->IsTransformer)
        if (const Transformer* transformer = hero->Transformer.get()) transforming = transformer->transformating;
    // kickTimer must be strictly below zero: KickStart sets it to KickCooldown and physics steps
    // count it down from there.
    isAbleToKick = targetCollider && isGrounded && isEnoughStamina && isEnoughClose && hero && !hero->MoveToCar &&
                   hero->isActiveAndEnabled() && kickTimer < 0.0f && !transforming;
}

void SuperKick::EnableButton() {
    engine::GameObject* button = SuperKickButton.get();
    // setActive is called on a change, not each frame.
    if (button && button->activeSelf() != isAbleToKick) button->setActive(isAbleToKick);
}

void SuperKick::KickProcessing() {
    if (!Controls::GetButtonDown(SuperKickAxisName) || !isAbleToKick) return;
    // The callback may run after this component is gone, so it holds a Ref and checks it instead
    // of capturing `this`.
    const engine::Ref<SuperKick> self(this);
    AdsManager::ShowInterstitial(ConstValue::PositionAdsName(ConstValue::PositionAds::gameplay_kick_button), [self] {
        if (SuperKick* kick = self.get()) kick->KickStart();
    });
}

// Starts the cooldown and the kick state at once, while the strike waits TimeOffsetForAnimation so
// that it falls inside the animation.
void SuperKick::KickStart() {
    kickTimer = KickCooldown;
    SetIsInKickState(true);
    engine::Animator* animator = nullptr;
    if (const AnimationControllerType* driver = animationController.get()) animator = driver->MainAnimator.get();
    // Without a driver or its animator, the one on the hero's own object is used.
    if (!animator)
        if (const Game::Player* hero = player.get()) animator = hero->gameObject().get<engine::Animator>();
    if (animator) animator->setTrigger(Character::CharacterController::AnimatorParameters::kDoAbility);
    callLater("MainKickBehaviour", TimeOffsetForAnimation);
    StaminaProcessing(true);
}

// The target is read again here because it may have changed or gone since KickStart. Without one
// the kick simply ends.
void SuperKick::MainKickBehaviour() {
    engine::Collider* target = targetCollider.get();
    if (!target) {
        SetIsInKickState(false);
        return;
    }
    // Must be set before a handler runs, since Damage passes hitPosition on to the victim.
    hitPosition = target->closestPoint(transform().position());
    engine::Rigidbody* body = target->attachedRigidbody();
    const int layer = target->gameObject().layer();
    if (layer == CharacterLayerIndex) KickCharacter(body);
    else if (layer == SmallDynamicLayerIndex) KickSmallDynamic(body);
    else if (layer == BigDynamicLayerIndex) KickBigDynamic(body);
    else engine::log::error("Try to kick an unknown layer! " + std::string(target->gameObject().name()), this);
}

void SuperKick::Damage(HitEntity& victim) {
    Game::Player* hero = player.get();
    // The hit direction is the hero's forward, or this object's own when there is no hero.
    const engine::Vec3 forward = hero ? hero->transform().forward() : transform().forward();
    victim.OnHit(DamageType::MeleeHit, hero, kickDamage, hitPosition, forward, 0.0f);
}

void SuperKick::PlayKickSound(TypeOfSound sound) {
    if (PointSoundManager* sounds = PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(transform().position(), sound);
}

void SuperKick::KickCharacter(engine::Rigidbody* body) {
    HitEntity* victim = body ? body->gameObject().get<HitEntity>() : nullptr;
    if (!victim) {
        SetIsInKickState(false);
        return;
    }
    // Null for a victim that is not a humanoid NPC; such a victim is pushed on its own body below.
    auto* npc = dynamic_cast<HumanoidStatusNPC*>(victim);
    if (npc)
        if (BaseNPC* root = npc->BaseNPC.get()) root->ChangeController(BaseNPC::NPCControllerType::Smart);
    // Worked out before any damage is dealt, because the ragdoll replacement needs the resulting
    // health ahead of the hit. Health 30 and a kickDamage of 50 would give -20.
    const float healthAfter = victim->Health.Current - kickDamage;
    if (victim->DeadByDamage(kickDamage)) victim->KilledByAbillity = WeaponNameList::Ability;
    if (!npc) {
        // Any other entity on the character layer takes the push on its own body.
        Push(*body, multipliers.human);
    } else if (npc->Ragdollable) {
        engine::GameObject* ragdoll = nullptr;
        npc->ReplaceOnRagdoll(healthAfter, ragdoll);
        // The hips are asked for after the replacement, and the push goes to their body instead of
        // the NPC's. If there are none, the kick state is ended here, as Push would otherwise do
        // it.
        engine::Transform* hips = npc->GetRagdollHips();
        if (engine::Rigidbody* hipsBody = hips ? hips->gameObject().get<engine::Rigidbody>() : nullptr)
            Push(*hipsBody, multipliers.human);
        else SetIsInKickState(false);
    } else {
        SetIsInKickState(false);
    }
    // Damage comes last, after the kill has been credited to the ability and the ragdoll has taken
    // the push.
    Damage(*victim);
    PlayKickSound(TypeOfSound::KickHumen);
}

// Handles a pseudo-dynamic prop first and otherwise treats the target as part of a ragdoll. `body`
// may be null; the target collider's object is then searched for the prop.
void SuperKick::KickSmallDynamic(engine::Rigidbody* body) {
    // A prop that is static until struck: it becomes a body of its own first.
    engine::GameObject& holder = body ? body->gameObject() : targetCollider->gameObject();
    if (PseudoDynamicObject* prop = holder.get<PseudoDynamicObject>()) {
        prop->ReplaceOnDynamic(engine::Vec3::zero(), engine::Vec3::zero());
        engine::Rigidbody* pushed = prop->ownRigidbody.get();
        // If the prop names no body of its own, the struck body is pushed, or else one found on
        // the holder.
        if (!pushed) pushed = body ? body : holder.get<engine::Rigidbody>();
        if (pushed) Push(*pushed, multipliers.PDO);
        PlayKickSound(TypeOfSound::KickObj);
        return;
    }
    // Up from the body part: a ragdoll mark or a damage receiver ends the
    // search; a parent without a body, or too many parents, ends it empty.
    engine::Rigidbody* level = body;
    // Step 0 is the struck part itself, so up to seven objects are examined: the part and six
    // parents. A receiver is tested before a mark because it takes damage as well as the push; a
    // mark takes the push alone.
    for (int step = 0; level; ++step) {
        engine::GameObject& o = level->gameObject();
        if (RagdollDamageReciever* receiver = o.get<RagdollDamageReciever>()) {
            Damage(*receiver);
            Push(*level, multipliers.ragdoll);
            PlayKickSound(TypeOfSound::KickHumen);
            return;
        }
        if (o.get<RagdollMark>()) {
            Push(*level, multipliers.ragdoll);
            PlayKickSound(TypeOfSound::KickHumen);
            return;
        }
        if (step == kMaxRagdollParents) break;
        const engine::Transform* parent = o.transform().parent();
        level = parent ? parent->gameObject().get<engine::Rigidbody>() : nullptr;
    }
    engine::log::error("Can't find ragdoll for kick", this);
}

void SuperKick::KickBigDynamic(engine::Rigidbody* body) {
    // A target without a rigidbody may still be a static prop, which KickSmallDynamic can turn
    // into a dynamic one.
    if (!body) {
        KickSmallDynamic(nullptr);
        return;
    }
    const DrivableVehicle* vehicle = body->gameObject().get<DrivableVehicle>();
    if (!vehicle) {
        Push(*body, multipliers.PDO);
        PlayKickSound(TypeOfSound::KickObj);
        return;
    }
    // The vehicle's status is the damageable part among its children.
    if (VehicleStatus* status = vehicle->gameObject().getInChildren<VehicleStatus>()) Damage(*status);
    // The motorcycle test works on the actual type, so that motorcycles can have a push multiplier
    // separate from other vehicles.
    const bool motorcycle = dynamic_cast<const DrivableMotorcycle*>(vehicle) != nullptr;
    Push(*body, motorcycle ? multipliers.motorcycle : multipliers.car);
    PlayKickSound(TypeOfSound::KickCar);
}

// Applies the final shove and ends the kick state, so handlers that reach it need not clear the
// flag themselves.
void SuperKick::Push(engine::Rigidbody& body, float multiplier) {
    engine::log::info("PUSH FORCE = " + floatText(multiplier), this);
    const engine::Transform& kick = transform();
    // ForceMode::Force divides by mass, so multiplying by it here gives bodies of 2 and 2000 the
    // same acceleration. With IgnoreMass off the factor is 1 and heavier bodies move less.
    const float mass = IgnoreMass ? body.mass() : 1.0f;
    const engine::Vec3 force =
        (kick.forward() * HorizontalPushForce + kick.up() * VerticalPushForce) * mass * multiplier;
    // The force acts one unit above the kick's position, not at the body's centre, so it can also
    // make the body turn.
    body.addForceAtPosition(force, kick.position() + engine::Vec3(0.0f, 1.0f, 0.0f), engine::ForceMode::Force);
    body.addTorque(-kick.up());
    SetIsInKickState(false);
}

}  // namespace Game
