/*
 * Drives two upgrade screens, one for player levels and one for VIP levels, in the same pattern.
 * SetupViews reads the counters and fills the price, the level views and the unlocked items, or
 * shows only the top-level panel when nothing is left to buy. Upgrade checks the limit and the
 * balance again, pays, saves the counters and calls SetupViews to redraw. The level screen
 * computes its price from the missing experience and changes the balances itself, while the VIP
 * screen sells a shop item through ShopManager.
 */
#include "economy/offers/LevelViewController.hpp"

#include <cstdint>
#include <string>

#include "economy/GameItem.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/offers/VipLevelView.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/stats/LevelManager.hpp"
#include "ui/localization/LocalizationManager.hpp"

ENGINE_REGISTER_TYPE(Game::LevelViewController, "Game.LevelViewController", Game::ProgressViewController) {}
ENGINE_REGISTER_TYPE(Game::VipViewController, "Game.VipViewController", Game::ProgressViewController) {}

namespace Game {

namespace {

void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

std::string translate(std::string_view text) {
    // Without a localisation manager the text is shown untranslated.
    LocalizationManager* localisation = LocalizationManager::Instance();
    return localisation ? localisation->Translate(text) : std::string(text);
}

}  // namespace

// ---- level screen -----------------------------------------------------------

bool LevelViewController::IsInitialized() const {
    // The methods below dereference these singletons without further tests, so each of them has to
    // pass this check first.
    return PlayerInfoManager::Instance() && LevelManager::Instance() && Shop::ShopManager::Instance();
}

int LevelViewController::GetUpgradeCost(int exp) const {
    // Formed in 64 bits because the product can exceed int: 50000 experience at 50000 each is 2.5
    // billion, which is held at INT32_MAX instead of wrapping to a negative price.
    const std::int64_t cost = std::int64_t{exp} * m_ExpCost;
    return cost > INT32_MAX ? INT32_MAX : static_cast<int>(cost);
}

bool LevelViewController::CanBuyUpgarde(int cost) const {
    const PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) return false;
    return counters->GetInfoValue(m_InGemCost ? PlayerInfoType::Gems : PlayerInfoType::Money) >= cost;
}

void LevelViewController::FillVipView(VipLevelView& view, int level) { view.SetVipLevel(std::to_string(level)); }

void LevelViewController::SetupViews() {
    if (!IsInitialized()) return;
    // Hiding comes first, so that each way out of this method leaves at most the panel it chose
    // itself.
    HidePanels();
    const PlayerInfoManager& counters = *PlayerInfoManager::Instance();
    const int level = counters.GetInfoValue(PlayerInfoType::LvL);
    const int max = counters.GetMaxValue(PlayerInfoType::LvL);
    if (level >= max) {
        if (m_VipMaxPanel) m_VipMaxPanel->setActive(true);
        return;
    }
    // The price covers the whole ExpForNextLevel, and Upgrade computes it the same way, so the
    // price shown and the price paid agree while that value is unchanged.
    const int cost = GetUpgradeCost(LevelManager::Instance()->ExpForNextLevel);
    ShowPrice(cost, m_InGemCost, CanBuyUpgarde(cost));
    if (m_CurrentVipView) FillVipView(*m_CurrentVipView, level);
    if (m_NextVipView) {
        FillVipView(*m_NextVipView, level + 1);
        m_NextVipView->SetMoneyBonus("SP: <color=orange>+1</color>");
    }
    ShowUnlockedItems(ItemsUnlockedAt(level + 1, false));
    if (m_AfterNextVipView) {
        // At level 29 of 30 the next view shows 30 and the one after would show 31, so it is
        // hidden.
        const bool beyond = level + 2 > max;
        m_AfterNextVipView->gameObject().setActive(!beyond);
        if (!beyond) FillVipView(*m_AfterNextVipView, level + 2);
    }
    show(m_VipRaisePanel, true);
}

void LevelViewController::Upgrade() {
    if (!IsInitialized()) return;
    PlayerInfoManager& counters = *PlayerInfoManager::Instance();
    LevelManager& levels = *LevelManager::Instance();
    const int level = counters.GetInfoValue(PlayerInfoType::LvL);
    const int exp = levels.ExpForNextLevel;
    const int cost = GetUpgradeCost(exp);
    // Tested against the balance at the moment of the purchase, which may differ from the one the
    // price was drawn with.
    if (level >= counters.GetMaxValue(PlayerInfoType::LvL) || !CanBuyUpgarde(cost)) return;
    // Opened only after the checks have passed and held until the method returns, so payment,
    // experience and save belong together.
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    if (m_InGemCost) {
        counters.ChangeInfoValue(PlayerInfoType::Gems, -cost, false);
        // Spending is recorded with the same negative sign as the balance change.
        counters.AddSpendGems(-cost);
    } else {
        counters.ChangeInfoValue(PlayerInfoType::Money, -cost, false);
        counters.AddSpendMoney(-cost);
    }
    // Uses the amount read before the payment, so exactly the experience that was priced is
    // credited.
    levels.AddExperience(exp, false);
    // The purchase is stored at once, decrease included.
    counters.SaveAllInfoValues();
    SetupViews();
}

// ---- VIP screen -------------------------------------------------------------

bool VipViewController::IsInitialized() const { return PlayerInfoManager::Instance() && Shop::ShopManager::Instance(); }

GameItem* VipViewController::ItemForLevel(int vipLevel) const {
    // The list is indexed by the VIP level itself: with 5 entries, levels 0 to 4 have an item and
    // level 5 gives nullptr. The sign is tested before the cast to an unsigned index.
    if (vipLevel < 0 || static_cast<std::size_t>(vipLevel) >= m_VipsGameItems.size()) return nullptr;
    return m_VipsGameItems[static_cast<std::size_t>(vipLevel)].get();
}

void VipViewController::FillVipView(VipLevelView& view, int vipLevel) {
    const PlayerInfoManager* counters = PlayerInfoManager::Instance();
    // The bonuses are shown as whole percentages, any fraction being cut off; without counters
    // they read 0.
    const int money = counters ? static_cast<int>(counters->GetVipMult(PlayerInfoType::Money, vipLevel)) : 0;
    const int exp = counters ? static_cast<int>(counters->GetVipMult(PlayerInfoType::Experience, vipLevel)) : 0;
    view.SetVipLevel(std::to_string(vipLevel));
    view.SetMoneyBonus(translate("MONEY BONUS: ") + "<color=orange>+" + std::to_string(money) + "%</color>");
    view.SetExpBonus(translate("EXP BONUS: ") + "<color=orange>+" + std::to_string(exp) + "%</color>");
}

void VipViewController::SetupViews() {
    if (!IsInitialized()) return;
    HidePanels();
    const PlayerInfoManager& counters = *PlayerInfoManager::Instance();
    const int vip = counters.GetInfoValue(PlayerInfoType::VipLvL);
    const int max = counters.GetMaxValue(PlayerInfoType::VipLvL);
    if (vip >= max) {
        show(m_VipMaxPanel, true);
        return;
    }
    GameItem* item = ItemForLevel(vip + 1);
    // Neither panel is shown in this case, as HidePanels has already run.
    if (!item) return;  // a scene without the item of that level
    // Price and currency come from the item's shop data, so the screen shows what the shop itself
    // has on record.
    ShowPrice(item->ShopVariables.price, item->ShopVariables.gemPrice, Shop::ShopManager::EnoughMoneyToBuyItem(*item));
    if (m_CurrentVipView) FillVipView(*m_CurrentVipView, vip);
    if (m_NextVipView) FillVipView(*m_NextVipView, vip + 1);
    ShowUnlockedItems(ItemsUnlockedAt(vip + 1, true));
    if (m_AfterNextVipView) {
        // The same limit as on the level screen: with a maximum of 5, VIP 4 has a next level but
        // none after it.
        const bool beyond = vip + 2 > max;
        m_AfterNextVipView->gameObject().setActive(!beyond);
        if (!beyond) FillVipView(*m_AfterNextVipView, vip + 2);
    }
    show(m_VipRaisePanel, true);
}

void VipViewController::Upgrade() {
    if (!IsInitialized()) return;
    PlayerInfoManager& counters = *PlayerInfoManager::Instance();
    const int vip = counters.GetInfoValue(PlayerInfoType::VipLvL);
    const int max = counters.GetMaxValue(PlayerInfoType::VipLvL);
    // At the maximum the lookup stays on the current level, and the test below then refuses the
    // purchase.
    GameItem* item = ItemForLevel(vip < max ? vip + 1 : vip);
    // The order matters: the item is tested for null before it is dereferenced for the price
    // check.
    if (!item || vip >= max || !Shop::ShopManager::EnoughMoneyToBuyItem(*item)) return;
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    // The purchase is left to the shop; this method changes no balance or level itself.
    Shop::ShopManager::Instance()->Buy(item, 0);
    counters.SaveAllInfoValues();
    SetupViews();
}

void VipViewController::remapReferences(const engine::CloneMap& map) {
    // The base maps its own references first; the item list belongs to this class and is mapped
    // entry by entry.
    ProgressViewController::remapReferences(map);
    for (auto& i : m_VipsGameItems) i = map.map(i);
}

}  // namespace Game
