/*
 * Walks a pedestrian along a sidewalk graph by setting the MovePoint that the inherited per-frame
 * update heads for. Init or InitPedestrianPath chooses a segment; then the physics step drives
 * WalkStep twice a second, which picks the next segment on arrival or swaps the two ends after a
 * long hold-up. currentFromPoint gates the walk: while it is -1 WalkStep does nothing, and DeInit
 * sets it back so that the next Init chooses afresh.
 */
#include "city/npc/PedestrianHumanoidController.hpp"

#include <utility>

#include "city/npc/BaseNPC.hpp"
#include "city/npc/DummyNPCSensor.hpp"
#include "city/npc/SidewalkRoute.hpp"
#include "city/roads/RoadLanes.hpp"
#include "city/roads/RoadMap.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "engine/math/Random.hpp"
#include "engine/scene/Transform.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PedestrianHumanoidController, "Game.PedestrianHumanoidController",
                     Game::SimpleHumanoidController) {}

// A copy makes its own walk step when it wakes.
PedestrianHumanoidController::PedestrianHumanoidController(const PedestrianHumanoidController& other)
    : SimpleHumanoidController(other),
      currentFromPoint(other.currentFromPoint),
      currentToPoint(other.currentToPoint),
      m_Map(other.m_Map),
      currentLine(other.currentLine),
      stayingTime(other.stayingTime) {}

// The callback captures this, so each controller needs its own proc; a copied one would step the
// controller it came from.
void PedestrianHumanoidController::onWake() { slowUpdateProc.emplace([this] { WalkStep(); }, 0.5f); }

void PedestrianHumanoidController::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::Init(BaseNPC& controlledNPC) {
    SimpleHumanoidController::Init(controlledNPC);
    if (currentFromPoint >= 0) return;
    const TrafficManager* traffic = TrafficManager::InstanceOrNull();
    m_Map = traffic ? traffic->m_RoadMapPedestrian : nullptr;
    if (!m_Map) return;
    const int from = SidewalkRoute::FindClosestPedestrianPoint(*m_Map, controlledNPC.transform().position());
    if (from < 0) return;
    engine::Random& random = engine::Random::global();
    const int to = RoadLanes::BestDestinationPoint(*m_Map, from, random);
    if (to < 0) return;
    // The segment is stored only once both points are found, so a failed search leaves
    // currentFromPoint at -1 and the pedestrian standing.
    currentFromPoint = from;
    currentLine = random.range(1, m_Map->Item(from)->LineCount + 1);
    currentToPoint = to;
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit() {
    currentFromPoint = -1;
    currentToPoint = -1;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::InitPedestrianPath(const RoadMap& map, int from, int to, int lane) {
    m_Map = &map;
    currentFromPoint = from;
    currentToPoint = to;
    currentLine = lane;
    RecalcMovePoint();
}

RoadLanes::LaneSizes PedestrianHumanoidController::laneSizes() const {
    RoadLanes::LaneSizes sizes;
    if (const TrafficManager* traffic = TrafficManager::InstanceOrNull()) sizes.SideWalkLineSize = traffic->SideWalkLineSize;
    return sizes;
}

void PedestrianHumanoidController::RecalcMovePoint() {
    if (!m_Map || !m_Map->Item(currentFromPoint) || !m_Map->Item(currentToPoint)) return;
    MovePoint =
        RoadLanes::CalcTargetSidewalkPoint(*m_Map, currentFromPoint, currentToPoint, currentLine, laneSizes()).end;
    stayingTime = 0.0f;
    // At once, so that the walk step before the next frame does not take
    // the new segment for one already walked.
    UpdateIsMoving();
}

void PedestrianHumanoidController::WalkStep() {
    if (!IsInited() || currentFromPoint < 0 || !m_Map) return;
    const DummyNPCSensor* sensor = ObstacleSensor.get();
    const bool clear = !sensor || sensor->CanMove();
    // A false isMoving means either arrived or blocked; only with a clear sensor is it taken as
    // arrived.
    if (!isMoving && clear) {
        RoadLanes::GetNextRoute(*m_Map, currentFromPoint, currentToPoint, currentLine, engine::Random::global());
        RecalcMovePoint();
    }
    // With steps of 0.5 s, a count of 4.0 is not yet above StayTimeout; at 4.5 a walk from 3 to 7
    // becomes 7 to 3 with the same currentLine.
    if (stayingTime > StayTimeout) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    if (isMoving)
        stayingTime = 0.0f;
    else
        stayingTime += slowUpdateProc->DeltaTime();
}

}  // namespace Game
