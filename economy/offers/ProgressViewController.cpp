/*
 * Holds the shared display logic of the screens that sell progress. Enabling the object builds the
 * views through the virtual SetupViews and then subscribes to the gem and money counters, whose
 * changes run SetupViews again. The helpers below give derived screens the pieces for that: hiding
 * the panels, showing a price and filling the next column with item icons.
 */
#include "economy/offers/ProgressViewController.hpp"

#include "economy/GameItem.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/offers/VipLevelView.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/common/StringsUtility.hpp"

ENGINE_REGISTER_TYPE(Game::ProgressViewController, "Game.ProgressViewController", engine::Behaviour) {
    t.method("Upgrade", &Game::ProgressViewController::Upgrade);
}

namespace Game {

namespace {
// Accepts an unset reference, so a screen may leave out any of these objects.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// The views are built before the subscription, so the screen is filled even when there are no
// counters to follow.
void ProgressViewController::onEnable() {
    SetupViews();
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) {
        counters->AddOnValueChangedEvent(PlayerInfoType::Gems, *this, &ProgressViewController::OnBalanceChanged);
        counters->AddOnValueChangedEvent(PlayerInfoType::Money, *this, &ProgressViewController::OnBalanceChanged);
    }
}

// Removes the same two handlers that onEnable added; a counter added there needs its counterpart
// here, or a disabled screen would go on being refreshed.
void ProgressViewController::onDisable() {
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) {
        counters->RemoveOnValueChangedEvent(PlayerInfoType::Gems, *this, &ProgressViewController::OnBalanceChanged);
        counters->RemoveOnValueChangedEvent(PlayerInfoType::Money, *this, &ProgressViewController::OnBalanceChanged);
    }
}

// The new value is ignored because either counter may have sent it; the whole screen is set up
// afresh instead.
void ProgressViewController::OnBalanceChanged(int) { SetupViews(); }

void ProgressViewController::HidePanels() {
    show(m_VipRaisePanel, false);
    show(m_VipMaxPanel, false);
    show(m_UpgradeButtonHolder, false);
}

// Exactly one currency icon is left on: with inGems true the gem icon shows and the money icon
// hides. An unaffordable price still shows its button, which just cannot be clicked.
void ProgressViewController::ShowPrice(int cost, bool inGems, bool affordable) {
    if (m_UpgradeCostLabel) m_UpgradeCostLabel->text = StringsUtility::FormatNumber(cost);
    show(m_MoneyIcon, !inGems);
    show(m_GemIcon, inGems);
    if (m_UpgradeButton) m_UpgradeButton->setInteractable(affordable);
    show(m_UpgradeButtonHolder, true);
}

void ProgressViewController::ShowUnlockedItems(const std::vector<const GameItem*>& items) {
    VipLevelView* next = m_NextVipView.get();
    if (!next) return;
    if (items.empty()) {
        next->ActivateUnlockItem(false);
        return;
    }
    if (engine::Transform* content = next->GetUnlockItemsContent()) {
        engine::World& world = engine::Engine::current().world();
        // Counting down keeps the remaining indices valid even if a destroyed child leaves the
        // list at once. The test precedes the decrement, so the unsigned index is 0 in the last
        // pass and an empty list is skipped.
        for (std::size_t i = content->childCount(); i-- > 0;) world.destroy(content->child(i).gameObject());
        for (const GameItem* item : items) {
            engine::GameObject& icon = content->gameObject().createChild("ItemIcon", true);
            engine::Image& image = icon.addComponent<engine::Image>();
            image.sprite = item->ShopVariables.ItemIcon;
            // The icons are only decoration and must not catch pointer input meant for what lies
            // beneath them.
            image.raycastTarget = false;
        }
    }
    next->ActivateUnlockItem(true);
}

// The pointers refer to the registry's own items and give no ownership, so use the list at once
// rather than keeping it. Without a registry the list is empty.
std::vector<const GameItem*> ProgressViewController::ItemsUnlockedAt(int level, bool vip) {
    std::vector<const GameItem*> out;
    const ItemsManager* registry = ItemsManager::Instance();
    if (!registry) return out;
    for (const auto& [id, ref] : registry->Items()) {
        const GameItem* item = ref.get();
        if (!item || item->ShopVariables.isDivision || item->ShopVariables.HideInShop) continue;
        // The match is exact, not a minimum: for level 5 an item asking for 5 is listed and one
        // asking for 4 is not.
        if ((vip ? item->ShopVariables.VipLvl : item->ShopVariables.playerLvl) == level) out.push_back(item);
    }
    return out;
}

// A new reference field needs its own line here, as nothing else in this class maps it.
void ProgressViewController::remapReferences(const engine::CloneMap& map) {
    m_VipRaisePanel = map.map(m_VipRaisePanel);
    m_VipMaxPanel = map.map(m_VipMaxPanel);
    m_UpgradeButtonHolder = map.map(m_UpgradeButtonHolder);
    m_UpgradeButton = map.map(m_UpgradeButton);
    m_UpgradeCostLabel = map.map(m_UpgradeCostLabel);
    m_GemIcon = map.map(m_GemIcon);
    m_MoneyIcon = map.map(m_MoneyIcon);
    m_CurrentVipView = map.map(m_CurrentVipView);
    m_NextVipView = map.map(m_NextVipView);
    m_AfterNextVipView = map.map(m_AfterNextVipView);
}

}  // namespace Game
