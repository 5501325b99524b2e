/*
 * Holds an image's sprite-dependent geometry: its natural size, which serves both layout and
 * explicit resizing, and a hit test that can look at the sprite's pixels. The hit test maps a
 * local point to a fraction of the rectangle, then to a texel inside the sprite's part of the
 * texture. The fill amount is kept within its range on every write.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Image, "engine.Image", engine::Graphic) {
    t.method("setFillAmount", &Image::setFillAmount);
    t.method("setNativeSize", &Image::setNativeSize);
}

namespace {
// Canvas units per sprite pixel: one at the reference 100 pixels per unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// A 64 pixel sprite at 200 pixels per unit measures 64 * 100 / 200 = 32 canvas units. A density
// that is not positive is treated as the reference.
Vec2 nativeSize(const Sprite& s) {
    const float ppu = s.pixelsPerUnit() > 0.0f ? s.pixelsPerUnit() : kReferencePixelsPerUnit;
    return s.rect().size() * (kReferencePixelsPerUnit / ppu);
}

// The pixel of the sprite's part of its texture under the normalised point,
// clamped to that part.
int pixelAt(float t, float start, float size) {
    const float span = size > 1.0f ? size : 1.0f;
    float offset = t * span;
    if (!(offset > 0.0f)) offset = 0.0f;  // NaN too
    // The far edge belongs to the last pixel: t = 1 with start 10 and size 32 gives offset 31 and
    // pixel 41, not a neighbour's pixel.
    if (offset > span - 1.0f) offset = span - 1.0f;
    return static_cast<int>(std::floor(start + offset));
}
}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::setNativeSize() {
    const Sprite* s = sprite.get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // The anchors must coincide first, since sizeDelta equals the rectangle's size only when they
    // span nothing of the parent.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(nativeSize(*s));
}

bool Image::isRaycastLocationValid(Vec2 localPoint) const {
    // The threshold is checked first, so the default setting never reads the texture. An image
    // without a sprite or texture counts as hit everywhere.
    if (alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (alphaHitTestMinimumThreshold > 1.0f) return false;
    const Sprite* s = sprite.get();
    const RectTransform* rt = rectTransform();
    if (!s || !rt || !s->texture()) return true;
    const Rect r = rt->rect();
    // Keeps the divisions below away from an empty rectangle.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return false;
    const Rect pixels = s->rect();
    const int x = pixelAt((localPoint.x - r.x) / r.width, pixels.x, pixels.width);
    const int y = pixelAt((localPoint.y - r.y) / r.height, pixels.y, pixels.height);
    return s->texture()->getPixel(x, y).a >= alphaHitTestMinimumThreshold;
}

std::optional<Vec2> Image::preferredSize() const {
    const Sprite* s = sprite.get();
    if (!s) return std::nullopt;
    return nativeSize(*s);
}

}  // namespace engine
