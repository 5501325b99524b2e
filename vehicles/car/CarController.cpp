/*
 * Drives a wheeled vehicle from the player's input for the length of one ride. Init collects the
 * wheels, the sounds and the gear steps; from then on onUpdate steers, while onPhysicsStep
 * measures the speed and passes it through braking, gear shifting and engine pitch before applying
 * forces. The members speed, isBraking, currGear and gearEffect carry results between these steps,
 * so their order matters. DeInit ends the ride at once or, when the driver's exit is animated,
 * through a delayed call that CompleteDeInitNow can bring forward.
 */
#include "vehicles/car/CarController.hpp"

#include <cmath>

#include "camera/input/Controls.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/host/Engine.hpp"
#include "engine/time/Time.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/car/SteeringWheels.hpp"
#include "vehicles/core/VehicleSound.hpp"
#include "weapons/SparksHitEffect.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CarController, "Game.CarController", Game::VehicleController) {
    // callLater, isCallPending and cancelCalls use this method by the same text, so the strings
    // have to change together.
    t.method("DeferredDeInit", &Game::CarController::DeferredDeInit);
}

namespace {

using GlobalComponent::PoolManager;
using engine::mathf::clamp01;
using engine::mathf::lerp;

constexpr float kMetresPerSecondToKmh = 3.6f;
// How long scratch sparks stay before they go back to their pool.
constexpr float kScratchLifetime = 1.0f;

float stepTime() { return engine::Engine::current().time().delta(); }

}  // namespace

void CarController::remapReferences(const engine::CloneMap& map) {
    VehicleController::remapReferences(map);
    ScratchParticles = map.map(ScratchParticles);
}

// Without a player the factor is 1, which leaves the products it enters unchanged.
float CarController::PlayerStat(StatsList stat) const {
    const Game::Player* driver = player.get();
    return driver ? driver->stats.GetPlayerStat(stat) : 1.0f;
}

// Reverse allows half the speed: a MaxSpeed of 200 with a stat of 1.1 gives 220 forwards and 110
// backwards.
float CarController::CalcMaxSpeed(bool reverse) const {
    const Game::DrivableVehicle* vehicle = DrivableVehicle.get();
    const float top = vehicle ? vehicle->MaxSpeed : 0.0f;
    return (reverse ? top * 0.5f : top) * PlayerStat(StatsList::DrivingMaxSpeed);
}

// Measures along the car's nose, so the value is negative in reverse and a sideways slide adds
// nothing; 20 m/s straight ahead is 72.
float CarController::CalcSpeedKmh() const {
    const engine::Rigidbody* body = MainRigidbody.get();
    return body ? engine::dot(body->velocity(), body->transform().forward()) * kMetresPerSecondToKmh : 0.0f;
}

// One wheel in the air is enough for false. Empty references are skipped, and a car without wheels
// counts as on the ground.
bool CarController::OnGround() const {
    for (const auto& ref : wheels)
        if (const engine::WheelCollider* wheel = ref.get(); wheel && !wheel->isGrounded()) return false;
    return true;
}

// Looser than OnGround: a single touching wheel will do, but a car without wheels gives false.
bool CarController::EnabledToExit() const {
    for (const auto& ref : wheels)
        if (const engine::WheelCollider* wheel = ref.get(); wheel && wheel->isGrounded()) return true;
    return false;
}

// --- ride ------------------------------------------------------------------------

void CarController::Init(Game::DrivableVehicle& vehicle) {
    VehicleController::Init(vehicle);
    wheels.clear();
    steerWheels.clear();
    if (engine::Rigidbody* body = MainRigidbody.get()) {
        for (engine::WheelCollider* wheel : body->gameObject().getAllInChildren<engine::WheelCollider>(true))
            wheels.emplace_back(wheel);
        if (const SteeringWheels* steered = body->gameObject().getInChildren<SteeringWheels>(true))
            steerWheels = steered->Wheels;
    }
    // StopVehicle leaves the brakes on at the end of a ride, so they are released here or the car
    // would start held.
    for (const auto& ref : wheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->setBrakeTorque(0.0f);

    CarSpecific* car = dynamic_cast<CarSpecific*>(VehicleSpecific.get());
    carSpecific = engine::Ref<CarSpecific>(car);
    vehicleStatus = engine::Ref<VehicleStatus>(vehicle.GetVehicleStatus());
    if (car) {
        vehicleSound = vehicle.SoundsPrefab;
        // The car's own sounds replace those in the sound object; what the car leaves empty keeps
        // the value already there.
        if (VehicleSound* sounds = vehicleSound.get()) {
            if (!car->EngineSounds.empty()) sounds->EngineSounds = car->EngineSounds;
            if (car->GearShiftSound) sounds->GearShiftSound = car->GearShiftSound;
        }
        if (engine::AudioSource* brake = BrakeAudioSource.get(); brake && car->BrakeSound) {
            brake->setClip(car->BrakeSound);
            brake->loop = true;
        }
        if (engine::AudioSource* engineSource = EngineAudioSource.get()) engineSource->setPitch(StartPitch);
    }

    // Every ride starts in the lowest gear with the pull and the pitch at rest.
    currGear = 0;
    gearEffect = 1.0f;
    shiftGearTimer = 0.0f;
    averageSpeed = 0.0f;
    reducePitch = false;
    isBraking = false;
    speed = 0.0f;

    const float maxSpeed = CalcMaxSpeed(false);
    // Spreads the speed below the last gear's share evenly over the other gears. For example, a
    // top speed of 200, a share of 0.2 and 5 gears give steps of 160 / 4 = 40 and a shift pause of
    // 200 / (40 * 5) = 1 second. A step of 0 would divide by zero, hence the fixed pause.
    speedToNextGear = (maxSpeed - lastGearOverallPercentage * maxSpeed) / static_cast<float>(GearsCount - 1);
    shiftGearTimeOut = speedToNextGear > 0.0f ? maxSpeed / (speedToNextGear * static_cast<float>(GearsCount)) : 0.9f;
    player = engine::Ref<Game::Player>(PlayerInteractionsManager::CurrentPlayer());
    inited = true;
}

void CarController::Animate(Game::DrivableVehicle& vehicle) {
    VehicleController::Animate(vehicle);
    const CarSpecific* car = carSpecific.get();
    engine::Animator* animator = car ? car->CarAnimator.get() : nullptr;
    if (!animator || !vehicle.animatingGetInOut) return;
    animator->setBool(CarSpecific::EnterInCarAnimatorBool, true);
    animator->setTrigger(CarSpecific::LeftDoorOpenTrigger);
}

// The wheels and the status are needed by StopVehicle, so it runs before they are forgotten.
// Clearing IsInitialized stops steering and driving at once, even when the rest waits for the door
// animation, during which carSpecific stays set.
void CarController::DeInit(std::function<void()> callbackAfterDeInit) {
    StopVehicle(false);
    if (engine::AudioSource* engineSource = EngineAudioSource.get()) engineSource->stop();
    IsInitialized = false;
    engineEnabled = true;
    const CarSpecific* car = carSpecific.get();
    engine::Animator* animator = car ? car->CarAnimator.get() : nullptr;
    const Game::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (animator && vehicle && vehicle->animatingGetInOut) {
        animator->setBool(CarSpecific::EnterInCarAnimatorBool, false);
        animator->setTrigger(CarSpecific::LeftDoorOpenTrigger);
        // Kept in a member because the delayed call is made by name and carries no arguments.
        deInitAction = std::move(callbackAfterDeInit);
        callLater("DeferredDeInit", car->GetOutAnimationTime);
    } else {
        ForgetRide();
        VehicleController::DeInit(std::move(callbackAfterDeInit));
    }
    inited = false;
}

void CarController::DeferredDeInit() {
    // The callback is moved out and the member emptied first, so a new DeInit started from the
    // callback can store its own without it being lost.
    std::function<void()> callback = std::move(deInitAction);
    deInitAction = nullptr;
    ForgetRide();
    VehicleController::DeInit(std::move(callback));
}

void CarController::CompleteDeInitNow() {
    if (!isCallPending("DeferredDeInit")) return;
    // Cancelled before running it directly, otherwise the delayed call would come later and end a
    // ride a second time.
    cancelCalls("DeferredDeInit");
    DeferredDeInit();
}

void CarController::ForgetRide() {
    // The brake sound loops, so it has to be stopped before the flag that tells of it is cleared.
    if (isBraking)
        if (engine::AudioSource* brake = BrakeAudioSource.get()) brake->stop();
    isBraking = false;
    wheels.clear();
    steerWheels.clear();
    carSpecific = engine::Ref<CarSpecific>();
    vehicleStatus = engine::Ref<VehicleStatus>();
    vehicleSound = engine::Ref<VehicleSound>();
}

// With inMoment the car stands still at once; without it the wheel brakes bring it to rest.
void CarController::StopVehicle(bool inMoment) {
    if (inMoment)
        if (engine::Rigidbody* body = MainRigidbody.get()) body->setVelocity(engine::Vec3::zero());
    for (const auto& ref : wheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->setBrakeTorque(BrakeTorque);
    if (const VehicleStatus* status = vehicleStatus.get())
        if (engine::Collider* main = status->MainCollider.get()) main->setMaterial(standartFrictionMaterial);
}

void CarController::Drowning() {
    if (!inited) return;
    VehicleController::Drowning();
    if (engine::AudioSource* engineSource = EngineAudioSource.get()) engineSource->stop();
    for (const auto& ref : wheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->setBrakeTorque(BrakeTorque);
}

// --- driving ---------------------------------------------------------------------

void CarController::onUpdate() {
    if (!IsInitialized) return;
    const float angle = Controls::GetAxis(SteerAxeName) * SteerMaxAngle;
    for (const auto& ref : steerWheels)
        if (engine::WheelCollider* wheel = ref.get()) wheel->setSteerAngle(angle);
}

void CarController::onPhysicsStep() {
    VehicleController::onPhysicsStep();
    if (!IsInitialized) {
        // After a ride ends during braking, the sound is stopped here once; clearing isBraking
        // keeps later steps from repeating it.
        if (isBraking)
            if (engine::AudioSource* brake = BrakeAudioSource.get()) {
                isBraking = false;
                brake->stop();
            }
        return;
    }
    const float dt = stepTime();
    speed = CalcSpeedKmh();
    const float v = Controls::GetAxis(ThrottleAxeName);
    const float h = Controls::GetAxis(SteerAxeName);
    // Below 1 km/h the whole speed is 0, so no braking is detected.
    isBraking = v * std::trunc(speed) < 0.0f;
    BrakeEffect();
    // Braking is judged from the raw axis, while the drive gets 0 with the engine off, so a car
    // with a dead engine can still brake.
    const float throttle = engineEnabled ? v : 0.0f;
    ShiftGears(throttle);
    ProceedEnginePitchSound(throttle);

    engine::Rigidbody* body = MainRigidbody.get();
    Game::DrivableVehicle* vehicle = DrivableVehicle.get();
    if (!body || !vehicle) return;
    const float limit = CalcMaxSpeed(speed < 0.0f);
    // Above the limit, input against the motion must still act. Rolling at 120 with a limit of
    // 100, forward throttle adds nothing, but reverse throttle slows the car.
    const bool opposing = (throttle < 0.0f && speed > 0.0f) || (throttle > 0.0f && speed < 0.0f);
    if (std::abs(speed) < limit || opposing) {
        // The body is pushed just when all wheels touch, so throttle in the air does not
        // accelerate it.
        if (OnGround())
            body->addRelativeForce(engine::Vec3::forward() * (throttle * PullForce * dt * gearEffect *
                                                              vehicle->Acceleration *
                                                              PlayerStat(StatsList::CarAcceleration)));
        // The torque is shared evenly between the wheels; the check avoids dividing by zero.
        const float share = wheels.empty() ? 0.0f : dt * throttle * EngineTorque / static_cast<float>(wheels.size());
        for (const auto& ref : wheels) {
            engine::WheelCollider* wheel = ref.get();
            if (!wheel) continue;
            wheel->setMotorTorque(isBraking ? 0.0f : share);
            wheel->setBrakeTorque(isBraking ? PullForce : 0.0f);
        }
    } else {
        // At the top speed the wheels stop driving as well as the pull.
        for (const auto& ref : wheels)
            if (engine::WheelCollider* wheel = ref.get()) wheel->setMotorTorque(0.0f);
    }
    // In reverse the turning force is mirrored, so the car swings the way its steered wheels lead
    // it.
    const float direction = speed >= 0.0f ? 1.0f : -1.0f;
    body->addRelativeTorque(engine::Vec3::up() * (direction * h * RotateForce * dt));
    vehicle->ApplyStabilization(engine::Engine::current().time().fixedStep() * StabilizationForce);
}

// Moves by one gear at most per pause. With steps of 40, gear 2 is entered above 40 and left below
// 20, gear 3 above 80 and below 60; the gap stops the gears from flickering around a limit.
void CarController::ShiftGears(float throttle) {
    const float dt = stepTime();
    shiftGearTimer -= dt;
    if (shiftGearTimer > 0.0f) return;
    if (std::abs(throttle) < 0.2f || std::abs(speed) < 0.1f) return;
    const float s = speedToNextGear;
    const float g = static_cast<float>(currGear);
    // Sets how fast the pull recovers. With steps of 40, 5 gears, gear 2 and speed 60: 1 - 0.5 *
    // (0.4 + 0.5) = 0.55.
    float target = 1.0f - 0.5f * (g / static_cast<float>(GearsCount) + (speed - s * (g - 1.0f)) / s);
    if (speed <= 0.0f && currGear != 0) {
        currGear = 0;
        target = 1.0f;
        shiftGearTimer = shiftGearTimeOut;
    }
    const float gear = static_cast<float>(currGear);
    if (speed > s && currGear <= GearsCount - 1 && speed > s * gear) {
        ++currGear;
        // Halves the pull after a shift up. It stays halved during the pause, because the early
        // return above skips the recovery at the end.
        gearEffect = 0.5f;
        shiftGearTimer = shiftGearTimeOut;
    } else if (currGear >= 2 && speed + 0.5f * s < s * (gear - 1.0f)) {
        --currGear;
        shiftGearTimer = shiftGearTimeOut;
    }
    gearEffect = lerp(gearEffect, 1.0f, clamp01(std::abs(target) * dt));
}

void CarController::ProceedEnginePitchSound(float throttle) {
    engine::AudioSource* engineSource = EngineAudioSource.get();
    if (!MainRigidbody || !engineSource) return;
    const float dt = stepTime();
    const float p = carSpecific ? carSpecific->PitchOffset : 0.0f;
    const float s = speedToNextGear;
    // Follows the speed with a lag, so the pitch does not jump with each bump.
    averageSpeed = lerp(averageSpeed, speed, clamp01(dt));
    float low = 0.0f;
    float mid = 0.0f;
    float high = 0.0f;
    // low, mid and high are the idle, wanted and highest pitch. Without an offset and with steps
    // of 40, gear 2 at an average of 60 wants 60 / 80 = 0.75; gear 1 at 20 wants 0.4 + 0.5 * 0.4 =
    // 0.6.
    if (currGear > 1) {
        low = p + 0.45f;
        mid = p + averageSpeed / (s * static_cast<float>(currGear));
        high = p + 2.0f;
    } else {
        low = p + 0.4f;
        mid = low + (std::abs(averageSpeed) / s + p) * low;
        high = p + 1.5f;
    }
    // Remembers that the pitch had been falling. When the throttle returns, the pitch glides
    // towards mid and follows it directly once within 0.01, which avoids an audible jump.
    bool wasReducing = false;
    if (std::abs(throttle) < 0.1f) {
        reducePitch = true;
    } else {
        wasReducing = reducePitch;
        ProceedEngineSound(currGear);
    }
    const float fall = clamp01(5.0f * dt);
    float pitch = engineSource->pitch();
    if (isBraking) {
        reducePitch = true;
        pitch = lerp(pitch, low, fall);
    } else if (wasReducing) {
        pitch = engine::mathf::clamp(lerp(pitch, mid, fall), low, high);
        if (std::abs(pitch - mid) <= 0.01f) reducePitch = false;
    } else if (reducePitch) {
        pitch = lerp(pitch, low, fall);
    } else if (OnGround()) {
        pitch = engine::mathf::clamp(mid, low, high);
    } else {
        // With a wheel off the ground the speed says little about the engine, so the pitch drifts
        // to half the highest value.
        pitch = lerp(pitch, high * 0.5f, clamp01(high * dt));
    }
    engineSource->setPitch(pitch);
}

void CarController::ProceedEngineSound(int gear) {
    const VehicleSound* sounds = vehicleSound.get();
    engine::AudioSource* engineSource = EngineAudioSource.get();
    if (!sounds || !engineSource || sounds->EngineSounds.empty()) return;
    const int last = static_cast<int>(sounds->EngineSounds.size()) - 1;
    // Gears beyond the last clip share it: with 3 clips, gear 5 plays index 2. The shift sound is
    // tied to a change of clip, so shifts within a shared clip are silent.
    const auto& clip = sounds->EngineSounds[static_cast<std::size_t>(engine::mathf::clamp(gear, 0, last))];
    if (engineSource->clip() != clip) {
        if (PointSoundManager* points = PointSoundManager::Instance())
            if (sounds->GearShiftSound) points->PlaySoundAtPoint(transform().position(), sounds->GearShiftSound, 1.0f);
        engineSource->setClip(clip);
    }
    if (!engineSource->isPlaying()) engineSource->play();
}

void CarController::BrakeEffect() {
    const CarSpecific* car = carSpecific.get();
    if (!car) return;
    engine::AudioSource* brake = BrakeAudioSource.get();
    // Acts just when sound and braking disagree, so a running sound is not restarted each step. It
    // starts above one gear step of speed but, once playing, lasts as the car slows.
    if (brake && brake->isPlaying() != isBraking) {
        if (std::abs(speed) > speedToNextGear && isBraking)
            brake->play();
        else
            brake->stop();
    }
    if (brake && !OnGround()) brake->stop();
    if (car->Taillights.empty()) return;
    const engine::GameObject* first = car->Taillights.front().get();
    // The first lamp stands for the whole set; if it already matches, the others are not touched.
    if (first && first->activeSelf() == isBraking) return;
    for (const auto& light : car->Taillights)
        if (engine::GameObject* lamp = light.get()) lamp->setActive(isBraking);
}

void CarController::Particles(const engine::Contact& collision) {
    if (collision.contacts.empty()) return;
    const engine::ContactPoint& first = collision.contacts.front();
    const engine::Vec3 n = first.normal;
    const engine::Vec3 r = collision.relativeVelocity;
    // The part of the impact velocity that runs along the surface. With normal (0, 1, 0) and
    // velocity (3, -4, 0) the direction is (1, 0, 0), sliding is 3 and alignment 0.6; a glancing
    // contact comes near 1, a head-on one near 0.
    const engine::Vec3 t = engine::normalize(engine::cross(engine::cross(n, r), n));
    const float sliding = std::abs(engine::dot(t, r));
    const float alignment = engine::dot(t, engine::normalize(r));
    const engine::GameObject* sparks = ScratchParticles.get();
    if (sliding <= minScratchVelocity || alignment <= normalizedImpactAngle || !sparks) return;
    PoolManager& pools = PoolManager::Instance();
    engine::GameObject& made = pools.GetFromPool(*sparks, first.point, engine::Quat::lookRotation(t + r));
    pools.ReturnToPoolWithDelay(engine::Ref<engine::GameObject>(&made), kScratchLifetime);
}

// Gives just the sound and sparks of a hit; no health changes here.
void CarController::OnHit(engine::Vec3 position) {
    if (PointSoundManager* points = PointSoundManager::Instance()) points->PlaySoundAtPoint(position, "Hit");
    if (SparksHitEffect* sparks = SparksHitEffect::Instance()) sparks->Emit(position);
}

}  // namespace Game
