/*
 * Moves a game object along a navigation mesh, using a Detour path corridor as the agent's route.
 * A request for a destination snaps the point to the mesh, plans a polygon path and loads it into
 * the corridor; each step then follows outside moves of the object, repairs the route after mesh
 * changes, steers towards the next corner and writes the transform. Runtime data sits in
 * AgentState, where the corner list and the full path are caches to drop whenever position or
 * route changes. Planning needs an enabled agent that is already on a mesh.
 */
#include "engine/navigation/NavMeshAgent.hpp"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
#include "engine/math/Quat.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/navigation/NavigationInternals.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::NavMeshAgent, "engine.NavMeshAgent", engine::Behaviour) {}

namespace {

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vec3 fromDt(const float* p) { return {p[0], p[1], p[2]}; }
std::string describe(Vec3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

// The end of a path counts as reached within this distance (Detour drops
// corners nearer than this).
constexpr float kArrival = 0.01f;
// An object moved by less than this (metres) is followed along the surface,
// keeping the path, when the surface leads there within the tolerance.
constexpr float kSlideReach = 2.0f;
// Compared with the horizontal miss only, because the object's height may differ from the surface.
constexpr float kSlideTolerance = 0.05f;

}  // namespace

namespace detail {

// Runtime state kept apart from the public settings. While the agent is on a mesh, the first
// polygon of the corridor is the one under position. Code that changes position or the corridor
// has to clear cornersValid and pathValid as well.
struct AgentState {
    // Look-ahead of one corner query. A path with more corners than this does not show its end
    // yet, and the code then treats the distance to the end as unknown or measures the full path.
    static constexpr int kCorners = 4;

    int mesh = 0;  // id of the mesh the agent is on; 0: off every mesh
    dtPathCorridor corridor;
    // The corridor is initialised once, on the first placement that gets that far, and reused
    // after that.
    bool corridorReady = false;
    dtQueryFilter filter;
    // Point on the mesh surface; baseOffset is added only when the transform is written.
    Vec3 position;

    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    bool hasDestination = false;
    // Already snapped to the mesh, so it can differ from the point the caller asked for.
    Vec3 destination;
    // Mesh version the route was last checked against; a different number makes step test the
    // corridor again.
    std::uint32_t meshVersion = 0;

    Vec3 velocity;
    // Velocity the steering wants, which the actual velocity approaches at the limited
    // acceleration.
    Vec3 desired;

    // The object position last written, to notice moves made by others.
    Vec3 written;
    bool wrote = false;
    // Where an agent off the mesh last tried to get on.
    Vec3 lastTry;

    // The next corners from the position (valid until the agent moves or the path changes).
    bool cornersValid = false;
    int ncorners = 0;
    float corners[kCorners * 3] = {};
    unsigned char cornerFlags[kCorners] = {};
    dtPolyRef cornerPolys[kCorners] = {};

    // The whole path from the position, built when asked for.
    bool pathValid = false;
    NavMeshPath path;
    // Scratch for planning.
    NavMeshPath planned;
};

}  // namespace detail

NavMeshAgent::NavMeshAgent() : state_(std::make_unique<detail::AgentState>()) {}

// Copies the settings but gives the copy a fresh state: it has no mesh, path or destination until
// it is enabled and placed itself.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other),
      speed(other.speed),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      stoppingDistance(other.stoppingDistance),
      autoBraking(other.autoBraking),
      isStopped(other.isStopped),
      updatePosition(other.updatePosition),
      updateRotation(other.updateRotation),
      areaMask(other.areaMask),
      baseOffset(other.baseOffset),
      radius(other.radius),
      height(other.height),
      state_(std::make_unique<detail::AgentState>()) {}

// Defaulted here, where AgentState is a complete type, as the unique_ptr needs that to delete it.
NavMeshAgent::~NavMeshAgent() = default;

// --- helpers ---------------------------------------------------------------------------

namespace {

// Looks the mesh up by id on each call instead of keeping a pointer, so a mesh that has gone shows
// up as null. Callers have to check the result unless ready() has just succeeded.
detail::NavMeshInstance* meshOf(const detail::AgentState& s) {
    Navigation* nav = navigationOrNull();
    if (!nav || s.mesh == 0) return nullptr;
    nav->impl().pruneMeshes();
    return nav->impl().mesh(s.mesh);
}

}  // namespace

// Puts the agent on the nearest mesh point and cuts the corridor down to that one polygon. hasPath
// is not touched, so a caller with a path has to replan or stop afterwards. On failure the old
// mesh id stays, and callers that need the agent off the mesh set it to 0 themselves.
bool NavMeshAgent::place(Vec3 position) {
    detail::AgentState& s = *state_;
    Navigation* nav = navigationOrNull();
    // Recorded before the checks, so that a failed attempt also counts and step does not repeat it
    // while the object stays put.
    s.lastTry = position;
    if (!nav || !finite(position)) return false;
    nav->impl().pruneMeshes();
    if (!s.corridorReady) {
        s.corridor.init(nav->settings().maxPathPolygons);
        s.corridorReady = true;
    }
    detail::fillFilter(s.filter, areaMask, nav->settings());
    const detail::NearestPoly p = nav->impl().nearest(position, nav->settings().queryExtents, s.filter);
    if (!p.mesh) return false;
    s.mesh = p.mesh->id();
    const float pt[3] = {p.point.x, p.point.y, p.point.z};
    s.corridor.reset(p.ref, pt);
    s.position = p.point;
    s.meshVersion = p.mesh->version();
    s.cornersValid = false;
    s.pathValid = false;
    return true;
}

// Gate for the public calls that need a mesh. After it returns true, navigationOrNull() and
// meshOf() are used without another null check.
bool NavMeshAgent::ready(const char* operation) const {
    if (isActiveAndEnabled() && meshOf(*state_)) return true;
    log::error(fmt::format("NavMeshAgent: \"{}\" can only be called on an active agent that is on a navigation mesh.",
                           operation),
               this);
    return false;
}

// Drops the route and halts at once, but leaves mesh, status and destination alone; callers that
// want those changed do it after this call.
void NavMeshAgent::stopWithoutPath() {
    detail::AgentState& s = *state_;
    s.hasPath = false;
    s.velocity = s.desired = Vec3::zero();
    s.ncorners = 0;
    // An empty corner list is the correct answer without a path, so the cache counts as valid.
    s.cornersValid = true;
    s.pathValid = false;
    // Shrinks the corridor to the polygon under the agent, so that no old route polygons remain.
    if (s.corridorReady) s.corridor.reset(s.corridor.getFirstPoly(), s.corridor.getPos());
}

void NavMeshAgent::updateCorners() const {
    detail::AgentState& s = *state_;
    // Set before the early return, so that an empty result is cached too. The method can be const
    // because the state lies behind a pointer.
    s.cornersValid = true;
    s.ncorners = 0;
    detail::NavMeshInstance* m = meshOf(s);
    if (!s.hasPath || !m) return;
    s.ncorners = s.corridor.findCorners(s.corners, s.cornerFlags, s.cornerPolys, detail::AgentState::kCorners,
                                        &m->query(), &s.filter);
}

// Plans from the agent's position to its destination; on failure the agent
// stops without a path (warning).
bool NavMeshAgent::replan() {
    detail::AgentState& s = *state_;
    detail::NavMeshInstance* m = meshOf(s);
    Navigation* nav = navigationOrNull();
    if (!m || !nav || !s.hasDestination) {
        stopWithoutPath();
        return false;
    }
    // Refilled because areaMask is a public setting and may have changed since the last plan.
    detail::fillFilter(s.filter, areaMask, nav->settings());
    // The agent's polygon may have been rebuilt (carving): find it again.
    if (!m->mesh().isValidPolyRef(s.corridor.getFirstPoly()) && !place(s.position)) {
        log::warning(
            fmt::format("NavMeshAgent: no navigation mesh under the agent at {}; it stops.", describe(s.position)),
            this);
        s.mesh = 0;
        stopWithoutPath();
        return false;
    }
    // place() searches without naming a mesh and may have put the agent on another one, so the
    // earlier pointer is not reused.
    m = meshOf(s);
    const NavMeshPathStatus status =
        nav->impl().findPath(*m, s.corridor.getFirstPoly(), s.position, s.destination, s.filter, s.planned);
    if (status == NavMeshPathStatus::Invalid) {
        log::warning(fmt::format("NavMeshAgent: no path from {} to {}; it stops.", describe(s.position),
                                 describe(s.destination)),
                     this);
        stopWithoutPath();
        // Set after stopWithoutPath(), which leaves status as it was.
        s.status = NavMeshPathStatus::Invalid;
        return false;
    }
    // The corridor ends at the last planned corner, not at s.destination, because its target has
    // to match the end of the planned polygons.
    const Vec3 end = s.planned.corners.back();
    const float target[3] = {end.x, end.y, end.z};
    s.corridor.setCorridor(target, s.planned.polygons_.data(), static_cast<int>(s.planned.polygons_.size()));
    s.hasPath = true;
    s.status = status;
    s.meshVersion = m->version();
    s.cornersValid = false;
    s.pathValid = false;
    return true;
}

// Copies the agent's position and heading to the object. With dt = 0 the object is moved but not
// turned, which is what placing and warping use.
void NavMeshAgent::writeTransform(float dt) {
    detail::AgentState& s = *state_;
    Transform& t = transform();
    if (updatePosition) {
        t.setPosition(s.position + Vec3::up() * baseOffset);
        // Read back instead of reusing the computed value, so that step compares against what the
        // transform really reports and does not take rounding for an outside move.
        s.written = t.position();
        s.wrote = true;
    }
    if (updateRotation && dt > 0.0f) {
        // Height is left out so that the object stays upright on slopes. Below 0.001 units per
        // second the heading is kept, as the direction would be mostly noise.
        const Vec3 flat{s.velocity.x, 0.0f, s.velocity.z};
        if (flat.sqrMagnitude() > 1e-6f)
            t.setRotation(rotateTowards(t.rotation(), Quat::lookRotation(flat), std::max(0.0f, angularSpeed) * dt));
    }
}

// --- lifecycle -----------------------------------------------------------------------------

void NavMeshAgent::onEnable() {
    detail::AgentState& s = *state_;
    Navigation* nav = navigationOrNull();
    s.written = transform().position();
    s.wrote = true;
    if (!nav) {
        log::warning("NavMeshAgent: the engine has no Navigation module; the agent stays off the mesh.", this);
        return;
    }
    nav->addAgent(*this);
    // The agent's point is the object's position less baseOffset, the reverse of writeTransform.
    // The object itself is not moved here; the first step with a positive dt does that.
    if (!place(transform().position() - Vec3::up() * baseOffset))
        log::warning(fmt::format("NavMeshAgent: not close enough to a navigation mesh at {}; it waits off the mesh.",
                                 describe(transform().position())),
                     this);
}

// Forgets mesh and destination, so enabling the agent again starts with a new placement and no
// route.
void NavMeshAgent::onDisable() {
    if (Navigation* nav = navigationOrNull()) nav->removeAgent(*this);
    stopWithoutPath();
    state_->hasDestination = false;
    state_->mesh = 0;
}

// --- state -----------------------------------------------------------------------------------

bool NavMeshAgent::isOnNavMesh() const { return isActiveAndEnabled() && meshOf(*state_) != nullptr; }

// Snaps the target to the mesh and plans to it at once. Failure of any check also stops a route
// already under way, so false means the agent has no path.
bool NavMeshAgent::setDestination(Vec3 target) {
    detail::AgentState& s = *state_;
    if (!finite(target)) {
        log::error("NavMeshAgent: the destination must be a finite point; the agent stops.", this);
        stopWithoutPath();
        return false;
    }
    if (!ready("setDestination")) {
        stopWithoutPath();
        return false;
    }
    Navigation& nav = *navigationOrNull();
    detail::NavMeshInstance* m = meshOf(s);
    detail::fillFilter(s.filter, areaMask, nav.settings());
    // Passing m asks for a point on the agent's own mesh, because findPath plans within a single
    // mesh.
    const detail::NearestPoly end = nav.impl().nearest(target, nav.settings().queryExtents, s.filter, m);
    if (!end.mesh) {
        log::warning(
            fmt::format("NavMeshAgent: no navigation mesh near the destination {}; the agent stops.", describe(target)),
            this);
        stopWithoutPath();
        s.status = NavMeshPathStatus::Invalid;
        return false;
    }
    s.destination = end.point;
    s.hasDestination = true;
    return replan();
}

Vec3 NavMeshAgent::destination() const { return state_->hasDestination ? state_->destination : state_->position; }
bool NavMeshAgent::hasPath() const { return state_->hasPath; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return state_->status; }
Vec3 NavMeshAgent::desiredVelocity() const { return state_->desired; }
Vec3 NavMeshAgent::velocity() const { return state_->velocity; }

// Sets the starting value for the next step, which then pulls it towards the desired velocity by
// at most acceleration * dt.
void NavMeshAgent::setVelocity(Vec3 velocity) {
    if (!finite(velocity)) {
        log::warning("NavMeshAgent: the velocity must be finite; it stays as it was.", this);
        return;
    }
    state_->velocity = velocity;
}

Vec3 NavMeshAgent::steeringTarget() const {
    detail::AgentState& s = *state_;
    if (!s.cornersValid) updateCorners();
    // The first corner is the next point to head for; without a path or corners the agent's own
    // position is returned.
    return s.hasPath && s.ncorners > 0 ? fromDt(s.corners) : s.position;
}

Vec3 NavMeshAgent::nextPosition() const { return state_->position; }

// Slides the agent along the surface towards the point, so it may end up short of it. The
// transform is not written here, and off the mesh the call does nothing.
void NavMeshAgent::setNextPosition(Vec3 position) {
    detail::AgentState& s = *state_;
    if (!finite(position)) {
        log::warning("NavMeshAgent: nextPosition must be finite; it stays as it was.", this);
        return;
    }
    detail::NavMeshInstance* m = meshOf(s);
    if (!m) return;
    const float p[3] = {position.x, position.y, position.z};
    s.corridor.movePosition(p, &m->query(), &s.filter);
    s.position = fromDt(s.corridor.getPos());
    s.cornersValid = false;
    s.pathValid = false;
}

float NavMeshAgent::remainingDistance() const {
    detail::AgentState& s = *state_;
    if (!s.hasPath) return 0.0f;
    if (!s.cornersValid) updateCorners();
    // When the path's end is within the look-ahead, the legs are summed directly: from (0, 0, 0)
    // over (3, 0, 0) to (3, 0, 4) gives 3 + 4 = 7.
    if (s.ncorners > 0 && (s.cornerFlags[s.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        float sum = 0.0f;
        Vec3 from = s.position;
        for (int i = 0; i < s.ncorners; ++i) {
            const Vec3 c = fromDt(&s.corners[i * 3]);
            sum += distance(from, c);
            from = c;
        }
        return sum;
    }
    // The end is further than the look-ahead, so the whole path has to be built and measured.
    return path().length();
}

void NavMeshAgent::resetPath() {
    // Keeps the velocity: with no path the agent brakes at its acceleration.
    const Vec3 velocity = state_->velocity;
    stopWithoutPath();
    // stopWithoutPath() has just zeroed the velocity, so the saved value is put back.
    state_->velocity = velocity;
    state_->hasDestination = false;
}

// Plans a path without changing the agent's route: it uses a local filter and writes to the
// caller's path, which is cleared first and so is empty after an early failure.
bool NavMeshAgent::calculatePath(Vec3 target, NavMeshPath& path) const {
    path.clear();
    if (!finite(target)) {
        log::error("NavMeshAgent: calculatePath needs a finite point.", this);
        return false;
    }
    if (!ready("calculatePath")) return false;
    detail::AgentState& s = *state_;
    Navigation& nav = *navigationOrNull();
    detail::NavMeshInstance* m = meshOf(s);
    dtQueryFilter filter;
    detail::fillFilter(filter, areaMask, nav.settings());
    dtPolyRef start = s.corridor.getFirstPoly();
    Vec3 from = s.position;
    // The mesh may have been rebuilt since the last step. The start is then searched again for
    // this query alone, and the agent's own state is left for step to repair.
    if (!m->mesh().isValidPolyRef(start)) {
        const detail::NearestPoly p = nav.impl().nearest(s.position, nav.settings().queryExtents, filter, m);
        if (!p.mesh) return false;
        start = p.ref;
        from = p.point;
    }
    return nav.impl().findPath(*m, start, from, target, filter, path) != NavMeshPathStatus::Invalid;
}

bool NavMeshAgent::setPath(const NavMeshPath& path) {
    detail::AgentState& s = *state_;
    if (!ready("setPath")) {
        stopWithoutPath();
        return false;
    }
    if (path.status == NavMeshPathStatus::Invalid || path.corners.empty()) {
        stopWithoutPath();
        return false;
    }
    detail::NavMeshInstance* m = meshOf(s);
    s.destination = path.corners.back();
    s.hasDestination = true;
    // The stored polygons can be reused only on the same mesh and when they begin at the agent's
    // polygon. Otherwise the agent plans its own way to the path's last corner.
    if (path.meshKey_ == m->key() && !path.polygons_.empty() && path.polygons_.front() == s.corridor.getFirstPoly()) {
        const Vec3 end = path.corners.back();
        const float target[3] = {end.x, end.y, end.z};
        s.corridor.setCorridor(target, path.polygons_.data(), static_cast<int>(path.polygons_.size()));
        s.hasPath = true;
        s.status = path.status;
        s.meshVersion = m->version();
        s.cornersValid = false;
        s.pathValid = false;
        return true;
    }
    return replan();
}

// Builds the full corner list on demand and caches it. The reference points into the agent's
// state, so its contents change when the path is rebuilt; copy it to keep it.
const NavMeshPath& NavMeshAgent::path() const {
    detail::AgentState& s = *state_;
    if (s.pathValid) return s.path;
    s.pathValid = true;
    s.path.clear();
    detail::NavMeshInstance* m = meshOf(s);
    if (!s.hasPath || !m) return s.path;
    const int npolys = s.corridor.getPathCount();
    const int maxStraight = static_cast<int>(m->polys.size());
    int n = 0;
    const float start[3] = {s.position.x, s.position.y, s.position.z};
    m->query().findStraightPath(start, s.corridor.getTarget(), s.corridor.getPath(), npolys, m->straight.data(),
                                m->straightFlags.data(), m->straightRefs.data(), &n, maxStraight, 0);
    for (int i = 0; i < n; ++i) s.path.corners.push_back(fromDt(&m->straight[static_cast<std::size_t>(i) * 3]));
    s.path.polygons_.assign(s.corridor.getPath(), s.corridor.getPath() + npolys);
    s.path.meshKey_ = m->key();
    s.path.status = s.status;
    return s.path;
}

// Walks along the path for up to maxDistance and reports where it got to and the area there. It
// stops early at the first segment whose area is not in mask.
NavMeshPathSample NavMeshAgent::samplePathPosition(std::uint32_t mask, float maxDistance) const {
    detail::AgentState& s = *state_;
    NavMeshPathSample out;
    out.position = s.position;
    if (!ready("samplePathPosition")) {
        out.position = transform().position();
        return out;
    }
    Navigation& nav = *navigationOrNull();
    detail::NavMeshInstance* m = meshOf(s);
    const int here = nav.impl().areaOf(*m, s.corridor.getFirstPoly());
    out.mask = here >= 0 ? 1u << here : 0u;
    if (!s.hasPath) return out;
    const int maxStraight = static_cast<int>(m->polys.size());
    int n = 0;
    const float start[3] = {s.position.x, s.position.y, s.position.z};
    // The area-crossings option adds a point wherever the area changes, so each segment lies in
    // one area and a single mask test covers it.
    m->query().findStraightPath(start, s.corridor.getTarget(), s.corridor.getPath(), s.corridor.getPathCount(),
                                m->straight.data(), m->straightFlags.data(), m->straightRefs.data(), &n, maxStraight,
                                DT_STRAIGHTPATH_AREA_CROSSINGS);
    float travelled = 0.0f;
    // NaN and negative distances count as 0; an infinite one lets the walk run to the end of the
    // path.
    const float limit = std::isnan(maxDistance) ? 0.0f : std::max(0.0f, maxDistance);
    for (int i = 0; i + 1 < n; ++i) {
        const Vec3 p = fromDt(&m->straight[static_cast<std::size_t>(i) * 3]);
        const Vec3 q = fromDt(&m->straight[static_cast<std::size_t>(i + 1) * 3]);
        // The polygon entered at point i holds the segment to point i + 1.
        const int area = nav.impl().areaOf(*m, m->straightRefs[static_cast<std::size_t>(i)]);
        const std::uint32_t bit = area >= 0 ? 1u << area : 0u;
        out.position = p;
        out.distance = travelled;
        out.mask = bit;
        // A segment without a known area has bit 0 and therefore also stops the walk.
        if (!(mask & bit)) {
            out.stoppedEarly = true;
            return out;
        }
        const float len = distance(p, q);
        if (travelled + len >= limit) {
            // With limit 5, travelled 3 and a segment of length 4 the point is (5 - 3) / 4 = half
            // way along. The length test avoids dividing zero by zero.
            out.position = len > 0.0f ? p + (q - p) * ((limit - travelled) / len) : p;
            out.distance = limit;
            return out;
        }
        travelled += len;
        out.position = q;
        out.distance = travelled;
    }
    return out;
}

bool NavMeshAgent::warp(Vec3 position) {
    if (!finite(position)) {
        log::error("NavMeshAgent: warp needs a finite point.", this);
        return false;
    }
    // The placement is tried before the route is dropped, so a failed warp leaves the current path
    // in place.
    if (!isActiveAndEnabled() || !place(position)) {
        log::warning(fmt::format("NavMeshAgent: no navigation mesh near {} to warp to.", describe(position)), this);
        return false;
    }
    stopWithoutPath();
    state_->hasDestination = false;
    writeTransform(0.0f);
    return true;
}

// --- the step ----------------------------------------------------------------------------------

void NavMeshAgent::step(float dt) {
    // Order matters here: mesh and route are brought up to date first, then velocity, position and
    // arrival are worked out, and the transform is written last.
    detail::AgentState& s = *state_;
    Navigation* nav = navigationOrNull();
    if (!nav) return;
    Transform& t = transform();

    if (s.mesh == 0) {
        // Off every mesh: try again when the object was moved somewhere else.
        if (updatePosition) {
            const Vec3 here = t.position() - Vec3::up() * baseOffset;
            // A failed place is retried only after the object has moved more than 0.001 from it,
            // which avoids a mesh search in each step.
            if (distance(here, s.lastTry) > 1e-3f && place(here)) writeTransform(0.0f);
        }
        return;
    }
    detail::NavMeshInstance* m = meshOf(s);
    if (!m) {
        log::warning("NavMeshAgent: its navigation mesh was unloaded; it stops.", this);
        s.mesh = 0;
        stopWithoutPath();
        // Marks the current place as tried, so the agent waits until the object is moved.
        s.lastTry = t.position() - Vec3::up() * baseOffset;
        return;
    }
    detail::fillFilter(s.filter, areaMask, nav->settings());

    // The object was moved by someone else: the agent follows it. A short
    // move along the surface keeps the path; anything else starts afresh.
    if (updatePosition && s.wrote && distance(t.position(), s.written) > 1e-4f) {
        const Vec3 target = t.position() - Vec3::up() * baseOffset;
        if (s.hasPath && distance(target, s.position) < kSlideReach &&
            m->mesh().isValidPolyRef(s.corridor.getFirstPoly())) {
            const float p[3] = {target.x, target.y, target.z};
            s.corridor.movePosition(p, &m->query(), &s.filter);
            const Vec3 reached = fromDt(s.corridor.getPos());
            const Vec3 miss{reached.x - target.x, 0.0f, reached.z - target.z};
            s.cornersValid = false;
            s.pathValid = false;
            s.position = reached;
            if (miss.magnitude() > kSlideTolerance) {
                // The surface does not lead there (a wall between): start from the new place.
                if (place(target)) replan();
                else s.mesh = 0;
            }
        } else if (!place(target)) {
            // place() keeps the old id when it fails, so the agent is taken off the mesh
            // explicitly.
            s.mesh = 0;
        } else if (s.hasPath) {
            replan();
        }
        if (s.mesh == 0) {
            log::warning(fmt::format("NavMeshAgent: moved to {}, away from any navigation mesh; it stops.",
                                     describe(t.position())),
                         this);
            stopWithoutPath();
            return;
        }
        // Placing or replanning may have switched to another mesh.
        m = meshOf(s);
        if (!m) {
            stopWithoutPath();
            return;
        }
    } else if (!m->mesh().isValidPolyRef(s.corridor.getFirstPoly()) ||
               (s.hasPath && m->version() != s.meshVersion &&
                !s.corridor.isValid(s.corridor.getPathCount(), &m->query(), &s.filter))) {
        // Tiles under the agent or its path were rebuilt (carving).
        if (s.hasPath) replan();
        else if (!place(s.position)) s.mesh = 0;
        m = meshOf(s);
        if (!m) {
            stopWithoutPath();
            return;
        }
    }
    // The route has been checked or rebuilt for this version, so the corridor test is skipped
    // until the version changes again.
    s.meshVersion = m->version();
    // Following and repairs above still happen in a step without time; movement and the transform
    // write do not.
    if (dt <= 0.0f) return;

    if (!s.cornersValid) updateCorners();
    Vec3 desired = Vec3::zero();
    bool endIsNext = false;
    // Stays infinite while the end is beyond the look-ahead, which turns off braking and keeps the
    // agent moving.
    float toEnd = std::numeric_limits<float>::infinity();
    if (s.hasPath && s.ncorners > 0) {
        const Vec3 next = fromDt(s.corners);
        if (s.cornerFlags[s.ncorners - 1] & DT_STRAIGHTPATH_END) {
            toEnd = 0.0f;
            Vec3 from = s.position;
            for (int i = 0; i < s.ncorners; ++i) {
                const Vec3 c = fromDt(&s.corners[i * 3]);
                toEnd += distance(from, c);
                from = c;
            }
            endIsNext = s.ncorners == 1;
        }
        if (!isStopped && toEnd > stoppingDistance) {
            float wanted = std::max(0.0f, speed);
            // Caps the speed at what can still be braked away before the stopping distance: with
            // acceleration 8, toEnd 5 and stoppingDistance 1 it is sqrt(2 * 8 * 4) = 8.
            if (autoBraking && std::isfinite(toEnd))
                wanted = std::min(wanted, std::sqrt(2.0f * std::max(0.0f, acceleration) * (toEnd - stoppingDistance)));
            desired = (next - s.position).normalized() * wanted;
        }
    }
    s.desired = desired;
    // Limits the change of velocity: acceleration 8 and dt 0.02 allow at most 0.16 in one step.
    s.velocity = moveTowards(s.velocity, desired, std::max(0.0f, acceleration) * dt);

    Vec3 delta = s.velocity * dt;
    bool arrived = false;
    // Only with the end as the next corner is toEnd a straight line that can be compared with the
    // length of the step.
    if (endIsNext && !isStopped && delta.magnitude() >= toEnd) {
        // Never past the end of the path.
        delta = fromDt(s.corners) - s.position;
        arrived = true;
    }
    if (delta.sqrMagnitude() > 0.0f) {
        const Vec3 target = s.position + delta;
        const float p[3] = {target.x, target.y, target.z};
        s.corridor.movePosition(p, &m->query(), &s.filter);
        // The corridor keeps the move on the surface, so the position is read back and not taken
        // from target.
        s.position = fromDt(s.corridor.getPos());
        s.cornersValid = false;
        s.pathValid = false;
    }
    if (s.hasPath) {
        updateCorners();
        // Arrival ends the path but keeps destination and status. An agent held back by
        // stoppingDistance does not get here by distance and normally keeps its path.
        if (arrived || s.ncorners == 0 || (endIsNext && distance(s.position, fromDt(s.corners)) <= kArrival)) {
            s.hasPath = false;
            s.velocity = s.desired = Vec3::zero();
            s.ncorners = 0;
        }
    }
    writeTransform(dt);
}

}  // namespace engine
