#pragma once
#include "engine/math/Rect.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

class RectTransform;

// Space kept clear inside a rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Base of the components that place their object's children (see Layout.hpp).
// Children that do not take part (inactive, ignoring layout, not rectangles)
// are skipped and keep their place.
class LayoutGroup : public Behaviour {
    ENGINE_TYPE(LayoutGroup)
    RectOffset padding;
    // Where children that do not fill the space sit.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // What the group asks for along `axis`, from its children.
    virtual LayoutSizes sizes(int axis) const = 0;
    // Places the children in the rectangle as it is now.
    virtual void setLayout() = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    // The group's own rectangle; an empty one when the object has none.
    Rect ownRect() const;
    // Offset of content of the given size (padding excluded) from the near edge
    // (left or top) with the alignment applied.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (vertical counts from the top).
    float alignmentOnAxis(int axis) const;
    int paddingAlong(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }

    // Calls fn(RectTransform&) for each child taking part, in child order; returns how many.
    template <class Fn>
    int forEachChild(Fn&& fn) const;
};

}  // namespace engine

#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"

namespace engine {

template <class Fn>
int LayoutGroup::forEachChild(Fn&& fn) const {
    int n = 0;
    for (const auto& child : gameObject().children()) {
        if (!layout::takesPartInLayout(*child)) continue;
        fn(static_cast<RectTransform&>(child->transform()));
        ++n;
    }
    return n;
}

}  // namespace engine
