/*
 * Turns a finger's circling motion into a steering angle and a virtual axis value. The press moves
 * the wheel picture under the finger and runs the first drag step, and later drags add up angle
 * changes around that moved centre. The physics step shows the angle as a rotation and, while
 * nobody steers, lets it decay towards zero. onStart must have found the wheel's rectangle, since
 * presses and drags are ignored without it.
 */
#include "camera/controls/Wheel.hpp"

#include <cmath>

#include "camera/controls/ControlGeometry.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quat.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/ComponentCast.hpp"

ENGINE_REGISTER_TYPE(Game::Wheel, "Game.Wheel", engine::Behaviour) {}

namespace Game {

void Wheel::remapReferences(const engine::CloneMap& map) { WheelImage = map.map(WheelImage); }

void Wheel::onEnable() {
    axis.Register(horizontalAxisName);
    // Disabling clears only the pointer id, so a gesture cut short that way ends here and the
    // wheel can spring back.
    _isSteering = false;
}

void Wheel::onDisable() {
    axis.Unregister();
    pointerId_ = -1;
}

float Wheel::ScaleRatio(const engine::RectTransform& rectTransform) {
    // How far the local position moves when the transform moves by (1, 1, 1)
    // in world space; a collapsed parent (scale 0) moves it by nothing.
    const engine::Transform* parent = rectTransform.parent();
    const engine::Vec3 moved = parent ? parent->inverseTransformVector(engine::Vec3::one()) : engine::Vec3::one();
    // With a parent scaled by 2, (1, 1, 1) becomes (0.5, 0.5, 0.5) in local space and the ratio is
    // 2.
    const float ratio = engine::Vec3::one().magnitude() / moved.magnitude();
    return std::isfinite(ratio) && ratio > 0.0f ? ratio : 1.0f;
}

void Wheel::onStart() {
    engine::GameObject* image = WheelImage.get();
    wheelTransform = image ? engine::Ref<engine::RectTransform>(engine::rectTransformOf(*image)) : nullptr;
    if (!wheelTransform) {
        engine::log::error("Wheel " + std::string(gameObject().name()) + ": WheelImage must be an interface object",
                           this);
        return;
    }
    _startPos = wheelTransform->position();
    _wheelStartPos = _startPos;
    // Half the local height brought to world units, because touches are compared in world space.
    _wheelRadius = wheelTransform->rect().height * 0.5f * ScaleRatio(*wheelTransform);
}

void Wheel::UpdateVirtualAxes(float angle) {
    if (!(MaxMinRotationAngle > 0.0f)) {
        axis.Update(0.0f);
        return;
    }
    axis.Update(angle / MaxMinRotationAngle);
}

void Wheel::onPointerDown(engine::PointerEventData& data) {
    if (!wheelTransform) return;
    if (pointerId_ >= 0 && pointerId_ != data.pointerId) return;  // another finger is steering
    const std::optional<engine::Vec3> touch = ControlGeometry::ScreenToWorld(*wheelTransform, data.position);
    if (!touch) return;
    pointerId_ = data.pointerId;
    // Grab the rim: the wheel's centre moves so that the touch lies on it.
    const engine::Vec3 offset = *touch - _startPos;
    const float distance = offset.magnitude();
    const engine::Vec3 direction = distance > 1e-5f ? offset / distance : engine::Vec3::zero();
    // With the start at x 0, a radius of 50 and a touch at x 80, the centre moves to x 30. A touch
    // exactly on the start has no direction, so the centre goes to the touch itself.
    _tempWheelPos = *touch - direction * _wheelRadius;
    _tempWheelPos.z = 0.0f;
    wheelTransform->setPosition(_tempWheelPos);
    // The first step of a gesture only records the reference angle, so grabbing the wheel does not
    // turn it.
    onDrag(data);
}

void Wheel::onDrag(engine::PointerEventData& data) {
    if (!wheelTransform || data.pointerId != pointerId_) return;
    const std::optional<engine::Vec3> touch = ControlGeometry::ScreenToWorld(*wheelTransform, data.position);
    if (!touch) return;
    const float dx = touch->x - _tempWheelPos.x;
    const float dy = touch->y - _tempWheelPos.y;
    // A finger on the centre has no direction: nothing to turn by.
    if (!(std::sqrt(dx * dx + dy * dy) > 1e-5f)) return;
    // When dx is 0 the quotient is infinite and atan gives plus or minus 90. The check above has
    // already ruled out 0 / 0.
    const float a = std::atan(dy / dx) * engine::kRad2Deg;  // in [-90, 90]
    if (!std::isfinite(a)) return;
    _angleNew = a;
    if (!_isSteering) {
        _isSteering = true;
        _angleOld = a;
    }
    float change = _angleNew - _angleOld;
    // atan jumps by about 180 degrees where dx changes sign; that is no turn.
    if (std::fabs(change) > 90.0f) change = 0.0f;
    // Moves on even when the change was dropped. Going from 85 to -88 counts as no turn, and the
    // next change is measured from -88.
    _angleOld = _angleNew;
    // Changes are summed, so several turns of the finger can build up an angle beyond 180 degrees
    // until the limit stops it.
    _currWheelAngle = engine::mathf::clamp(_currWheelAngle + change, -MaxMinRotationAngle, MaxMinRotationAngle);
    UpdateVirtualAxes(_currWheelAngle);
}

void Wheel::onPhysicsStep() {
    if (!_isSteering && _currWheelAngle != 0.0f) {
        const float share =
            engine::mathf::clamp(engine::Engine::current().time().delta() * WheelMoveSmoothness, 0.0f, 1.0f);
        // With a step of 0.02 s and a smoothness of 1, an angle of 90 drops to 88.2. The share is
        // capped at 1, so the angle cannot swing past zero.
        _currWheelAngle -= _currWheelAngle * share;
        UpdateVirtualAxes(_currWheelAngle);
    }
    if (wheelTransform)
        wheelTransform->setLocalRotation(engine::Quat::angleAxis(_currWheelAngle, engine::Vec3::forward()));
}

void Wheel::onPointerUp(engine::PointerEventData& data) {
    if (data.pointerId != pointerId_) return;
    pointerId_ = -1;
    _isSteering = false;
    transform().setPosition(_startPos);
    if (wheelTransform) wheelTransform->setPosition(_wheelStartPos);
}

}  // namespace Game
