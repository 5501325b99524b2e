/*
 * Places a rectangle relative to its parent's rectangle, from anchors, pivot, anchored position
 * and size delta. The size is worked out on each request and never stored, while the local
 * position is stored and must follow every change of these values. The setters therefore end in
 * layout(), which also updates the rect children below; setLocalPosition goes the other way and
 * derives the anchored position.
 */
#include "engine/scene/RectTransform.hpp"

#include "engine/scene/GameObject.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::RectTransform, "engine.RectTransform", engine::Transform) {}

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Rect RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    if (p)
        if (auto* r = dynamic_cast<RectTransform*>(&p->transform())) return r->rect();
    // Without a rect parent the size is zero, so anchors have no effect and sizeDelta_ alone gives
    // the size.
    return Rect{0.0f, 0.0f, 0.0f, 0.0f};
}

Rect RectTransform::rect() const {
    const Rect p = parentRect();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 200 *
    // 0.5 + 20 = 120.
    const Vec2 size = mul(Vec2{p.width, p.height}, anchorMax_ - anchorMin_) + sizeDelta_;
    // The origin is the pivot: a width of 120 with pivot 0.5 starts at x = -60.
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::layout() {
    const Rect p = parentRect();
    const Vec2 parentSize{p.width, p.height};
    const Vec2 anchorPoint = Vec2{p.x, p.y} + mul(parentSize, lerp2(anchorMin_, anchorMax_, pivot_));
    const Vec2 xy = anchorPoint + anchoredPosition_;
    // Layout works in the plane only, so z is kept.
    localPosition_ = Vec3{xy.x, xy.y, localPosition_.z};
    touch();
    // Child positions depend on this rectangle. The descent stops at a child with a plain
    // transform.
    for (const auto& child : gameObject().children())
        if (auto* r = dynamic_cast<RectTransform*>(&child->transform())) r->layout();
}

void RectTransform::setLocalPosition(Vec3 position) {
    const Rect p = parentRect();
    const Vec2 parentSize{p.width, p.height};
    const Vec2 anchorPoint = Vec2{p.x, p.y} + mul(parentSize, lerp2(anchorMin_, anchorMax_, pivot_));
    // The inverse of layout(), so a later layout gives this position again. Children need no
    // update, since moving does not change the size.
    anchoredPosition_ = Vec2{position.x, position.y} - anchorPoint;
    localPosition_ = position;
    touch();
}

void RectTransform::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    layout();
}
void RectTransform::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    layout();
}
void RectTransform::setPivot(Vec2 v) {
    pivot_ = v;
    layout();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    layout();
}
void RectTransform::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    layout();
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - mul(sizeDelta_, pivot_); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition_ + mul(sizeDelta_, Vec2{1.0f, 1.0f} - pivot_); }

void RectTransform::setOffsetMin(Vec2 v) {
    // Read before the size changes, to hold the opposite edge still. With pivot 0.5, size 100 and
    // position 0, moving the minimum from -50 to -30 gives size 80 and position 10, and the
    // maximum stays 50.
    const Vec2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + mul(sizeDelta_, pivot_);
    layout();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + mul(sizeDelta_, pivot_);
    layout();
}

void RectTransform::worldCorners(Vec3 out[4]) const {
    const Rect r = rect();
    // Starts at the minimum corner and goes along y first.
    out[0] = transformPoint({r.x, r.y, 0.0f});
    out[1] = transformPoint({r.x, r.y + r.height, 0.0f});
    out[2] = transformPoint({r.x + r.width, r.y + r.height, 0.0f});
    out[3] = transformPoint({r.x + r.width, r.y, 0.0f});
}

void RectTransform::copyPoseFrom(const Transform& other) {
    Transform::copyPoseFrom(other);
    // A plain transform has no such values, so this one keeps its own.
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
    }
}

}  // namespace engine
