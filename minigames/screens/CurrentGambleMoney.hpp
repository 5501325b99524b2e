/*
 * Declares a label component that writes an amount of money into a text and is subscribed to the
 * money event only while enabled.
 */
#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

// The money label of a mini-game screen.
class CurrentGambleMoney : public engine::Behaviour {
    ENGINE_TYPE(CurrentGambleMoney)

    engine::Ref<engine::Text> text;

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    // Serves both as the event's handler and for the first fill, so its parameter must match what
    // the event passes.
    void Show(int money);
};

}  // namespace Game
