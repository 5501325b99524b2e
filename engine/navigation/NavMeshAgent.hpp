#pragma once
#include <cstdint>
#include <memory>

#include "engine/math/Vec3.hpp"
#include "engine/navigation/NavMeshTypes.hpp"
#include "engine/navigation/NavigationSettings.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

namespace detail {
struct AgentState;
}  // namespace detail

// Walks its object over the navigation mesh to a destination.
//
// When enabled it is placed on the mesh nearest to its object (within the
// navigation settings' query extents); off any mesh it logs a warning, stays
// where it is, and tries again when a mesh is loaded. Paths are found at
// once (pathPending is always false).
//
// Its step, in the update phase after routines and tweens, on the scaled
// frame time:
//  - the steering target is the next corner of the path; the desired
//    velocity points at it with `speed` (zero while stopped, without a path,
//    or within stoppingDistance of the end; with autoBraking it slows so as
//    to stop at the end);
//  - the velocity moves towards the desired one by at most acceleration * dt;
//  - the agent moves by velocity * dt along the mesh surface (sliding along
//    its edges), never past the end of the path; reaching the end (within
//    1 cm) ends the path (hasPath false);
//  - with updatePosition the object is put at the agent's position (plus
//    baseOffset up), and a move of the object by anyone else is taken over
//    next step (the agent goes to the mesh nearest to it and re-plans its
//    path); without it the agent only simulates (nextPosition);
//  - with updateRotation the object turns towards its horizontal velocity
//    by at most angularSpeed * dt degrees.
// When a mesh changes under a path (an obstacle carves) the agent re-plans
// to its destination.
//
// A destination that cannot be reached gives a partial path to the
// reachable point nearest to it: setDestination is true and the agent stops
// there (pathStatus Partial). A destination that is not finite or has no
// mesh near it, and any call on an agent that is not on a mesh, log a line
// and leave the agent stopped without a path (false). An agent whose mesh
// is unloaded logs a warning and stops.
//
// Agents do not avoid each other; radius and height are kept for game code
// (paths keep the mesh's own agent radius from walls).
class NavMeshAgent : public Behaviour {
    ENGINE_TYPE(NavMeshAgent)
    NavMeshAgent();
    // A copy takes the settings, not the path or the position on the mesh.
    NavMeshAgent(const NavMeshAgent& other);
    ~NavMeshAgent() override;

    // --- settings ---------------------------------------------------------------
    float speed = 3.5f;           // m/s
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // m/s^2
    // The agent stops this far from the end of its path (it keeps the path).
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    // Holds the agent on its path (it brakes at `acceleration`); the path stays.
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;
    // Areas its paths may cross.
    std::uint32_t areaMask = kAllNavAreas;
    // Height of the object's position above the mesh surface.
    float baseOffset = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    // --- state ------------------------------------------------------------------
    // Enabled on an active object and on a loaded mesh.
    bool isOnNavMesh() const;
    // Plans a path from the agent's position to `target` (moved to the mesh
    // first). True for a complete or partial path; false (with a log line,
    // the agent stopped without a path) otherwise.
    bool setDestination(Vec3 target);
    // The last destination set, on the mesh; the agent's position without one.
    Vec3 destination() const;
    bool hasPath() const;
    bool pathPending() const { return false; }
    NavMeshPathStatus pathStatus() const;
    // Along the path to its end; 0 without a path.
    float remainingDistance() const;
    Vec3 desiredVelocity() const;
    Vec3 velocity() const;
    // Replaces the velocity for the next step (not finite: refused, warning).
    void setVelocity(Vec3 velocity);
    // The corner the agent heads for; its position without a path.
    Vec3 steeringTarget() const;
    // The simulated position on the mesh.
    Vec3 nextPosition() const;
    // Moves the simulated position towards `position` along the mesh.
    void setNextPosition(Vec3 position);
    // Drops the path; the agent brakes to a stop.
    void resetPath();
    // A path from the agent's position to `target` on its areas, without
    // taking it; true for Complete or Partial.
    bool calculatePath(Vec3 target, NavMeshPath& path) const;
    // Takes a path made by calculatePath (or Navigation::calculatePath) as
    // the current one. A path made before the mesh changed, or starting away
    // from the agent, is planned again to its end. False for an Invalid path
    // (the current path is dropped).
    bool setPath(const NavMeshPath& path);
    // The current path from the agent's position: its corners and status
    // (empty without a path). The reference holds until the agent next moves
    // or changes its path.
    const NavMeshPath& path() const;
    // Looks up to maxDistance ahead along the path: where it enters an area
    // outside `mask` (stoppedEarly), else the point maxDistance ahead (or the
    // path's end), and the area there. Without a path: the agent's position.
    NavMeshPathSample samplePathPosition(std::uint32_t mask, float maxDistance) const;
    // Puts the agent on the mesh nearest to `position` and drops its path;
    // false (warning) when no mesh is near, the agent staying where it was.
    bool warp(Vec3 position);

    void onEnable() override;
    void onDisable() override;

    // One step of dt seconds; the navigation module calls it each frame.
    void step(float dt);

private:
    friend class Navigation;
    // Puts the agent on the mesh nearest to `position`; false when none is near.
    bool place(Vec3 position);
    // False (with the log line) when the agent cannot take path requests.
    bool ready(const char* operation) const;
    bool replan();
    void stopWithoutPath();
    void updateCorners() const;
    void writeTransform(float dt);

    std::unique_ptr<detail::AgentState> state_;
};

}  // namespace engine
