#pragma once
#include <optional>
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vec2.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas (images, texts): a colour, a material
// and whether the interface's hit test may stop at it. Its rectangle is the
// object's RectTransform.
class Graphic : public Behaviour {
    ENGINE_TYPE(Graphic)
    // Whether the hit test can find this graphic. A graphic that is hit stops
    // the test there, transparent or not.
    bool raycastTarget = true;
    // Name of the material it draws with; empty for the default interface material.
    std::string material;

    Graphic() = default;
    Graphic(const Graphic& other);

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // The state colour a selectable lays over its target graphic (white by default).
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    // What is drawn: colour times tint, alpha times the canvas groups above.
    Color visibleColor() const;

    // The nearest enabled canvas above (itself included), or nullptr.
    Canvas* canvas() const;
    // The object's RectTransform, or nullptr.
    RectTransform* rectTransform() const;

    // Runs the colour's alpha to `alpha` over `duration` seconds (linear; real
    // time when `unscaled`), replacing a fade still running on this graphic.
    // Reading alpha() during the fade gives the faded value.
    Tween fadeAlpha(float alpha, float duration, bool unscaled = false);

    // Whether a point of the rectangle (local coordinates) counts as a hit
    // once it is inside the rectangle; images test their sprite's alpha here.
    virtual bool isRaycastLocationValid(Vec2 localPoint) const;
    // The size this graphic would like for layout (an image: its sprite's),
    // nullopt when it has none.
    virtual std::optional<Vec2> preferredSize() const { return std::nullopt; }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    Tween fade_;
};

}  // namespace engine
