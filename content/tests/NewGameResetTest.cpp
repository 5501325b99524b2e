/*
 * Fills a profile with settings and progress, runs the new-game reset on it, and checks key by key
 * what is deleted, rewritten or left alone. The fixture's constructor stores everything before a
 * test body runs, so a test that needs an empty profile has to clear it first. Results are read in
 * two places: the stored preferences and, where a test creates one, the live counter object. The
 * reset has to give consistent results with that object, without it, and on a profile that holds
 * nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/PlayerInfoManager.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/NewGameReset.hpp"
#include "foundation/profile/SystemSettingsList.hpp"
#include "player/damage/WeaponNameList.hpp"
#include "player/stats/StatsList.hpp"
#include "quests/QwestProfileList.hpp"

using Game::BaseProfile;
using Game::OrderedMap;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;

namespace {

// The loop covers 0 to kStatsListCount - 1, so the name of `none` is put in by hand. It is a
// stored key like the others and has to be deleted with them.
std::vector<std::string> statNames() {
    std::vector<std::string> names{std::string(Game::StatName(Game::StatsList::none))};
    for (int i = 0; i < Game::kStatsListCount; ++i) names.emplace_back(Game::StatName(static_cast<Game::StatsList>(i)));
    return names;
}

// The value E{} serves only to select the description of the enum by its type. Because the names
// come from the description, a new enumerator joins the checks without an edit here, apart from
// the total asserted in the deletion test.
template <class E>
std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    for (const auto& m : DescribeEnum(E{}).members) names.emplace_back(m.name);
    return names;
}

class NewGameResetTest : public engine::testkit::EngineTest {
protected:
    NewGameResetTest() {
        // Settings that a new game keeps.
        BaseProfile::StoreValue(3, "QualityLevel");
        BaseProfile::StoreValue(450.0f, "FarClipPlane");
        BaseProfile::SetSoundVolume(0.8f);
        BaseProfile::SetMusicVolume(0.25f);
        BaseProfile::StoreValue(1, "PerformanceDetected");
        BaseProfile::StoreValue(std::string("Russian"), "Language");
        BaseProfile::StoreValue(2, "CurrentLevel");
        BaseProfile::StoreValue(OrderedMap<std::int32_t, std::int32_t>{{4, 1}}, "AchievmentSave");
        // Written straight to the preferences and not through the profile, so this key does not
        // carry the prefix that raw() adds.
        engine.prefs().setInt("PrivacyPolicyAcceptedKey", 1);

        // Progress.
        for (const std::string& stat : statNames()) BaseProfile::StoreValue(2, stat);
        for (const std::string& weapon : memberNames<Game::WeaponNameList>()) BaseProfile::StoreValue(1, weapon);
        BaseProfile::StoreValue(OrderedMap<std::string, bool>{{"First steps", true}}, "QwestStatus");
        BaseProfile::StoreValue(std::string("Bank job"), "QwestArrow");
        BaseProfile::SetSkipTraining(true);
        // An array is stored as one key per element plus a length: BoughtItemsKeys0,
        // BoughtItemsKeys1 and BoughtItemsKeysLength here. The tests below look for those derived
        // names.
        BaseProfile::StoreArray(std::vector<int>{101, 102}, "BoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{1, 3}, "BoughtItemsValues");
        BaseProfile::StoreArray(std::vector<int>{201}, "GemsBoughtItemsKeys");
        BaseProfile::StoreArray(std::vector<int>{5}, "GemsBoughtItemsValues");
        BaseProfile::StoreValue(std::string("a loadout"), "Loadout");
        BaseProfile::StoreArray(std::vector<int>{3, 7}, "PlayerRelationsFactions");
        BaseProfile::StoreArray(std::vector<float>{-5.0f, 10.0f}, "PlayerRelationsValues");
        BaseProfile::StoreValue(55, "MainVehicle");
        // Each name in this array is also the key of a record of its own, stored just below. The
        // reset has to remove the records as well as the elements that name them.
        BaseProfile::StoreArray(std::vector<std::string>{"Bank", "Hotel"}, "SavedPropertyArray");
        BaseProfile::StoreValue(std::string("-8584975396854775808"), "Bank");
        BaseProfile::StoreValue(std::string("-8584975396854775808"), "Hotel");
        // The twelve values all differ, so a counter that took over another's value would show.
        // Gems held (40) and gems ever received (300) are kept apart on purpose of the reset rule
        // checked later.
        const std::map<std::string, int> counters = {
            {"MoneyPlayerInfo", 5000},
            {"GemsPlayerInfo", 40},
            {"ExperiencePlayerInfo", 1200},
            {"LvLPlayerInfo", 10},
            {"VipLvLPlayerInfo", 2},
            {"UpgradePointsPlayerInfo", 4},
            {"AllReceivedGemsPlayerInfo", 300},
            {"TotalReceivedMoneyPlayerInfo", 9000},
            {"TotalSpentMoneyPlayerInfo", -700},
            {"TotalSpentGemsPlayerInfo", -20},
            {"TotalExchangedGemsPlayerInfo", -10},
            {"TotalTimeInGamePlayerInfo", 77},
        };
        for (const auto& [key, value] : counters) BaseProfile::StoreValue(value, key);
    }

    // Returns the stored text undecoded, so a setting that was read and written back in another
    // form would count as changed.
    std::string raw(const std::string& key) { return engine.prefs().getString("v1_3_" + key); }
    // The fallback -999 is neither seeded nor expected anywhere, so an absent key cannot pass for
    // a counter that was reset to 0.
    int counter(const std::string& key) { return BaseProfile::ResolveValue(key + "PlayerInfo", -999); }
};

TEST_F(NewGameResetTest, DeletesTheProgressAndKeepsTheSettings) {
    // The texts are copied before the reset, as nothing afterwards could tell what they were. The
    // elements of both bought-item value arrays belong to the kept side, although the key arrays
    // beside them are emptied.
    std::map<std::string, std::string> kept;
    for (const char* key : {"QualityLevel", "FarClipPlane", "SoundVolume", "MusicVolume", "PerformanceDetected",
                            "Language", "CurrentLevel", "AchievmentSave", "BoughtItemsValues0", "BoughtItemsValues1",
                            "GemsBoughtItemsValues0", "BoughtItemsValuesLength"})
        kept[key] = raw(key);

    BaseProfile::ClearBaseProfileWithoutSystemSettings();

    for (const auto& [key, text] : kept) EXPECT_EQ(raw(key), text) << key << " survives unchanged";
    EXPECT_EQ(engine.prefs().getInt("PrivacyPolicyAcceptedKey"), 1);
    // Walks the settings enum instead of the list above, so a setting added to the enum but not
    // stored by the fixture fails here by name.
    for (const auto& setting : DescribeEnum(Game::GlobalComponent::SystemSettingsList{}).members)
        EXPECT_TRUE(BaseProfile::HasKey(std::string(setting.name))) << setting.name;
    EXPECT_EQ(BaseProfile::SoundVolume(), 0.8f);

    std::vector<std::string> deleted = statNames();
    for (const auto& names : {memberNames<Game::WeaponNameList>(), memberNames<Game::QwestProfileList>()})
        deleted.insert(deleted.end(), names.begin(), names.end());
    // Guards the loop further down: if one of the name lists came back short, the loop would pass
    // while checking too little.
    EXPECT_EQ(deleted.size(), 24u + 30u + 2u);
    for (const char* key :
         {"SkipTraining", "Loadout", "MainVehicle", "BoughtItemsKeys0", "BoughtItemsKeys1", "GemsBoughtItemsKeys0",
          "PlayerRelationsFactions0", "PlayerRelationsFactions1", "PlayerRelationsValues0", "PlayerRelationsValues1",
          "Bank", "Hotel", "SavedPropertyArray0", "SavedPropertyArray1"})
        deleted.emplace_back(key);
    for (const std::string& key : deleted) EXPECT_FALSE(BaseProfile::HasKey(key)) << key << " is deleted";
    for (const char* array : {"BoughtItemsKeys", "GemsBoughtItemsKeys", "PlayerRelationsFactions",
                              "PlayerRelationsValues", "SavedPropertyArray"}) {
        // The length of an emptied array is rewritten as 0 and not deleted, and such an array
        // reads back as no value at all, not as an empty vector.
        EXPECT_EQ(raw(std::string(array) + "Length"), R"({"$content":0,"$type":"System.Int32"})") << array;
        EXPECT_EQ(BaseProfile::ResolveArray<int>(array), std::nullopt) << array;
    }
}

TEST_F(NewGameResetTest, ResetsTheCountersAndStartsWithEveryGemEverReceived) {
    PlayerInfoManager& live = object("Counters").addComponent<PlayerInfoManager>();
    // Shows that the live object loaded the stored counters. Without this, the values after the
    // reset would not prove that the reset changed them.
    ASSERT_EQ(live.GetInfoValue(PlayerInfoType::Gems), 40);
    ASSERT_EQ(live.GetInfoValue(PlayerInfoType::LvL), 10);

    BaseProfile::ClearBaseProfileWithoutSystemSettings();

    // The new balance is the total ever received, so 40 held and 300 received gives 300. That
    // total itself stays at 300.
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::Gems), 300);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::Money), 0);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::Experience), 0);
    // The level restarts at 1, while the VIP level restarts at 0.
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::LvL), 1);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::VipLvL), 0);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::UpgradePoints), 0);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::AllReceivedGems), 300);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::TotalReceivedMoney), 9000);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::TotalSpentMoney), -700);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::TotalSpentGems), -20);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::TotalTimeInGame), 77);
    EXPECT_EQ(live.GetInfoValue(PlayerInfoType::TotalExchangedGems), 0) << "not among the counters a new game keeps";
    // The stored counters must agree with the live ones, or the next load would bring back the old
    // progress.
    EXPECT_EQ(counter("Gems"), 300);
    EXPECT_EQ(counter("Money"), 0);
    EXPECT_EQ(counter("LvL"), 1);
}

TEST_F(NewGameResetTest, WorksWithoutALiveCounterService) {
    ASSERT_EQ(PlayerInfoManager::Instance(), nullptr);
    BaseProfile::ClearBaseProfileWithoutSystemSettings();
    EXPECT_EQ(counter("Gems"), 300);
    // With no live object the money key is simply gone, whereas with one it is stored as 0. The
    // gem balance is written in both cases.
    EXPECT_FALSE(BaseProfile::HasKey("MoneyPlayerInfo"));
    EXPECT_FALSE(BaseProfile::HasKey("TotalExchangedGemsPlayerInfo"));
    EXPECT_EQ(counter("TotalSpentMoney"), -700);
}

// A step that nobody registered for would leave its share of the progress in place, so each index
// below Count is asked for and the failing one is named.
TEST_F(NewGameResetTest, EverySubsystemThatOwnsProgressTakesPart) {
    for (int step = 0; step < static_cast<int>(Game::NewGameResetStep::Count); ++step)
        EXPECT_TRUE(Game::NewGameReset::IsRegistered(static_cast<Game::NewGameResetStep>(step))) << "step " << step;
}

TEST_F(NewGameResetTest, RunsOnAnEmptyProfileWithoutInventingSettings) {
    // Removes all that the constructor stored.
    BaseProfile::ClearProfile();
    EXPECT_NO_THROW(BaseProfile::ClearBaseProfileWithoutSystemSettings());
    EXPECT_FALSE(BaseProfile::HasKey("QualityLevel"));
    EXPECT_FALSE(BaseProfile::HasKey("SoundVolume"));
    // On a filled profile this length is rewritten as 0; here there was no array, so the key must
    // not appear.
    EXPECT_FALSE(BaseProfile::HasKey("SavedPropertyArrayLength")) << "nothing recorded, nothing changed";
    // The balance is the one value still written: nothing was ever received, so it is a stored 0
    // and not the -999 fallback.
    EXPECT_EQ(counter("Gems"), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}

}  // namespace
