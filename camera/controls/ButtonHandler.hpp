#pragma once
#include <string>
#include <string_view>

#include "engine/scene/Behaviour.hpp"

namespace Game {

// Presses and releases named buttons of the virtual input layer on behalf of
// an on-screen control (scene data binds its operations to widget events, and
// code such as the look controls switcher calls them). A button not yet
// registered is registered on its first press, so the control works whether
// or not something else declared it; buttons stay registered afterwards. A
// control hidden while it holds a button (the finger's lift never reaches a
// hidden widget) releases that button.
class ButtonHandler : public engine::Behaviour {
    ENGINE_TYPE(ButtonHandler)

    // The button the argument-less operations act on.
    std::string Name;

    void SetDownState() { SetDownState(Name); }
    void SetUpState() { SetUpState(Name); }
    // Holds the named button (a held button stays held, with no second down edge).
    void SetDownState(std::string_view name);
    // Releases it; a button that is not registered is left alone.
    void SetUpState(std::string_view name);

    void onDisable() override;

private:
    // The button this handler holds down; empty when none.
    std::string held_;
};

}  // namespace Game
