/*
 * Switches one control panel between looking and aiming. onWake resolves the three collaborators
 * and sets ready_, which the other methods check before using them. onPointerDown changes to
 * aiming and records the finger, and Restore undoes it for a lift, a focus change or disabling.
 * JoyPad gets its touch by a direct call, then follows that pointer itself.
 */
#include "camera/controls/LookControlsSwitcher.hpp"

#include "camera/controls/ButtonHandler.hpp"
#include "camera/controls/JoyPad.hpp"
#include "camera/controls/TouchPad.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::LookControlsSwitcher, "Game.LookControlsSwitcher", engine::Behaviour) {}

namespace Game {

void LookControlsSwitcher::remapReferences(const engine::CloneMap& map) {
    TouchPad = map.map(TouchPad);
    JoyPad = map.map(JoyPad);
    ButtonHandler = map.map(ButtonHandler);
}

void LookControlsSwitcher::onWake() {
    if (!TouchPad) {
        if (engine::GameObject* parent = gameObject().parent())
            TouchPad = engine::Ref<Game::TouchPad>(parent->getInChildren<Game::TouchPad>(true));
    }
    if (!JoyPad) JoyPad = engine::Ref<Game::JoyPad>(get<Game::JoyPad>());
    if (!ButtonHandler) ButtonHandler = engine::Ref<Game::ButtonHandler>(get<Game::ButtonHandler>());

    // All three are checked before giving up, so one run logs every missing part.
    bool missing = false;
    if (!TouchPad) {
        engine::log::error("Can't find TouchPad", this);
        missing = true;
    }
    if (!JoyPad) {
        engine::log::error("Can't find JoyPad", this);
        missing = true;
    }
    if (!ButtonHandler) {
        engine::log::error("Can't find ButtonHandler", this);
        missing = true;
    }
    // Set before setEnabled(false), so that a Restore caused by disabling sees false and returns.
    ready_ = !missing;
    if (missing) setEnabled(false);
}

void LookControlsSwitcher::onStart() {
    // The aim pad takes the thumb's resting place as its reference.
    if (ready_) JoyPad->onStart();
}

void LookControlsSwitcher::onEnable() {
    if (ready_) JoyPad->ResetJoypadPosition();
}

void LookControlsSwitcher::onPointerDown(engine::PointerEventData& data) {
    if (!ready_) return;
    // The same finger may press again; only a different one is turned away.
    if (pointerId_ >= 0 && pointerId_ != data.pointerId) return;
    pointerId_ = data.pointerId;
    TouchPad->setEnabled(false);
    // Enabling registers the pad's axes, so it comes before the touch is handed over.
    JoyPad->setEnabled(true);
    // The aim pad follows this touch from now on.
    JoyPad->onPointerDown(data);
    for (const std::string& name : InputButtons) ButtonHandler->SetDownState(name);
}

void LookControlsSwitcher::onPointerUp(engine::PointerEventData& data) {
    // With no finger recorded, a lift by any pointer still runs Restore, which puts the idle state
    // back.
    if (pointerId_ >= 0 && data.pointerId != pointerId_) return;
    Restore();
}

void LookControlsSwitcher::onAppFocus(bool) { Restore(); }

void LookControlsSwitcher::onDisable() { Restore(); }

void LookControlsSwitcher::Restore() {
    if (!ready_) return;
    pointerId_ = -1;
    // ready_ only says that the references were found in onWake. Each is checked again, so one
    // that has since gone does not keep the others from being restored.
    if (Game::JoyPad* pad = JoyPad.get()) {
        pad->setEnabled(false);
        // Disabling puts the pad at rest with its axes at 0 (and removes them).
        pad->ResetJoypadPosition();
    }
    if (Game::TouchPad* look = TouchPad.get()) look->setEnabled(true);
    if (Game::ButtonHandler* buttons = ButtonHandler.get())
        for (const std::string& name : InputButtons) buttons->SetUpState(name);
}

}  // namespace Game
