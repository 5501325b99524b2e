#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

// The name of the font every text falls back to.
inline constexpr std::string_view kBuiltinFontName = "Arial.ttf";

// A font as the interface model knows it: a name (glyphs belong to a renderer).
class Font final : public Object {
public:
    explicit Font(std::string name) : name_(std::move(name)) {}
    std::string_view name() const override { return name_; }

private:
    std::string name_;
};

// The fonts of the interface: a built-in fallback, fonts added by name, and
// the font chosen for each language (languages are named by the game, such as
// "English" or "Russian"). Owned by the interface module (UiSystem::fonts).
class FontRegistry {
public:
    FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // The built-in font, named kBuiltinFontName; always there.
    Font& builtin() const { return *fonts_.front(); }
    // The font of that name, created on first use (an empty name gives the built-in font).
    Font& add(std::string_view name);
    // The font of that name, or nullptr.
    Font* find(std::string_view name) const;

    // Chooses the language's font; an empty handle clears the choice.
    void setFontForLanguage(std::string_view language, Ref<Font> font);
    // The language's font, or the built-in one when none is chosen or the
    // chosen font is gone.
    Font& fontForLanguage(std::string_view language) const;

private:
    std::vector<std::unique_ptr<Font>> fonts_;  // fonts_[0] is the built-in font
    std::map<std::string, Ref<Font>, std::less<>> byLanguage_;
};

}  // namespace engine
