#pragma once
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

// The transform of a user-interface object: a rectangle laid out inside the
// parent's rectangle by anchors (fractions of the parent's size), a pivot
// (fraction of its own size), an anchored position (pivot offset from the
// anchor point) and a size delta (size beyond the anchors' span).
//
// The local position follows from those and the parent's rectangle; setting
// the local position moves the anchored position to match. A rect transform
// under a plain transform (or at the root) lays out in an empty rectangle at
// the parent's origin: a canvas anchors its root at (0, 0) with the screen
// size as its size delta and half of it as its anchored position.
class RectTransform : public Transform {
public:
    static const TypeInfo& staticType();
    const TypeInfo& type() const override { return staticType(); }

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);

    // The rectangle in local space: position (-pivot * size), size.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vec3 out[4]) const;

    void setLocalPosition(Vec3 position) override;
    void copyPoseFrom(const Transform& other) override;
    void onParentChanged() override { layout(); }

private:
    Rect parentRect() const;
    // Recomputes the local position from the layout and lays out the children.
    void layout();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
