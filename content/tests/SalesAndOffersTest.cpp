/*
 * Checks the daily sales and the one-time gem offer against a real item registry, shop and
 * profile. Items have to be created before the shop starts, and the shop before the sales, because
 * each stage works on what the one before it set up. The result of a draw is read back through the
 * static table of SalesManager and through the profile keys SalesUpdateTime and CurrentSales,
 * which is also how a second start on the same day finds it again. The offer tests reuse that
 * set-up, build the panel on top of it and press its buttons through the scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "content/rewards/OneTimeOfferPanel.hpp"
#include "economy/GameItem.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/StuffManager.hpp"
#include "economy/items/GameItemBonus.hpp"
#include "economy/offers/OneTimeOffer.hpp"
#include "economy/offers/SalesManager.hpp"
#include "economy/rewards/LocalDay.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace {

using Game::BaseProfile;
using Game::PlayerInfoManager;
using Game::Shop::SalesManager;
using Game::Shop::ShopManager;
using Sales = Game::OrderedMap<int, int>;

// The constructor makes only the counters and the empty registry; each test then adds its own
// items before it starts the shop. The position of an item matters, since the first one registered
// cannot be drawn.
class SalesAndOffersTest : public engine::testkit::EngineTest {
protected:
    SalesAndOffersTest() {
        object("Counters").addComponent<PlayerInfoManager>();
        items = &object("Items");
        items->addComponent<Game::ItemsManager>();
    }
    // Returns the item by reference so that a test can still set a flag such as HideInShop on it,
    // which has to happen before the sales are drawn.
    Game::GameItem& item(int id, int price, bool gems = false) {
        engine::GameObject& o = items->createChild("Item" + std::to_string(id), true);
        Game::GameItem& i = o.addComponent<Game::GameItemBonus>();
        i.ID = id;
        i.ShopVariables.price = price;
        i.ShopVariables.gemPrice = gems;
        return i;
    }
    // The shop starts (its registry and tables), then the sales of the day.
    SalesManager& startShop() {
        object("Equipment").addComponent<Game::StuffManager>();
        object("Shop").addComponent<ShopManager>();
        frame();
        return startSales();
    }
    // Every call adds another SalesManager and runs its Init by hand, so a second call stands for
    // a later start of the game with the same profile. The badge texts are in the order 10, 20, 30
    // percent.
    SalesManager& startSales() {
        SalesManager& sales = object("Sales").addComponent<SalesManager>();
        sales.SalesText = {"-10%", "-20%", "-30%"};
        sales.Init();
        return sales;
    }
    // Drops the percentages: which of the three an item gets is left to the draw, so only the ids
    // can be compared exactly.
    static std::set<int> onSale() {
        std::set<int> ids;
        for (const auto& [id, percent] : SalesManager::currentSales()) ids.insert(id);
        return ids;
    }

    engine::GameObject* items = nullptr;
};

// Five of the seven items are ruled out, each for a different reason, so the two sales can only
// fall on 2 and 3 and the expected set is fixed although the draw is random.
TEST_F(SalesAndOffersTest, TheFirstStartDrawsTwoSalesAmongTheEligibleItemsAndStoresToday) {
    item(1, 100);  // first in the registry: never drawn
    item(2, 100);
    item(3, 100);
    item(4, 0);                                    // free
    item(5, 100).ShopVariables.HideInShop = true;  // hidden
    item(6, 100).ShopVariables.isDivision = true;  // a divider
    Game::GameItem& owned = item(7, 100);
    // The steps of startShop are written out because item 7 has to be given after the shop is up
    // and before the sales are drawn.
    object("Equipment").addComponent<Game::StuffManager>();
    object("Shop").addComponent<ShopManager>();
    frame();
    ShopManager::Give(owned, false);
    startSales();
    EXPECT_EQ(onSale(), (std::set<int>{2, 3}));
    for (const auto& [id, percent] : SalesManager::currentSales()) {
        EXPECT_TRUE(percent == 10 || percent == 20 || percent == 30) << percent;
        EXPECT_EQ(SalesManager::GetSale(id), static_cast<float>(percent));
    }
    // An item without a sale answers 0, not an error.
    EXPECT_EQ(SalesManager::GetSale(1), 0.0f);
    // The stored time is the local midnight of the day and not the moment of the draw, so two
    // starts on one day compare equal.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int64_t>("SalesUpdateTime", 0), Game::TodayLocalMidnightFileTime());
    EXPECT_EQ(BaseProfile::ResolveValue<Sales>("CurrentSales", {}).size(), 2u);
}

TEST_F(SalesAndOffersTest, TheSameDayReadsTheStoredSalesAndALaterDayDrawsAgain) {
    for (int id = 1; id <= 8; ++id) item(id, 100);
    startShop();
    // One entry, where a draw here makes two, so the table read back cannot be mistaken for a new
    // draw.
    BaseProfile::StoreValue(Sales{{5, 30}}, "CurrentSales");  // what the profile says wins on the same day
    startSales();
    EXPECT_EQ(onSale(), std::set<int>{5});

    // 86400 seconds are one full day, which takes the clock past the next midnight at whatever
    // hour the test began. Two sales afterwards, in place of the single stored one, show that a
    // new draw was made.
    wallClock.advance(86400.0);
    startSales();
    EXPECT_EQ(SalesManager::currentSales().size(), 2u);
    EXPECT_EQ(BaseProfile::ResolveValue<std::int64_t>("SalesUpdateTime", 0), Game::TodayLocalMidnightFileTime());
}

TEST_F(SalesAndOffersTest, NoEligibleItemMeansNoSaleAndAnUnreadableStoreMeansNoneForTheDay) {
    item(1, 100);  // a registry of one item: the draw range is empty
    startShop();
    EXPECT_TRUE(SalesManager::currentSales().empty());

    // A string under a key that is read as a table: the read yields an empty table, and as the
    // stored day is still today no draw replaces it.
    BaseProfile::StoreValue(std::string("not a table"), "CurrentSales");
    startSales();  // the same day: read back
    EXPECT_TRUE(SalesManager::currentSales().empty());
}

// With no candidate left the draw has to finish by itself and leave the table empty, instead of
// looking for an unowned item without end.
TEST_F(SalesAndOffersTest, EverythingOwnedEndsTheDrawWithNoSale) {
    Game::GameItem& a = item(1, 100);
    Game::GameItem& b = item(2, 100);
    Game::GameItem& c = item(3, 100);
    object("Equipment").addComponent<Game::StuffManager>();
    object("Shop").addComponent<ShopManager>();
    frame();
    for (Game::GameItem* i : {&a, &b, &c}) ShopManager::Give(*i, false);
    startSales();
    EXPECT_TRUE(SalesManager::currentSales().empty());
}

TEST_F(SalesAndOffersTest, TheBadgeFollowsThePercentage) {
    for (int id = 1; id <= 3; ++id) item(id, 100);
    SalesManager& sales = startShop();
    // Writes straight into the live table. Item 4 has a percentage that matches no badge and item
    // 9 has no entry at all; both must give an empty text.
    SalesManager::currentSales() = Sales{{1, 10}, {2, 20}, {3, 30}, {4, 25}};
    const std::vector<std::pair<int, std::string>> badges = {{1, "-10%"}, {2, "-20%"}, {3, "-30%"}, {4, ""}, {9, ""}};
    for (const auto& [id, text] : badges) {
        // The old text shows that GetSale overwrites its output also when there is no badge to
        // show.
        std::string badge = "stale";
        sales.GetSale(id, badge);
        EXPECT_EQ(badge, text) << id;
    }
}

class OneTimeOfferTest : public SalesAndOffersTest {
protected:
    // Call it after the items are made, since it starts the shop. The panel is built last, on the
    // running shop.
    Game::OneTimeOffer& open() {
        startShop();
        offer = &content::rewards::buildOneTimeOffer(*scene);
        frame();
        return *offer;
    }
    void tap(const char* button) {
        engine::uitest::tap(engine, offer->panel->transform().find(button)->gameObject());
        frame();
    }
    Game::OneTimeOffer* offer = nullptr;
};

// 15% off 150 is 127.5. The label and the check of the purse use 127, while the charge is 128, so
// a purse of exactly 127 gems is enough and ends at 0 instead of -1.
TEST_F(OneTimeOfferTest, A150GemItemAt15PercentShows127IsOfferedAt127AndCharges128) {
    Game::GameItem& suit = item(2, 150, true);
    open();
    PlayerInfoManager::SetGems(126);
    offer->OfferItem(&suit);
    EXPECT_FALSE(offer->panel->activeSelf()) << "126 gems do not cover 127";
    PlayerInfoManager::SetGems(127);
    offer->OfferItem(&suit);
    ASSERT_TRUE(offer->panel->activeSelf());
    EXPECT_EQ(offer->priceText->text, "127");
    EXPECT_EQ(offer->discountText->text, "-15% OFF!");
    tap("BuyButton");
    EXPECT_TRUE(ShopManager::BoughtAlredy(suit));
    EXPECT_EQ(PlayerInfoManager::Gems(), 0) << "128 charged, the counter clamps";
    EXPECT_FALSE(offer->panel->activeSelf());
    EXPECT_EQ(offer->currentItem.get(), nullptr);
}

TEST_F(OneTimeOfferTest, AMoneyItemOrAnOwnedOneIsNeverOfferedAndLettingItGoBuysNothing) {
    Game::GameItem& car = item(2, 150, false);
    Game::GameItem& owned = item(3, 50, true);
    Game::GameItem& suit = item(4, 50, true);
    open();
    // 500 gems cover every price here, so a refusal can only come from the currency of the item or
    // from its being owned.
    PlayerInfoManager::SetGems(500);
    ShopManager::Give(owned, false);
    offer->OfferItem(&car);
    EXPECT_FALSE(offer->panel->activeSelf());
    offer->OfferItem(&owned);
    EXPECT_FALSE(offer->panel->activeSelf());
    offer->OfferItem(nullptr);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Trying to offer null item."));
    offer->OfferItem(&suit);
    ASSERT_TRUE(offer->panel->activeSelf());
    tap("CloseButton");
    EXPECT_FALSE(offer->panel->activeSelf());
    EXPECT_FALSE(ShopManager::BoughtAlredy(suit));
    EXPECT_EQ(PlayerInfoManager::Gems(), 500);
    // Closing the panel dropped the item, so a late Buy finds none: it logs an error and neither
    // gives nor charges anything.
    offer->Buy();
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Try to buy null item"));
    EXPECT_FALSE(ShopManager::BoughtAlredy(suit));
}

}  // namespace
