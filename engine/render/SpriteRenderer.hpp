#pragma once
#include <memory>

#include "engine/math/Color.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Sprite;

// Draws a sprite in its object's XY plane, tinted by `color`, ordered among
// other sprites by sortingOrder.
class SpriteRenderer : public Renderer {
    ENGINE_TYPE(SpriteRenderer)
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer&) = default;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's box in world space; a zero box at the object without a sprite.
    Bounds bounds() const override;
};

}  // namespace engine
