#pragma once
#include "engine/physics/ContactListener.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Collider;
}

namespace Game {

// A zone where traffic spawns transformer cars quickly while the player is in
// it: every physics step the player's body stays in its trigger, the time is
// noted, and the traffic asks whether that was within the last second.
class FastSpawnArea : public engine::Behaviour, public engine::ContactListener {
    ENGINE_TYPE(FastSpawnArea)

    // How long after the player's last moment in an area he still counts as in it.
    static constexpr float dt = 1.0f;

    bool DebugLog = false;

    FastSpawnArea() = default;
    FastSpawnArea(const FastSpawnArea&) = default;

    // Game time of the last moment the player was inside any area, 0 = never
    // (in the running engine).
    static float lastTimeTriggerStay();
    // The player stood in an area within the last second.
    static bool PlayerInArea();

    void onTriggerStay(engine::Collider& other) override;
};

}  // namespace Game
