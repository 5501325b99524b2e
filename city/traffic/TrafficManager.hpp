#pragma once
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

struct RoadMap;

// The scene's traffic and pedestrian spawner.
//
// Here: the instance, the switch of spawning (interiors turn it off and
// on) and the clock of the traffic transformers' spawning, which restarts
// when the player is resurrected. Spawning itself, the caps and the cops
// are still to come; the lanes it spawns on are the road maps' (the sector
// index in roads/RoadSectorIndex, the lane lines in roads/RoadLanes).
class TrafficManager : public engine::Behaviour {
    ENGINE_TYPE(TrafficManager)

public:
    // Seconds between two traffic transformers (scene data), and the cooldown in force.
    float deffTransformerSpawnTime = 60.0f;
    float TransformerSpawnCooldown = 60.0f;
    // Game time of the last traffic-transformer spawn.
    float lastTransformerSpawnTime = 0.0f;
    // Traffic and pedestrians are spawned.
    bool trafficSpawnEnabled = true;
    // The baked sidewalk graph the pedestrians walk (scene data; none
    // leaves pedestrians standing).
    const RoadMap* m_RoadMapPedestrian = nullptr;
    // Width (m) of a sidewalk lane.
    float SideWalkLineSize = 0.3f;

    TrafficManager() = default;
    TrafficManager(const TrafficManager&) = default;

    // The live manager; throws "TrafficManager is not initialized" when there is none.
    static TrafficManager& Instance() { return instance.require(); }
    // The live manager, or nullptr when there is none.
    static TrafficManager* InstanceOrNull() { return instance.get(); }

    void EnableTrafficSpawn(bool enabled) { trafficSpawnEnabled = enabled; }
    // The last traffic-transformer spawn is now.
    void ResetTransformersSpawnTime();

    void onWake() override;

private:
    static inline SceneInstance<TrafficManager> instance{"TrafficManager"};
};

}  // namespace Game
