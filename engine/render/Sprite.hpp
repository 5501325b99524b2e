#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/math/Bounds.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {

// A picture cut from a texture: a pixel rectangle of it, the pivot it is
// placed and turned about, and how many pixels make one world unit.
class Sprite : public Object {
public:
    // `rect` in texture pixels; `pivot` normalised over the rectangle ((0, 0)
    // bottom-left, (0.5, 0.5) centre). nullptr with an error log when there is
    // no texture, the rectangle is empty or reaches outside the texture, or
    // pixelsPerUnit is not above 0.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot,
                                          float pixelsPerUnit = 100.0f);
    // The whole texture with the given pivot.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Vec2 pivot = {0.5f, 0.5f});

    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    // The pivot in pixels from the rectangle's bottom-left corner.
    Vec2 pivot() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    Vec2 normalizedPivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The sprite's box in its own space (world units, the pivot at the origin, zero depth).
    Bounds bounds() const;

    // Use create(); public for make_shared.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit);

private:
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
