#pragma once
#include <optional>

#include "engine/math/Vec2.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// Screen and rectangle helpers shared by the on-screen controls.
namespace Game::ControlGeometry {

// The size in pixels of the screen the interface is laid out on; (0, 0)
// without an engine.
engine::Vec2 ScreenSize();
// The larger of the screen's width and height.
float MaxScreenSide();

// A screen point (pixels) in the local space of `rect`'s parent, with z 0:
// the space rect.localPosition() lives in. Through the canvas's camera for
// world-space canvases; nullopt when the point cannot be mapped (a plane
// seen edge-on). Without a rect parent, screen pixels are taken as world x, y.
std::optional<engine::Vec3> ScreenToParentLocal(const engine::Transform& rect, engine::Vec2 screen);

// Where a screen point meets the plane of `rect`, in world space (through
// its canvas's camera for world-space canvases); nullopt when it misses.
std::optional<engine::Vec3> ScreenToWorld(const engine::RectTransform& rect, engine::Vec2 screen);

// Where `other` is, in the local space of `of`'s parent (the space of
// of.localPosition()).
engine::Vec3 PositionInParentOf(const engine::Transform& of, const engine::Transform& other);

}  // namespace Game::ControlGeometry
