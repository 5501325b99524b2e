#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}  // namespace engine

namespace Game {

// The red danger overlay of the game screen, shown while the hero takes
// damage from flying too high.
//
// Built so far: the instance and the showing and hiding of the overlay
// object; its pulse is still to come.
class DangerIndicator : public engine::Behaviour {
    ENGINE_TYPE(DangerIndicator)

    // The overlay shown and hidden (scene data).
    engine::Ref<engine::GameObject> Overlay;

    DangerIndicator() = default;
    DangerIndicator(const DangerIndicator&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // The indicator that woke last while it lives; nullptr when there is none.
    static DangerIndicator* Instance();

    // Shows / hides the overlay (nothing when it is already so, or unset).
    void Activate();
    void Deactivate();
    bool IsActive() const;

    void onWake() override;
    void onDestroy() override;

private:
    static engine::Ref<DangerIndicator> instance;
};

}  // namespace Game
