/*
 * Loads the scene by cloning templates from the physics step. Init works out a first wait and a
 * batch size; once that wait is over, each step calls CreateOne for a whole batch, and the test
 * ends when the attempts, failed ones included, reach InstantiateObjectsCount. Result is only
 * lowered here, never reset.
 */
#include "world/benchmark/InstantiateTest.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::InstantiateTest, "Game.InstantiateTest", engine::Behaviour) {}

// The copy constructor copies these lists as they are, so a clone has to be pointed at its own
// counterparts.
void InstantiateTest::remapReferences(const engine::CloneMap& map) {
    for (auto& object : InstantiateObjects) object = map.map(object);
    for (auto& place : InstantiatePoints) place = map.map(place);
    for (auto& object : ObjectsInScene) object = map.map(object);
}

void InstantiateTest::Init() {
    IsEnd = false;
    countdown = InstantiateObjectsCount > 0.0f ? DetectingTime / InstantiateObjectsCount : 0.0f;
    Counter = 1.0f;
    created = 0;
    const float step = engine::Engine::current().time().fixedStep();
    // A wait shorter than a step is made up for by larger batches: 0.01 s with a step of 0.02 s
    // gives 2 objects per step.
    if (countdown > 0.0f && countdown < step) Counter = step / countdown;
    running = true;
}

bool InstantiateTest::CreateOne() {
    if (InstantiateObjects.empty() || InstantiatePoints.empty()) return false;
    engine::Random& random = engine::Random::global();
    const engine::GameObject* original =
        InstantiateObjects[static_cast<std::size_t>(random.range(0, static_cast<int>(InstantiateObjects.size())))].get();
    const engine::Transform* place =
        InstantiatePoints[static_cast<std::size_t>(random.range(0, static_cast<int>(InstantiatePoints.size())))].get();
    if (!original || !place) return false;
    engine::GameObject& copy =
        engine::Engine::current().world().instantiate(*original, place->position(), place->rotation());
    // The name is the attempt's number from 0, so a failed attempt leaves a gap.
    copy.setName(std::to_string(created));
    ObjectsInScene.push_back(engine::Ref<engine::GameObject>(&copy));
    // The list grows by one per call, so removing one entry is enough: with a limit of 50, the
    // 51st copy pushes out the first. The entry goes even if its object no longer exists.
    if (static_cast<int>(ObjectsInScene.size()) > MaxObjectOnScene) {
        if (engine::GameObject* oldest = ObjectsInScene.front().get()) engine::Engine::current().world().destroy(*oldest);
        ObjectsInScene.erase(ObjectsInScene.begin());
    }
    return true;
}

void InstantiateTest::onPhysicsStep() {
    if (!running) return;
    if (countdown <= 0.0f) {
        const int batch = static_cast<int>(Counter);
        for (int i = 0; i < batch; ++i) {
            if (!CreateOne()) Result -= 10.0f;
            // A failed creation still counts, so a test without templates ends.
            ++created;
        }
    }
    // Not reloaded after reaching zero, so every later step makes a batch.
    countdown -= engine::Engine::current().time().fixedStep();
    if (static_cast<float>(created) >= InstantiateObjectsCount) EndTesting();
}

void InstantiateTest::EndTesting() {
    running = false;
    // Set before the event, so that its receivers find the test already ended.
    IsEnd = true;
    engine::log::info(std::string(gameObject().name()) + " " + std::to_string(Result), this);
    CallEndTestingEvent(Result, this);
}

}  // namespace Game
