#include <gtest/gtest.h>

#include <vector>

#include "economy/ShopManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::Shop::ShopManager;

namespace {

class BoughtItems : public engine::testkit::EngineTest {
protected:
    static void store(const std::vector<int>& keys, const std::vector<int>& values, bool gems = false) {
        BaseProfile::StoreArray(keys, gems ? "GemsBoughtItemsKeys" : "BoughtItemsKeys");
        BaseProfile::StoreArray(values, gems ? "GemsBoughtItemsValues" : "BoughtItemsValues");
    }
};

TEST_F(BoughtItems, CountsAreReadFromTheTableOfTheItemsCurrency) {
    store({11, 12}, {1, 40});
    store({12}, {3}, true);
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 40);
    EXPECT_EQ(ShopManager::GetBIValue(12, true), 3);
    EXPECT_EQ(ShopManager::GetBIValue(11, true), 0) << "not in the gems table";
    EXPECT_EQ(ShopManager::GetBIValue(99, false), 0);
}

TEST_F(BoughtItems, WritesAreStoredAndKeepTheTablesOrder) {
    store({11, 12}, {1, 40});
    ShopManager::SetBIValue(12, 39, false);
    ShopManager::SetBIValue(7, 2, false);
    ShopManager::SetBIValue(5, 1, true);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{11, 12, 7}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 39, 2}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), std::vector<int>{5});
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), std::vector<int>{1});
}

TEST_F(BoughtItems, AWriteBeforeAnyReadDoesNotStoreStaleTables) {
    store({11}, {1});
    ShopManager::BoughtItemsCoins().clear();  // in memory: nothing loaded yet
    ShopManager::SetBIValue(12, 4, false);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), (std::vector<int>{11, 12})) << "item 11 kept";
}

TEST_F(BoughtItems, ATornSaveLoadsTheCompletePairsOnly) {
    store({11, 12, 13, 12}, {1, 2});
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 1);
    EXPECT_EQ(ShopManager::GetBIValue(12, false), 2);
    EXPECT_EQ(ShopManager::GetBIValue(13, false), 0) << "no count stored for it";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "only the complete pairs"));

    store({11, 12, 11}, {1, 2, 9});
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 1) << "a repeated key keeps its first count";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "stored twice"));
}

TEST_F(BoughtItems, AnInitialisedShopReadsItsTablesFromMemory) {
    store({11}, {1});
    ShopManager& shop = object("Shop").addComponent<ShopManager>();
    ShopManager::LoadBI();
    shop.inited = true;
    store({11}, {8});
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 1) << "the shop's tables are the live ones";
    shop.inited = false;
    EXPECT_EQ(ShopManager::GetBIValue(11, false), 8) << "before initialisation every read reloads";
}

}  // namespace
