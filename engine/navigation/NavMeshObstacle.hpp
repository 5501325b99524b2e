#pragma once
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

// A box that agents walk around: while enabled with carving on, it cuts its
// box out of the loaded navigation meshes, widened by the agent radius, so
// paths and agents keep clear of it. The cut is made at once when it is
// enabled (or carving is switched on) and removed at once when it is
// disabled, destroyed or carving is switched off; a moved or resized
// obstacle cuts again in the navigation step. A box turned about the
// vertical axis cuts turned; any other tilt cuts its world bounds.
//
// The cut covers the walkable surface from an agent height below the box to
// its top, so a box hanging higher than an agent does not block. Without
// carving the obstacle changes nothing (there is no avoidance).
class NavMeshObstacle : public Behaviour {
    ENGINE_TYPE(NavMeshObstacle)
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& other) = default;

    // Box in the object's local space.
    Vec3 center() const { return center_; }
    // Non-finite values are refused (warning).
    void setCenter(Vec3 center);
    Vec3 size() const { return size_; }
    // Negative edges are taken as their absolute values; non-finite ones are refused (warning).
    void setSize(Vec3 size);

    bool carving() const { return carving_; }
    void setCarving(bool carving);
    // Cut only while standing still: a moving obstacle takes its cut back
    // and cuts again once it has stood carvingTimeToStationary seconds.
    bool carveOnlyStationary = true;
    // Moves shorter than this (metres, centre or a corner) do not cut again.
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    // True while its cut is in a loaded mesh.
    bool isCarving() const;

    void onEnable() override;
    void onDisable() override;

private:
    void changed();

    Vec3 center_{};
    Vec3 size_{1.0f, 1.0f, 1.0f};
    bool carving_ = false;
};

}  // namespace engine
