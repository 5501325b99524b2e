/*
 * Builds the world that vehicle tests run in and hands out pooled cars. SetUp() makes the pools,
 * sounds and ground, carTemplate() assembles the inactive car and its helper templates on first
 * use, and spawn() takes copies of that car from the pool. A test that needs a different car
 * therefore edits the templates before its first spawn(). The helpers run(), axis() and sounding()
 * then advance time, feed input and read back which point sounds are playing.
 */
#pragma once
// A small test city for vehicles: the pools, the point sounds with one clip
// per collision sound, a flat ground on the "Terrain" layer and a car
// template of real components: a 1200 kg body on four wheel colliders (the
// front two steered), its damage status (100 health, smoke for each state,
// a wreck and a 100-damage blast of 10 m), the car's driving logic and model
// data templates, and its seat and exit points.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CollisionMesh.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "vehicles/car/CarController.hpp"
#include "vehicles/car/CarSpecific.hpp"
#include "vehicles/car/DrivableCar.hpp"
#include "vehicles/car/SteeringWheels.hpp"
#include "vehicles/core/VehicleSound.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "world/sound/PointSoundManager.hpp"

namespace vehicletest {

using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using Game::GlobalComponent::PoolManager;

class VehicleTest : public engine::testkit::EngineTest {
protected:
    void SetUp() override {
        object("Pools").addComponent<PoolManager>();
        GameObject& point = object("PointSound");
        // The sound template is inactive, so sounding() does not count it; only active sources
        // qualify there.
        point.setActive(false);
        point.addComponent<engine::AudioSource>();
        GameObject& soundsObject = object("PointSounds");
        // The manager is kept inactive until its template and clips are filled in, so it comes up
        // with a complete table.
        soundsObject.setActive(false);
        Game::PointSoundManager& sounds = soundsObject.addComponent<Game::PointSoundManager>();
        sounds.pointSound = Ref<GameObject>(&point);
        // Each clip carries the name of its sound type, so a name returned by sounding() tells
        // which collision sound was chosen.
        for (const auto& [name, type] : std::vector<std::pair<std::string, Game::TypeOfSound>>{
                 {"CarHit", Game::TypeOfSound::CarHit},
                 {"CarHitHuman", Game::TypeOfSound::CarHitHuman},
                 {"CarHitCar", Game::TypeOfSound::CarHitCar},
                 {"StrongCarHit", Game::TypeOfSound::StrongCarHit}})
            sounds.AudioClips.push_back({name, {}, engine::AudioClip::create(name, 0.5f), 1.0f, type});
        soundsObject.setActive(true);

        GameObject& ground = object("Ground");
        ground.setLayer(layer("Terrain"));
        auto quad = std::make_shared<engine::CollisionMesh>();
        // Half the side length: the ground is a 400 by 400 square centred on the origin at height
        // 0.
        const float h = 200.0f;
        quad->vertices = {{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}};
        // Two triangles share the diagonal from corner 0 to corner 2. Both are wound so that (b -
        // a) x (c - a) points to +y; reversing the order of one would turn its face downwards.
        quad->indices = {0, 1, 2, 0, 2, 3};
        ground.addComponent<engine::MeshCollider>().setMesh(quad);
    }

    // Converts seconds to 0.02 s frames. Adding 0.5 rounds to the nearest count, so 5.1 s gives
    // 255 frames even if the float division lands just below 255, where plain truncation would
    // give 254.
    void run(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    int layer(std::string_view name) { return engine.settings().layerFromName(name); }

    // Makes an inactive object to serve as a template. It is switched off before the caller adds
    // components, so they are added to an object that is not running.
    GameObject& hidden(std::string name) {
        GameObject& o = object(std::move(name));
        o.setActive(false);
        return o;
    }

    // The car's templates, made once per test.
    GameObject& carTemplate() {
        // Later calls return the same object, so every spawn() in a test hands the pool the same
        // prefab.
        if (car_) return *car_;
        sparks = &hidden("Sparks");
        sparks->addComponent<engine::ParticleSystem>();
        // The order matters: indices 0, 1 and 2 are matched to the Low, Medium and Critical states
        // below, and tests look smokes up by the same indices.
        for (const char* name : {"SmokeLow", "SmokeMedium", "SmokeCritical"}) {
            GameObject& smoke = hidden(name);
            smoke.addComponent<engine::ParticleSystem>();
            smokes.push_back(&smoke);
        }
        wreckTemplate = &hidden("Wreck");
        wreckTemplate->addComponent<engine::Rigidbody>().setMass(1000.0f);
        wreckTemplate->addComponent<engine::BoxCollider>().setSize({1.8f, 1.0f, 4.0f});
        explosionTemplate = &hidden("Blast");
        Game::Explosion& blast = explosionTemplate->addComponent<Game::Explosion>();
        blast.MaxDamage = 100.0f;
        // The range decides which neighbours a dying car can hurt: one 6 m away is inside it.
        blast.ExplosionRange = 10.0f;

        logicTemplate = &hidden("CarLogic");
        Game::CarController& logic = logicTemplate->addComponent<Game::CarController>();
        logic.EngineAudioSource =
            Ref<engine::AudioSource>(&logicTemplate->createChild("Engine").addComponent<engine::AudioSource>());
        logic.BrakeAudioSource =
            Ref<engine::AudioSource>(&logicTemplate->createChild("Brake").addComponent<engine::AudioSource>());
        logic.ScratchParticles = Ref<GameObject>(sparks);

        modelTemplate = &hidden("CarModel");
        Game::CarSpecific& model = modelTemplate->addComponent<Game::CarSpecific>();
        model.GetOutAnimationTime = 2.0f;
        for (const char* name : {"TailLeft", "TailRight"}) {
            GameObject& light = modelTemplate->createChild(name);
            // The lights start off, so a lit one shows that the driving code turned it on.
            light.setActive(false);
            model.Taillights.emplace_back(&light);
        }
        for (int gear = 0; gear < 6; ++gear)
            model.EngineSounds.push_back(engine::AudioClip::create("Gear" + std::to_string(gear), 2.0f));
        model.BrakeSound = engine::AudioClip::create("Brake", 1.0f);

        car_ = &hidden("TestCar");
        car_->setLayer(layer("BigDynamic"));
        car_->addComponent<engine::Rigidbody>().setMass(1200.0f);
        // Collider and damage status sit on this child and not on the root, so code that starts
        // from the car has to search its children for the status.
        GameObject& shell = car_->createChild("Body");
        shell.setLayer(layer("BigDynamic"));
        // With a height of 1 centred at 1, the box spans 0.5 to 1.5 above the car's origin. That
        // keeps it clear of the ground and leaves the wheels to carry the car.
        shell.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
        shell.addComponent<engine::BoxCollider>().setSize({1.8f, 1.0f, 4.0f});
        Game::VehicleStatus& status = shell.addComponent<Game::VehicleStatus>();
        status.Health.Max = 100.0f;
        status.Health.Current = 100.0f;
        status.SmokePoint = Ref<GameObject>(&shell.createChild("SmokePoint"));
        status.CarSmokes = {{Game::VehicleStatus::SmokeState::Low, Ref<GameObject>(smokes[0])},
                            {Game::VehicleStatus::SmokeState::Medium, Ref<GameObject>(smokes[1])},
                            {Game::VehicleStatus::SmokeState::Critical, Ref<GameObject>(smokes[2])}};
        status.DestroyReplace = Ref<GameObject>(wreckTemplate);
        status.Explosion = Ref<GameObject>(explosionTemplate);
        Game::SteeringWheels& steering = car_->addComponent<Game::SteeringWheels>();
        // Front wheels come first (+z is forward), left before right. The loop relies on this when
        // it passes the first two to the steering.
        const Vec3 corners[4] = {{-0.8f, 0.5f, 1.3f}, {0.8f, 0.5f, 1.3f}, {-0.8f, 0.5f, -1.3f}, {0.8f, 0.5f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject& w = car_->createChild("Wheel" + std::to_string(i));
            w.transform().setLocalPosition(corners[i]);
            engine::WheelCollider& wheel = w.addComponent<engine::WheelCollider>();
            wheel.setRadius(0.35f);
            // Measured down from the mount, a fully extended wheel reaches 0.5 - 0.2 - 0.35 =
            // -0.05, slightly below the car's origin. A car placed at height 0 thus meets the
            // ground at once.
            wheel.setSuspensionDistance(0.2f);
            if (i < 2) steering.Wheels.emplace_back(&wheel);
        }
        Game::DrivableCar& car = car_->addComponent<Game::DrivableCar>();
        car.VehicleControllerPrefab = Ref<Game::VehicleController>(&logic);
        car.VehicleSpecificPrefab = Ref<Game::VehicleSpecific>(&model);
        Game::VehicleSound& sounds = car_->addComponent<Game::VehicleSound>();
        // Points at a component on the car itself, unlike the controller and model templates,
        // which live on objects of their own.
        car.SoundsPrefab = Ref<Game::VehicleSound>(&sounds);
        car.SimpleModel = Ref<GameObject>(&car_->createChild("SimpleModel"));
        for (const char* name : {"EnterLeft", "EnterRight"}) {
            GameObject& p = car_->createChild(name);
            // Character 5 is the first one after "Enter", so 'L' selects the left side. The points
            // lie 1.6 from the centre line, 0.7 outside the body's half width of 0.9.
            p.transform().setLocalPosition({name[5] == 'L' ? -1.6f : 1.6f, 0.0f, 0.3f});
            car.VehiclePoints.EnterFromPositions.emplace_back(&p.transform());
        }
        return *car_;
    }

    // A car from its pool at `at`, facing +z, settled on its wheels.
    Game::DrivableCar& spawn(Vec3 at = Vec3::zero(), bool settle = true) {
        GameObject& made = PoolManager::Instance().GetFromPool(carTemplate(), at, engine::Quat::identity());
        // 25 frames are half a second for the suspension to come to rest. Pass false for `settle`
        // to get the car as it leaves the pool.
        if (settle) frames(25);
        return *made.get<Game::DrivableCar>();
    }

    void axis(const std::string& name, float value) {
        engine::Input& input = engine.input();
        // Registers the axis on first use, so a test can set any name without preparing it.
        if (!input.axisExists(name)) input.registerAxis(name);
        input.setAxis(name, value);
    }

    // The names of the clips sounding at points now.
    std::vector<std::string> sounding() {
        std::vector<std::string> out;
        // The name filter leaves out other sources, such as the engine and brake sounds of a
        // driven car. Matching only the prefix also admits copies whose name has something
        // appended.
        for (engine::AudioSource* a : world().findAll<engine::AudioSource>())
            if (a->gameObject().activeInHierarchy() && a->isPlaying() && a->clip() &&
                a->gameObject().name().starts_with("PointSound"))
                out.emplace_back(a->clip()->name());
        return out;
    }

    // Null, or empty for `smokes`, until carTemplate() has run. Tests compare them with PrefabOf()
    // to learn which template a pooled object came from.
    GameObject* sparks = nullptr;
    std::vector<GameObject*> smokes;
    GameObject* wreckTemplate = nullptr;
    GameObject* explosionTemplate = nullptr;
    GameObject* logicTemplate = nullptr;
    GameObject* modelTemplate = nullptr;

private:
    // Private, so that tests go through carTemplate(), which builds the car if it is not there
    // yet.
    GameObject* car_ = nullptr;
};

}  // namespace vehicletest
