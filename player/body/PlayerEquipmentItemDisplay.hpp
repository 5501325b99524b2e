#pragma once
#include "engine/core/Ref.hpp"
#include "engine/event/Event.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Game {

class GameItem;

// The heads-up widget of one consumable (armour plates or health kits): it
// shows the stock and uses one, or opens the shop when there is none. Every
// change of a stock is announced through CallEvent.
class PlayerEquipmentItemDisplay : public engine::Behaviour {
    ENGINE_TYPE(PlayerEquipmentItemDisplay)

    // The new stock of an item.
    using AmountChanged = engine::Event<GameItem*, int>;

    engine::Ref<GameItem> gameItem;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Button> shopButton;
    // False until the first enabling.
    bool initialized = false;

    static AmountChanged OnAmountChanged;

    PlayerEquipmentItemDisplay() = default;
    PlayerEquipmentItemDisplay(const PlayerEquipmentItemDisplay&) = default;

    // Announces the new stock of the item.
    static void CallEvent(GameItem* item, int amount);

    // Listens to stock changes and shows the current stock; from the second
    // enabling on, an armour display with plates in stock shows the armour
    // slider (which takes a plate when it was hidden).
    void onEnable() override;
    void onDisable() override;

    // Shows the amount when the item is this display's item (same ID).
    void ChangeText(GameItem* item, int amount);
    // The display's button: uses one unit (armour refill or a full heal),
    // or, with a stock of 0, clicks the shop button.
    void UseEquipmentItem();

    // The stock of this display's item (0 without an item).
    int Stock() const;
};

}  // namespace Game
