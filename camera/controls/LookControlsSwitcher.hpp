#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/EventHandlers.hpp"

namespace Game {

class ButtonHandler;
class JoyPad;
class TouchPad;

// Sits on the aim area of a control panel. While no finger is on it the look
// area (TouchPad) turns the camera; a finger going down on it switches the
// look area off, hands the same touch to the aim pad (JoyPad) and holds the
// InputButtons; lifting the finger, losing or gaining focus, or disabling
// this component reverses all of it (aim pad off and back at rest with its
// axes 0, look area on, buttons released). A second finger on the aim area
// while one aims changes nothing.
class LookControlsSwitcher : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
    ENGINE_TYPE(LookControlsSwitcher)

    // The look area; when not set, the first one under this object's parent.
    engine::Ref<Game::TouchPad> TouchPad;
    // The aim pad; when not set, the one on this object.
    engine::Ref<Game::JoyPad> JoyPad;
    // Presses the buttons; the one on this object.
    engine::Ref<Game::ButtonHandler> ButtonHandler;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void onWake() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onAppFocus(bool focused) override;
    void onPointerDown(engine::PointerEventData& data) override;
    void onPointerUp(engine::PointerEventData& data) override;

    void remapReferences(const engine::CloneMap& map) override;

private:
    void Restore();
    bool ready_ = false;
    int pointerId_ = -1;  // the finger aiming now, -1 when none
};

}  // namespace Game
