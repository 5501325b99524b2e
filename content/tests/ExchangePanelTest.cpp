/*
 * Drives the gem-to-money exchange panel as a player would, by tapping its buttons or moving its
 * slider, then checks the labels, the counters and the stored profile values. Each test builds its
 * panel through the fixture's open or openExtended, which set the counters first and then run a
 * frame so the panel can take them up. The counters are reached through static calls, so values
 * set in one step carry into the next within a test. The extended tests add a target cost and a
 * purchase callback that runs after the exchange.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/rewards/ExchangePanel.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/offers/ExchangeRateView.hpp"
#include "economy/offers/ExchangeViewController.hpp"
#include "economy/offers/ExtendedExchangeController.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/common/StringsUtility.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace {

using Game::PlayerInfoManager;
using Game::PlayerInfoType;
using Game::Exchange::ExchangeConfig;

class ExchangePanelTest : public engine::testkit::EngineTest {
protected:
    ExchangePanelTest() {
        // The counter component has to exist before open sets gems and VIP level, and the frame
        // lets it start before a panel reads it.
        counters = &object("Counters").addComponent<PlayerInfoManager>();
        frame();
    }
    // Gems and VIP level are set before the build, so the panel's first frame already sees them.
    Game::ExchangeViewController& open(int gems, int vip = 0, bool extended = false,
                                       ExchangeConfig config = content::rewards::kExchangeRate) {
        PlayerInfoManager::SetGems(gems);
        PlayerInfoManager::SetVipLevel(vip);
        panel = &content::rewards::buildExchangePanel(*scene, extended, true, config);
        frame();
        return *panel;
    }
    // The cast holds because open is asked for the extended variant. The target and the callback
    // go in while the panel is inactive, since deactivating it clears both, and the reactivated
    // panel then starts out with them.
    Game::ExtendedExchangeController& openExtended(int gems, int missingMoney, std::function<void()> purchase) {
        Game::ExtendedExchangeController& shop = static_cast<Game::ExtendedExchangeController&>(open(gems, 0, true));
        engine::GameObject& root = *world().find(std::string(content::rewards::kExchangePanel));
        root.setActive(false);
        shop.SetTargetCost(missingMoney);
        shop.SetOnExchangeEvent(std::move(purchase));
        root.setActive(true);
        frame();
        return shop;
    }
    bool tap(const engine::Ref<engine::Button>& b) {
        const bool hit = engine::uitest::tap(engine, b->gameObject());
        frame();
        return hit;
    }
    // -999 comes back when the profile holds no such key, so a value never written cannot pass for
    // a stored 0.
    int stored(const char* counter) {
        return Game::BaseProfile::ResolveValue<std::int32_t>(std::string(counter) + "PlayerInfo", -999);
    }

    PlayerInfoManager* counters = nullptr;
    Game::ExchangeViewController* panel = nullptr;
};

// config gives the gems taken and the money paid per step; moneyShown leaves out the VIP bonus
// that moneyReceived includes.
struct RateCase {
    const char* name;
    ExchangeConfig config;
    int gems, vip, plusTaps;
    int gemsPaid, moneyShown, moneyReceived;
};

TEST_F(ExchangePanelTest, PlusStepsPayTheRateAndTheMoneyGetsTheVipBonusStoredAtOnce) {
    // The bonus here is 10 % of the shown money per VIP level: 3000 becomes 3600 at level 2, and
    // 1000 becomes 1500 at level 5. In the two-gem row a single tap is expected to reach 4 gems
    // for 1000, two lots of 2 for 500.
    const std::vector<RateCase> cases = {
        {"one gem for 1000, no VIP", {1, 1000}, 10, 0, 3, 3, 3000, 3000},
        {"VIP level 2 adds 20 %", {1, 1000}, 10, 2, 3, 3, 3000, 3600},
        {"VIP level 5 adds 50 %", {1, 1000}, 10, 5, 1, 1, 1000, 1500},
        {"two gems a step", {2, 500}, 7, 0, 1, 4, 1000, 1000},
        {"cannot go past the balance", {1, 1000}, 2, 0, 5, 2, 2000, 2000},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters outlive each case, so both go back to zero to make the absolute
        // expectations below hold.
        PlayerInfoManager::SetMoney(0);
        PlayerInfoManager::SetTotalExchangedGems(0);
        Game::ExchangeViewController& view = open(c.gems, c.vip, false, c.config);
        // The result of tap is ignored because the last row taps five times with only 2 gems, and
        // the extra taps must change nothing.
        for (int i = 0; i < c.plusTaps; ++i) tap(view.m_PlusButton);
        EXPECT_EQ(view.m_InCurrencyLabel->text, std::to_string(c.gemsPaid));
        EXPECT_EQ(view.m_OutCurrencyLabel->text, Game::StringsUtility::FormatNumber(c.moneyShown));
        ASSERT_TRUE(tap(view.m_ExchangeButton));
        EXPECT_EQ(PlayerInfoManager::Gems(), c.gems - c.gemsPaid);
        EXPECT_EQ(PlayerInfoManager::Money(), c.moneyReceived);
        // Exchanged gems are counted as a negative amount: 3 paid gems leave -3.
        EXPECT_EQ(PlayerInfoManager::TotalExchangedGems(), -c.gemsPaid);
        EXPECT_EQ(stored("Gems"), c.gems - c.gemsPaid) << "a decrease is stored with the exchange";
        EXPECT_EQ(stored("Money"), c.moneyReceived) << "below the counter's save step, still stored";
        EXPECT_EQ(view.m_ExchangeSlider->value(), 0.0f) << "idle again";
        EXPECT_FALSE(view.m_ExchangeButton->interactable());
        // The old panel must be gone before the next case, because panels are looked up by the
        // same name.
        world().destroy(*world().find(std::string(content::rewards::kExchangePanel)));
        frame();
    }
}

TEST_F(ExchangePanelTest, WithoutGemsNothingCanBeChosenAndTheGetGemsButtonShows) {
    Game::ExchangeViewController& view = open(0);
    EXPECT_EQ(view.m_ExchangeSlider->maxValue(), 0.0f);
    EXPECT_TRUE(view.m_GetGemButton->activeSelf());
    EXPECT_FALSE(view.m_ExchangeButton->interactable());
    EXPECT_FALSE(view.m_PlusButton->interactable());
    EXPECT_FALSE(view.m_MinusButton->interactable());
    tap(view.m_ExchangeButton);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
}

TEST_F(ExchangePanelTest, ABalanceChangeWhileOpenUpdatesTheLabelsAndTheRangeAndNeverOverspends) {
    Game::ExchangeViewController& view = open(5);
    view.m_ExchangeSlider->setValue(4.0f);  // a drag to four steps
    frame();
    EXPECT_EQ(view.m_InCurrencyLabel->text, "4");
    PlayerInfoManager::SetGems(2);  // spent elsewhere
    frame();
    EXPECT_EQ(view.m_BalanceInCurrencyLabel->text, "2");
    EXPECT_EQ(view.m_ExchangeSlider->maxValue(), 2.0f);
    EXPECT_EQ(view.m_InCurrencyLabel->text, "2") << "the choice shrinks with the balance";
    // Only the 2 remaining gems are spent, so the balance ends at 0 rather than -2.
    tap(view.m_ExchangeButton);
    EXPECT_EQ(PlayerInfoManager::Gems(), 0);
    EXPECT_EQ(PlayerInfoManager::Money(), 2000);
    PlayerInfoManager::SetMoney(7000);
    frame();
    EXPECT_EQ(view.m_BalanceOutCurrencyLabel->text, "7000");
}

TEST_F(ExchangePanelTest, MinusStepsBackAndStopsAtNothing) {
    Game::ExchangeViewController& view = open(5);
    tap(view.m_PlusButton);
    tap(view.m_PlusButton);
    tap(view.m_MinusButton);
    EXPECT_EQ(view.m_InCurrencyLabel->text, "1");
    tap(view.m_MinusButton);
    EXPECT_FALSE(view.m_MinusButton->interactable());
    tap(view.m_MinusButton);
    EXPECT_EQ(view.m_InCurrencyLabel->text, "0");
}

TEST_F(ExchangePanelTest, TheExtendedPanelCoversTheMissingMoneyAndThenBuys) {
    // Records the money at each run of the callback, so comparing with one entry of 3000 proves
    // both a single run and that the exchange came first.
    std::vector<int> moneyAtPurchase;
    Game::ExtendedExchangeController& shop =
        openExtended(10, 2500, [&] { moneyAtPurchase.push_back(PlayerInfoManager::Money()); });
    EXPECT_EQ(shop.m_ExchangeSlider->value(), 3.0f) << "2500 at 1000 a step needs 3 steps";
    EXPECT_EQ(shop.m_OutCurrencyLabel->text, "3000");
    ASSERT_TRUE(shop.m_ExtendedButton->gameObject().activeSelf());
    ASSERT_TRUE(tap(shop.m_ExtendedButton));
    EXPECT_EQ(moneyAtPurchase, std::vector<int>{3000}) << "the exchange ran before the purchase";
    EXPECT_EQ(PlayerInfoManager::Gems(), 7);
}

TEST_F(ExchangePanelTest, MovingTwoStepsOffTheTargetHidesTheExtendedButtonForGood) {
    int purchases = 0;
    Game::ExtendedExchangeController& shop = openExtended(10, 2500, [&] { ++purchases; });
    // The target is 3 steps, so this tap reaches 4 and the next one 5, where the button goes.
    tap(shop.m_PlusButton);
    EXPECT_TRUE(shop.m_ExtendedButton->gameObject().activeSelf()) << "one step off is still close enough";
    tap(shop.m_PlusButton);
    EXPECT_FALSE(shop.m_ExtendedButton->gameObject().activeSelf());
    tap(shop.m_MinusButton);
    tap(shop.m_MinusButton);
    EXPECT_FALSE(shop.m_ExtendedButton->gameObject().activeSelf()) << "back on target does not restore it";
    tap(shop.m_ExchangeButton);
    EXPECT_EQ(purchases, 0) << "the plain exchange buys nothing";
}

TEST_F(ExchangePanelTest, ATargetTheGemsCannotCoverLeavesOnlyThePlainExchange) {
    int purchases = 0;
    // Two gems buy at most 2000, short of the 2500, so no steps are preselected.
    Game::ExtendedExchangeController& shop = openExtended(2, 2500, [&] { ++purchases; });
    EXPECT_FALSE(shop.m_ExtendedButton->gameObject().activeSelf());
    EXPECT_EQ(shop.m_ExchangeSlider->value(), 0.0f);
    // Called directly because the button that would lead here is hidden.
    shop.DoOnExchangeEvent();
    EXPECT_EQ(purchases, 0) << "the purchase was dropped";
    EXPECT_TRUE(shop.m_PlusButton->interactable());
}

TEST_F(ExchangePanelTest, ClosingTheExtendedPanelForgetsItsTargetAndPurchase) {
    int purchases = 0;
    Game::ExtendedExchangeController& shop = openExtended(10, 2500, [&] { ++purchases; });
    engine::GameObject& root = *world().find(std::string(content::rewards::kExchangePanel));
    // No new target is set between closing and reopening, so a target or purchase found afterwards
    // would be left over from the first opening.
    root.setActive(false);
    root.setActive(true);
    frame();
    EXPECT_EQ(shop.m_targetCost, 0);
    EXPECT_FALSE(shop.m_ExtendedButton->gameObject().activeSelf());
    shop.DoOnExchangeEvent();
    EXPECT_EQ(purchases, 0);
}

TEST_F(ExchangePanelTest, TheRateLineShowsBothSidesOfTheRate) {
    open(0, 0, false, ExchangeConfig{2, 15000});
    engine::GameObject* rate = world().find(std::string(content::rewards::kExchangePanel) + "/Panel/Rate/Label");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->get<engine::Text>()->text, "<gem> 2 = <money> 15k");
}

}  // namespace
