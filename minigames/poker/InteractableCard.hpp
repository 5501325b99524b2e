#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// A card view the player taps to hold it: the back side shows while the card
// is face down, the hold marker while it is held.
class InteractableCard : public engine::Behaviour {
    ENGINE_TYPE(InteractableCard)

    engine::Ref<engine::GameObject> backside;
    engine::Ref<engine::GameObject> selected;

    // The tap: toggles the hold marker, only while the card is face up.
    void SetSelected();
    void SetSelected(bool on);
    bool IsSelected() const;
    void SetBacksideActive(bool on);
    bool IsBacksideActive() const;

    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
