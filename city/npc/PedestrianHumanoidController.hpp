#pragma once
#include <optional>

#include "city/npc/SimpleHumanoidController.hpp"
#include "city/roads/RoadLanes.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace Game {

struct RoadMap;

// The calm controller of a pedestrian: it walks the sidewalk graph from
// point to point on its lane, choosing the next segment at each arrival,
// and turns back when it has been held up for more than StayTimeout.
// Without a sidewalk point in its sector it stands where it is.
class PedestrianHumanoidController : public SimpleHumanoidController {
    ENGINE_TYPE(PedestrianHumanoidController)

    // Seconds held up before the pedestrian turns back.
    static constexpr float StayTimeout = 4.0f;

    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    // The segment walked, as points of m_Map (-1: none).
    int currentFromPoint = -1;
    int currentToPoint = -1;
    const RoadMap* m_Map = nullptr;
    // Lane, from 1.
    int currentLine = 1;
    // Seconds held up so far.
    float stayingTime = 0.0f;

    PedestrianHumanoidController() = default;
    PedestrianHumanoidController(const PedestrianHumanoidController& other);

    // Makes the 0.5 s walk step.
    void onWake() override;
    void onPhysicsStep() override;

    // The Simple start; then, unless a path is set, the traffic manager's
    // sidewalk graph from the nearest point in the NPC's sector, on a random
    // lane toward a random neighbour.
    void Init(BaseNPC& controlledNPC) override;
    // Forgets the path.
    void DeInit() override;
    // The spawner's path: the segment from -> to of `map` on `lane`.
    void InitPedestrianPath(const RoadMap& map, int from, int to, int lane);
    // The move point: the end of the lane line of the segment walked.
    void RecalcMovePoint();

private:
    // Every 0.5 s: arrived -> the next segment; held up too long -> back.
    void WalkStep();
    RoadLanes::LaneSizes laneSizes() const;
};

}  // namespace Game
