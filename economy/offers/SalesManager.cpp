/*
 * Draws the day's discounts, stores them in the profile and answers lookups by item ID. Init reads
 * the day of the last draw and hands over to UpdateSales, which either draws anew or reloads the
 * stored map. Both paths fill the one static map that the GetSale overloads read, so lookups made
 * before Init find no sale.
 */
#include "economy/offers/SalesManager.hpp"

#include "economy/GameItem.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/rewards/LocalDay.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/math/Random.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/TimeManager.hpp"

ENGINE_REGISTER_TYPE(Game::Shop::SalesManager, "Game.Shop.SalesManager", engine::Behaviour) {}

namespace Game::Shop {

OrderedMap<int, int>& SalesManager::currentSales() {
    // One map serves the whole process and outlives any single manager object, which is why the
    // static GetSale needs no instance.
    static OrderedMap<int, int> sales;
    return sales;
}

SalesManager* SalesManager::Instance() { return instance.getOrFind(); }

void SalesManager::Init() {
    if (inited) return;
    lastSalesUpdateTime = BaseProfile::ResolveValue<std::int64_t>(std::string(lastSalesUpdateKey), 0);
    // The first start ever stores today, and draws because the field stays 0.
    if (lastSalesUpdateTime == 0)
        BaseProfile::StoreValue(TodayLocalMidnightFileTime(), std::string(lastSalesUpdateKey));
    UpdateSales();
    inited = true;
}

void SalesManager::UpdateSales() {
    // The decision rests on the field, not on the stored value, so Init must have loaded it first.
    if (TimeManager::AnotherDay(lastSalesUpdateTime)) {
        Draw();
    } else {
        currentSales() = BaseProfile::ResolveValue<OrderedMap<int, int>>(std::string(currentSalesKey), {});
    }
    if (!DebugLog) return;
    const ItemsManager* registry = ItemsManager::Instance();
    for (const auto& [id, percent] : currentSales()) {
        // The ID stands in for the name when the registry is missing or no longer holds the item.
        std::string name = std::to_string(id);
        if (registry)
            if (const engine::Ref<GameItem>* item = registry->Items().Find(id); item && *item)
                name = (*item)->ShopVariables.Name;
        engine::log::info(std::to_string(percent) + " sale for item " + name);
    }
}

void SalesManager::Draw() {
    OrderedMap<int, int> sales;
    const ItemsManager* registry = ItemsManager::Instance();
    const int n = registry ? static_cast<int>(registry->Items().size()) : 0;
    engine::Random& random = engine::Random::global();
    // The registry's first item is never drawn; with one item or none nothing can be.
    for (int draws = 0;
         n > 1 && !SalesValues.empty() && static_cast<int>(sales.size()) < SalesCount && draws < MaxDraws; ++draws) {
        const int index = random.range(1, n);
        const GameItem* item = (registry->Items().begin() + index)->second.get();
        if (!item || ShopManager::BoughtAlredy(*item)) continue;
        const ShopVariables& shop = item->ShopVariables;
        // Looking the ID up in the new map keeps an item from being drawn twice. Percentages are
        // not held apart, so two items may share one.
        if (shop.isDivision || shop.HideInShop || shop.price == 0 || sales.Find(item->ID)) continue;
        sales.InsertOrAssign(
            item->ID, SalesValues[static_cast<std::size_t>(random.range(0, static_cast<int>(SalesValues.size())))]);
    }
    currentSales() = std::move(sales);
    // The batch lives until the function returns and so spans both stores, the sales and the day
    // they belong to.
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    BaseProfile::StoreValue(currentSales(), std::string(currentSalesKey));
    lastSalesUpdateTime = TodayLocalMidnightFileTime();
    BaseProfile::StoreValue(lastSalesUpdateTime, std::string(lastSalesUpdateKey));
}

float SalesManager::GetSale(int itemID) {
    const int* percent = currentSales().Find(itemID);
    return percent ? static_cast<float>(*percent) : 0.0f;
}

int SalesManager::GetSale(int itemID, std::string& saleText) const {
    const int* found = currentSales().Find(itemID);
    const int percent = found ? *found : 0;
    // Maps a percentage to its index in SalesText: 20 gives 1, while 25 gives -1 and so an empty
    // text. The size check covers a list with fewer than three badges; the percentage is returned
    // in either case.
    const int badge = percent == 10 ? 0 : percent == 20 ? 1 : percent == 30 ? 2 : -1;
    saleText = badge >= 0 && static_cast<std::size_t>(badge) < SalesText.size()
                   ? SalesText[static_cast<std::size_t>(badge)]
                   : std::string();
    return percent;
}

}  // namespace Game::Shop
