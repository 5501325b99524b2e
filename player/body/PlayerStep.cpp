// The player's physics step: the input hub's state becomes a move state, an
// attack, stamina use, sounds, camera configuration changes and one input
// record for the locomotion driver.
#include <algorithm>
#include <cmath>

#include "camera/effects/CameraEffect.hpp"
#include "camera/effects/EffectManager.hpp"
#include "camera/effects/SprintShake.hpp"
#include "camera/input/Controls.hpp"
#include "camera/input/InputManager.hpp"
#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamera.hpp"
#include "camera/modes/CameraMode.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Random.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "player/abilities/SuperLandingAbility.hpp"
#include "player/aiming/TargetManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/locomotion/AnimationController.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "ui/game/DangerIndicator.hpp"
#include "ui/stats/StatBar.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "weapons/holder/WeaponController.hpp"
#include "weapons/ranged/EnergyAmmoRangedWeapon.hpp"
#include "weapons/ranged/RangedWeapon.hpp"
#include "world/sound/SoundManager.hpp"

namespace Game {

using Character::CharacterController::AnimationController;
using Character::CharacterController::TargetManager;
using Character::Input::InputManager;
using Character::Input::InputType;

namespace {

engine::Time& gameTime() { return engine::Engine::current().time(); }

// Seconds between two switches of the base state.
constexpr float kMoveStateSwitchDelay = 0.3f;
// Percentage of the maximum stamina below which the hero pants.
constexpr float kLowStaminaPercent = 15.0f;

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// Looked up on first use and kept; while the body has no weapon holder the lookup is repeated at
// each call.
WeaponController* Player::weaponController() {
    if (!weaponController_) weaponController_ = engine::Ref<WeaponController>(gameObject().get<WeaponController>());
    return weaponController_.get();
}

// Uses the camera mode stored by the last local physics step; without one the request is dropped.
void Player::SetCameraConfigMode(std::string_view configuration) {
    if (CameraMode* current = mode.get()) current->SetCameraConfigMode(configuration);
}

// The order of the steps matters. Water state and height damage come first and also apply to
// remote bodies. For the local hero, input is read, stamina may change it, movement is worked out
// from the result, then attack and move state are chosen, and the driver receives one finished
// record at the end.
void Player::onPhysicsStep() {
    Human::onPhysicsStep();
    AnimationController* driver = animController.get();
    const float dt = gameTime().delta();

    if (ToHighToFly()) {
        // Scaled by the step length, so the value acts as a rate per second: 10 with a step of
        // 0.02 s passes 0.2 to OnHit.
        OnHit(DamageType::Instant, nullptr, driver->OverHighDamagePerTic * dt, engine::Vec3::zero(),
              engine::Vec3::zero(), 0.0f);
        if (DangerIndicator* danger = DangerIndicator::Instance()) danger->Activate();
    } else if (DangerIndicator* danger = DangerIndicator::Instance()) {
        danger->Deactivate();
    }

    IsSwiming = CheckSwiming();
    IsDrowning = CheckDrowning();

    if (engine::ParticleSystem* effect = WaterEffect.get()) {
        const SurfaceSensor* sensor = surfaceSensor();
        const bool inWater = sensor && sensor->InWater();
        const bool overWater = sensor && IsFlying() && sensor->CurrSurfaceStatePack().AboveWater;
        // Emits while the hero is in water and also while he flies above it. The effect follows
        // his x and z but sits at the height of the water surface. Both flags imply a sensor, so
        // it can be read below.
        effect->emission.enabled = inWater || overWater;
        if (inWater || overWater) {
            const engine::Vec3 p = transform().position();
            effect->transform().setPosition({p.x, sensor->CurrWaterSurfaceHeight(), p.z});
        }
    }

    // Input, camera and movement belong to the local hero; a remote body ends its step here.
    if (Remote() || !driver) return;

    CameraManager* cameraManager = CameraManager::Instance();
    mode = engine::Ref<CameraMode>(cameraManager ? cameraManager->GetCurrentCameraMode() : nullptr);
    // The rendering camera, taken once a camera manager is there.
    if (!cam && cameraManager) {
        const MultiCamera* view = cameraManager->ViewCamera.get();
        cam = engine::Ref<engine::Transform>(view ? &view->transform() : &cameraManager->transform());
    }
    const InputManager* hub = inputManager.get();
    // Without an input hub each button reads as released, so the rest of the step needs no further
    // check for it.
    const auto button = [hub](InputType type) { return hub && hub->GetInput(type, false); };
    inputs.crouch = button(InputType::Crouch);
    inputs.moveInput = hub ? hub->GetInput(InputType::Move, engine::Vec2{}) : engine::Vec2{};
    inputs.sprint = button(InputType::Sprint);
    inputs.reset = button(InputType::Reset);
    inputs.jump = button(InputType::Jump);
    inputs.shootRope = button(InputType::ShootRope);
    inputs.fly = button(InputType::Fly);

    // Must follow the input reading and precede the movement: it can cancel the sprint and it
    // pushes the stick forward while sprinting, and MoveToCarFunction uses that changed stick.
    ProceedStamina();
    Health.DoFixedUpdate();
    MoveToCarFunction(inputs.moveInput);
    Footsteps();

    // Caps the speed of diagonal input: a stick at (1, 1) gives a length of about 1.41, which
    // becomes 1. Shorter vectors stay, so a half-pushed stick still moves slowly.
    if (move.sqrMagnitude() > 1.0f) move = move.normalized();
    const bool walk = button(InputType::Walk);
    // The walk button inverts the default: with WalkByDefault the factor is 0.5 and becomes 1
    // while it is held, otherwise 1 and becomes 0.5.
    const float walkFactor = WalkByDefault ? (walk ? 1.0f : 0.5f) : (walk ? 0.5f : 1.0f);
    move = move * walkFactor;

    // Requested in each step while dead. The reset comes after it, so in a step with both the
    // camera reset has the last word.
    if (Dead && cameraManager) cameraManager->SetMode(CameraManager::Type::Dead, false);
    if (inputs.reset) {
        if (cameraManager) cameraManager->ResetCameraMode();
        Resurrect(true);
    }

    const bool attack = button(InputType::Fire) && !Dead && driver->CanShootInCurrentState();
    WeaponController* weapons = weaponController();
    const bool rangedInHands = weapons && dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon()) != nullptr;
    // Needs a ranged weapon in hand and firm ground or the flying base state; shooting the rope
    // takes precedence over aiming.
    const bool aimRanged = button(InputType::Aim) && !Dead && !inputs.shootRope &&
                           (driver->AnimOnGround || defMoveState == MoveState::Fly) && rangedInHands;

    if (TargetManager* aiming = TargetManager::Instance(); aiming && aiming->UseAutoAim) {
        // The crosshair follows a living target only while the fire button is up.
        const bool follow = !button(InputType::Fire) && aiming->AutoAimTarget.alive();
        aiming->MoveCrosshair = follow;
        aiming->ColorCrosshair = follow;
    }

    // Called without an attack too, because its Aim flag helps choose the move state below.
    AttackState attackState = UpdateAttackState(attack);
    if (attackState.CanAttack) Attack();

    const MoveState previous = state;
    // Priority is sprint, aim, base state or flight switch, then crouch. While
    // needToSwitchDefMoveState is set the other branches are barred, so the new base state is
    // taken over before anything else can claim the state.
    if (inputs.sprint && !inputs.fly && !needToSwitchDefMoveState) {
        if (defMoveState == MoveState::Fly) state = MoveState::FlySprint;
        else if (driver->AnimOnGround) state = MoveState::Sprint;
        else state = MoveState::Default;
    } else if ((attackState.Aim || aimRanged) && !needToSwitchDefMoveState) {
        state = defMoveState == MoveState::Fly ? MoveState::FlyAim : MoveState::Aim;
    } else if (!inputs.crouch || needToSwitchDefMoveState) {
        // A flight switch happens in two parts: defMoveState changes at once, state follows in a
        // later step in which the switch condition no longer holds. With a switch at 10.0 s and
        // the fly input still on, nothing happens at 10.2 s, and after 10.3 s the base state
        // switches back.
        if (!driver->UseSuperFly || !inputs.fly || !driver->CanStartSuperFly()) {
            state = defMoveState;
            needToSwitchDefMoveState = false;
        } else if (gameTime().now() - moveStateSwitchTime > kMoveStateSwitchDelay) {
            // Leaving flight goes through ResetMoveState because the driver's drag has to be reset
            // as well.
            if (defMoveState == MoveState::Fly) ResetMoveState();
            else defMoveState = MoveState::Fly;
            needToSwitchDefMoveState = true;
            moveStateSwitchTime = gameTime().now();
        }
    } else {
        state = MoveState::Crouch;
    }

    // Other states keep the panel that is shown, so a flight sprint stays on the panel chosen for
    // flying.
    if (state != previous) {
        if (state == MoveState::Fly) Controls::SetControlsSubPanel(ControlsType::Character, 1);
        else if (state == MoveState::Default) Controls::SetControlsSubPanel(ControlsType::Character, 0);
    }

    const bool nearWallsNow = driver->FlyNearWalls();
    // Acts only when the value changes. It runs before OnMoveStateChanged, so if the move state
    // changes in the same step, that state's camera configuration is the one that stays.
    if (nearWallsNow != lastFlyNearWalls) {
        if (nearWallsNow) SetCameraConfigMode("SuperFlyNearWalls");
        else SetCameraConfigMode(state == MoveState::FlySprint ? "SuperFlySprint" : "SuperFly");
        lastFlyNearWalls = nearWallsNow;
    }
    nearWalls = nearWallsNow;

    if (state != previous) OnMoveStateChanged(previous, attackState);

    // Aim now follows the state that was chosen, not the request: aiming while sprinting ends in
    // Sprint, and the flag is cleared.
    attackState.Aim = state == MoveState::Aim || state == MoveState::FlyAim;
    Aim(attackState.Aim);

    // A point 100 units away along the look direction, measured from the body.
    lookPos = transform().position() + LookVector() * 100.0f;

    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Clears what the driver is told about attacking; Attack() and Aim() above have already run in
    // this step.
    if (MoveToCar || (interactions && interactions->inVehicle) || IsSwiming) attackState.Clear();

    Character::CharacterController::Input record;
    record.camMove = move;
    record.inputMove = engine::Vec3{inputs.moveInput.x, inputs.moveInput.y, 0.0f};
    record.lookPos = lookPos;
    record.crouch = state == MoveState::Crouch;
    // Jump and sprint are withheld during the automatic walk to a vehicle, which steers by itself.
    record.jump = inputs.jump && !MoveToCar;
    record.die = Dead;
    record.reset = inputs.reset;
    record.smoothAimRotation = false;
    record.aimTurn = false;
    record.sprint = inputs.sprint && !MoveToCar;
    record.shootRope = inputs.shootRope;
    // Taken from the base state, not from state, so the driver learns of a flight switch in the
    // step it happens and still flies during a flight sprint or aim.
    record.fly = defMoveState == MoveState::Fly;
    record.AttackState = attackState;
    driver->Move(record);
}

void Player::SetSprintShake(bool playing) {
    if (!EffectManager::Instance()) return;
    // Stopping a shake that was never made has nothing to stop.
    CameraEffect* shake =
        playing ? EffectManager::Create(EffectManager::Type::SprintShake) : EffectManager::Find<SprintShake>();
    if (!shake) return;
    if (playing) {
        // Looped because a sprint has no fixed length; OnMoveStateChanged ends the shake when the
        // sprint is left.
        shake->Loop = true;
        shake->Play();
    } else if (shake->Playing()) {
        shake->Stop();
    }
}

// Called after state has its new value and only when it differs from previous, so one call cannot
// both start and stop the sprint shake.
void Player::OnMoveStateChanged(MoveState previous, const AttackState& attack) {
    switch (state) {
        case MoveState::Default: SetCameraConfigMode("Default"); break;
        case MoveState::Crouch: SetCameraConfigMode("Crouch"); break;
        case MoveState::Sprint:
            SetCameraConfigMode("Sprint");
            SetSprintShake(true);
            break;
        case MoveState::Fly: SetCameraConfigMode("SuperFly"); break;
        case MoveState::FlySprint: SetCameraConfigMode("SuperFlySprint"); break;
        case MoveState::Aim:
        case MoveState::FlyAim:
            // Aiming with a melee weapon is told apart by the absence of a ranged attack state.
            SetCameraConfigMode(attack.RangedAttackState != RangedAttackState::None ? "Aim" : "MeleeAim");
            break;
    }
    // Covers each way out of a sprint, whichever state follows.
    if (previous == MoveState::Sprint) SetSprintShake(false);
}

void Player::ProceedStamina() {
    const AnimationController* driver = animController.get();
    const float dt = gameTime().delta();
    const float forward = driver ? driver->GetForwardAmount() : 0.0f;
    // Serves as the rate per second and as the least amount needed to sprint. With a cost of 10, a
    // stamina of 12 and a step of 0.02 s, 0.2 is spent; at 8 the sprint is refused and the display
    // receives -2.
    const float cost = defMoveState == MoveState::Fly ? StaminaPerFlySprint : StaminaPerSprint;
    CharacterStat& stamina = stats.stamina;

    StaminaRefillDelay -= dt;
    // Refilling waits for the delay to run out and for a calm hero: no sprint or jump input,
    // little forward motion, not swimming.
    if (StaminaRefillDelay <= 0.0f && !inputs.sprint && !inputs.jump && forward < 0.5f && !IsSwiming)
        stamina.DoFixedUpdate();
    if (IsSwiming) stamina.SetAmount(-StaminaPerSwim * dt);
    if (inputs.sprint && stamina.Current < cost) {
        inputs.sprint = false;
        // The display hears of the missing amount as of a change: a bar blinks.
        if (CharacterStatDisplay* display = stamina.StatDisplay.get()) display->OnChanged(stamina.Current - cost);
    }
    // Holding sprint without moving forward costs nothing and does not restart the refill delay.
    if (inputs.sprint && forward > 0.0f) {
        stamina.SetAmount(-cost * dt);
        StaminaRefillDelay = StaminaRefillDelayTimeout;
    }
    // Sprinting counts as a full forward push. As MoveToCarFunction sees this as steering, it also
    // ends an automatic walk to a vehicle.
    if (inputs.sprint) inputs.moveInput.y = 1.0f;

    engine::AudioSource* panting = StaminaAduioSource.get();
    // Compared as whole percentages: Max x 0.15 rounds a little above 15 % of
    // a maximum of 100, which would keep exactly 15 % panting.
    if (stamina.Current * 100.0f < stamina.Max * kLowStaminaPercent) {
        const bool playing = panting && panting->isPlaying();
        // The timer runs only while sprinting with the sound off, so panting starts after
        // TimeForStaminaSound seconds of sprinting at low stamina; once it plays, the timer is
        // held at its full value.
        if (!IsSprinting() || playing) timerForStaminaSound = TimeForStaminaSound;
        else timerForStaminaSound -= dt;
        if (timerForStaminaSound <= 0.0f && panting) panting->play();
        if (StatBar* bar = staminaStatBar.get()) bar->Blink(bar->BarColor);
    } else if (panting && panting->isPlaying()) {
        panting->stop();
    }
    // An energy weapon's rounds are the stamina: its counter follows every change.
    if (WeaponController* weapons = weaponController())
        if (dynamic_cast<const EnergyAmmoRangedWeapon*>(weapons->CurrentWeapon())) weapons->UpdateAmmoText();
}

// Sets move in one of two ways: along a path to the vehicle's door while MoveToCar holds, or from
// the stick. When the walk is broken off, control falls through to the stick part in the same
// step.
void Player::MoveToCarFunction(engine::Vec2 moveInput) {
    const float dt = gameTime().delta();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    engine::NavMeshAgent* walker = agent.get();
    DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.get() : nullptr;

    if (MoveToCar && vehicle && interactions) {
        const engine::Vec3 position = transform().position();
        MoveToCarTimer += dt;
        // A vehicle that moves too fast restarts the waiting time.
        if (vehicle->Speed() > BlocketMoveToCarSpeed) MoveToCarTimer = 0.0f;
        const bool mayInteract = interactions->IsAbleToInteractWithVehicle();
        // Ends a walk that takes too long: he gets in from where he stands, provided the
        // interaction is allowed. The walker is disabled first, as at the door.
        if (MoveToCarTimer >= MoveToCarTimeout && mayInteract) {
            if (walker) walker->setEnabled(false);
            MoveToCar = false;
            interactions->InteractionWithVehicle();
            move = engine::Vec3::zero();
            return;
        }
        const bool tooFar = engine::distance(position, vehicle->transform().position()) > RangeToStop;
        const bool steered = moveInput.sqrMagnitude() > 0.0f;
        if (tooFar || steered) {
            MoveToCar = false;
            // Steering away ends the walk: the vehicles no longer carve the mesh.
            if (steered) interactions->RemoveObstacles();
        } else {
            const engine::Transform* door = CarToMove.get();
            // Without a door point the vehicle's own position is the goal.
            const engine::Vec3 doorPoint = door ? door->position() : vehicle->transform().position();
            if (walker) {
                walker->setEnabled(true);
                walker->setDestination(doorPoint);
            }
            engine::Vec3 offset;
            // DistanceForDoor is compared with a squared length, so a value of 4 means 2 units.
            // The blocked-door test comes last and runs only when he is near enough and may
            // interact.
            if ((doorPoint - position).sqrMagnitude() < DistanceForDoor && mayInteract &&
                !vehicle->IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, true)) {
                if (walker) walker->setEnabled(false);
                MoveToCar = false;
                interactions->InteractionWithVehicle();
                move = engine::Vec3::zero();
                return;
            }
            // Steers to the next point of the walker's path rather than straight to the door, so
            // that he goes round obstacles.
            const engine::Vec3 target = walker ? walker->steeringTarget() : doorPoint;
            move = SmoothVelocityVector(target - position);
            // The smoothed vector has length 1 or is zero. With fakeRunningVector.x between 0 and
            // 1, only the zero result is replaced, which keeps him moving.
            if (move.magnitude() < fakeRunningVector.x) move = fakeRunningVector;
            return;
        }
    }

    // On foot: the stick in the camera's frame (the body's own without a camera).
    const engine::Transform* camera = cam.get();
    engine::Vec3 forward = camera ? camera->forward() : transform().forward();
    const engine::Vec3 right = camera ? camera->right() : transform().right();
    // On the ground the camera's pitch is removed and the length restored, so looking down does
    // not slow him. In flight the pitch stays and he climbs or dives where he looks.
    if (!IsFlying()) forward = flat(forward).normalized();
    camForward = forward;
    move = forward * moveInput.y + right * moveInput.x;
    MoveToCarTimer = 0.0f;
    if (walker) walker->setEnabled(false);
}

// Filters x and z together and drops the height. The length check avoids normalising a vector that
// is practically zero.
engine::Vec3 Player::SmoothVelocityVector(engine::Vec3 v) {
    velocityFilter.AddSample({v.x, v.z});
    const engine::Vec2 filtered = velocityFilter.GetValue();
    const engine::Vec3 result{filtered.x, 0.0f, filtered.y};
    if (result.magnitude() <= 0.00001f) return engine::Vec3::zero();
    return result.normalized();
}

void Player::Footsteps() {
    engine::AudioSource* source = AudioSource.get();
    const AnimationController* driver = animController.get();
    if (defMoveState == MoveState::Fly && driver) {
        if (!source) return;
        // The flight loops are the default body's: a switched body flies to them too.
        const PlayerManager* players = PlayerManager::Instance();
        const Player* defaultBody = players ? players->DefaulPlayer().get() : nullptr;
        const auto& loops = defaultBody ? defaultBody->FlySounds : FlySounds;
        if (!source->isPlaying() && !loops.empty()) {
            const int index = engine::Random::global().range(0, static_cast<int>(loops.size()));
            source->setClip(loops[static_cast<std::size_t>(index)]);
            source->play();
            FlyingSound = true;
        }
        // The stronger of forward and sideways motion sets the sound.
        const float amount = std::max(std::fabs(driver->GetForwardAmount()), std::fabs(driver->GetStrafeAmount()));
        // Comes to y / MaxHigh: at y = 100 with MaxHigh = 200 it is 0.5. At full motion the pitch
        // is then 1 + 0.25 x 0.75 = 1.1875 and the volume 1.25 times the sound setting.
        const float height = 1.0f - (driver->MaxHigh - transform().position().y) / driver->MaxHigh;
        const float setting = SoundManager::instance().GetSoundValue();
        source->setPitch(amount + height * height * 3.0f * 0.25f);
        source->setVolume((amount + height * height) * setting);
        return;
    }
    // The flight loop changed the pitch and volume of the shared source; both are restored once,
    // before the base class uses it for steps.
    if (FlyingSound && source) {
        source->stop();
        source->setPitch(1.0f);
        source->setVolume(SoundManager::instance().GetSoundValue());
        FlyingSound = false;
    }
    Human::Footsteps();
}

// More than a query: when the answer is true it has also run the base class's Swim. Flying bodies
// and transformers do not swim.
bool Player::CheckSwiming() {
    const SurfaceSensor* sensor = surfaceSensor();
    if (IsFlying() || IsTransformer || !sensor || !sensor->InWater()) return false;
    // The depth must exceed the size of SwimOffset, whatever its sign. With the surface at 10, the
    // body at 8.5 and an offset of -1.2, the depth of 1.5 is enough.
    if (sensor->CurrWaterSurfaceHeight() - transform().position().y <= std::fabs(SwimOffset)) return false;
    Human::Swim();
    return true;
}

// CheckSwiming calls Human::Swim by its qualified name; a plain Swim() there would come back here
// without end.
void Player::Swim() { IsSwiming = CheckSwiming(); }

// Changes the base state only; state follows when onPhysicsStep next takes it over.
void Player::ResetMoveState() {
    defMoveState = MoveState::Default;
    if (AnimationController* driver = animController.get()) driver->ResetDrag();
}

void Player::onContactBegin(const engine::Contact& contact) {
    const engine::GameObject* other = contact.gameObject.get();
    // A contact without an object gets -1 so that it can go through the same layer tests.
    const int layer = other ? other->layer() : -1;
    if (layer == smallDynamicLayerNumber || IsSwiming) return;
    // While the landing ability is enabled, only contacts with the big dynamic layer reach the
    // base class.
    if (SuperLandingAbility::IsEnabled() && layer != bigDynamicLayerNumber) return;
    Human::onContactBegin(contact);
}

void Player::OnCollisionSpecific(const engine::Contact& contact) {
    const AnimationController* driver = animController.get();
    if (IsTransformer || !driver || !driver->NeedCollisionCheckInCurrentState()) return;
    Human::OnCollisionSpecific(contact);
    // Asked after the base class has handled the hit; when it holds, the camera keeps its target.
    if (RDCollInvul()) return;
    if (CameraManager* cameras = CameraManager::Instance()) {
        engine::Transform* hips = GetRagdollHips();
        // Without hips the ragdoll's own transform is followed, so the camera stays with the
        // fallen body.
        if (!hips)
            if (engine::GameObject* ragdoll = CurrentRagdoll()) hips = &ragdoll->transform();
        if (hips) cameras->SetCameraTarget(hips);
    }
}

// Lets the driver's current state decide whether the base class's speed check applies; without a
// driver it is skipped.
void Player::VelocityCheck() {
    const AnimationController* driver = animController.get();
    if (driver && driver->NeedSpeedCheckInCurrentState()) Human::VelocityCheck();
}

}  // namespace Game
