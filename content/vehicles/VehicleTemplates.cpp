/*
 * Registers the builders that assemble cars, their model data, their driving logic, their wreck
 * and their particle effects from scene objects and components. registerAll runs during static
 * initialisation and stores each builder under a name; the scene work happens later, when a
 * builder is called with its root object. The two builders made for each model read the same
 * CarModelRecord, so a car and its data agree on size. A car refers to the shared pieces through
 * templates looked up by name, so a name must be spelled alike where it is registered and where it
 * is looked up.
 */
#include "content/vehicles/VehicleTemplates.hpp"

#include <memory>
#include <string>

#include "content/vehicles/CarModelRecord.hpp"
#include "content/weapons/ProjectileTemplates.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsMaterial.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "player/sensors/WaterSensor.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "vehicles/car/CarController.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/car/DrivableCar.hpp"
#include "vehicles/car/SimpleWheelController.hpp"
#include "vehicles/car/SteeringWheels.hpp"
#include "vehicles/core/VehicleSound.hpp"
#include "vehicles/core/VehicleSource.hpp"
#include "vehicles/police/PoliceSiren.hpp"
#include "vehicles/wreck/DestroyedCar.hpp"

namespace content::vehicles {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// The number of per-gear clips a model gets, numbered from zero: for "Taxi" they run from
// "Taxi_EngineGear0" to "Taxi_EngineGear5".
constexpr int kEngineClips = 6;
// Wheels sit this high in the car's frame; the body's box starts above them.
constexpr float kWheelHeight = 0.5f;
// Taken off the model's full height to get the box height: a 1.5 m high car has a box of 1.05 m.
constexpr float kBodyClearance = 0.45f;

engine::Engine& host() { return engine::Engine::current(); }

// The lookup happens at the moment of the call, so the name must already be registered when a
// builder gets here.
Ref<GameObject> templateRef(std::string_view name) { return Ref<GameObject>(host().world().templateObject(name)); }

int layer(std::string_view name) { return host().settings().layerFromName(name); }

// Returns the figures for a model and never fails: when the resource does not load, the error is
// logged and the defaults of CarModelRecord stand in, so the car is still built. The fallback is
// static because a reference to it leaves the function.
const CarModelRecord& record(std::string_view model) {
    static const CarModelRecord fallback;
    const std::string path = "Vehicles/" + std::string(model);
    if (const auto* r = host().resources().load<CarModelRecord>(path)) return *r;
    engine::log::error("Vehicles: " + path + " did not load; the car takes the default figures");
    return fallback;
}

// Creates a named child and places it in the parent's frame, not in the world's. Leaving out the
// position puts it at the parent's origin.
GameObject& child(GameObject& parent, std::string name, Vec3 at = Vec3::zero()) {
    GameObject& o = parent.createChild(std::move(name));
    o.transform().setLocalPosition(at);
    return o;
}

std::shared_ptr<engine::AudioClip> clip(std::string name, float seconds) {
    return engine::AudioClip::create(std::move(name), seconds);
}

// --- shared templates ----------------------------------------------------------

void buildParticles(GameObject& root) { root.addComponent<engine::ParticleSystem>(); }

// Builds the logic object that cars refer to through VehicleControllerPrefab. The engine and brake
// sounds get separate child objects, so each has its own source and just the engine one is set to
// loop.
void buildCarController(GameObject& root) {
    Game::CarController& logic = root.addComponent<Game::CarController>();
    engine::AudioSource& engineSource = child(root, "EngineAudio").addComponent<engine::AudioSource>();
    engineSource.loop = true;
    engine::AudioSource& brake = child(root, "BrakeAudio").addComponent<engine::AudioSource>();
    logic.EngineAudioSource = Ref<engine::AudioSource>(&engineSource);
    logic.BrakeAudioSource = Ref<engine::AudioSource>(&brake);
    logic.ScratchParticles = templateRef(kScratchSparksTemplate);
    // A fresh material is made on each build, so two builds of this template do not share one
    // friction object.
    logic.standartFrictionMaterial = std::make_shared<engine::PhysicsMaterial>();
}

// One wreck serves all models: its mass, shell and wheel positions are fixed numbers and do not
// come from a CarModelRecord. The wheels are bodies of their own with sphere colliders, listed by
// side for DestroyedCar.
void buildWreck(GameObject& root) {
    engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
    body.setMass(1000.0f);
    root.setLayer(layer("BigDynamic"));
    child(root, "Shell", {0.0f, 1.0f, 0.0f}).addComponent<engine::BoxCollider>().setSize({1.8f, 1.0f, 4.0f});
    Game::DestroyedCar& wreck = root.addComponent<Game::DestroyedCar>();
    for (int i = 0; i < 4; ++i) {
        // Even numbers are left and the first two are front, so 0 is front left, 1 front right, 2
        // rear left and 3 rear right. The name takes i / 2, which makes number 3 "WheelRight1".
        const bool left = i % 2 == 0;
        GameObject& wheel = child(root, std::string(left ? "WheelLeft" : "WheelRight") + std::to_string(i / 2),
                                  {left ? -0.8f : 0.8f, 0.35f, i < 2 ? 1.3f : -1.3f});
        engine::Rigidbody& w = wheel.addComponent<engine::Rigidbody>();
        w.setMass(20.0f);
        wheel.addComponent<engine::SphereCollider>().setRadius(0.35f);
        (left ? wreck.LeftWheels : wreck.RightWheels).emplace_back(&w);
    }
}

// --- per model -----------------------------------------------------------------

void buildCarSpecific(GameObject& root, std::string_view model) {
    // Fills the model data that buildCar later finds under "CarSpecific_" plus the model. The
    // record's Name is a plain number cast to VehicleList without a range check, so the resource
    // must hold a number that the enum knows.
    const CarModelRecord& r = record(model);
    Game::CarSpecific& data = root.addComponent<Game::CarSpecific>();
    data.Name = static_cast<Game::VehicleList>(r.Name);
    data.MaxLength = r.MaxLength;
    data.MaxHeight = r.MaxHeight;
    data.MaxWidth = r.MaxWidth;
    data.HasRadio = r.HasRadio;
    data.GetOutAnimationTime = r.GetOutAnimationTime;
    data.PitchOffset = r.PitchOffset;
    data.Skeleton = Ref<engine::Transform>(&child(root, "Skeleton", {-0.4f, 0.9f, 0.0f}).transform());
    data.SkeletonDead = Ref<engine::Transform>(&child(root, "SkeletonDead", {-0.4f, 0.8f, 0.0f}).transform());
    engine::Animator& doors = child(root, "Doors").addComponent<engine::Animator>();
    // The controller is optional: when it does not load, the animator stays without one, and
    // CarAnimator still refers to a real component.
    if (engine::AnimatorController* c = engine::AnimatorController::load(host().resources(), kDoorsControllerPath))
        doors.setController(c);
    data.CarAnimator = Ref<engine::Animator>(&doors);
    for (const char* name : {"TaillightLeft", "TaillightRight"}) {
        // The tenth character of the name, index 9, is the first after "Taillight", so it is 'L'
        // or 'R' and picks the side. Renaming the lights would break this test. The lights sit at
        // the rear edge: a 4.2 m long car has them at z = -2.1.
        GameObject& light = child(root, name, {name[9] == 'L' ? -0.7f : 0.7f, 1.0f, -r.MaxLength * 0.5f});
        // The lights start switched off, so whoever uses the Taillights list has to activate them.
        light.setActive(false);
        data.Taillights.emplace_back(&light);
    }
    // A string_view cannot be joined to a literal with +, so one owned string is made here and
    // reused for the clip names.
    const std::string prefix(model);
    for (int gear = 0; gear < kEngineClips; ++gear)
        data.EngineSounds.push_back(clip(prefix + "_EngineGear" + std::to_string(gear), 2.0f));
    data.GearShiftSound = clip(prefix + "_GearShift", 0.3f);
    data.BrakeSound = clip(prefix + "_Brake", 1.0f);
}

// Assembles the complete car on the root: body and status, source trigger, wheels, drive component
// with its points and, for one model, the siren. Figures come from the record, while seat
// positions and paint colours are the same for each model.
void buildCar(GameObject& root, std::string_view model) {
    const CarModelRecord& r = record(model);
    const int bigDynamic = layer("BigDynamic");
    root.setLayer(bigDynamic);
    engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
    body.setMass(r.Mass);

    // The body's box, the damage status and the smoke point on it.
    GameObject& shell = child(root, "Body", {0.0f, kWheelHeight + kBodyClearance + r.MaxHeight * 0.5f - 0.45f, 0.0f});
    shell.setLayer(bigDynamic);
    // The same size is used for the solid box here and for the source's trigger box below, so the
    // two cover the same space.
    const Vec3 size{r.MaxWidth, r.MaxHeight - kBodyClearance, r.MaxLength};
    shell.addComponent<engine::BoxCollider>().setSize(size);
    Game::VehicleStatus& status = shell.addComponent<Game::VehicleStatus>();
    // Maximum and current health are set together so that the car starts at full health; changing
    // one alone would start it damaged or above its limit.
    status.Health.Max = r.Health;
    status.Health.Current = r.Health;
    status.IsArmored = r.IsArmored;
    status.HitEffect = Game::HitEffectType::Sparks;
    GameObject& smokePoint = child(shell, "SmokePoint", {0.0f, 0.0f, r.MaxLength * 0.4f});
    status.SmokePoint = Ref<GameObject>(&smokePoint);
    // These three names are written out again in registerAll, and both places have to change
    // together.
    status.CarSmokes = {{Game::VehicleStatus::SmokeState::Low, templateRef("CarSmoke_Low")},
                        {Game::VehicleStatus::SmokeState::Medium, templateRef("CarSmoke_Medium")},
                        {Game::VehicleStatus::SmokeState::Critical, templateRef("CarSmoke_Critical")}};
    status.DestroyReplace = templateRef(kCarWreckTemplate);
    // This template is registered by the weapons code. C++ does not fix the order of static
    // initialisation between source files, so a car must not be built until that phase is over.
    status.Explosion = templateRef(content::weapons::kExplosionTemplate);

    // What sensors and triggers know the car by.
    GameObject& source = child(root, "Source", shell.transform().localPosition());
    source.setLayer(bigDynamic);
    engine::BoxCollider& sourceBox = source.addComponent<engine::BoxCollider>();
    sourceBox.setSize(size);
    sourceBox.setIsTrigger(true);
    source.addComponent<Game::VehicleSource>();

    // The four wheels; the front two steer.
    GameObject& wheelSet = child(root, "Wheels");
    Game::SteeringWheels& steering = root.addComponent<Game::SteeringWheels>();
    // The record holds full distances and the corners need halves: a track of 1.6 m and a wheel
    // base of 2.6 m give wheels at x = ±0.8 and z = ±1.3.
    const float x = r.Track * 0.5f;
    const float z = r.WheelBase * 0.5f;
    // The order matters: names runs parallel to it, and the loop treats the first two entries as
    // the steered ones. A rear corner moved to the front of the list would steer.
    const Vec3 corners[4] = {{-x, kWheelHeight, z}, {x, kWheelHeight, z}, {-x, kWheelHeight, -z}, {x, kWheelHeight, -z}};
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = child(wheelSet, names[i], corners[i]);
        engine::WheelCollider& wheel = w.addComponent<engine::WheelCollider>();
        wheel.setRadius(r.WheelRadius);
        wheel.setSuspensionDistance(r.SuspensionDistance);
        wheel.setSuspensionSpring({r.Spring, r.Damper, 0.5f});
        // Each wheel gets an empty child named "Model" beside its collider, separate from the
        // object that carries the physics.
        child(w, "Model");
        w.addComponent<Game::SimpleWheelController>();
        if (i < 2) steering.Wheels.emplace_back(&wheel);
    }

    const bool transformer = model == "TransformerCar";
    // Just the chosen branch runs, so the car gets one drive component. The result is used through
    // the base type, and the settings below therefore apply to both kinds.
    Game::DrivableCar& car = transformer ? root.addComponent<Game::DrivableCarForTransformer>()
                                         : root.addComponent<Game::DrivableCar>();
    car.Wheels = Ref<GameObject>(&wheelSet);
    // The looked-up object is dereferenced at once, here and for the model data below, so both
    // templates must exist before a car is built. The lookup by component type also requires that
    // buildCarController and buildCarSpecific keep adding these types.
    car.VehicleControllerPrefab = Ref<Game::VehicleController>(
        host().world().templateObject(kCarControllerTemplate)->get<Game::CarController>());
    car.VehicleSpecificPrefab = Ref<Game::VehicleSpecific>(
        host().world().templateObject("CarSpecific_" + std::string(model))->get<Game::CarSpecific>());
    Game::VehicleSound& sounds = root.addComponent<Game::VehicleSound>();
    // This set lives on the car itself and has one idle clip under a name common to all models;
    // the clips for the separate gears are in the CarSpecific data.
    sounds.EngineSounds = {clip("Engine_Idle", 2.0f)};
    sounds.GearShiftSound = clip("GearShift", 0.3f);
    car.SoundsPrefab = Ref<Game::VehicleSound>(&sounds);
    car.SimpleModel = Ref<GameObject>(&child(root, "SimpleModel"));
    car.MaxSpeed = r.MaxSpeed;
    car.Acceleration = r.Acceleration;
    car.ExitLeftMinDistance = r.ExitLeftMinDistance;
    car.ExitRightMinDistance = r.ExitRightMinDistance;
    car.m_Colors = {engine::Color{0.8f, 0.1f, 0.1f, 1.0f}, engine::Color{0.1f, 0.3f, 0.8f, 1.0f},
                    engine::Color{0.9f, 0.9f, 0.9f, 1.0f}, engine::Color{0.1f, 0.1f, 0.1f, 1.0f}};
    // Makes an empty child of the car and returns its transform, so each point moves with the car
    // and its coordinates are in the car's frame.
    auto point = [&root](std::string name, Vec3 at) { return Ref<engine::Transform>(&child(root, std::move(name), at).transform()); };
    car.VehiclePoints.CenterOfMass = point("CenterOfMass", {0.0f, 0.3f, 0.0f});
    car.VehiclePoints.DriverPosition = point("DriverPosition", {-0.4f, 0.9f, 0.0f});
    car.VehiclePoints.TrafficDriverPosition = point("TrafficDriverPosition", {-0.4f, 0.9f, 0.0f});
    // Half the width plus 0.6 m of room beside the body: a 1.9 m wide car gives 1.55, so the left
    // entry point is at x = -1.55 and the forced exit, one metre further out, at -2.55.
    const float side = r.MaxWidth * 0.5f + 0.6f;
    // The points are told apart by their place in this list, since the names stay on the child
    // objects. Insert or reorder with care.
    car.VehiclePoints.EnterFromPositions = {point("EnterLeft", {-side, 0.0f, 0.3f}), point("EnterRight", {side, 0.0f, 0.3f}),
                                            point("ForcedExit", {-side - 1.0f, 0.0f, 0.3f}),
                                            point("TakeFromDriver", {-side, 0.0f, 0.6f}),
                                            point("DeadDriverExit", {-side - 0.4f, 0.0f, 0.0f})};
    car.VehiclePoints.JumpOutPosition = point("JumpOut", {-side, 0.5f, 0.0f});
    car.WaterSensor = Ref<Game::WaterSensor>(&root.addComponent<Game::WaterSensor>());

    // The comparison is with the bare model name from kCarModels, not with the template name
    // "Car_Police".
    if (model == "Police") {
        Game::PoliceSiren& siren = root.addComponent<Game::PoliceSiren>();
        // Height of the lights above the car's origin: a record height of 1.5 m gives 2.0, and the
        // marks, five metres higher, are at 7.0.
        const float roof = kWheelHeight + r.MaxHeight;
        siren.BlueLight = Ref<GameObject>(&child(root, "BlueLight", {0.3f, roof, 0.0f}));
        siren.RedLight = Ref<GameObject>(&child(root, "RedLight", {-0.3f, roof, 0.0f}));
        siren.BlueMark = Ref<GameObject>(&child(root, "BlueMark", {0.0f, roof + 5.0f, 0.0f}));
        siren.RedMark = Ref<GameObject>(&child(root, "RedMark", {0.0f, roof + 5.0f, 0.0f}));
        siren.SirenAudioSource = Ref<engine::AudioSource>(&child(root, "Siren").addComponent<engine::AudioSource>());
        siren.SirenAudioSource->loop = true;
        siren.SirenSound = clip("PoliceSiren", 4.0f);
    }
}

// Stores builders and builds nothing, so the order of the calls does not have to follow which
// template refers to which.
bool registerAll() {
    engine::Templates::add(std::string(kScratchSparksTemplate), buildParticles);
    for (const char* smoke : {"CarSmoke_Low", "CarSmoke_Medium", "CarSmoke_Critical"})
        engine::Templates::add(smoke, buildParticles);
    engine::Templates::add(std::string(kCarControllerTemplate), buildCarController);
    engine::Templates::add(std::string(kCarWreckTemplate), buildWreck);
    for (std::string_view model : kCarModels) {
        // The lambda keeps a copy of the string_view, not of the text. That holds up because
        // kCarModels views string literals, which live as long as the program; a view of a
        // temporary string would dangle.
        engine::Templates::add("CarSpecific_" + std::string(model),
                               [model](GameObject& root) { buildCarSpecific(root, model); });
        engine::Templates::add("Car_" + std::string(model), [model](GameObject& root) { buildCar(root, model); });
    }
    return true;
}

// Initialising this constant is what calls registerAll; without it none of the templates above
// would be known by name.
const bool registered = registerAll();

}  // namespace
}  // namespace content::vehicles
