/*
 * Converts between screen pixels, world space and the local space of a rectangle's parent, so the
 * on-screen controls can place their parts under a finger and compare them. The functions keep no
 * state; they ask the interface system, or failing that the render system, each time they are
 * called.
 */
#include "camera/controls/ControlGeometry.hpp"

#include <algorithm>

#include "engine/host/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/RectUtility.hpp"
#include "engine/ui/UiSystem.hpp"

namespace Game::ControlGeometry {

engine::Vec2 ScreenSize() {
    if (engine::UiSystem* ui = engine::UiSystem::find())
        return {static_cast<float>(ui->screen().width()), static_cast<float>(ui->screen().height())};
    if (engine::RenderSystem* render = engine::renderOrNull())
        return {static_cast<float>(render->screen().width()), static_cast<float>(render->screen().height())};
    return {};
}

float MaxScreenSide() {
    const engine::Vec2 size = ScreenSize();
    return std::max(size.x, size.y);
}

std::optional<engine::Vec3> ScreenToParentLocal(const engine::Transform& rect, engine::Vec2 screen) {
    const engine::Transform* parent = rect.parent();
    if (const auto* parentRect = parent ? dynamic_cast<const engine::RectTransform*>(parent) : nullptr) {
        const std::optional<engine::Vec2> local = engine::UiSystem::screenToLocal(*parentRect, screen);
        if (!local) return std::nullopt;
        return engine::Vec3{local->x, local->y, 0.0f};
    }
    // With no rect parent the pixels serve as world x and y, and the parent's inverse transform,
    // if there is a parent, brings them into its space. z is then flattened because that transform
    // can introduce a depth.
    const engine::Vec3 world{screen.x, screen.y, 0.0f};
    if (!parent) return world;
    engine::Vec3 local = parent->inverseTransformPoint(world);
    local.z = 0.0f;
    return local;
}

std::optional<engine::Vec3> ScreenToWorld(const engine::RectTransform& rect, engine::Vec2 screen) {
    std::optional<engine::CameraView> view;
    if (const engine::UiSystem* ui = engine::UiSystem::find()) view = ui->viewFor(rect.gameObject());
    // The view pointer stays null when there is no interface system or it has no camera view for
    // this object.
    return engine::screenPointToWorldPointInRectangle(rect, screen, view ? &*view : nullptr);
}

engine::Vec3 PositionInParentOf(const engine::Transform& of, const engine::Transform& other) {
    // Siblings already share the space, so the local position is the answer without a round trip
    // through world space.
    if (other.parent() == of.parent()) return other.localPosition();
    const engine::Transform* parent = of.parent();
    return parent ? parent->inverseTransformPoint(other.position()) : other.position();
}

}  // namespace Game::ControlGeometry
