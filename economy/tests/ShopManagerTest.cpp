/*
 * Checks which profile entries the clearing calls of ShopManager and PlayerStoreProfile delete and
 * which they leave. The fixture plants a coin and a gems table, and each test clears something and
 * then looks at the profile itself, not at the counts the shop would report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::Shop::ShopManager;

namespace {

class OwnedTables : public engine::testkit::EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so what one test clears is planted again for
    // the next.
    OwnedTables() {
        BaseProfile::StoreArray(std::vector<int>{11, 12}, "BoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1, 40}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{21}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{2}, "GemsBoughtItemsValues");
    }
};

TEST_F(OwnedTables, ClearingTheCoinPurchasesLeavesTheGemPurchases) {
    ShopManager::ClearBI(true);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt);
    // The first element lies under the array's name followed by 0. Checking it shows that the
    // elements went too, and not just the array as a whole.
    EXPECT_FALSE(BaseProfile::HasKey("BoughtItemsKeys0"));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), std::vector<int>{21});
}

TEST_F(OwnedTables, ClearingEverythingClearsBothKeyArraysAndNoValues) {
    ShopManager::ClearBI(false);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsKeys"), std::nullopt);
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsKeys"), std::nullopt);
    EXPECT_FALSE(BaseProfile::HasKey("GemsBoughtItemsKeys0"));
    // Only the keys are deleted, so the counts stay stored with no keys to pair with.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("BoughtItemsValues"), (std::vector<int>{1, 40}));
    EXPECT_EQ(BaseProfile::ResolveArray<int>("GemsBoughtItemsValues"), std::vector<int>{2});
}

TEST_F(OwnedTables, ClearingTheLoadoutDeletesOnlyItsEntry) {
    BaseProfile::StoreValue(std::string("outfit"), "Loadout");
    Game::PlayerStoreProfile::ClearLoadout();
    EXPECT_FALSE(BaseProfile::HasKey("Loadout"));
    EXPECT_TRUE(BaseProfile::HasKey("BoughtItemsKeys0"));
}

}  // namespace
