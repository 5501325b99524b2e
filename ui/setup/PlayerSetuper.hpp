#pragma once
#include <array>

#include "camera/panels/ControlsType.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace Game {
class PlayerSetuperHelper;
}  // namespace Game

namespace Game::Tools {

// Wires a hero body into the game scene: the camera and the mini-map follow
// it, the on-screen controls show what the body can do, and the default
// body's displays show its health and stamina. The player manager runs the
// two set-up operations whenever the hero changes body; the two model swaps
// are tools for assembling hero bodies and are not called by the game.
class PlayerSetuper {
public:
    // Paths in the game interface (not read by the operations).
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    // The vehicle control sets whose panels carry a transformation button and a get-out button.
    static constexpr std::array<ControlsType, 6> allControlsPanels{ControlsType::Moto,   ControlsType::Car,
                                                                   ControlsType::Copter, ControlsType::Mech,
                                                                   ControlsType::Mech,   ControlsType::Tank};

    // The camera targets the set-up's player and the mini-map follows its
    // object. `ui` is the interface root's object (found when null).
    static void SetUpManagers(PlayerSetuperHelper& setup, engine::GameObject* ui = nullptr);
    // The body takes over the default body's widgets: the weapon holder its
    // ammunition text and weapon image, the kick its button, the locomotion
    // driver its sprint button, rope buttons and flight inputs (the rope
    // buttons shown only for a body with the rope, the flight inputs only for
    // one that flies); the player's health and stamina take the default
    // player's displays;
    // the transformation buttons are shown only for a body that can
    // transform (on the ground and on each vehicle panel the set-up lists),
    // the get-in and get-out buttons only for one that cannot. Interface
    // paths are looked up under `ui` (the interface root's object when null).
    static void SetUpUI(PlayerSetuperHelper& setup, PlayerSetuperHelper& defaultSetup,
                        engine::GameObject* ui = nullptr);
    // Puts a new model in place of the old one (same parent and placement),
    // moves the weapon and hook holders into the new model's hands, sets its
    // skinned renderers up and makes it the driver's (and the transformer's
    // robot) model. The old model is left in place. Returns the new model.
    static engine::GameObject* SwitchModel(PlayerSetuperHelper& setup, const engine::GameObject& newModelPrefab,
                                           engine::GameObject& oldModelInstance);
    // Replaces the transformer's car model by a new, inactive instance of
    // `newModel` at the old one's place; the old one is destroyed.
    static engine::GameObject* SwitchTransformationModel(PlayerSetuperHelper& setup, const engine::GameObject& newModel,
                                                         engine::GameObject& oldModel);

    // The player manager's body binding: SetUpManagers then SetUpUI.
    static void BindBody(PlayerSetuperHelper& setup, PlayerSetuperHelper& defaultSetup);
};

}  // namespace Game::Tools
