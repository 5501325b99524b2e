#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Game {

class GameItem;
class VipLevelView;

// What the level and VIP screens share: the raise and max panels, the buy
// button with its price and currency icon, the three level columns (current,
// next, after next) and the icons of the items the next level unlocks. Both
// follow the money and gems counters while they are shown.
class ProgressViewController : public engine::Behaviour {
    ENGINE_TYPE(ProgressViewController)

    engine::Ref<engine::GameObject> m_VipRaisePanel;
    engine::Ref<engine::GameObject> m_VipMaxPanel;
    engine::Ref<engine::GameObject> m_UpgradeButtonHolder;
    engine::Ref<engine::Button> m_UpgradeButton;
    engine::Ref<engine::Text> m_UpgradeCostLabel;
    engine::Ref<engine::GameObject> m_GemIcon;
    engine::Ref<engine::GameObject> m_MoneyIcon;
    engine::Ref<VipLevelView> m_CurrentVipView;
    engine::Ref<VipLevelView> m_NextVipView;
    engine::Ref<VipLevelView> m_AfterNextVipView;

    virtual void SetupViews() {}
    virtual void Upgrade() {}

    void onEnable() override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

protected:
    void OnBalanceChanged(int value);
    void HidePanels();
    // The price, its currency icon and whether the button can be clicked.
    void ShowPrice(int cost, bool inGems, bool affordable);
    // Replaces the next column's item icons with those of `items`; hides the
    // holder when there are none.
    void ShowUnlockedItems(const std::vector<const GameItem*>& items);
    // The registry's shop items that ask exactly for this level or VIP level.
    static std::vector<const GameItem*> ItemsUnlockedAt(int level, bool vip);
};

}  // namespace Game
