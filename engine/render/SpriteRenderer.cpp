#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/scene/Transform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::SpriteRenderer, "engine.SpriteRenderer", engine::Renderer) {}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Bounds local = sprite->bounds();
    if (flipX) local.center.x = -local.center.x;
    if (flipY) local.center.y = -local.center.y;
    return toWorld(transform(), local);
}

}  // namespace engine
