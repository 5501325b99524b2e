/*
 * Maps a finger's offset from the stick's base to two axis values. Pointer events drive
 * everything, with no per-frame update: a press claims the finger in pointerId_, MoveThumb places
 * the thumb and computes the value, and UpdateVirtualAxes stores and writes it. A finger held
 * still therefore leaves the last value on the axes. Each way of ending the touch goes through
 * Release, which frees the finger and returns to the positions that CacheParts recorded.
 */
#include "camera/controls/Joystick.hpp"

#include <cmath>

#include <fmt/format.h>

#include "camera/controls/ControlGeometry.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "foundation/app/GameManager.hpp"

ENGINE_REGISTER_TYPE(Game::Joystick, "Game.Joystick", engine::Behaviour) {}

namespace Game {
namespace {

std::string VectorText(engine::Vec2 v) { return fmt::format("({:.3f}, {:.3f})", v.x, v.y); }

}  // namespace

// Takes the current positions as the rest positions on every call, so it must run while thumb and
// base are at rest.
void Joystick::CacheParts() {
    thumbRect = Thumb ? engine::Ref<engine::RectTransform>(engine::rectTransformOf(*Thumb)) : nullptr;
    baseRect = Base ? engine::Ref<engine::RectTransform>(engine::rectTransformOf(*Base)) : nullptr;
    if (thumbRect) thumbStartPosition = thumbRect->anchoredPosition();
    if (baseRect) baseStartPosition = baseRect->anchoredPosition();
    if (!thumbRect || !baseRect)
        engine::log::error(
            "Joystick " + std::string(gameObject().name()) + ": Thumb and Base must be interface objects", this);
}

void Joystick::onWake() { CacheParts(); }

void Joystick::remapReferences(const engine::CloneMap& map) {
    Thumb = map.map(Thumb);
    Base = map.map(Base);
}

void Joystick::onEnable() {
    // Read only on enabling: a change to axesToUse or to the axis names has no effect until the
    // next enable.
    useX = UsesHorizontal(axesToUse);
    useY = UsesVertical(axesToUse);
    if (useX) horizontalVirtualAxis.Register(horizontalAxisName);
    if (useY) verticalVirtualAxis.Register(verticalAxisName);
    ResetPositions();
}

void Joystick::onDisable() {
    // The zeros must be written before the axes are unregistered, because a write to a removed
    // axis does nothing.
    Release();
    horizontalVirtualAxis.Unregister();
    verticalVirtualAxis.Unregister();
}

void Joystick::onAppFocus(bool) { Release(); }

void Joystick::Follow(const engine::PointerEventData& data) {
    if (pointerId_ < 0) pointerId_ = data.pointerId;
}

void Joystick::onPointerDown(engine::PointerEventData& data) {
    if (pointerId_ >= 0 && pointerId_ != data.pointerId) return;  // another finger holds the stick
    Follow(data);
    if (StaticPosition) {
        MoveThumb(data.position);
        return;
    }
    // A floating stick re-centres under the finger; the drag writes the value.
    if (!thumbRect || !baseRect) return;
    // A point that cannot be mapped leaves the parts where they are, but the finger stays claimed
    // and its drags still count.
    const std::optional<engine::Vec3> local = ControlGeometry::ScreenToParentLocal(*baseRect, data.position);
    if (!local) return;
    baseRect->setLocalPosition(*local);
    // Goes through world space, so thumb and base may have different parents.
    thumbRect->setPosition(baseRect->position());
}

void Joystick::onDrag(engine::PointerEventData& data) {
    if (pointerId_ != data.pointerId) return;
    MoveThumb(data.position);
}

void Joystick::MoveThumb(engine::Vec2 screen) {
    if (!thumbRect || !baseRect) return;
    const std::optional<engine::Vec3> touch = ControlGeometry::ScreenToParentLocal(*thumbRect, screen);
    if (!touch) return;
    const engine::Vec3 base = ControlGeometry::PositionInParentOf(*thumbRect, *baseRect);
    // The unused axis takes the base's coordinate, which pins the thumb to a horizontal or
    // vertical line and makes that part of d 0.
    const engine::Vec3 thumb{useX ? touch->x : base.x, useY ? touch->y : base.y, base.z};
    const engine::Vec3 d = thumb - base;
    const float range = static_cast<float>(MovementRange);
    // Checked before the divisions by range below. The thumb is put on the base and the axes read
    // 0, so a bad setting cannot leave an old value behind.
    if (!(range > 0.0f)) {
        engine::log::error("Joystick " + std::string(gameObject().name()) + ": MovementRange must be positive", this);
        thumbRect->setLocalPosition(base);
        UpdateVirtualAxes({});
        return;
    }
    const float length = d.magnitude();
    // The thumb is limited by length, the value by component. With range 100 and d (150, 50), the
    // thumb is drawn about (95, 32) from the base, while raw is (100, 50) and normalised is (1,
    // 0.5).
    thumbRect->setLocalPosition(length > range ? base + d / length * range : thumb);

    // Square clamp: past the range each component reads at most +-1 while the
    // thumb stays on the circle.
    const engine::Vec2 raw{engine::mathf::clamp(d.x, -range, range), engine::mathf::clamp(d.y, -range, range)};
    const engine::Vec2 normalised = raw / range;
    // The curve sees only the size of the deflection, 0 to 1, and the sign is put back afterwards,
    // so both directions respond alike: -0.5 gives minus the curve's value at 0.5.
    const engine::Vec2 written{engine::mathf::sign(normalised.x) * InputModefaer.evaluate(std::fabs(normalised.x)),
                               engine::mathf::sign(normalised.y) * InputModefaer.evaluate(std::fabs(normalised.y))};
    if (DebugLog && Managers::GameManager::ShowDebugs) {
        engine::log::info(VectorText(raw), this);
        engine::log::info(VectorText(normalised) + " -> " + VectorText(written), this);
    }
    UpdateVirtualAxes(written);
}

void Joystick::UpdateVirtualAxes(engine::Vec2 value) {
    // An unused axis is stored as 0, so Value() agrees with what is written.
    value_ = {useX ? value.x : 0.0f, useY ? value.y : 0.0f};
    if (useX) horizontalVirtualAxis.Update(value_.x);
    if (useY) verticalVirtualAxis.Update(value_.y);
}

void Joystick::onPointerUp(engine::PointerEventData& data) {
    if (pointerId_ != data.pointerId) return;
    Release();
}

// A lift may bring both this and onPointerUp. Whichever runs first sets pointerId_ to -1, so the
// other no longer matches a finger with a non-negative id.
void Joystick::onEndDrag(engine::PointerEventData& data) {
    if (pointerId_ != data.pointerId) return;
    Release();
}

void Joystick::ResetPositions() {
    if (thumbRect) thumbRect->setAnchoredPosition(thumbStartPosition);
    if (baseRect) baseRect->setAnchoredPosition(baseStartPosition);
}

// Also runs when no finger is held, on a focus change or on disabling; repeating it changes
// nothing further.
void Joystick::Release() {
    pointerId_ = -1;
    ResetPositions();
    UpdateVirtualAxes({});
}

}  // namespace Game
