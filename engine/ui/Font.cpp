/*
 * Holds fonts by name and a font choice per language, with lookups by language ending at the
 * built-in font when nothing else fits.
 */
#include "engine/ui/Font.hpp"

namespace engine {

// Must be the first element, because builtin() returns fonts_.front().
FontRegistry::FontRegistry() { fonts_.push_back(std::make_unique<Font>(std::string(kBuiltinFontName))); }

Font& FontRegistry::add(std::string_view name) {
    if (name.empty()) return builtin();
    if (Font* f = find(name)) return *f;
    // Held by pointer, so Font references handed out earlier survive growth of the vector.
    fonts_.push_back(std::make_unique<Font>(std::string(name)));
    return *fonts_.back();
}

Font* FontRegistry::find(std::string_view name) const {
    for (const auto& f : fonts_)
        if (f->name() == name) return f.get();
    return nullptr;
}

void FontRegistry::setFontForLanguage(std::string_view language, Ref<Font> font) {
    auto it = byLanguage_.find(language);
    if (!font.alive()) {
        if (it != byLanguage_.end()) byLanguage_.erase(it);
        return;
    }
    if (it != byLanguage_.end()) it->second = font;
    else byLanguage_.emplace(std::string(language), font);
}

Font& FontRegistry::fontForLanguage(std::string_view language) const {
    auto it = byLanguage_.find(language);
    if (it != byLanguage_.end())
        if (Font* f = it->second.get()) return *f;
    return builtin();
}

}  // namespace engine
