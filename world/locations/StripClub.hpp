#pragma once
#include <optional>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/update/SlowUpdateProc.hpp"
#include "world/locations/ILocationInterior.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

class BaseNPC;
namespace Character::CharacterController {
class PlayerDetector;
}

// The strip club's inside, in its own additive scene: the entry point, the
// exit trigger, and the visitors that take their spots one per half second.
class StripClub : public engine::Behaviour, public ILocationInterior {
    ENGINE_TYPE(StripClub)

public:
    static constexpr float SpawnInterval = 0.5f;

    // NPC templates, drawn uniformly.
    std::vector<engine::Ref<engine::GameObject>> visitorPrefabs;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    int MaxStaticVisitors = 4;
    int MaxDynamicVisitors = 0;
    engine::Ref<engine::Transform> enterPoint;
    // The exit trigger.
    engine::Ref<Character::CharacterController::PlayerDetector> triggerPoint;
    std::vector<engine::Ref<BaseNPC>> spawnedNpcs;
    int currentStaticVisitors = 0;
    int currentDynamicVisitors = 0;

    StripClub() = default;
    StripClub(const StripClub&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    engine::Transform* GetEnterPoint() override { return enterPoint.get(); }
    // The exit trigger fired.
    void OnPlayerExit();

    void onWake() override;
    void onEnable() override;
    void onPhysicsStep() override;
    // The visitors go back to the pool with the scene.
    void onDestroy() override;

private:
    void SpawnVisitor();
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
};

}  // namespace Game
