#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/math/Rect.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class Object;
}

namespace Game::Character::Extras {

// The demo's on-screen health bar, drawn by the developer GUI: an empty
// 50 x 200 frame at (PosX, PosY) shares of the screen, filled from the bottom
// by the full texture in proportion to the health (0 to 100).
class HealthBar : public engine::Behaviour {
    ENGINE_TYPE(HealthBar)

    float PosX = 0.0f;
    float PosY = 0.0f;
    engine::Ref<engine::Object> HealthBarFull;
    engine::Ref<engine::Object> HealthBarEmpty;
    float health = 100.0f;

    // The bar of the scene; nullptr before one wakes.
    static HealthBar* Instance() { return instance.get(); }

    // The health shown; below 0 it shows as 0.1 (a sliver, never an empty frame).
    void SetHealth(float newHealth) { health = newHealth < 0.0f ? 0.1f : newHealth; }

    // Where the two textures go on a screen of that size.
    engine::Rect EmptyRect(float screenWidth, float screenHeight) const;
    engine::Rect FullRect(float screenWidth, float screenHeight) const;

    void onWake() override { instance.set(*this); }
    void onDevGui() override;

private:
    static inline SceneInstance<HealthBar> instance{"HealthBar"};
};

}  // namespace Game::Character::Extras
