/*
 * Drives the level and VIP purchase screens and the level-up button in a live scene. The fixture
 * sets up the player's counters, the level manager, five VIP items, a rifle and the shop; a test
 * then sets counters, builds a screen, and reads its labels, panels and the balances after a tap
 * on the buy button. The counters are reached through static calls and are the state that test,
 * screen and shop share. A level or VIP level set by hand after the screen was built needs a
 * SetupViews call before the columns are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/rewards/ProgressScreens.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/StuffManager.hpp"
#include "economy/items/GameItemBonus.hpp"
#include "economy/offers/LevelUpedButton.hpp"
#include "economy/offers/LevelViewController.hpp"
#include "economy/offers/VipLevelView.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/stats/LevelManager.hpp"

namespace {

using Game::PlayerInfoManager;
using Game::Shop::ShopManager;

class ProgressScreensTest : public engine::testkit::EngineTest {
protected:
    // The items are in place before StuffManager and ShopManager are added, and the closing frame
    // runs over the finished set-up before a test touches it.
    ProgressScreensTest() {
        object("Counters").addComponent<PlayerInfoManager>();
        levels = &object("Levels").addComponent<Game::LevelManager>();
        engine::GameObject& items = object("Items");
        items.addComponent<Game::ItemsManager>();
        // Index 0 is a filler so that vipItems[v] is the item of VIP level v: vipItems[2] has the
        // ID 902 and costs 100 gems.
        vipItems.push_back(nullptr);
        // Five items make 5 the top VIP level, where the screen is expected to swap its columns
        // for the max panel.
        for (int v = 1; v <= 5; ++v) {
            auto& vip = items.createChild("Vip" + std::to_string(v), true).addComponent<Game::GameItemBonus>();
            vip.ID = 900 + v;
            vip.BonusType = Game::BonusTypes::VIP;
            vip.BonusValue = v;
            vip.ShopVariables.price = 50 * v;
            vip.ShopVariables.gemPrice = true;
            vip.ShopVariables.HideInShop = true;
            vipItems.push_back(&vip);
        }
        auto& rifle = items.createChild("Rifle", true).addComponent<Game::GameItemBonus>();
        rifle.ID = 10;
        // The rifle is the one item here that is given a player level. A player at level 1 sees it
        // among the unlocks of level 2, and once level 2 is reached the next column has nothing to
        // list.
        rifle.ShopVariables.playerLvl = 2;
        rifle.ShopVariables.VipLvl = 2;
        object("Equipment").addComponent<Game::StuffManager>();
        object("Shop").addComponent<ShopManager>();
        frame();
    }
    // The 20 is the price of one point of experience: with 1500 points to the next level the cost
    // is 1500 * 20 = 30000, shown as "30k". `gems` picks the currency that is charged.
    Game::LevelViewController& levelScreen(bool gems = false) {
        level = &content::rewards::buildLevelScreen(*scene, gems, 20);
        frame();
        return *level;
    }
    Game::VipViewController& vipScreen() {
        vip = &content::rewards::buildVipScreen(*scene, vipItems);
        frame();
        return *vip;
    }
    // The tap is sent whether or not the button is interactable, so the same helper serves the
    // refused purchases. The frame after it lets the purchase take effect before the test reads
    // the counters.
    void tapBuy(Game::ProgressViewController& screen) {
        engine::uitest::tap(engine, screen.m_UpgradeButton->gameObject());
        frame();
    }
    static bool afterNextShown(Game::ProgressViewController& s) {
        return s.m_AfterNextVipView->gameObject().activeSelf();
    }

    Game::LevelManager* levels = nullptr;
    std::vector<engine::Ref<Game::GameItem>> vipItems;
    // Null until levelScreen() or vipScreen() has built the screen; a test builds just the one it
    // needs.
    Game::LevelViewController* level = nullptr;
    Game::VipViewController* vip = nullptr;
};

TEST_F(ProgressScreensTest, TheLevelScreenShowsTheNextLevelsUpToTheTop) {
    struct Row {
        int lvl;
        bool max;
        bool afterNext;
        const char* afterNextLabel;
    };
    // The rows sit around the top level, 50. At 48 both 49 and 50 can be shown, at 49 there is a
    // next level but none after it, and at 50 the max panel takes the place of the columns. An
    // empty label marks a column that is not read.
    const std::vector<Row> rows = {
        {1, false, true, "3"}, {48, false, true, "50"}, {49, false, false, ""}, {50, true, false, ""}};
    Game::LevelViewController& screen = levelScreen();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lvl);
        PlayerInfoManager::SetLevel(r.lvl);
        // One screen serves all the rows, so this call has to hide again what an earlier row had
        // shown, such as the third column between 48 and 49.
        screen.SetupViews();
        EXPECT_EQ(screen.m_VipMaxPanel->activeSelf(), r.max);
        EXPECT_EQ(screen.m_VipRaisePanel->activeSelf(), !r.max);
        if (r.max) continue;
        EXPECT_EQ(screen.m_CurrentVipView->m_VipLevelLabel->text, std::to_string(r.lvl));
        EXPECT_EQ(screen.m_NextVipView->m_VipLevelLabel->text, std::to_string(r.lvl + 1));
        EXPECT_EQ(screen.m_NextVipView->m_MoneyBonusLabel->text, "SP: <color=orange>+1</color>");
        EXPECT_EQ(afterNextShown(screen), r.afterNext);
        if (r.afterNext) {
            EXPECT_EQ(screen.m_AfterNextVipView->m_VipLevelLabel->text, r.afterNextLabel);
        }
    }
}

TEST_F(ProgressScreensTest, BuyingALevelPaysItsExperienceAtTheRateAndStoresItAtOnce) {
    // One short of the price of 30000, to test the exact border.
    PlayerInfoManager::SetMoney(29'999);
    // Set before the screen is built, since the cost label read below is worked out from it.
    levels->ExpForNextLevel = 1500;
    Game::LevelViewController& screen = levelScreen();
    EXPECT_EQ(screen.m_UpgradeCostLabel->text, "30k");
    EXPECT_TRUE(screen.m_MoneyIcon->activeSelf());
    EXPECT_FALSE(screen.m_GemIcon->activeSelf());
    EXPECT_FALSE(screen.m_UpgradeButton->interactable());
    tapBuy(screen);
    EXPECT_EQ(PlayerInfoManager::Level(), 1) << "not affordable";
    PlayerInfoManager::SetMoney(30'000);
    // No frame and no SetupViews call lies between the new balance and this check, so the button
    // has to react to the change of the counter itself.
    EXPECT_TRUE(screen.m_UpgradeButton->interactable()) << "follows the balance at once";
    tapBuy(screen);
    EXPECT_EQ(PlayerInfoManager::Level(), 2);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    // Spending is summed as a negative number: a purchase of 30000 takes the total from 0 to
    // -30000.
    EXPECT_EQ(PlayerInfoManager::TotalSpentMoney(), -30'000);
    EXPECT_EQ(PlayerInfoManager::UpgradePoints(), 1);
    // The fallback of -1 tells a missing entry from a stored balance of 0.
    EXPECT_EQ(Game::BaseProfile::ResolveValue<std::int32_t>("MoneyPlayerInfo", -1), 0) << "the decrease is stored";
    EXPECT_EQ(Game::BaseProfile::ResolveValue<std::int32_t>("LvLPlayerInfo", -1), 2);
    EXPECT_EQ(screen.m_CurrentVipView->m_VipLevelLabel->text, "2");
}

TEST_F(ProgressScreensTest, AGemPricedLevelScreenChargesGemsAndListsWhatTheNextLevelUnlocks) {
    PlayerInfoManager::SetGems(1'000'000);
    Game::LevelViewController& screen = levelScreen(true);
    EXPECT_TRUE(screen.m_GemIcon->activeSelf());
    EXPECT_TRUE(screen.m_NextVipView->m_UnlockedItemsHolder->activeSelf());
    EXPECT_EQ(screen.m_NextVipView->m_UnlockedItemsContent->childCount(), 1u) << "the rifle of level 2";
    // Read before the tap, so that the sum compared below stays the one that was paid even if
    // reaching level 2 changes the experience needed.
    const int cost = levels->ExpForNextLevel * 20;
    tapBuy(screen);
    EXPECT_EQ(PlayerInfoManager::Gems(), 1'000'000 - cost);
    EXPECT_EQ(PlayerInfoManager::TotalSpentGems(), -cost);
    frame();
    EXPECT_FALSE(screen.m_NextVipView->m_UnlockedItemsHolder->activeSelf()) << "nothing asks for level 3";
}

TEST_F(ProgressScreensTest, TheVipColumnsShowTheirBonusesAndTheTopLevelOnlyItsPanel) {
    PlayerInfoManager::SetVipLevel(2);
    Game::VipViewController& screen = vipScreen();
    EXPECT_EQ(screen.m_NextVipView->m_VipLevelLabel->text, "3");
    EXPECT_EQ(screen.m_NextVipView->m_MoneyBonusLabel->text, "MONEY BONUS: <color=orange>+30%</color>");
    EXPECT_EQ(screen.m_NextVipView->m_ExpBonusLabel->text, "EXP BONUS: <color=orange>+60%</color>");
    // The cost is that of the next level's item: from VIP level 2 the next is 3, and 50 * 3 = 150.
    EXPECT_EQ(screen.m_UpgradeCostLabel->text, "150");
    EXPECT_TRUE(screen.m_GemIcon->activeSelf());
    // From 4 only level 5 is left, so the third column goes; at 5 the whole raise panel gives way
    // to the max panel.
    PlayerInfoManager::SetVipLevel(4);
    screen.SetupViews();
    EXPECT_FALSE(afterNextShown(screen));
    PlayerInfoManager::SetVipLevel(5);
    screen.SetupViews();
    EXPECT_TRUE(screen.m_VipMaxPanel->activeSelf());
    EXPECT_FALSE(screen.m_VipRaisePanel->activeSelf());
}

TEST_F(ProgressScreensTest, TheVipBuyButtonBuysTheNextLevelsItemWhenTheGemsCoverIt) {
    PlayerInfoManager::SetVipLevel(1);
    // The next level is 2, whose item costs 50 * 2 = 100 gems, so 99 is one short and the tap
    // below must buy nothing.
    PlayerInfoManager::SetGems(99);
    Game::VipViewController& screen = vipScreen();
    EXPECT_FALSE(screen.m_UpgradeButton->interactable());
    tapBuy(screen);
    EXPECT_FALSE(ShopManager::BoughtAlredy(*vipItems[2]));
    // Exactly the price is enough, and it leaves a balance of 0.
    PlayerInfoManager::SetGems(100);
    EXPECT_TRUE(screen.m_UpgradeButton->interactable());
    tapBuy(screen);
    EXPECT_TRUE(ShopManager::BoughtAlredy(*vipItems[2]));
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
}

TEST_F(ProgressScreensTest, TheLevelUpButtonShowsWhileUpgradePointsAreLeft) {
    engine::GameObject& button = object("LevelUpButton");
    button.addComponent<Game::LevelUpedButton>();
    frame();
    EXPECT_FALSE(button.activeSelf());
    PlayerInfoManager::SetUpgradePoints(1);
    // Read without a frame in between: the hidden button comes back through the change of the
    // counter, not through an update of its own.
    EXPECT_TRUE(button.activeSelf());
    PlayerInfoManager::SetUpgradePoints(0);
    EXPECT_FALSE(button.activeSelf());
}

}  // namespace
