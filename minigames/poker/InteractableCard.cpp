/*
 * Keeps a card's face-down and held states in the active flags of two objects, with no copy of its
 * own, so switching those objects elsewhere changes the state too.
 */
#include "minigames/poker/InteractableCard.hpp"

#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_TYPE(Game::InteractableCard, "Game.InteractableCard", engine::Behaviour) {
    // The cast picks the overload without parameters; the bare name would be ambiguous.
    t.method("SetSelected", static_cast<void (Game::InteractableCard::*)()>(&Game::InteractableCard::SetSelected));
}

namespace Game {

void InteractableCard::SetSelected() {
    if (IsBacksideActive()) return;
    SetSelected(!IsSelected());
}

void InteractableCard::SetSelected(bool on) {
    if (selected) selected->setActive(on);
}

bool InteractableCard::IsSelected() const { return selected && selected->activeSelf(); }

void InteractableCard::SetBacksideActive(bool on) {
    if (backside) backside->setActive(on);
}

// A card without a back object counts as face up, so a tap can hold it.
bool InteractableCard::IsBacksideActive() const { return backside && backside->activeSelf(); }

void InteractableCard::remapReferences(const engine::CloneMap& map) {
    backside = map.map(backside);
    selected = map.map(selected);
}

}  // namespace Game
