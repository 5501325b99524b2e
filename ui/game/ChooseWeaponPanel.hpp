#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// The weapon choice overlay of the game screen: the game is paused while it
// is open. It opens only for a hero on foot, never in a vehicle or lying as a
// ragdoll.
class ChooseWeaponPanel : public engine::Behaviour {
    ENGINE_TYPE(ChooseWeaponPanel)

    ChooseWeaponPanel() = default;
    ChooseWeaponPanel(const ChooseWeaponPanel&) = default;

    // Shows the panel and pauses through the game screen; nothing while the
    // hero is in a vehicle or a ragdoll.
    void OpenPanel();
    // Hides the panel and resumes through the game screen.
    void ClosePanel();
};

}  // namespace Game
