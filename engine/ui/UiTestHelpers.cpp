/*
 * Drives widgets by scripting the engine's device and stepping whole frames, so a gesture goes
 * through the module's own input phase. tap and drag first find the widget's centre, which also
 * lays out the canvases, then hit-test the starting point, and only then touch the device. Their
 * result therefore describes the interface before the press, and a miss does not stop the gesture.
 */
#include "engine/ui/UiTestHelpers.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/ComponentCast.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine::uitest {
namespace {

UiSystem* moduleOf(Engine& engine) {
    UiSystem* ui = engine.module<UiSystem>();
    if (!ui) log::error("UI test helpers need the UiSystem module on the engine");
    return ui;
}

void down(Engine& engine, int id, Vec2 at) {
    if (id == kMousePointerId) engine.device().pointerDown(at);
    else engine.device().touchBegin(id, at);
}

void move(Engine& engine, int id, Vec2 at) {
    if (id == kMousePointerId) engine.device().pointerMove(at);
    else engine.device().touchMove(id, at);
}

// Takes no position: the release happens wherever the last down or move left the pointer.
void up(Engine& engine, int id) {
    if (id == kMousePointerId) engine.device().pointerUp();
    else engine.device().touchEnd(id);
}

}  // namespace

Vec2 screenCenter(Engine& engine, const GameObject& widget) {
    UiSystem* ui = moduleOf(engine);
    const auto* rt = componentAs<const RectTransform>(&widget.transform());
    if (!rt) {
        log::error("UI test helpers: " + std::string(widget.name()) + " has no RectTransform");
        return {};
    }
    if (!ui) return rectCenterOnScreen(*rt);
    // Must precede viewFor and the rectangle read, or a widget moved since the last layout could
    // give an outdated centre.
    ui->applyLayout();
    const std::optional<CameraView> view = ui->viewFor(widget);
    return rectCenterOnScreen(*rt, view ? &*view : nullptr);
}

bool hits(Engine& engine, const GameObject& widget, Vec2 screenPoint) {
    UiSystem* ui = moduleOf(engine);
    if (!ui) return false;
    const std::optional<RaycastResult> hit = ui->raycast(screenPoint);
    const GameObject* o = hit ? hit->gameObject.get() : nullptr;
    return o && (o == &widget || o->isChildOf(widget));
}

bool tap(Engine& engine, const GameObject& widget, int pointerId, float dt) {
    if (!moduleOf(engine)) return false;
    const Vec2 at = screenCenter(engine, widget);
    // Tested before the press, since a handler may hide or move the widget during the steps below.
    const bool hit = hits(engine, widget, at);
    down(engine, pointerId, at);
    engine.step(dt);
    up(engine, pointerId);
    engine.step(dt);
    return hit;
}

bool drag(Engine& engine, const GameObject& widget, Vec2 from, Vec2 to, int steps, int pointerId, float dt) {
    if (!moduleOf(engine)) return false;
    const Vec2 centre = screenCenter(engine, widget);
    const bool hit = hits(engine, widget, centre + from);
    dragScreen(engine, centre + from, centre + to, steps, pointerId, dt);
    return hit;
}

void dragScreen(Engine& engine, Vec2 from, Vec2 to, int steps, int pointerId, float dt) {
    // Keeps the division below valid and guarantees one move that reaches `to`.
    if (steps < 1) steps = 1;
    down(engine, pointerId, from);
    engine.step(dt);
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps from x = 0 to 100 the moves land on 20, 40, 60, 80 and 100; press and
        // release add a frame each, 7 in all.
        move(engine, pointerId, lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        engine.step(dt);
    }
    up(engine, pointerId);
    engine.step(dt);
}

}  // namespace engine::uitest
