#pragma once
#include "engine/math/Vec2.hpp"

namespace engine {

class GameObject;
class RectTransform;

// What an element asks of a layout along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;  // share of the space left over, relative to its siblings'
};

// The automatic layout of rectangles: layout groups place their children,
// fitters size their own rectangle, and layout elements state what an
// element asks for. The interface module lays every canvas out once per
// frame (and before hit tests when something changed); rebuild() does it now.
// Axis 0 is horizontal, 1 vertical.
namespace layout {

// The element's sizes along `axis`: the largest of what its layout group and
// its graphic ask, with each size its layout element sets taking over;
// preferred is never below min.
LayoutSizes sizesOf(const RectTransform& rect, int axis);

// Whether the object takes part in its parent's layout: active, with a
// RectTransform, and without an enabled layout element that ignores layout.
bool takesPartInLayout(const GameObject& object);

// Places a child the way groups do: anchors at the parent's top-left, the
// child's near edge `pos` from the parent's left (axis 0) or top (axis 1)
// edge, its size along the axis `size` (or kept as it is). Writes only what changes.
void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);
void setChildAlongAxis(RectTransform& child, int axis, float pos);
// Sets the rectangle's size along the axis with its anchors as they are.
void setSizeWithCurrentAnchors(RectTransform& rect, int axis, float size);

// Lays out the subtree of `root`: on each active object the fitters size its
// rectangle, then its layout group places the children; parents before children.
void rebuild(GameObject& root);

}  // namespace layout
}  // namespace engine
