/*
 * Remembers the last safe area seen and moves the target's anchors only when a new one differs
 * from it.
 */
#include "foundation/screen/GameSafeArea.hpp"

#include "engine/render/RenderSystem.hpp"

ENGINE_REGISTER_TYPE(Game::SafeArea, "Game.SafeArea", engine::Behaviour) {}

namespace Game {

void SafeArea::onStart() {
    lastSafeArea = engine::screen().safeArea();
    Apply(lastSafeArea);
}

void SafeArea::onUpdate() {
    const engine::Rect area = engine::screen().safeArea();
    if (area == lastSafeArea) return;
    lastSafeArea = area;
    Apply(area);
}

void SafeArea::Apply(engine::Rect area) {
    engine::RectTransform* rect = SafeAreaRect.get();
    if (!rect) return;
    const float width = static_cast<float>(engine::screen().width());
    // A screen 2000 wide with a safe width of 1800 gives 0.5 * 200 / 2000 = 0.05. Only the widths
    // count, not the area's position.
    rect->setAnchorMin({0.5f * (width - area.width) / width, 0.0f});
    rect->setAnchorMax({1.0f, 1.0f});
}

}  // namespace Game
