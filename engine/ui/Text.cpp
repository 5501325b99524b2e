/*
 * Both text widgets work alike: the string is kept as written, while the font name and the
 * tag-free text are worked out at each call, so changing a field needs no refresh here.
 */
#include "engine/ui/Text.hpp"

#include "engine/ui/RichText.hpp"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Text, "engine.Text", engine::Graphic) { t.method("setText", &Text::setText); }
ENGINE_REGISTER_TYPE(engine::SdfText, "engine.SdfText", engine::Graphic) { t.method("setText", &SdfText::setText); }

std::string_view Text::fontName() const {
    if (const Font* f = font.get()) return f->name();
    return kBuiltinFontName;
}

std::string Text::visibleText() const { return richText ? stripRichTextTags(text) : text; }

std::string_view SdfText::fontName() const {
    if (const Font* f = font.get()) return f->name();
    return kBuiltinFontName;
}

std::string SdfText::visibleText() const { return richText ? stripRichTextTags(text) : text; }

}  // namespace engine
