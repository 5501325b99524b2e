#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "world/locations/ILocationExterior.hpp"

namespace engine {
class Transform;
}

namespace Game {

class LocationInfo;
namespace Character::CharacterController {
class PlayerDetector;
}

// The strip club's building in the city: its entrance trigger and the point
// outside where a leaving player is put.
class StripClubExterior : public engine::Behaviour, public ILocationExterior {
    ENGINE_TYPE(StripClubExterior)

public:
    engine::Ref<Character::CharacterController::PlayerDetector> triggerPoint;
    engine::Ref<engine::Transform> exitPoint;
    // The interior's settings asset.
    LocationInfo* locationInfo = nullptr;

    StripClubExterior() = default;
    StripClubExterior(const StripClubExterior&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    engine::Transform* GetExitPoint() override { return exitPoint.get(); }
    // The entrance trigger fired.
    void OnPlayerEnter();

    void onStart() override;
};

}  // namespace Game
