#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "world/benchmark/PerformanceTest.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

// Creates InstantiateObjectsCount copies of random templates at random places
// spread over DetectingTime, keeping at most MaxObjectOnScene of them. Each
// failed creation costs 10 points; the result starts from its set value.
class InstantiateTest : public PerformanceTest {
    ENGINE_TYPE(InstantiateTest)

public:
    std::vector<engine::Ref<engine::GameObject>> InstantiateObjects;
    std::vector<engine::Ref<engine::Transform>> InstantiatePoints;
    int MaxObjectOnScene = 50;
    float InstantiateObjectsCount = 100.0f;
    // The copies still in the scene, oldest first.
    std::vector<engine::Ref<engine::GameObject>> ObjectsInScene;
    // Objects made per step once the first wait is over.
    float Counter = 1.0f;
    float countdown = 0.0f;
    int created = 0;
    bool running = false;

    InstantiateTest() = default;
    InstantiateTest(const InstantiateTest&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    void Init() override;
    // Ends the test with its result and logs the test's name and result.
    void EndTesting() override;
    void onPhysicsStep() override;

private:
    // One copy; false when it could not be made.
    bool CreateOne();
};

}  // namespace Game
