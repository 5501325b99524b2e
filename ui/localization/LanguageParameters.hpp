#pragma once
#include "engine/core/Ref.hpp"
#include "engine/ui/Font.hpp"
#include "ui/localization/LanguageType.hpp"

namespace Game {

// The font the interface uses for one language; an empty font means the
// built-in one.
struct LanguageParameters {
    Game::LanguageType LanguageType = Game::LanguageType::None;
    engine::Ref<engine::Font> LanguageFont;
};

}  // namespace Game
