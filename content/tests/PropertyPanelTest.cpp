/*
 * Checks the panel that sells a property and pays its income once a period has passed, against a
 * faked time service. Two times are at work: the service's answer, which is recorded as the start
 * of a period at a purchase or a collection, and the server clock, from which the remaining time
 * is shown. serverAt() sets the first and at() places the second relative to the recorded start. A
 * test shows a property, buys it or gives it away, moves the clock, taps the collect button and
 * reads texts and balances.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/rewards/PropertyPanel.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/StuffManager.hpp"
#include "economy/items/GameItemProperty.hpp"
#include "economy/rewards/InteractivePanelContainer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/tests/OnlineTest.hpp"
#include "foundation/time/DataMaster.hpp"
#include "foundation/time/DateMaster.hpp"

namespace {

using engine::FakeWebReply;
using Game::DataMaster;
using Game::DateMaster;
using Game::PlayerInfoManager;
using Game::Shop::ShopManager;

// The address only has to be the same in DataMaster::Url and in the fake's rules.
constexpr const char* kUrl = "https://time.test/getTime_1_0";
// 2024-01-01 10:00:00 UTC.
constexpr std::int64_t kTenOClock = 1'704'103'200'000;

std::string answer(std::int64_t ms) { return "{\"code\":200,\"message\":" + std::to_string(ms) + "}"; }

class PropertyPanelTest : public Game::testing::OnlineTest {
protected:
    // The address and the first answer are set before the time components are added, so a request
    // made as they start already finds its reply. The panel is built last, after a frame has run
    // over the items and the shop.
    PropertyPanelTest() {
        DataMaster::Url = kUrl;
        DataMaster::AuthToken = "0123456789abcdef0123456789abcdef01234567";
        serverAt(kTenOClock);
        object("Counters").addComponent<PlayerInfoManager>();
        engine::GameObject& items = object("Items");
        items.addComponent<Game::ItemsManager>();
        // Periods read as hours, minutes and seconds with an optional day in front: the house pays
        // 300 money every 7200 seconds, the tower 7 gems every 86400.
        house = &property(items, 501, "Harbour House", "2:00:00", 300, false);
        tower = &property(items, 502, "Glass Tower", "1.00:00:00", 7, true);
        object("Equipment").addComponent<Game::StuffManager>();
        object("Shop").addComponent<ShopManager>();
        object("Time store").addComponent<DataMaster>();
        clock = &object("Server clock").addComponent<DateMaster>();
        mark = &object("Mark");
        frame();
        panel = &content::rewards::buildPropertyPanel(*scene);
        frame();
    }
    // Both fields are static and outlive the fixture, so they are emptied here to keep them out of
    // the tests that follow.
    ~PropertyPanelTest() override {
        DataMaster::Url.clear();
        DataMaster::AuthToken.clear();
    }
    // The name is also the key under which the period's start is recorded, so at() and
    // SavePurchaseTime must be given the same text.
    static Game::GameItemProperty& property(engine::GameObject& parent, int id, const char* name, const char* period,
                                            int income, bool gems) {
        engine::GameObject& o = parent.createChild(name, true);
        Game::GameItemProperty& p = o.addComponent<Game::GameItemProperty>();
        p.ID = id;
        p.Type = Game::ItemsTypes::Property;
        p.ShopVariables.Name = name;
        p.ShopVariables.price = gems ? 40 : 5000;
        p.ShopVariables.gemPrice = gems;
        p.Period = period;
        p.Income = income;
        return p;
    }
    // The time service answers `ms` from now on.
    void serverAt(std::int64_t ms) {
        // Earlier rules are dropped first, so that the new answer replaces the old one instead of
        // standing beside it.
        fake->clearRules();
        fake->reply(kUrl, FakeWebReply::ok(answer(ms)));
    }
    void serverFails() {
        fake->clearRules();
        fake->reply(kUrl, FakeWebReply::status(503));
    }
    // The server clock stands `seconds` after the property's recorded period start
    // (the game may have been closed in between).
    void at(const char* name, double seconds) {
        // Needs a recorded start, since the optional is dereferenced: call it only after a
        // purchase time has been stored. A negative value puts the clock before the start.
        clock->DateTimeNow = DataMaster::LoadRecordedTime(name)->addSeconds(seconds);
        // A frame of zero length refreshes the panel without letting time pass, so the remaining
        // time can be compared to the second.
        frame(0.0f);
    }
    void show(Game::GameItemProperty& item) {
        panel->SetValues(item, *mark);
        frame(0.0f);
    }
    // A hidden button cannot be tapped.
    void tap(const engine::GameObject& widget) {
        if (widget.activeInHierarchy()) engine::uitest::tap(engine, widget);
        frame(0.0f);
    }
    engine::GameObject& button(const char* path) { return panel->transform().find(path)->gameObject(); }
    bool collectShown() { return panel->CheckedButton->activeSelf(); }
    std::string remaining() { return panel->Remaining->text; }

    Game::GameItemProperty* house = nullptr;
    Game::GameItemProperty* tower = nullptr;
    DateMaster* clock = nullptr;
    engine::GameObject* mark = nullptr;
    Game::InteractivePanelContainer* panel = nullptr;
};

TEST_F(PropertyPanelTest, ABoughtPropertyCountsDownItsPeriodAndPaysOncePerCollection) {
    PlayerInfoManager::SetMoney(6000);
    show(*house);
    EXPECT_EQ(panel->NameProperty->text, "Harbour House");
    EXPECT_EQ(panel->Price->text, "5000");
    EXPECT_EQ(panel->Income->text, "300");
    EXPECT_TRUE(panel->PricePanel->activeSelf());
    tap(button("PricePanel/BuyButton"));
    // The tap's own frame and this one both pass before at() below relies on the recorded start.
    frame(0.0f);
    EXPECT_TRUE(ShopManager::BoughtAlredy(*house));
    EXPECT_EQ(PlayerInfoManager::Money(), 1000);
    EXPECT_FALSE(panel->PricePanel->activeSelf());
    EXPECT_TRUE(panel->TeleportButton->gameObject().activeSelf());

    at("Harbour House", 1.0);
    // 7200 - 1 = 7199 seconds are left, which is 1:59:59.
    EXPECT_EQ(remaining(), "1:59:59");
    EXPECT_FALSE(collectShown());
    // The button is hidden at this point, so the helper sends no tap and the balance has to stay
    // as it was.
    tap(button("CollectButton"));
    EXPECT_EQ(PlayerInfoManager::Money(), 1000) << "nothing to collect before the period ends";

    // The end of the period counts as reached at exactly 7200 seconds. The parts of the text carry
    // no leading zeros, hence "0:0:0".
    at("Harbour House", 7200.0);
    EXPECT_EQ(remaining(), "0:0:0");
    ASSERT_TRUE(collectShown());
    // Set before the tap, because the collection asks the service for the time and records the
    // answer as the next start: 10:00 plus 7,200,000 ms is 12:00.
    serverAt(kTenOClock + 7'200'000);
    tap(button("CollectButton"));
    EXPECT_FALSE(collectShown());
    frame(0.0f);
    EXPECT_EQ(PlayerInfoManager::Money(), 1300);
    EXPECT_EQ(Game::BaseProfile::ResolveValue<std::int32_t>("MoneyPlayerInfo", -1), 1300) << "stored at once";
    tap(button("CollectButton"));
    frame(0.0f);
    EXPECT_EQ(PlayerInfoManager::Money(), 1300) << "a second tap pays nothing";
    // at() now reads the start recorded by the collection, so a full period is left again.
    at("Harbour House", 0.0);
    EXPECT_EQ(remaining(), "2:0:0") << "the next period started at the collection";
}

TEST_F(PropertyPanelTest, ManyPeriodsPassedWhileClosedPayOneIncomeAndTheClockSetBackPaysNothing) {
    // Giving the house charges nothing and leaves the money at 0; its start is recorded by the
    // separate call below.
    ShopManager::Give(*house, false);
    DataMaster::Instance()->SavePurchaseTime("Harbour House");
    frame(0.0f);
    show(*house);
    at("Harbour House", -3600.0);  // the server clock an hour before the purchase
    // The remaining time is the period less the time passed: 2 hours - (-1 hour) = 3 hours.
    EXPECT_EQ(remaining(), "3:0:0") << "never a negative balance";
    EXPECT_FALSE(collectShown());

    at("Harbour House", 50 * 3600.0);  // 25 periods while the game was closed
    ASSERT_TRUE(collectShown());
    serverAt(kTenOClock + 50 * 3'600'000LL);
    tap(button("CollectButton"));
    frame(0.0f);
    // One income of 300, not 25 * 300 = 7500: the collection moves the start to the present, and
    // the other periods lapse.
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
    EXPECT_FALSE(collectShown());
}

TEST_F(PropertyPanelTest, ACollectionWhoseTimeRequestFailsPaysNothingAndCanBeTriedAgain) {
    ShopManager::Give(*house, false);
    DataMaster::Instance()->SavePurchaseTime("Harbour House");
    frame(0.0f);
    show(*house);
    at("Harbour House", 7200.0);
    ASSERT_TRUE(collectShown());
    // Only now does the service fail, as the purchase time above still had to be recorded.
    serverFails();
    tap(button("CollectButton"));
    // One second passes, too short for the request to be given up, so the collection is still
    // pending.
    frames(10, 0.1f);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
    EXPECT_TRUE(panel->CollectPending());
    EXPECT_FALSE(collectShown()) << "hidden while the request is pending";
    // Another 32 seconds, by which time the request has been given up and the button is offered
    // again.
    frames(320, 0.1f);
    EXPECT_FALSE(panel->CollectPending());
    ASSERT_TRUE(collectShown()) << "offered again once the request is given up";
    // 7,300,000 ms is 100 seconds past the end of the two-hour period, so the second attempt finds
    // the income due.
    serverAt(kTenOClock + 7'300'000);
    tap(button("CollectButton"));
    frame(0.0f);
    EXPECT_EQ(PlayerInfoManager::Money(), 300);
}

TEST_F(PropertyPanelTest, APurchaseWhoseTimeNeverCameGetsItsTimeOnceTheServerTimeIsKnown) {
    PlayerInfoManager::SetMoney(5000);
    show(*house);
    serverFails();
    tap(button("PricePanel/BuyButton"));
    // Half a second of failing answers: the purchase stands, but no start is recorded and the
    // panel has no remaining time to show.
    frames(5, 0.1f);
    ASSERT_TRUE(ShopManager::BoughtAlredy(*house));
    EXPECT_FALSE(DataMaster::LoadRecordedTime("Harbour House").has_value());
    EXPECT_EQ(remaining(), "");

    serverAt(kTenOClock + 60'000);
    // Showing the property again is what fetches the missing start, now that the service answers.
    show(*house);  // reopened later
    frame(0.0f);
    EXPECT_TRUE(DataMaster::LoadRecordedTime("Harbour House").has_value()) << "the missing start was fetched";
    at("Harbour House", 0.0);
    EXPECT_EQ(remaining(), "2:0:0") << "the first period starts then";
}

TEST_F(PropertyPanelTest, OfflineBuyingAndCollectingCloseThePanelAndChangeNothing) {
    PlayerInfoManager::SetMoney(6000);
    show(*house);
    setOnline(false);
    tap(button("PricePanel/BuyButton"));
    EXPECT_FALSE(ShopManager::BoughtAlredy(*house));
    EXPECT_EQ(PlayerInfoManager::Money(), 6000);
    EXPECT_EQ(panel->CurrentProperty.get(), nullptr) << "closed";

    // The connection has to be back before SavePurchaseTime, which needs the service's answer; it
    // is cut again only for the collection.
    setOnline(true);
    ShopManager::Give(*house, false);
    DataMaster::Instance()->SavePurchaseTime("Harbour House");
    frame(0.0f);
    show(*house);
    at("Harbour House", 7200.0);
    setOnline(false);
    tap(button("CollectButton"));
    frame(0.0f);
    EXPECT_EQ(PlayerInfoManager::Money(), 6000);
    EXPECT_EQ(panel->CurrentProperty.get(), nullptr);
}

TEST_F(PropertyPanelTest, AGemPricedPropertyPaysGemsAndItsDayLongPeriodShowsOnlyTheHours) {
    ShopManager::Give(*tower, false);
    DataMaster::Instance()->SavePurchaseTime("Glass Tower");
    frame(0.0f);
    show(*tower);
    at("Glass Tower", 12 * 3600.0);
    // Half of the one-day period is left.
    EXPECT_EQ(remaining(), "12:0:0");
    at("Glass Tower", 24 * 3600.0);
    serverAt(kTenOClock + 86'400'000);
    tap(button("CollectButton"));
    frame(0.0f);
    EXPECT_EQ(PlayerInfoManager::Gems(), 7);
    EXPECT_EQ(PlayerInfoManager::Money(), 0);
}

TEST_F(PropertyPanelTest, WithoutEnoughMoneyTheNoticeShowsAndNothingIsBought) {
    // One short of the price of 5000.
    PlayerInfoManager::SetMoney(4999);
    show(*house);
    tap(button("PricePanel/BuyButton"));
    EXPECT_TRUE(panel->DontHaveMoneyPanel->activeSelf());
    EXPECT_FALSE(ShopManager::BoughtAlredy(*house));
    EXPECT_EQ(PlayerInfoManager::Money(), 4999);
}

TEST_F(PropertyPanelTest, UntilTheServerTimeIsKnownTheWaitingNoticeShows) {
    // An empty optional stands for a server time that is not known yet.
    clock->DateTimeNow.reset();
    show(*house);
    EXPECT_TRUE(panel->WaitingPanel->activeSelf());
    EXPECT_FALSE(collectShown());
}

}  // namespace
