#pragma once
#include "engine/scene/Behaviour.hpp"

namespace engine {

// Changes how the colliders of its object (and, with affectsChildren, of the
// objects below it) go into a navigation-mesh bake: left out, baked with
// another area (a "Water" floor), or used as a volume that marks the walkable
// surface inside it with the area (a water trigger over a river bed).
// It only matters when a mesh is baked; changing it later changes nothing
// until the next bake (a cached bake notices, through its source hash).
class NavMeshModifier : public Behaviour {
    ENGINE_TYPE(NavMeshModifier)
    NavMeshModifier() = default;
    NavMeshModifier(const NavMeshModifier&) = default;

    // Leave the colliders out of the bake.
    bool ignoreFromBuild = false;
    // Use `area` instead of the one the collider's layer gives; also takes
    // colliders whose layer is neither walkable nor an obstacle layer.
    bool overrideArea = true;
    // Area index (see NavigationSettings::areas); out of range bakes as 0.
    int area = 0;
    // Mark the surface inside the colliders instead of baking them as solid.
    // Trigger colliders are always used this way.
    bool volume = false;
    // Applies to the colliders of the objects below too.
    bool affectsChildren = true;
};

}  // namespace engine
