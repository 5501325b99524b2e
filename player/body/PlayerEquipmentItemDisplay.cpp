/*
 * Ties a stock counter on the screen to the shop's stored value through one static event shared by
 * all displays. CallEvent broadcasts an item and its new amount, and each enabled display picks
 * out its own in ChangeText. Using an item goes through BodyArmorManager; this code does not lower
 * the stock itself.
 */
#include "player/body/PlayerEquipmentItemDisplay.hpp"

#include <string>

#include "economy/GameItem.hpp"
#include "economy/ShopManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "player/damage/BodyArmorManager.hpp"
#include "world/pickups/PickUpManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PlayerEquipmentItemDisplay, "Game.PlayerEquipmentItemDisplay", engine::Behaviour) {
    t.method("UseEquipmentItem", &Game::PlayerEquipmentItemDisplay::UseEquipmentItem);
}

PlayerEquipmentItemDisplay::AmountChanged PlayerEquipmentItemDisplay::OnAmountChanged;

void PlayerEquipmentItemDisplay::CallEvent(GameItem* item, int amount) { OnAmountChanged.raise(item, amount); }

int PlayerEquipmentItemDisplay::Stock() const {
    const GameItem* item = gameItem.get();
    return item ? Shop::ShopManager::GetBIValue(item->ID, item->ShopVariables.gemPrice) : 0;
}

void PlayerEquipmentItemDisplay::onEnable() {
    OnAmountChanged.add(*this, &PlayerEquipmentItemDisplay::ChangeText);
    GameItem* item = gameItem.get();
    if (!item) engine::log::warning("PlayerEquipmentItemDisplay: no item is set", this);
    const int stock = Stock();
    // The event reports only changes, so the text is filled once by hand; without an item
    // ChangeText returns and leaves it as it was.
    ChangeText(item, stock);
    if (initialized && item && stock > 0 && PickUpManager::Exists()) {
        const GameItem* armour = PickUpManager::Instance().BodyArmorGameItem.get();
        // Compared by ID, as in ChangeText, so two different GameItem objects with the same ID
        // count as one item.
        if (armour && armour->ID == item->ID)
            if (BodyArmorManager* manager = BodyArmorManager::Instance()) manager->EnableSlider(true);
    }
    initialized = true;
}

// Pairs with the add in onEnable, so a disabled display gets no changes and reads the stock afresh
// when enabled again.
void PlayerEquipmentItemDisplay::onDisable() { OnAmountChanged.remove(*this, &PlayerEquipmentItemDisplay::ChangeText); }

void PlayerEquipmentItemDisplay::ChangeText(GameItem* item, int amount) {
    const GameItem* own = gameItem.get();
    if (!item || !own || item->ID != own->ID) return;
    if (engine::Text* text = amountText.get()) text->setText(std::to_string(amount));
}

void PlayerEquipmentItemDisplay::UseEquipmentItem() {
    const GameItem* item = gameItem.get();
    if (!item) {
        engine::log::warning("PlayerEquipmentItemDisplay: no item is set", this);
        return;
    }
    // Other item types end here, before the stock is looked at, so for them not even the shop
    // opens.
    if (item->Type != ItemsTypes::BodyArmor && item->Type != ItemsTypes::HealthKit) return;
    if (Stock() > 0) {
        BodyArmorManager* manager = BodyArmorManager::Instance();
        if (!manager) {
            engine::log::warning("PlayerEquipmentItemDisplay: there is no BodyArmorManager in the scene", this);
            return;
        }
        if (item->Type == ItemsTypes::BodyArmor) manager->ResurrectBodyArmor();
        else manager->ResurrectHealth();
        return;
    }
    if (engine::Button* button = shopButton.get()) button->onClick.invoke();
}

}  // namespace Game
