#pragma once
#include "engine/math/Vec3.hpp"

namespace engine {

class GameObject;

// Switches for a whole ragdoll (or any hierarchy): they reach every body or
// collider at or below `root`, inactive objects included, and return how
// many they changed.

// Every body kinematic (animated) or dynamic (limp).
int setKinematicRecursive(GameObject& root, bool kinematic);
// Every collider a trigger or solid.
int setTriggersRecursive(GameObject& root, bool isTrigger);
// Every collider enabled or disabled.
int setCollidersEnabledRecursive(GameObject& root, bool enabled);
// Every dynamic body given the velocity (m/s).
int setVelocityRecursive(GameObject& root, Vec3 velocity);

}  // namespace engine
