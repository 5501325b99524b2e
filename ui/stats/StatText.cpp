/*
 * Writes the stat's current value into a text widget as a rounded whole number on each display
 * update; the widget is looked up on first use and then kept.
 */
#include "ui/stats/StatText.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::StatText, "Game.StatText", Game::CharacterStatDisplay) {}

namespace Game {

engine::Text* StatText::Text() {
    if (!text) {
        text = engine::Ref<engine::Text>(gameObject().get<engine::Text>());
        if (!text) {
            engine::log::error("Can't find Text", this);
            setEnabled(false);
        }
    }
    return text.get();
}

void StatText::UpdateDisplayValue() {
    engine::Text* widget = Text();
    if (!widget) return;
    // Whole numbers, halves away from zero; never "-0".
    double shown = std::round(static_cast<double>(current));
    // Negative zero compares equal to 0.0: -0.4 rounds to -0.0, which would print with its sign
    // without this assignment.
    if (shown == 0.0) shown = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", shown);
    widget->text = buffer;
}

void StatText::remapReferences(const engine::CloneMap& map) { text = map.map(text); }

}  // namespace Game
