/*
 * Keeps the counts of what the player owns in two tables, coins and gems, and runs buying and the
 * slot dialogs on top of them. Init brings up the registry, equipment, abilities and tables in
 * that order; before it has finished, the counting calls re-read the stored profile, afterwards
 * they use the tables in memory. A purchase goes from Buy, which tests the balance and takes the
 * charge, to Give, which adds the stack, runs the item's OnBuy and saves. OpenDialogPanel picks a
 * dialog by item kind and leaves it in currDialogPanel, where UpdateDialogPanel and
 * CloseDialogPanel find it.
 */
#include "economy/ShopManager.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/GameItem.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/StuffManager.hpp"
#include "economy/dialogs/ShopDialogPanel.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/math/Integers.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/abilities/PlayerAbilityManager.hpp"
#include "quests/GameEventManager.hpp"
#include "weapons/ammo/AmmoManager.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"

namespace Game::Shop {
namespace {

// The tables and the host they belong to, known by a handle to that host's
// persistent scene: a new host starts with empty tables.
struct Tables {
    ShopManager::BoughtItems coins;
    ShopManager::BoughtItems gems;
};

struct Holder {
    std::unique_ptr<Tables> tables;
    engine::Ref<engine::Scene> host;
};

// Compares the remembered scene with the current host's on each call and makes new tables when
// they differ. References handed out earlier end with the old tables, so fetch them again rather
// than keep them across hosts.
Tables& tables() {
    static Holder h;
    engine::Scene& persistent = engine::Engine::current().world().persistentScene();
    if (!h.tables || h.host.get() != &persistent) {
        h.tables = std::make_unique<Tables>();
        h.host = engine::Ref<engine::Scene>(&persistent);
    }
    return *h.tables;
}

// The names of the gems table's arrays, made once.
const std::string& gemsKeysName() {
    // Comes to GemsBoughtItemsKeys. Stored profiles are found under this name, so changing either
    // part leaves a saved gems table unread.
    static const std::string name = std::string(ShopManager::GemsPrefix) + std::string(ShopManager::BIKeysArrayName);
    return name;
}
const std::string& gemsValuesName() {
    static const std::string name = std::string(ShopManager::GemsPrefix) + std::string(ShopManager::BIValuesArrayName);
    return name;
}

// Builds a fresh table from two parallel arrays. Keys 7, 9, 7 with values 1, 30, 5 give 7 -> 1 and
// 9 -> 30, and the second 7 is logged and skipped.
ShopManager::BoughtItems load(std::string_view keysName, std::string_view valuesName) {
    ShopManager::BoughtItems table;
    // An array the profile lacks counts as empty, so a new profile yields an empty table without a
    // warning.
    const std::vector<int> keys = BaseProfile::ResolveArray<int>(keysName).value_or(std::vector<int>{});
    const std::vector<int> values = BaseProfile::ResolveArray<int>(valuesName).value_or(std::vector<int>{});
    if (keys.size() != values.size())
        engine::log::warning("ShopManager: the stored " + std::string(keysName) + " holds " +
                             std::to_string(keys.size()) + " entries but " + std::string(valuesName) + " holds " +
                             std::to_string(values.size()) + "; only the complete pairs are read");
    const std::size_t n = keys.size() < values.size() ? keys.size() : values.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (table.Contains(keys[i])) {
            engine::log::warning("ShopManager: the item " + std::to_string(keys[i]) + " is stored twice in " +
                                 std::string(keysName) + "; the first count is kept");
            continue;
        }
        table.InsertOrAssign(keys[i], values[i]);
    }
    return table;
}

void save(const ShopManager::BoughtItems& table, std::string_view keysName, std::string_view valuesName) {
    // Kept between saves, so a save of a table no larger than before makes no lists.
    static std::vector<int> keys;
    static std::vector<int> values;
    // Both tables are saved through the same two lists, so what the previous save left must go
    // first.
    keys.clear();
    values.clear();
    // One pass fills both lists, which keeps keys[i] and values[i] a pair, as load expects.
    for (const auto& [key, value] : table) {
        keys.push_back(key);
        values.push_back(value);
    }
    BaseProfile::StoreArray(keys, keysName);
    BaseProfile::StoreArray(values, valuesName);
}

}  // namespace

ENGINE_REGISTER_TYPE(Game::Shop::ShopManager, "Game.Shop.ShopManager", engine::Behaviour) {}

ShopManager* ShopManager::Instance() { return instance.getOrFind(); }

void ShopManager::onStart() { Init(); }

void ShopManager::Init() {
    // The flag is raised before any work, so a call that comes back here during start-up returns
    // at once.
    if (startedUp_) return;
    startedUp_ = true;
    instance.set(*this);
    // The registry comes before the equipment service, whose Init looks up the loadout's weapon
    // IDs in it.
    if (ItemsManager* registry = ItemsManager::Instance()) registry->Init();
    if (StuffManager* equipment = StuffManager::Instance()) equipment->Init();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableEbilities();
    LoadBI();
    // Set last: from here on ReloadUnlessInited trusts the tables in memory, so they must already
    // be loaded.
    inited = true;
}

ShopManager::BoughtItems& ShopManager::BoughtItemsCoins() { return tables().coins; }

ShopManager::BoughtItems& ShopManager::BoughtItemsGems() { return tables().gems; }

// A reload replaces the contents of both tables, so a pointer from Find must not be kept across a
// call to this.
void ShopManager::ReloadUnlessInited() {
    const ShopManager* shop = Instance();
    if (!shop || !shop->inited) LoadBI();
}

int ShopManager::GetBIValue(int id, bool inGems) {
    ReloadUnlessInited();
    const int* count = (inGems ? BoughtItemsGems() : BoughtItemsCoins()).Find(id);
    return count ? *count : 0;
}

void ShopManager::SetBIValue(int id, int value, bool inGems) {
    ReloadUnlessInited();
    (inGems ? BoughtItemsGems() : BoughtItemsCoins()).InsertOrAssign(id, value);
    SaveBI();
}

void ShopManager::LoadBI() {
    // The new contents are assigned into the existing tables, so references to the tables
    // themselves outlive a reload.
    Tables& t = tables();
    t.coins = load(BIKeysArrayName, BIValuesArrayName);
    t.gems = load(gemsKeysName(), gemsValuesName());
}

void ShopManager::SaveBI() {
    // A table's keys and counts are read pairwise: they reach the file together.
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    const Tables& t = tables();
    save(t.coins, BIKeysArrayName, BIValuesArrayName);
    save(t.gems, gemsKeysName(), gemsValuesName());
}

void ShopManager::Give(GameItem& item, bool onBuy) {
    (void)onBuy;
    // Everything a Give stores (the reserve, the tables, what the item's OnBuy
    // stores) reaches the file in one transaction, so a kill leaves all or none.
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    ReloadUnlessInited();
    // Bound after the reload; the currency of the price alone decides which table holds the item.
    BoughtItems& table = item.ShopVariables.gemPrice ? BoughtItemsGems() : BoughtItemsCoins();
    if (table.Contains(item.ID) && item.ShopVariables.MaxAmount == 1) return;
    // For any other kind of item the cast gives null and ammoManager stays null too, so the later
    // ammunition steps need to test only ammoManager.
    auto* ammo = dynamic_cast<GameItemAmmo*>(&item);
    AmmoManager* ammoManager = ammo ? AmmoManager::Instance() : nullptr;
    // The live reserve may hold pickups not stored yet; store it first so the
    // re-read below does not drop them.
    if (ammoManager)
        if (JointAmmoContainer* c = ammoManager->GetContainer(ammo->AmmoType)) c->SaveAmmo();
    // With a stack of 30, a held count of 60 becomes 90, and an item not yet in the table starts
    // at 30.
    if (int* count = table.Find(item.ID)) *count += item.ShopVariables.PerStackAmount;
    else table.InsertOrAssign(item.ID, item.ShopVariables.PerStackAmount);
    // Without a loaded shop every read re-reads the stored tables, so the new
    // count is stored before the equip step reads it back.
    SaveBI();
    if (ammoManager && item.ShopVariables.InstantEquip) ammoManager->UpdateAmmo(ammo->AmmoType);
    item.OnBuy();
    // Saved again so that counts changed in the tables during OnBuy are stored as well.
    SaveBI();
}

// Only the key is looked for, so an item whose count has dropped to 0 still counts as bought.
bool ShopManager::BoughtAlredy(const GameItem& item) {
    ReloadUnlessInited();
    return (item.ShopVariables.gemPrice ? BoughtItemsGems() : BoughtItemsCoins()).Contains(item.ID);
}

bool ShopManager::ItemAvailableForBuy(const GameItem& item) {
    const ShopVariables& v = item.ShopVariables;
    if (BoughtAlredy(item)) {
        // A MaxAmount of 0 means no limit, and 1 means a one-time item, refused once owned. Larger
        // limits look at the next stack: with a limit of 100 and stacks of 30, holding 60 passes
        // (90) and holding 90 does not (120).
        if (v.MaxAmount != 0) {
            if (v.MaxAmount < 2) return false;
            // Summed in 64 bits, so a large count plus a stack cannot overflow int and slip under
            // the limit.
            const std::int64_t after = static_cast<std::int64_t>(GetBIValue(item.ID, v.gemPrice)) + v.PerStackAmount;
            if (after >= v.MaxAmount) return false;
        }
    } else {
        // Levels are asked only for a first purchase. Without a PlayerInfoManager both read as 0,
        // so an item asking for a higher level is refused.
        const PlayerInfoManager* info = PlayerInfoManager::Instance();
        const int level = info ? info->GetInfoValue(PlayerInfoType::LvL) : 0;
        const int vip = info ? info->GetInfoValue(PlayerInfoType::VipLvL) : 0;
        if (level < v.playerLvl || vip < v.VipLvl) return false;
    }
    return item.CanBeBought();
}

namespace {

// The day's sale of the item in percent; the sales come later, so none.
int SaleOf(const GameItem&) { return 0; }

// Without a PlayerInfoManager the balance is 0, which covers no price of 1 or more.
int Balance(const GameItem& item) {
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    if (!info) return 0;
    return info->GetInfoValue(item.ShopVariables.gemPrice ? PlayerInfoType::Gems : PlayerInfoType::Money);
}

// The percentage is turned into a negative share of the price: 20 percent off 250 is 250 + (-0.2 *
// 250) = 200.
float DiscountedPrice(const GameItem& item, int percent) {
    const float price = static_cast<float>(item.ShopVariables.price);
    return price + (static_cast<float>(percent) / -100.0f) * price;
}

}  // namespace

bool ShopManager::EnoughMoneyToBuyItem(const GameItem& item, int discount) {
    // A discount of 0 stands for none given and falls back to the item's sale; Buy picks its
    // percentage by the same rule, and the two must stay alike.
    const int d = discount != 0 ? discount : SaleOf(item);
    return static_cast<float>(Balance(item)) >= std::trunc(DiscountedPrice(item, d));
}

// Tests only the balance; the limit, the levels and CanBeBought belong to ItemAvailableForBuy,
// which is not called here.
void ShopManager::Buy(GameItem* item, int discount) {
    if (item && ShowDebug) engine::log::info("try buy item " + std::string(item->gameObject().name()));
    if (!item) {
        engine::log::error("ShopManager: Buy fail!");
        return;
    }
    PlayerInfoManager* info = PlayerInfoManager::Instance();
    const bool gems = item->ShopVariables.gemPrice;
    if (info && EnoughMoneyToBuyItem(*item, discount)) {
        const int d = discount != 0 ? discount : SaleOf(*item);
        const int charge = engine::mathf::roundToInt(DiscountedPrice(*item, d));
        const PlayerInfoType counter = gems ? PlayerInfoType::Gems : PlayerInfoType::Money;
        info->SetInfoValue(counter, engine::addClamped(info->GetInfoValue(counter), -charge));
        if (gems) info->AddSpendGems(-charge);
        else info->AddSpendMoney(-charge);
        // The hub hears of the purchase after the charge but before Give, so a listener reading
        // the owned tables still sees the count without the new stack.
        if (GameEventManager* hub = GameEventManager::Instance())
            if (hub->Event) {
                hub->Event->GetShopEvent();
                hub->Event->BuyItemEvent(item);
            }
        Give(*item, true);
        return;
    }
    // Also reached for a gem item when there is no PlayerInfoManager.
    if (gems) ActivateGemsPanel(true);
}

void ShopManager::ActivateGemsPanel(bool value) {
    if (engine::GameObject* panel = VideoGemsPanel.get()) panel->setActive(value);
}

// Without a shop or a Categories object the screen counts as closed; an inactive parent of
// Categories closes it as well.
bool ShopManager::IsOpen() {
    const ShopManager* shop = Instance();
    const engine::GameObject* categories = shop ? shop->Links.Categories.get() : nullptr;
    return categories && categories->activeInHierarchy();
}

void ShopManager::OpenDialogPanel(GameItem& item) {
    // The order of the list decides when several dialogs serve the same kind. Empty references are
    // passed over.
    for (const engine::Ref<ShopDialogPanel>& ref : Links.DialogPanelPrefabs) {
        ShopDialogPanel* dialog = ref.get();
        if (!dialog) continue;
        bool serves = false;
        for (ItemsTypes kind : dialog->DialogPanelTypes) serves = serves || kind == item.Type;
        if (!serves) continue;
        if (engine::Transform* placeholder = Links.DialogPanelPlaceholder.get())
            placeholder->gameObject().setActive(true);
        // Must be set before UpdateDialogPanel, which reaches the dialog only through this
        // reference.
        currDialogPanel = ref;
        dialog->gameObject().setActive(true);
        UpdateDialogPanel(&item);
        return;
    }
}

// A null item is passed on as it is; the dialog then redraws with the item it already has.
void ShopManager::UpdateDialogPanel(GameItem* item) {
    if (ShopDialogPanel* dialog = currDialogPanel.get()) dialog->UpdatePanel(item);
}

// Each part is tested by itself, so the placeholder is hidden even when no dialog is open.
void ShopManager::CloseDialogPanel() {
    if (ShopDialogPanel* dialog = currDialogPanel.get()) dialog->gameObject().setActive(false);
    currDialogPanel = engine::Ref<ShopDialogPanel>();
    if (engine::Transform* placeholder = Links.DialogPanelPlaceholder.get()) placeholder->gameObject().setActive(false);
}

// Passes each scene reference of the shop through the clone map; a new Ref member needs its own
// line here.
void ShopManager::remapReferences(const engine::CloneMap& map) {
    Links.Categories = map.map(Links.Categories);
    Links.DialogPanelPlaceholder = map.map(Links.DialogPanelPlaceholder);
    for (engine::Ref<ShopDialogPanel>& dialog : Links.DialogPanelPrefabs) dialog = map.map(dialog);
    VideoGemsPanel = map.map(VideoGemsPanel);
    currDialogPanel = map.map(currDialogPanel);
}

// Without keys, load finds 0 complete pairs whatever the values array holds. Only the stored
// arrays change here; the tables in memory stay until the next LoadBI.
void ShopManager::ClearBI(bool coinsOnly) {
    BaseProfile::ClearArray(BIKeysArrayName);
    if (!coinsOnly) BaseProfile::ClearArray(gemsKeysName());
}

}  // namespace Game::Shop
