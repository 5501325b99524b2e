/*
 * Moves a named axis in response to pointer events. Enabling acquires the axis that both pointer
 * handlers read and update, and disabling unregisters it.
 */
#include "camera/controls/AxisTouchButton.hpp"

#include "engine/host/Engine.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"

ENGINE_REGISTER_TYPE(Game::AxisTouchButton, "Game.AxisTouchButton", engine::Behaviour) {}

namespace Game {
namespace {

float FrameTime() { return engine::Engine::current().time().delta(); }

}  // namespace

void AxisTouchButton::onEnable() {
    axis.Acquire(axisName);
    FindPairedButton();
}

void AxisTouchButton::onDisable() { axis.Unregister(); }

void AxisTouchButton::FindPairedButton() {
    // The scan does not stop at a match, so the last other button with the same axis name is kept.
    for (AxisTouchButton* other : engine::Engine::current().world().findAll<AxisTouchButton>()) {
        if (other != this && other->axisName == axisName) pairedWith = engine::Ref<AxisTouchButton>(other);
    }
}

void AxisTouchButton::onPointerDown(engine::PointerEventData&) {
    // Retries the search, since a partner may have appeared after onEnable.
    if (!pairedWith) FindPairedButton();
    // One event moves the value by at most responseSpeed times the frame time: speed 3 and 0.02 s
    // give 0.06.
    axis.Update(engine::mathf::moveTowards(axis.Value(), axisValue, responseSpeed * FrameTime()));
}

void AxisTouchButton::onPointerUp(engine::PointerEventData&) {
    axis.Update(engine::mathf::moveTowards(axis.Value(), 0.0f, returnToCentreSpeed * FrameTime()));
}

}  // namespace Game
