#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A developer tool that kills the hero: by a key (in every build) or by a
// button (shown in development builds only).
class PlayerKiller : public engine::Behaviour {
    ENGINE_TYPE(PlayerKiller)

    engine::Ref<engine::GameObject> KillButton;
    engine::KeyCode KillKey = engine::KeyCode::KeypadMinus;

    // The forced death of what enemies aim at: the hero, or his ragdoll's body.
    void KillPlayer();

    void onWake() override;
    void onUpdate() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
