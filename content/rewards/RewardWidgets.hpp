#pragma once
#include "content/screens/ScreenWidgets.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

// The building blocks the reward panels share.
namespace content::rewards {

// A button with a face and a caption.
inline engine::Button& captionButton(engine::GameObject& parent, const char* name, engine::Vec2 size, engine::Vec2 at,
                                     const char* caption) {
    engine::GameObject& o = screens::box(parent, name, size, at);
    engine::Image& face = o.addComponent<engine::Image>();
    engine::Button& b = o.addComponent<engine::Button>();
    b.targetGraphic = &face;
    screens::label(o, "Label", size).text = caption;
    return b;
}

}  // namespace content::rewards
