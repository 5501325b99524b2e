#pragma once
#include "economy/offers/ProgressViewController.hpp"

namespace Game {

// The level screen: sells the experience of one whole level at a fixed price
// per experience point, in money or in gems.
class LevelViewController : public ProgressViewController {
    ENGINE_TYPE(LevelViewController)

    bool m_InGemCost = false;
    int m_ExpCost = 20;  // price of one experience point

    bool IsInitialized() const;
    int GetUpgradeCost(int exp) const;
    bool CanBuyUpgarde(int cost) const;
    void FillVipView(VipLevelView& view, int level);
    void SetupViews() override;
    // Pays the level and adds its experience, stored at once.
    void Upgrade() override;
};

// The VIP screen: sells the next VIP level as a bonus item of the shop.
class VipViewController : public ProgressViewController {
    ENGINE_TYPE(VipViewController)

    // Element n grants VIP level n; element 0 is not used.
    std::vector<engine::Ref<GameItem>> m_VipsGameItems;

    bool IsInitialized() const;
    void FillVipView(VipLevelView& view, int vipLevel);
    void SetupViews() override;
    void Upgrade() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    GameItem* ItemForLevel(int vipLevel) const;
};

}  // namespace Game
