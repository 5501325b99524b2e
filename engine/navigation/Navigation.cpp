/*
 * Holds the loaded navigation meshes, answers queries on them through Detour, and keeps obstacle
 * cuts and agents up to date. Point, path and ray queries first drop meshes of unloaded scenes,
 * then snap the start to the nearest polygon and work on that one mesh. An obstacle's record lists
 * its cuts by mesh id, and carve(), uncarve() and the removal of meshes keep that list in step.
 * onLateSimulation() handles meshes, then obstacles, then agents, so agents step over a mesh that
 * is already cut.
 */
#include "engine/navigation/Navigation.hpp"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Resources.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/NavMeshCache.hpp"
#include "engine/navigation/NavMeshObstacle.hpp"
#include "engine/navigation/NavigationInternals.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"

namespace engine {

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 fromDt(const float* p) { return {p[0], p[1], p[2]}; }

// Queries never search farther than this (metres), whatever distance they are given.
constexpr float kMaxSearchDistance = 10000.0f;

// The obstacle's box in the world: centre, half extents, yaw (radians about
// +y); a box tilted off the vertical gives its world bounds with yaw 0.
void obstacleBox(const NavMeshObstacle& o, Vec3& center, Vec3& half, float& yaw) {
    const Transform& t = o.transform();
    const Vec3 s = t.lossyScale();
    center = t.transformPoint(o.center());
    half = scale(o.size(), Vec3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z))) * 0.5f;
    const Quat r = t.rotation();
    const Vec3 up = r * Vec3::up();
    // This allows a tilt of about a quarter of a degree. Within it only the yaw is kept: a forward
    // of (1, 0, 0) gives pi / 2.
    if (up.y > 0.99999f) {
        const Vec3 f = r * Vec3::forward();
        yaw = std::atan2(f.x, f.z);
        return;
    }
    // Each world axis adds up what the three turned half edges reach along it. Half extents of 1
    // turned 45 degrees about z give about 1.41 in x and y, and 1 in z.
    const Vec3 ax = r * Vec3(half.x, 0.0f, 0.0f), ay = r * Vec3(0.0f, half.y, 0.0f), az = r * Vec3(0.0f, 0.0f, half.z);
    half = {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x), std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
    yaw = 0.0f;
}

// How far a point of the box moves between two placements.
float boxMove(Vec3 c0, Vec3 h0, float y0, Vec3 c1, Vec3 h1, float y1) {
    const float reach = std::max(std::max(h0.x, h0.z), std::max(h1.x, h1.z));
    float turn = std::fabs(y1 - y0);
    // Takes the shorter way round: yaws 3.1 and -3.1 differ by 6.2, but the real turn is about
    // 0.08 radians.
    turn = std::min(turn, 2.0f * 3.14159265f - turn);
    const Vec3 dh = h1 - h0;
    // An estimate: the centre's shift, the arc at the largest horizontal half extent and the
    // biggest size change are added, so turning or resizing on the spot counts as a move too.
    return distance(c0, c1) + turn * reach + std::max({std::fabs(dh.x), std::fabs(dh.y), std::fabs(dh.z)});
}

}  // namespace

// --- the inside ------------------------------------------------------------------------

namespace detail {

void NavigationImpl::pruneMeshes() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        NavMeshInstance& m = **it;
        const Scene* scene = m.owner.get();
        // hasOwner tells a mesh added without a scene, which stays, from one whose scene has been
        // freed; `scene` is null for both.
        if (m.hasOwner && (!scene || !scene->isLoaded())) {
            log::info(fmt::format("Navigation: mesh {} is unloaded with its scene.", m.id()));
            // The cuts go before the mesh, because the comparison still reads the id from it.
            for (auto& r : obstacles)
                r.cuts.erase(std::remove_if(r.cuts.begin(), r.cuts.end(),
                                            [&](const ObstacleRecord::Cut& c) { return c.mesh == m.id(); }),
                             r.cuts.end());
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

NavMeshInstance* NavigationImpl::mesh(int id) const {
    for (const auto& m : meshes)
        if (m->id() == id) return m.get();
    return nullptr;
}

NearestPoly NavigationImpl::nearest(Vec3 point, Vec3 extents, const dtQueryFilter& filter,
                                    NavMeshInstance* only) const {
    NearestPoly best;
    const float center[3] = {point.x, point.y, point.z};
    const float ext[3] = {extents.x, extents.y, extents.z};
    for (const auto& m : meshes) {
        if (only && m.get() != only) continue;
        dtPolyRef ref = 0;
        float found[3];
        // A search that finds nothing still succeeds, with ref 0, hence the second test. Among the
        // meshes the shortest distance wins; on a tie the one loaded first stays.
        if (dtStatusFailed(m->query().findNearestPoly(center, ext, &filter, &ref, found)) || !ref) continue;
        const Vec3 p = fromDt(found);
        const float d = distance(p, point);
        if (!best.mesh || d < best.distance) best = {m.get(), ref, p, d};
    }
    return best;
}

// Gives -1 when the mesh rejects the ref; the queries turn that into mask 0, as shifting by -1
// would be undefined.
int NavigationImpl::areaOf(NavMeshInstance& m, std::uint32_t ref) const {
    unsigned char area = 0;
    if (dtStatusFailed(m.mesh().getPolyArea(ref, &area))) return -1;
    return engineArea(area);
}

// Expects `startRef` and `start` on this same mesh and looks for the end only there, so a path
// never leads from one mesh to another. The search first gives a corridor of polygons, then
// findStraightPath pulls the corners tight inside it.
NavMeshPathStatus NavigationImpl::findPath(NavMeshInstance& m, std::uint32_t startRef, Vec3 start, Vec3 end,
                                           const dtQueryFilter& filter, NavMeshPath& out) const {
    out.clear();
    const Vec3 extents = owner.settings().queryExtents;
    const NearestPoly target = nearest(end, extents, filter, &m);
    if (!target.mesh) return NavMeshPathStatus::Invalid;
    dtNavMeshQuery& q = m.query();
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {target.point.x, target.point.y, target.point.z};
    int npolys = 0;
    // `polys` belongs to the mesh and raycast() writes to it too. Its size caps the corridor, and
    // the next query overwrites it, so the result is copied out below.
    const int maxPolys = static_cast<int>(m.polys.size());
    const dtStatus status = q.findPath(startRef, target.ref, s, e, &filter, m.polys.data(), &npolys, maxPolys);
    if (dtStatusFailed(status) || npolys <= 0) return NavMeshPathStatus::Invalid;
    // The second test also catches a corridor that filled the buffer before it reached the target.
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || m.polys[static_cast<std::size_t>(npolys - 1)] != target.ref;
    if (partial) {
        // The corridor stops short of the target, so the end moves to the closest point on its
        // last polygon, where the corners can really lead.
        float closest[3];
        if (dtStatusSucceed(q.closestPointOnPoly(m.polys[static_cast<std::size_t>(npolys - 1)], e, closest, nullptr)))
            dtVcopy(e, closest);
    }
    int nstraight = 0;
    q.findStraightPath(s, e, m.polys.data(), npolys, m.straight.data(), m.straightFlags.data(), m.straightRefs.data(),
                       &nstraight, maxPolys, 0);
    for (int i = 0; i < nstraight; ++i) out.corners.push_back(fromDt(&m.straight[static_cast<std::size_t>(i) * 3]));
    // Falls back to a straight line, so that a path with a valid status has its two ends.
    if (out.corners.empty()) {
        out.corners.push_back(start);
        out.corners.push_back(fromDt(e));
    }
    out.polygons_.assign(m.polys.begin(), m.polys.begin() + npolys);
    out.meshKey_ = m.key();
    out.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
    return out.status;
}

// Null when the obstacle has no record. The result points into a vector, so adding or erasing
// obstacles can invalidate it.
ObstacleRecord* NavigationImpl::record(const NavMeshObstacle& obstacle) {
    for (auto& r : obstacles)
        if (r.obstacle.get() == &obstacle) return &r;
    return nullptr;
}

// Taking the earlier cuts back first keeps an obstacle from being cut twice into one mesh.
void NavigationImpl::carve(ObstacleRecord& r) {
    uncarve(r);
    NavMeshObstacle* o = r.obstacle.get();
    if (!o) return;
    obstacleBox(*o, r.center, r.halfExtents, r.yaw);
    // The seen placement is set too, or the next step would take the jump to here for movement and
    // restart the waiting time.
    r.seenCenter = r.center;
    r.seenHalfExtents = r.halfExtents;
    r.seenYaw = r.yaw;
    // Set even when no mesh is reached, so that addNavMesh() knows to cut a mesh loaded later.
    r.carved = true;
    for (const auto& m : meshes) {
        const NavMeshBuildSettings& b = m->data().build;
        // Widened by the agent radius; from an agent height below the box to its top.
        const Vec3 half{r.halfExtents.x + b.agentRadius, r.halfExtents.y + b.agentHeight * 0.5f,
                        r.halfExtents.z + b.agentRadius};
        // With an agent height of 2, a box from y 0 to 2 gets half height 2 around y 0: the cut
        // spans -2 to 2.
        const Vec3 center{r.center.x, r.center.y - b.agentHeight * 0.5f, r.center.z};
        // 1.42 is just above the square root of 2, so `reach` covers the half diagonal of the
        // footprint at any yaw.
        const float reach = std::max(half.x, half.z) * 1.42f;
        if (!m->overlaps(center - Vec3(reach, half.y, reach), center + Vec3(reach, half.y, reach))) continue;
        if (auto ref = m->addBoxObstacle(center, half, r.yaw)) r.cuts.push_back({m->id(), *ref});
    }
}

void NavigationImpl::uncarve(ObstacleRecord& r) {
    // Cuts name their mesh by id, so one that is already gone is simply not found.
    for (const auto& cut : r.cuts)
        if (NavMeshInstance* m = mesh(cut.mesh)) m->removeObstacle(cut.ref);
    r.cuts.clear();
    r.carved = false;
}

void NavigationImpl::updateObstacles(float dt) {
    // Erasing moves the next record into slot i, so i advances only past a record that stays.
    for (std::size_t i = 0; i < obstacles.size();) {
        ObstacleRecord& r = obstacles[i];
        NavMeshObstacle* o = r.obstacle.get();
        if (!o) {  // freed without leaving (the host tearing down)
            uncarve(r);
            obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
        // Switching carving off has already taken the cut back, through refreshObstacle().
        if (!o->carving()) continue;
        Vec3 c, h;
        float yaw = 0.0f;
        obstacleBox(*o, c, h, yaw);
        const float threshold = std::max(0.0f, o->carvingMoveThreshold);
        if (!o->carveOnlyStationary) {
            // Compares with the placement last cut, not the last step's, so slow creeping adds up:
            // at 0.03 a step and a threshold of 0.1 the fourth step cuts again.
            if (!r.carved || boxMove(r.center, r.halfExtents, r.yaw, c, h, yaw) >= threshold) carve(r);
            continue;
        }
        // Movement is measured from the previous step; the small tolerance hides rounding noise.
        const bool moving = boxMove(r.seenCenter, r.seenHalfExtents, r.seenYaw, c, h, yaw) > 1e-4f;
        r.seenCenter = c;
        r.seenHalfExtents = h;
        r.seenYaw = yaw;
        if (moving) {
            r.stillTime = 0.0f;
            // A drift below the threshold leaves the old cut in place, even while the obstacle
            // moves.
            if (r.carved && boxMove(r.center, r.halfExtents, r.yaw, c, h, yaw) >= threshold) uncarve(r);
            continue;
        }
        // With a limit of 0.5 and steps of 0.25, the second still step cuts.
        r.stillTime += dt;
        if (!r.carved && r.stillTime >= o->carvingTimeToStationary) carve(r);
    }
}

}  // namespace detail

// --- the module ----------------------------------------------------------------------------

Navigation::Navigation(NavigationSettings settings)
    : settings_(std::move(settings)), impl_(std::make_unique<detail::NavigationImpl>(*this)) {
    settings_.validate();
}

// Defined here, where NavigationImpl is complete, as unique_ptr needs that to delete it.
Navigation::~Navigation() = default;

void Navigation::setAreaCost(int area, float cost) {
    if (area < 0 || area >= NavigationSettings::kMaxAreas) {
        log::warning(fmt::format("Navigation: there is no area {}.", area));
        return;
    }
    // The negated comparison also refuses NaN, for which >= is false. Detour estimates the
    // remaining way by straight distance, so a cost below 1 could make it miss the cheapest path.
    if (!(cost >= 1.0f) || !std::isfinite(cost)) {
        log::warning(fmt::format("Navigation: an area cost must be a finite number of at least 1, not {}.", cost));
        return;
    }
    // An area past the list grows it: with 3 entries, area 5 makes it 6 long, and entries 3 and 4
    // get default values.
    if (area >= static_cast<int>(settings_.areas.size())) settings_.areas.resize(static_cast<std::size_t>(area) + 1);
    settings_.areas[static_cast<std::size_t>(area)].cost = cost;
}

std::optional<NavMeshData> Navigation::bake(const Scene& scene, const NavMeshBakeOptions& options) const {
    return bakeNavMesh(NavMeshSources::fromScene(scene, settings_), settings_.build, options);
}

int Navigation::loadOrBake(const Scene& scene, std::string_view path, const NavMeshBakeOptions& options) {
    Engine* engine = Engine::currentOrNull();
    const Resources* resources = engine ? &engine->resources() : nullptr;
    Files* files = engine ? &engine->files() : nullptr;
    auto found = loadOrBakeNavMesh(NavMeshSources::fromScene(scene, settings_), settings_.build, path, resources, files,
                                   options);
    if (!found) return 0;
    // The scene becomes the owner, so pruneMeshes() drops the mesh once the scene is unloaded.
    return addNavMesh(std::move(found->data), &scene);
}

int Navigation::addNavMesh(NavMeshData data, const Scene* owner) {
    return addNavMesh(std::make_shared<const NavMeshData>(std::move(data)), owner);
}

int Navigation::addNavMesh(std::shared_ptr<const NavMeshData> data, const Scene* owner) {
    impl_->pruneMeshes();
    std::string error;
    // The id is used up only on success; a failed load returns 0.
    const int id = impl_->nextId;
    auto mesh = detail::NavMeshInstance::create(std::move(data), settings_, id, error);
    if (!mesh) {
        log::error(fmt::format("Navigation: the mesh cannot be loaded: {}.", error));
        return 0;
    }
    ++impl_->nextId;
    if (owner) {
        mesh->hasOwner = true;
        mesh->owner = Ref<Scene>(const_cast<Scene*>(owner));
    }
    impl_->meshes.push_back(std::move(mesh));
    // Carving obstacles cut the new mesh too; agents off every mesh try it.
    for (auto& r : impl_->obstacles)
        if (r.obstacle && r.obstacle->carving() && r.carved) impl_->carve(r);
    // The transform sits baseOffset above the surface point: at y 1.5 with an offset of 0.5, the
    // agent is placed from y 1.
    for (NavMeshAgent* agent : impl_->agents.items())
        if (!agent->isOnNavMesh()) agent->place(agent->transform().position() - Vec3::up() * agent->baseOffset);
    return id;
}

bool Navigation::removeNavMesh(int id) {
    for (auto it = impl_->meshes.begin(); it != impl_->meshes.end(); ++it) {
        if ((*it)->id() != id) continue;
        // Only the entries are dropped, since the cuts vanish with the mesh. `carved` stays set,
        // so a mesh added later is cut again.
        for (auto& r : impl_->obstacles)
            r.cuts.erase(std::remove_if(r.cuts.begin(), r.cuts.end(),
                                        [&](const detail::ObstacleRecord::Cut& c) { return c.mesh == id; }),
                         r.cuts.end());
        impl_->meshes.erase(it);
        return true;
    }
    return false;
}

void Navigation::removeAllNavMeshes() {
    for (auto& r : impl_->obstacles) r.cuts.clear();
    impl_->meshes.clear();
}

std::size_t Navigation::navMeshCount() const {
    impl_->pruneMeshes();
    return impl_->meshes.size();
}

std::vector<int> Navigation::navMeshIds() const {
    impl_->pruneMeshes();
    std::vector<int> ids;
    for (const auto& m : impl_->meshes) ids.push_back(m->id());
    return ids;
}

std::optional<NavMeshHit> Navigation::samplePosition(Vec3 point, float maxDistance, std::uint32_t areaMask) const {
    if (!finite(point) || std::isnan(maxDistance)) {
        log::error("Navigation: samplePosition needs a finite point and distance.");
        return std::nullopt;
    }
    if (maxDistance < 0.0f) return std::nullopt;
    impl_->pruneMeshes();
    dtQueryFilter filter;
    detail::fillFilter(filter, areaMask, settings_);
    const float reach = std::min(maxDistance, kMaxSearchDistance);
    const detail::NearestPoly p = impl_->nearest(point, {reach, reach, reach}, filter);
    // The search covers a box whose corners lie farther off than maxDistance: with 5, a point at
    // offset (4, 0, 4) is inside the box but about 5.66 away, so it is refused.
    if (!p.mesh || p.distance > maxDistance) return std::nullopt;
    NavMeshHit hit;
    hit.position = p.point;
    hit.distance = p.distance;
    hit.area = impl_->areaOf(*p.mesh, p.ref);
    hit.mask = hit.area >= 0 ? 1u << hit.area : 0u;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // Off-mesh connections have only two vertices and so no normal; for them the hit keeps the
    // default, straight up.
    if (dtStatusSucceed(p.mesh->mesh().getTileAndPolyByRef(p.ref, &tile, &poly)) && poly->vertCount >= 3) {
        const Vec3 a = fromDt(&tile->verts[poly->verts[0] * 3]), b = fromDt(&tile->verts[poly->verts[1] * 3]),
                   c = fromDt(&tile->verts[poly->verts[2] * 3]);
        Vec3 n = cross(b - a, c - a).normalized();
        if (n.y < 0.0f) n = -n;
        if (n.sqrMagnitude() > 0.0f) hit.normal = n;
    }
    return hit;
}

NavMeshPathStatus Navigation::calculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask, NavMeshPath& path) const {
    // Cleared before any check, so a reused path comes back Invalid and empty instead of keeping
    // its old corners.
    path.clear();
    if (!finite(from) || !finite(to)) {
        log::error("Navigation: calculatePath needs finite points.");
        return path.status;
    }
    impl_->pruneMeshes();
    dtQueryFilter filter;
    detail::fillFilter(filter, areaMask, settings_);
    const detail::NearestPoly start = impl_->nearest(from, settings_.queryExtents, filter);
    if (!start.mesh) return path.status;
    return impl_->findPath(*start.mesh, start.ref, start.point, to, filter, path);
}

NavMeshPath Navigation::calculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask) const {
    NavMeshPath path;
    calculatePath(from, to, areaMask, path);
    return path;
}

std::optional<NavMeshHit> Navigation::raycast(Vec3 from, Vec3 to, std::uint32_t areaMask) const {
    if (!finite(from) || !finite(to)) {
        log::error("Navigation: raycast needs finite points.");
        return std::nullopt;
    }
    impl_->pruneMeshes();
    dtQueryFilter filter;
    detail::fillFilter(filter, areaMask, settings_);
    const detail::NearestPoly start = impl_->nearest(from, settings_.queryExtents, filter);
    // A start off the mesh counts as blocked at once: the hit is at `from`, with distance 0, area
    // -1 and mask 0.
    if (!start.mesh) {
        NavMeshHit hit;
        hit.position = from;
        return hit;
    }
    detail::NavMeshInstance& m = *start.mesh;
    const float s[3] = {start.point.x, start.point.y, start.point.z};
    const float e[3] = {to.x, to.y, to.z};
    float t = 0.0f, normal[3] = {0.0f, 0.0f, 0.0f};
    int npolys = 0;
    const dtStatus status = m.query().raycast(start.ref, s, e, &filter, &t, normal, m.polys.data(), &npolys,
                                              static_cast<int>(m.polys.size()));
    // t is the fraction of the way to the end, and a huge value when nothing blocks the ray. From
    // x 0 to 10, a t of 0.5 puts the hit at x 5.
    if (dtStatusFailed(status) || t > 1.0f) return std::nullopt;
    NavMeshHit hit;
    const Vec3 dir = to - start.point;
    hit.position = start.point + dir * t;
    const std::uint32_t last = npolys > 0 ? m.polys[static_cast<std::size_t>(npolys - 1)] : start.ref;
    // Detour casts the ray in the horizontal plane, so the height on the straight line can be off
    // the surface; the last polygon visited supplies it where it can.
    float h = hit.position.y;
    const float hp[3] = {hit.position.x, hit.position.y, hit.position.z};
    if (dtStatusSucceed(m.query().getPolyHeight(last, hp, &h))) hit.position.y = h;
    hit.distance = distance(start.point, hit.position);
    hit.normal = fromDt(normal);
    hit.area = impl_->areaOf(m, last);
    hit.mask = hit.area >= 0 ? 1u << hit.area : 0u;
    return hit;
}

void Navigation::onLateSimulation(Engine& engine) {
    impl_->pruneMeshes();
    const float dt = engine.time().delta();
    impl_->updateObstacles(dt);
    for (NavMeshAgent* agent : impl_->agents.items()) {
        if (!agent->isActiveAndEnabled()) continue;
        // An exception from one agent is logged and the others still step.
        try {
            agent->step(dt);
        } catch (const std::exception& e) {
            log::exception(e, agent);
        }
    }
}

void Navigation::addAgent(NavMeshAgent& agent) { impl_->agents.add(agent); }
void Navigation::removeAgent(NavMeshAgent& agent) { impl_->agents.remove(agent); }
std::size_t Navigation::agentCount() const { return impl_->agents.size(); }

void Navigation::addObstacle(NavMeshObstacle& obstacle) {
    if (impl_->record(obstacle)) return;
    impl_->pruneMeshes();
    detail::ObstacleRecord r;
    r.obstacle = Ref<NavMeshObstacle>(obstacle);
    // Without this the first step would compare with the record's initial values and could read
    // the difference as a move.
    obstacleBox(obstacle, r.seenCenter, r.seenHalfExtents, r.seenYaw);
    impl_->obstacles.push_back(std::move(r));
    // Works on the stored record, because the cuts are noted in it. The first cut does not wait
    // for carvingTimeToStationary.
    if (obstacle.carving()) impl_->carve(impl_->obstacles.back());
}

void Navigation::removeObstacle(NavMeshObstacle& obstacle) {
    for (auto it = impl_->obstacles.begin(); it != impl_->obstacles.end(); ++it) {
        if (it->obstacle.get() != &obstacle) continue;
        // The cuts come off first, as their refs are kept in the record being erased.
        impl_->uncarve(*it);
        impl_->obstacles.erase(it);
        return;
    }
}

// Cuts again at once, even with carveOnlyStationary, and restarts the waiting time.
void Navigation::refreshObstacle(NavMeshObstacle& obstacle) {
    detail::ObstacleRecord* r = impl_->record(obstacle);
    if (!r) {
        addObstacle(obstacle);
        return;
    }
    r->stillTime = 0.0f;
    if (obstacle.carving()) impl_->carve(*r);
    else impl_->uncarve(*r);
}

// For callers that can do without navigation, such as an obstacle being disabled; navigation()
// throws instead of returning null.
Navigation* navigationOrNull() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->module<Navigation>() : nullptr;
}

Navigation& navigation() {
    Navigation* nav = navigationOrNull();
    if (!nav) throw Error("Navigation is not initialized");
    return *nav;
}

}  // namespace engine
