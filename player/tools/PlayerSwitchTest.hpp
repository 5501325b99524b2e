#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A developer tool that tries another hero body: its buttons switch the
// player to the NewPlayerPref template and back to the default body.
class PlayerSwitchTest : public engine::Behaviour {
    ENGINE_TYPE(PlayerSwitchTest)

    engine::Ref<engine::GameObject> NewPlayerPref;
    bool testStart = false;
    bool testStop = false;

    // Switches to a new body of the template (nothing without a template or a player manager).
    void StartTest();
    // Back to the default body.
    void StopTest();
};

}  // namespace Game
