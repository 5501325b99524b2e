#pragma once
#include "engine/core/Ref.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Transform;
}

namespace Game {

// Tells the locomotion driver whether the hero faces a climbable wall and
// whether he has reached its top edge, from two probe rays along the hero's
// forward axis: one from a point at head height, one from lower down.
//
// A lost wall is bridged for up to maxNoWallTick checks in a row (the count
// is shared by all gaps until one gap uses it up); checks more than half a
// second apart never bridge.
class ClimbingSensors : public engine::Behaviour {
    ENGINE_TYPE(ClimbingSensors)

    float RaycastLength = 1.0f;
    bool DrawDebug = false;
    engine::Ref<engine::Transform> TopPoint;
    engine::Ref<engine::Transform> BottomPoint;
    // The hero's root; its forward axis is the probe direction.
    engine::Ref<engine::Transform> playerTransform;
    engine::LayerMask HookLayerMask;
    bool prevHasWall = false;
    int timer = 0;
    int maxNoWallTick = 10;
    bool disabled = false;
    float disableTime = 1.0f;
    float lastCheckTime = 0.0f;

    ClimbingSensors() = default;
    ClimbingSensors(const ClimbingSensors&) = default;
    // The probe points and the root of a copied body are the copy's.
    void remapReferences(const engine::CloneMap& map) override;

    // One check. hasWall: both rays hit (or a bridged gap); shouldClimbToTop:
    // only the lower ray hits. Both false while the sensors are off or a
    // probe point is missing.
    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    // Switches the sensors off for disableTime seconds (after a jump off a wall).
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors();

    void onDevGui() override;
};

}  // namespace Game
