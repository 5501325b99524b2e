#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace engine {

// A plain text widget. Rich-text tags (see RichText.hpp) stay in `text` as
// written; visibleText() is what a reader sees.
class Text : public Graphic {
    ENGINE_TYPE(Text)
    std::string text;
    // Empty: the built-in font.
    Ref<Font> font;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;

    // The font's name, or the built-in font's when none is set (or it is gone).
    std::string_view fontName() const;
    // The text with its tags removed when richText is on, else as written.
    std::string visibleText() const;

    void setText(std::string value) { text = std::move(value); }
};

// A signed-distance-field text widget: sharper text with its own markup
// engine. The model keeps its string, size and colour (alpha included).
class SdfText : public Graphic {
    ENGINE_TYPE(SdfText)
    std::string text;
    Ref<Font> font;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    std::string_view fontName() const;
    std::string visibleText() const;
    void setText(std::string value) { text = std::move(value); }
};

}  // namespace engine
