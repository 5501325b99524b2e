/*
 * Turns the screen's safe area from pixels into anchor fractions of a panel. Waking finds the
 * panel and runs Refresh, which compares the area with the last one applied and calls
 * ApplySafeArea only on a difference. Changing an apply flag therefore shows no effect through
 * Refresh until the area changes.
 */
#include "foundation/screen/SafeArea.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/ComponentCast.hpp"

ENGINE_REGISTER_TYPE(KX_Library::Common::SafeArea, "KX_Library.Common.SafeArea", engine::Behaviour) {
    t.method("Refresh", &KX_Library::Common::SafeArea::Refresh);
}

namespace KX_Library::Common {

void SafeArea::onWake() {
    Panel = engine::Ref<engine::RectTransform>(engine::rectTransformOf(gameObject()));
    if (!Panel) {
        engine::log::error("Cannot apply a safe area with no RectTransform on " + std::string(gameObject().name()),
                           this);
        engine::Engine::current().world().destroy(gameObject());
        return;
    }
    Refresh();
}

engine::Rect SafeArea::GetSafeArea() const { return engine::screen().safeArea(); }

void SafeArea::Refresh() {
    if (!Panel) return;
    const engine::Rect area = GetSafeArea();
    if (area != LastSafeArea) ApplySafeArea(area);
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    LastSafeArea = r;
    if (!Panel) return;
    const engine::Screen& screen = engine::screen();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    // Both anchors are read before either is written, so a side that is not applied gets its own
    // value back. On a 2000 pixel high screen, an area with y 100 and height 1800 gives 0.05 and
    // 0.95.
    const engine::Vec2 min = Panel->anchorMin();
    const engine::Vec2 max = Panel->anchorMax();
    Panel->setAnchorMin({applyLeft ? r.x / w : min.x, applyBot ? r.y / h : min.y});
    Panel->setAnchorMax({applyRight ? (r.x + r.width) / w : max.x, applyTop ? (r.y + r.height) / h : max.y});
}

}  // namespace KX_Library::Common
