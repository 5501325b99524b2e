#pragma once
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Text.hpp"

// The small building blocks the screen builders lay their widgets out with.
namespace content::screens {

inline engine::RectTransform& rectOf(engine::GameObject& o) {
    return static_cast<engine::RectTransform&>(o.transform());
}

// A child rectangle of `size`, placed at `at` from its anchor.
inline engine::GameObject& box(engine::GameObject& parent, const char* name, engine::Vec2 size, engine::Vec2 at = {}) {
    engine::GameObject& o = parent.createChild(name, true);
    rectOf(o).setSizeDelta(size);
    rectOf(o).setAnchoredPosition(at);
    return o;
}

// A text on a box of its own that lets touches through.
inline engine::Text& label(engine::GameObject& parent, const char* name, engine::Vec2 size, engine::Vec2 at = {}) {
    engine::Text& text = box(parent, name, size, at).addComponent<engine::Text>();
    text.raycastTarget = false;
    return text;
}

}  // namespace content::screens
