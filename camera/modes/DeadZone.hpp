#pragma once
#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Game {

// The dead zone of a follow camera: an ellipse around the point the camera
// follows, deadZone.x across the view and deadZone.y along it, inside which
// the target may move without the camera following.

// How far the target may move in `direction` (a unit vector) before the
// camera follows: the ellipse's radius that way, in the view's axes.
float DeadZoneRadius(engine::Vec2 deadZone, engine::Vec3 direction, const engine::Transform& view);

// Shows the ellipse on the debug ring, 2 m above `center`, facing the view's
// flat forward direction.
void DrawDeadZoneRing(engine::GameObject& ring, engine::Vec2 deadZone, engine::Vec3 center,
                      const engine::Transform& view);

// One frame of following `followed`: without a dead zone the followed point
// springs straight to it; otherwise it moves only by how far the target has
// left the ellipse, springing there. A given debug ring shows the ellipse
// after a move out of it.
void FollowThroughDeadZone(engine::Vec3& followPoint, engine::Vec3& springVelocity, engine::Vec3 followed,
                           engine::Vec2 deadZone, float spring, float dt, const engine::Transform& view,
                           engine::GameObject* debugRing);

}  // namespace Game
