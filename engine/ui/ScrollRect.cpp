/*
 * Moves a content rectangle inside a view by drag, inertia and edge correction, and reports
 * changes of the normalised position. Both rectangles are measured in the view's local space and
 * cached as bounds, which the offset calculation reads; they must therefore be refreshed before it
 * is used. A drag records its start and places the content relative to it, while the late update
 * moves released content, samples the drag's velocity and compares the result with the previous
 * frame's state to decide whether to notify.
 */
#include "engine/ui/ScrollRect.hpp"

#include <cmath>

#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::ScrollRect, "engine.ScrollRect", engine::Behaviour) {}

namespace {

constexpr float kEdgeSlack = 0.001f;
constexpr float kStopSpeed = 1.0f;

float at(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void setAt(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// How far an over-stretched content shows past the edge: less and less the further it is pulled.
float rubberDelta(float overStretching, float viewSize) {
    // Tends towards viewSize but never reaches it: 100 units of pull on a view of 100 give (1 - 1
    // / 1.55) * 100, about 35.5.
    if (!(viewSize > 0.0f)) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           mathf::sign(overStretching);
}

float frameDelta() {
    const Engine* e = Engine::currentOrNull();
    // With no engine the step is 0, which makes the late update skip both movement and velocity
    // sampling.
    return e ? e->time().unscaledDelta() : 0.0f;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return componentAs<RectTransform>(&transform());
}

void ScrollRect::updateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    const Rect vr = view->rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Taking all four corners through world space into the view's space accounts for rotation and
    // scale between the two rectangles.
    Vec3 corners[4];
    c->worldCorners(corners);
    Vec2 min{kInfinity, kInfinity}, max{-kInfinity, -kInfinity};
    for (const Vec3& w : corners) {
        const Vec3 p = view->inverseTransformPoint(w);
        min = engine::min(min, Vec2{p.x, p.y});
        max = engine::max(max, Vec2{p.x, p.y});
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vec2 size = max - min;
    Vec2 centre = (min + max) * 0.5f;
    const Vec2 viewSize = viewBounds_.size();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = at(viewSize, axis) - at(size, axis);
        if (excess > 0.0f) {
            // Grows the content around its pivot. With a view of 0..100, content at 60..100 and
            // pivot 1, the excess is 60 and the centre goes from 80 to 50, so the top edge stays
            // at 100.
            setAt(centre, axis, at(centre, axis) - excess * (at(pivot, axis) - 0.5f));
            setAt(size, axis, at(viewSize, axis));
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that would bring the content back to the view's edges if it were first
// moved by delta. With a view of 0..100 and content at 10..210 after the move, the x offset is
// -10. An axis that may not scroll gets 0.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vec2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.min.x - min.x;
        const float maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -kEdgeSlack) offset.x = minOffset;
        else if (maxOffset > kEdgeSlack) offset.x = maxOffset;
    }
    if (vertical) {
        // Content shorter than the view sticks to the top.
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > kEdgeSlack) offset.y = maxOffset;
        else if (minOffset < -kEdgeSlack) offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::setContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 current = c->anchoredPosition();
    // A locked axis keeps its present coordinate, whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (std::isnan(position.x) || std::isnan(position.y)) return;
    if (!exactlyEqual(position, current)) {
        c->setAnchoredPosition(position);
        updateBounds();
    }
}

Vec2 ScrollRect::normalizedPosition() {
    updateBounds();
    Vec2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = at(contentBounds_.size(), axis);
        const float viewSize = at(viewBounds_.size(), axis);
        const float contentMin = at(contentBounds_.min, axis);
        const float viewMin = at(viewBounds_.min, axis);
        // Nothing is hidden on this axis, so the division below would be by zero or a negative
        // size; the answer is one end or the other.
        if (contentSize <= viewSize) setAt(result, axis, viewMin > contentMin ? 1.0f : 0.0f);
        else setAt(result, axis, (viewMin - contentMin) / (contentSize - viewSize));
    }
    return result;
}

void ScrollRect::setNormalizedPosition(Vec2 position) {
    setNormalizedPositionOnAxis(position.x, 0);
    setNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::setNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* c = content.get();
    if (!c || std::isnan(value)) return;
    updateBounds();
    const float hidden = at(contentBounds_.size(), axis) - at(viewBounds_.size(), axis);
    // The hidden length times the value lies before the view's lower edge. With a view of 0..100,
    // content at 0..200 and value 0.5, hidden is 100, wantedMin is -50 and the content moves by
    // -50. The value is not clamped to 0..1.
    const float wantedMin = at(viewBounds_.min, axis) - value * hidden;
    const float move = wantedMin - at(contentBounds_.min, axis);
    if (std::fabs(move) > 0.01f) {
        Vec2 anchored = c->anchoredPosition();
        setAt(anchored, axis, at(anchored, axis) + move);
        c->setAnchoredPosition(anchored);
        // Without this, leftover inertia would carry the content away from the position just set.
        setAt(velocity_, axis, 0.0f);
        updateBounds();
    }
}

// A press stops content that is still gliding, even if no drag follows.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& data) {
    if (dragging_ || !isActiveAndEnabled()) return;  // a second finger does not take over
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    updateBounds();
    const std::optional<Vec2> local = UiSystem::screenToLocal(*view, data.position);
    if (!local) return;
    // Each move is measured from this fixed start, not from the move before, so rounding does not
    // build up over a long drag.
    pointerStartLocal_ = *local;
    contentStartPosition_ = c->anchoredPosition();
    dragging_ = true;
    dragPointer_ = data.pointerId;
}

void ScrollRect::onDrag(PointerEventData& data) {
    if (!dragging_ || data.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view || !c) return;
    const std::optional<Vec2> local = UiSystem::screenToLocal(*view, data.position);
    if (!local) return;
    updateBounds();
    Vec2 position = contentStartPosition_ + (*local - pointerStartLocal_);
    // The cached bounds describe the content where it is now, so the offset needs the step from
    // there to the wanted position.
    const Vec2 offset = calculateOffset(position - c->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Adding the offset has put the content exactly on the edge; this lets a shortened part of
        // the pull show again. For a pull 100 past the edge in a view of 100, it rests about 35.5
        // past it.
        if (offset.x != 0.0f) position.x -= rubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= rubberDelta(offset.y, viewBounds_.size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onEndDrag(PointerEventData& data) {
    // Releasing another pointer does not end the drag.
    if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::onPostUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = frameDelta();
    updateBounds();
    const Vec2 offset = calculateOffset({});
    // Content at rest within its edges skips this block, as does a step of zero time.
    if (!dragging_ && (!exactlyEqual(offset, Vec2{}) || !exactlyEqual(velocity_, Vec2{})) && dt > 0.0f) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = at(velocity_, axis);
            if (movementType == MovementType::Elastic && at(offset, axis) != 0.0f) {
                const float from = at(position, axis);
                // smoothDamp also updates speed, which carries the spring's motion over to the
                // next frame through velocity_.
                setAt(position, axis, smoothDamp(from, from + at(offset, axis), speed, elasticity, dt));
                if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of frame rate: a
                // rate of 0.25 leaves half the speed after 0.5 seconds, in one step or in many.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
                setAt(position, axis, at(position, axis) + speed * dt);
            } else {
                speed = 0.0f;
            }
            if (std::isnan(speed)) speed = 0.0f;
            setAt(velocity_, axis, speed);
        }
        // The bounds still belong to the position before this step, so the step is passed as the
        // delta and the edge correction lands in the same frame.
        if (movementType == MovementType::Clamped) position += calculateOffset(position - c->anchoredPosition());
        setContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // prevPosition_ must still hold the last frame's position here; updatePrevious overwrites
        // it further down. The blend smooths out jerky input: at dt = 0.02 a fifth of the fresh
        // velocity is taken in.
        const Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = lerp(velocity_, fresh, dt * 10.0f);
    }
    if (!hasPrevious_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !exactlyEqual(c->anchoredPosition(), prevPosition_)) {
        // Stored before the callbacks run, so content moved by a callback counts as a change in
        // the next update.
        updatePrevious();
        onValueChanged.invoke(normalizedPosition());
    }
}

void ScrollRect::updatePrevious() {
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevious_ = true;
}

// Forces one notification in the first update after enabling, even if nothing has moved.
void ScrollRect::onEnable() { hasPrevious_ = false; }

void ScrollRect::onDisable() {
    // Ends the drag here, so a view disabled in the middle of one accepts a new drag once enabled
    // again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::remapReferences(const CloneMap& map) {
    onValueChanged.remapReferences(map);
    content = map.map(content);
    viewport = map.map(viewport);
}

}  // namespace engine
