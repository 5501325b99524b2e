#include <gtest/gtest.h>

#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;
using Item = Game::PlayerInfoManager::InfoItem;

namespace {

class Counters : public engine::testkit::EngineTest {
protected:
    PlayerInfoManager& manager() {
        if (!manager_) manager_ = &object("Counters").addComponent<PlayerInfoManager>();
        return *manager_;
    }
    int stored(const std::string& name) { return BaseProfile::ResolveValue(name + "PlayerInfo", -999); }

    PlayerInfoManager* manager_ = nullptr;
};

TEST_F(Counters, AFreshProfileStartsAtTheStartValuesAndStoresThem) {
    PlayerInfoManager& m = manager();
    EXPECT_EQ(PlayerInfoManager::Instance(), &m);
    for (const auto& member : DescribeEnum(PlayerInfoType{}).members) {
        const int expected = member.value == PlayerInfoType::LvL ? 1 : 0;
        EXPECT_EQ(m.GetInfoValue(member.value), expected) << member.name;
        EXPECT_EQ(stored(std::string(member.name)), expected) << member.name;
    }
    EXPECT_EQ(PlayerInfoManager::InfoKey(PlayerInfoType::TotalTimeOnShopScene), "TotalTimeOnShopScenePlayerInfo");
}

TEST_F(Counters, StoredValuesAreClampedIntoTheirRangesWhenLoaded) {
    BaseProfile::StoreValue(70, "LvLPlayerInfo");
    BaseProfile::StoreValue(9, "VipLvLPlayerInfo");
    BaseProfile::StoreValue(-5, "MoneyPlayerInfo");
    BaseProfile::StoreValue(-2'000'000, "TotalSpentMoneyPlayerInfo");
    BaseProfile::StoreValue(INT32_MIN, "UpgradePointsPlayerInfo");
    PlayerInfoManager& m = manager();
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 50);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::VipLvL), 5);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentMoney), -1'000'000);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::UpgradePoints), 0);
    const Item& level = *m.InfoItems.Find(PlayerInfoType::LvL);
    EXPECT_EQ(level.lastValueChange, 69) << "stored minus start";
    EXPECT_EQ(level.lastSavedValue, 1) << "stays at the start value";
}

TEST_F(Counters, ASecondManagerDestroysItsOwnObject) {
    PlayerInfoManager& first = manager();
    engine::GameObject& second = object("Second");
    second.addComponent<PlayerInfoManager>();
    frame();
    EXPECT_EQ(PlayerInfoManager::Instance(), &first);
    EXPECT_EQ(world().find("Second"), nullptr);
}

TEST_F(Counters, ChangesAddTheVipBonusAndClampMaxFirst) {
    BaseProfile::StoreValue(3, "VipLvLPlayerInfo");
    PlayerInfoManager& m = manager();
    struct Row {
        PlayerInfoType type;
        int start;
        int amount;
        bool vip;
        int expected;
        int lastChange;
    };
    const Row rows[] = {
        {PlayerInfoType::Money, 0, 1000, true, 1300, 1300},
        {PlayerInfoType::Experience, 0, 1000, true, 1600, 1600},
        {PlayerInfoType::Money, 0, 1000, false, 1000, 1000},
        {PlayerInfoType::Money, 2'146'999'000, 5000, false, 2'147'000'000, 5000},
        {PlayerInfoType::Money, 100, -1000, false, 0, -1000},
        {PlayerInfoType::Money, 2'146'999'000, 2'000'000'000, false, 2'147'000'000, 2'000'000'000},
        {PlayerInfoType::Money, 5000, -100, true, 4870, -130},
    };
    for (const Row& row : rows) {
        Item item = Item::CopyOf(*PlayerInfoManager::ItemDefaultValues().Find(row.type));
        item.SetValue(row.start);
        item.ChangeCurrentValue(row.amount, row.vip);
        EXPECT_EQ(item.Value(), row.expected) << row.amount;
        EXPECT_EQ(item.lastValueChange, row.lastChange) << row.amount;
    }
    (void)m;
}

TEST_F(Counters, TheNewGameResetKeepsTheTotalsAndGivesBackEveryReceivedGem) {
    BaseProfile::StoreValue(40, "GemsPlayerInfo");
    BaseProfile::StoreValue(300, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(12000, "MoneyPlayerInfo");
    BaseProfile::StoreValue(7, "LvLPlayerInfo");
    BaseProfile::StoreValue(-500, "TotalSpentMoneyPlayerInfo");
    BaseProfile::StoreValue(-8, "TotalExchangedGemsPlayerInfo");
    PlayerInfoManager& m = manager();
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Gems), 300);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::AllReceivedGems), 300);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalSpentMoney), -500);
    EXPECT_EQ(m.GetInfoValue(PlayerInfoType::TotalExchangedGems), 0);
    EXPECT_EQ(stored("Gems"), 300);
}

TEST_F(Counters, TheResetWithoutALiveManagerOnlyTouchesTheStore) {
    BaseProfile::StoreValue(300, "AllReceivedGemsPlayerInfo");
    BaseProfile::StoreValue(50, "UpgradePointsPlayerInfo");
    BaseProfile::StoreValue(77, "TotalTimeOnMenuScenePlayerInfo");
    PlayerInfoManager::ClearPlayerInfo();
    EXPECT_FALSE(BaseProfile::HasKey("UpgradePointsPlayerInfo"));
    EXPECT_EQ(stored("TotalTimeOnMenuScene"), 77);
    EXPECT_EQ(stored("Gems"), 300);
    EXPECT_EQ(manager().GetInfoValue(PlayerInfoType::Gems), 300);
}

}  // namespace
