/*
 * Draws a vertical health bar as two textures placed by screen fractions but fixed in pixel size.
 * The full texture shrinks from the top as health falls.
 */
#include "camera/demo/HealthBar.hpp"

#include <algorithm>

#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/UiSystem.hpp"

ENGINE_REGISTER_TYPE(Game::Character::Extras::HealthBar, "Game.Character.Extras.HealthBar", engine::Behaviour) {}

namespace Game::Character::Extras {

namespace {
constexpr float kWidth = 50.0f;
constexpr float kHeight = 200.0f;
}  // namespace

engine::Rect HealthBar::EmptyRect(float screenWidth, float screenHeight) const {
    return engine::Rect{PosX * screenWidth, PosY * screenHeight, kWidth, kHeight};
}

engine::Rect HealthBar::FullRect(float screenWidth, float screenHeight) const {
    // At health 75, d is 50 and k is 1.25, so the filled part starts 50 pixels lower and is 148.75
    // high.
    const float d = kHeight - health / 100.0f * kHeight;
    // At health 0, d already takes the whole height, and dropping k keeps the result at 0 instead
    // of -5.
    const float k = health > 0.1f ? 5.0f * std::clamp(1.0f - health / 100.0f, 0.0f, 1.0f) : 0.0f;
    return engine::Rect{PosX * screenWidth, PosY * screenHeight + d, kWidth, kHeight - d - k};
}

void HealthBar::onDevGui() {
    const engine::Screen& screen = engine::screen();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    engine::DevGui& gui = engine::UiSystem::current().devGui();
    // The empty bar goes first so that the filled part is drawn over it.
    gui.texture(EmptyRect(w, h), HealthBarEmpty);
    gui.texture(FullRect(w, h), HealthBarFull);
}

}  // namespace Game::Character::Extras
