/*
 * Presents a single discounted gem offer and closes it again. OfferItem filters the item, fills
 * the labels and keeps it in currentItem; Buy passes that item to the shop and then ends the offer
 * through MissOut, which can also be called by itself to decline. The displayed price and the
 * purchase both start from the same discountPercentage.
 */
#include "economy/offers/OneTimeOffer.hpp"

#include <cstdint>
#include <string>

#include "economy/GameItem.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

ENGINE_REGISTER_TYPE(Game::OneTimeOffer, "Game.OneTimeOffer", engine::Behaviour) {
    t.method("Buy", &Game::OneTimeOffer::Buy);
    t.method("MissOut", &Game::OneTimeOffer::MissOut);
}

namespace Game {

OneTimeOffer* OneTimeOffer::Instance() { return instance.get(); }

// A later object that wakes replaces the earlier one as the instance.
void OneTimeOffer::onWake() { instance = engine::Ref<OneTimeOffer>(this); }

int OneTimeOffer::OfferPrice(int price, int discountPercentage) {
    // The product is formed in 64 bits, so a large price cannot overflow before the division. A
    // price of 99 at 15 % gives 85 * 99 = 8415, then 84.
    return static_cast<int>(std::int64_t{100 - discountPercentage} * price / 100);
}

void OneTimeOffer::OfferItem(GameItem* item) {
    if (!item) {
        engine::log::error("Trying to offer null item.");
        return;
    }
    if (!item->ShopVariables.gemPrice || Shop::ShopManager::BoughtAlredy(*item)) return;
    const int price = OfferPrice(item->ShopVariables.price, discountPercentage);
    const PlayerInfoManager* counters = PlayerInfoManager::Instance();
    // The balance is compared with the discounted price, so a player who could not pay the full
    // price may still get the offer.
    if (!counters || counters->GetInfoValue(PlayerInfoType::Gems) < price) return;
    if (priceText) priceText->text = std::to_string(price);
    if (discountText) discountText->text = "-" + std::to_string(discountPercentage) + "% OFF!";
    if (itemImage) itemImage->sprite = item->ShopVariables.ItemIcon;
    currentItem = item;
    EnablePanel(true);
}

void OneTimeOffer::Buy() {
    GameItem* item = currentItem.get();
    if (!item) {
        engine::log::error("Try to buy null item");
        return;
    }
    if (Shop::ShopManager* shop = Shop::ShopManager::Instance()) shop->Buy(item, discountPercentage);
    // The offer ends whatever the shop did with the purchase, even when there is no shop.
    MissOut();
}

void OneTimeOffer::MissOut() {
    EnablePanel(false);
    currentItem = nullptr;
}

void OneTimeOffer::EnablePanel(bool value) {
    if (panel) panel->setActive(value);
}

void OneTimeOffer::remapReferences(const engine::CloneMap& map) {
    priceText = map.map(priceText);
    discountText = map.map(discountText);
    itemImage = map.map(itemImage);
    panel = map.map(panel);
    currentItem = map.map(currentItem);
}

}  // namespace Game
