#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "player/stats/CharacterStatDisplay.hpp"

namespace engine {
class Text;
}

namespace Game {

// A stat shown as a whole number.
class StatText : public CharacterStatDisplay {
    ENGINE_TYPE(StatText)

    engine::Ref<engine::Text> text;

    StatText() = default;
    StatText(const StatText&) = default;

    // The text widget of its own object, taken on first use; without one it
    // logs "Can't find Text", disables itself and gives nullptr.
    engine::Text* Text();

    // current with no decimals.
    void UpdateDisplayValue() override;
    void OnChanged(float) override {}
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
