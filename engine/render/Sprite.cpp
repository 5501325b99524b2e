#include "engine/render/Sprite.hpp"

#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    if (texture_) name_ = std::string(texture_->name());
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    if (!texture) {
        log::error("Sprite: could not create a sprite without a texture.");
        return nullptr;
    }
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        log::error("Sprite: pixels per unit must be above 0.");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const bool inside = rect.width > 0.0f && rect.height > 0.0f && rect.xMin() >= 0.0f && rect.yMin() >= 0.0f &&
                        rect.xMax() <= w && rect.yMax() <= h;
    if (!inside) {
        log::error("Sprite: could not create a sprite: the rectangle lies outside the texture \"" +
                   std::string(texture->name()) + "\".");
        return nullptr;
    }
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Vec2 pivot) {
    if (!texture) return create(nullptr, Rect(), pivot);
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return create(std::move(texture), whole, pivot);
}

Bounds Sprite::bounds() const {
    const Vec3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
    const Vec3 centre((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
    return Bounds(centre, size);
}

}  // namespace engine
