#pragma once
#include <memory>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace Vantrel::CustomizableUI {
class ActivableImageComponent;
}

namespace Game {

struct WeaponSlot;

// One button of the choose-weapon panel, bound to one slot of the current
// hero's weapon holder. A filled slot shows its weapon's icon and, clicked,
// puts that weapon in hand and closes the panel; an empty slot shows the
// empty-slot icon and cannot be clicked, unless it is locked (its unlock item
// not bought yet), when it shows the shop's lock.
class UIWeaponHelper : public engine::Behaviour {
    ENGINE_TYPE(UIWeaponHelper)

    int RelatedSlotIndex = 0;
    // Taken from the button's own object when not set.
    engine::Ref<engine::Button> Button;
    engine::Ref<Vantrel::CustomizableUI::ActivableImageComponent> ButtonIcon;
    engine::Ref<Vantrel::CustomizableUI::ActivableImageComponent> WeaponIcon;
    std::shared_ptr<engine::Sprite> EmptySlotIcon;

    UIWeaponHelper() = default;
    UIWeaponHelper(const UIWeaponHelper&) = default;

    void onWake() override;
    void onEnable() override { Refresh(); }

    // Shows the slot as it is now (also the follow-up after a purchase).
    void Refresh();
    // The button's click: a locked slot offers the purchase of its unlock
    // item, with Refresh as the follow-up; any other slot goes into the hand
    // and the panel closes.
    void OnClick();
    // The slot has an unlock item that the shop does not report as bought.
    bool Locked() const;

    void remapReferences(const engine::CloneMap& map) override;

private:
    // The bound slot of the current hero's holder; nullptr when there is none.
    WeaponSlot* Slot() const;
};

}  // namespace Game
