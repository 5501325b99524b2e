/*
 * Follows a viewer over a grid of sectors and announces which sectors become active or inactive.
 * Waking registers the instance and fills the first active set; from then on the physics step
 * drives a slow timer that calls Reevaluate. That estimates the velocity, sets the next interval
 * from it, and, when the viewer's sector has changed or the active set is empty, builds a new set
 * and raises the differences. A requested refresh empties the active set, which makes the
 * following pass announce it again.
 */
#include "foundation/sectors/SectorManager.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Integers.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"

namespace Game::GlobalComponent {
namespace {

// Seconds before the first re-evaluation; Reevaluate sets the interval from the speed after that.
constexpr float kFirstUpdateInterval = 1.0f;
constexpr float kDirectionEpsilon = 0.00001f;
// Compared with a component of the unit travel direction: (0.96, 0.28) looks ahead along x only,
// (0.8, 0.6) along both axes.
constexpr float kLookAheadComponent = 0.3f;

// The first active object tagged "MainCamera": loaded scenes in load order,
// then the persistent scene, each in root order, pre-order.
engine::Transform* findMainCamera(engine::World& world) {
    engine::GameObject* found = nullptr;
    // The callback cannot stop the walk, so the test of found is what keeps the first match.
    auto search = [&found](engine::GameObject& o) {
        if (!found && o.activeInHierarchy() && o.tag() == "MainCamera") found = &o;
    };
    for (const auto& scene : world.scenes())
        for (const auto& root : scene->roots()) root->forEachInTree(search);
    if (!found)
        for (const auto& root : world.persistentScene().roots()) root->forEachInTree(search);
    return found ? &found->transform() : nullptr;
}

}  // namespace

SectorManager& SectorManager::Instance() { return instance.require(); }

SectorManager* SectorManager::InstanceOrNull() { return instance.get(); }

SectorManager::SectorManager() {
    // A set joins at most two blocks of 3 x 3 sectors, so 18 places are enough and the vectors
    // need not grow later.
    newSet.reserve(18);
    aheadSet.reserve(9);
    activated.reserve(18);
    deactivated.reserve(18);
    previous.reserve(18);
    activeSectors.reserve(18);
}

void SectorManager::onWake() {
    // A second manager that wakes while one is alive stays uninitialised, so its physics steps do
    // nothing.
    if (instance.alive()) return;
    instance.set(*this);
    initialised = true;
    sectorUpdateProc.emplace([this] { Reevaluate(); }, kFirstUpdateInterval);
    // The viewer's position now is the previous one of the first speed estimate.
    dynamicWorldCenterOld = DynamicWorldCenter();
    viewerSector = GetSector(dynamicWorldCenterOld);
    // No event is raised for this first set; it can be read through ActiveSectors.
    GetAroundSectors(viewerSector, activeSectors);
    if (IsDebug) {
        debugActiveSectors = activeSectors;
        debugDeactiveSectors.clear();
    }
}

void SectorManager::onPhysicsStep() {
    if (initialised && sectorUpdateProc) sectorUpdateProc->ProceedOnFixedUpdate();
}

engine::Vec3 SectorManager::DynamicWorldCenter() {
    if (engine::Transform* viewer = dynamicWorldCenter.get()) return viewer->position();
    if (engine::Transform* camera = findMainCamera(gameObject().world())) {
        dynamicWorldCenter = engine::Ref<engine::Transform>(camera);
        // Restarting the speed estimate at the camera avoids a false speed from the jump between
        // the old reference point and the new viewer.
        dynamicWorldCenterOld = camera->position();
        return camera->position();
    }
    if (!missingViewerLogged)
        engine::log::error("SectorManager: there is no viewer and no main camera; the grid centre stands in", this);
    missingViewerLogged = true;
    return transform().position();
}

// --- geometry ----------------------------------------------------------------------

engine::Vec3 SectorManager::StartCorner() const {
    const float half = SectorSize * static_cast<float>(SectorLineCount) / 2.0f;
    return transform().position() - engine::Vec3{half, 0.0f, half};
}

engine::Vec3 SectorManager::EndCorner() const {
    const float half = SectorSize * static_cast<float>(SectorLineCount) / 2.0f;
    return transform().position() + engine::Vec3{half, 0.0f, half};
}

int SectorManager::GetSector(engine::Vec3 pos) const {
    const engine::Vec3 start = StartCorner();
    const engine::Vec3 end = EndCorner();
    if (pos.x < start.x || pos.x > end.x || pos.z < start.z || pos.z > end.z) {
        engine::log::error(fmt::format("Out of sector net for Position: ({:.2f}, {:.2f}, {:.2f})", pos.x, pos.y, pos.z),
                           this);
        return -1;
    }
    // With the grid centred on the origin and the default sizes, the start corner is at -500.
    // Position x 120, z -380 gives column 6 and row 1, so sector 16.
    const int column = engine::toInt((pos.x - start.x) / SectorSize);
    const int row = engine::toInt((pos.z - start.z) / SectorSize);
    // The indices need their own check: x = 500 passes the corner test but gives column 10, one
    // past the last.
    if (column >= 0 && column < SectorLineCount && row >= 0 && row < SectorLineCount)
        return column + row * SectorLineCount;
    return -1;
}

int SectorManager::SectorByCoords(int x, int z) const {
    if (x < 0 || x >= SectorLineCount || z < 0 || z >= SectorLineCount) return -1;
    return x + z * SectorLineCount;
}

SectorManager::SectorCoords SectorManager::GetSectorCoords(int sector) const {
    // Guards the division and remainder below against a zero line count. With 10 per line, sector
    // 37 is column 7, row 3.
    if (SectorLineCount <= 0) return {};
    return {sector % SectorLineCount, sector / SectorLineCount};
}

engine::Vec3 SectorManager::GetSectorCenter(int sector) const {
    const SectorCoords c = GetSectorCoords(sector);
    // Half a sector is added to reach the middle: sector 37 lies 750 along x and 350 along z from
    // the start corner.
    return StartCorner() + engine::Vec3{(static_cast<float>(c.column) + 0.5f) * SectorSize, 0.0f,
                                        (static_cast<float>(c.row) + 0.5f) * SectorSize};
}

float SectorManager::DistanceInSectors(int sector1, int sector2) const {
    const SectorCoords a = GetSectorCoords(sector1);
    const SectorCoords b = GetSectorCoords(sector2);
    const float dx = static_cast<float>(a.column - b.column);
    const float dz = static_cast<float>(a.row - b.row);
    // Sectors 0 and 34 of a 10-wide grid differ by 4 columns and 3 rows, which makes 5.
    return std::sqrt(dx * dx + dz * dz);
}

void SectorManager::GetAroundSectors(int centerSector, std::vector<int>& out) const {
    // Cleared before the index check, so an outside index leaves an empty list and not the
    // previous result. Sector 0 of a 10-wide grid gives 10, 1, 11, 0.
    out.clear();
    if (centerSector < 0 || centerSector >= SectorLineCount * SectorLineCount) return;
    const SectorCoords c = GetSectorCoords(centerSector);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) continue;
            const int s = SectorByCoords(c.column + dx, c.row + dz);
            if (s >= 0) out.push_back(s);
        }
    }
    out.push_back(centerSector);
}

std::vector<int> SectorManager::GetAroundSectors(int centerSector) const {
    std::vector<int> out;
    GetAroundSectors(centerSector, out);
    return out;
}

bool SectorManager::contains(std::span<const int> set, int sector) {
    return std::find(set.begin(), set.end(), sector) != set.end();
}

void SectorManager::addUnique(std::vector<int>& set, int sector) {
    if (!contains(set, sector)) set.push_back(sector);
}

bool SectorManager::IsInActiveSector(engine::Vec3 pos) const {
    const int sector = GetSector(pos);
    // The viewer's sector is tested separately, so it still counts during the pass between a
    // refresh, which empties activeSectors, and the next one.
    return sector == viewerSector || contains(activeSectors, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
    std::vector<int> out;
    GetAllActiveSectorsNonAlloc(out);
    return out;
}

void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& listToFil) const {
    listToFil.insert(listToFil.end(), activeSectors.begin(), activeSectors.end());
    listToFil.push_back(viewerSector);
}

// --- re-evaluation -------------------------------------------------------------------

void SectorManager::Reevaluate() {
    // Must come before the velocity: finding a new camera also overwrites dynamicWorldCenterOld,
    // which makes this pass measure no movement.
    const engine::Vec3 now = DynamicWorldCenter();
    const float dt = sectorUpdateProc->DeltaTime();
    engine::Vec3 velocity{(dynamicWorldCenterOld.x - now.x) / dt, 0.0f, (dynamicWorldCenterOld.z - now.z) / dt};
    if (!(velocity.magnitude() >= VelocityEpsilon)) velocity = engine::Vec3::zero();  // NaN counts as standing
    dynamicCenterVelocity = velocity;
    const float speed = velocity.magnitude();
    // At 5 m/s the defaults give 2 / (5 * 0.2 + 1) = 1 second.
    sectorUpdateProc->SetUpdateTime(SectorUpdateTime / (speed * SectorUpdateTimeSpeedFactor + 1.0f));

    const int centre = GetSector(now);
    // Speed alone does not rebuild the set: a viewer who accelerates within one sector gets the
    // block ahead only on entering the next. An empty set forces a rebuild, which is how a refresh
    // brings the sectors back.
    if (activeSectors.empty() || centre != viewerSector) {
        GetAroundSectors(centre, newSet);
        // Look ahead along the direction of travel (the estimate points the
        // other way); a viewer outside the grid gets nothing ahead.
        if (speed > ExtraSectorsAtVelocity && centre >= 0) {
            engine::Vec3 travel = -velocity;
            const float length = travel.magnitude();
            travel = length > kDirectionEpsilon ? travel / length : engine::Vec3::zero();
            SectorCoords ahead = GetSectorCoords(centre);
            // From sector 55 of a 10-wide grid, fast travel along +x moves the second block to 56
            // and adds 47, 57 and 67.
            if (std::fabs(travel.x) > kLookAheadComponent) ahead.column += travel.x > 0.0f ? 1 : -1;
            if (std::fabs(travel.z) > kLookAheadComponent) ahead.row += travel.z > 0.0f ? 1 : -1;
            // Past the grid's edge the index is -1, which leaves aheadSet empty and adds nothing.
            GetAroundSectors(SectorByCoords(ahead.column, ahead.row), aheadSet);
            for (int s : aheadSet) addUnique(newSet, s);
        }
        previous.assign(activeSectors.begin(), activeSectors.end());
        deactivated.clear();
        // Without look-ahead, a step from sector 55 to 56 deactivates 44, 54 and 64, and the loop
        // below activates 47, 57 and 67.
        for (int s : previous)
            if (!contains(newSet, s)) addUnique(deactivated, s);
        activated.clear();
        for (int s : newSet)
            if (!contains(previous, s)) activated.push_back(s);

        // Held back while a refresh is pending, because the refresh below announces the whole new
        // set inactive in this same pass. Either list may be empty when raised.
        if (!refreshSectors) activateSectors.raise(std::span<const int>(activated));
        deactivateSectors.raise(std::span<const int>(deactivated));
        if (IsDebug) {
            debugActiveSectors = activated;
            debugDeactiveSectors = deactivated;
        }
        // Stored after the events, so a listener that queries the manager during them still sees
        // the previous set and viewer sector.
        activeSectors.assign(newSet.begin(), newSet.end());
        viewerSector = centre;
    }
    if (refreshSectors) {
        refreshSectors = false;
        // The span passed to listeners refers to this copy, and activeSectors stays filled until
        // they have run. viewerSector is kept.
        previous.assign(activeSectors.begin(), activeSectors.end());
        deactivateSectors.raise(std::span<const int>(previous));
        if (IsDebug) debugDeactiveSectors = previous;
        activeSectors.clear();
    }
    dynamicWorldCenterOld = now;
}

}  // namespace Game::GlobalComponent
