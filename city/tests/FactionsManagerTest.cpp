/*
 * Checks how the player's standings are saved to the profile, read back and cleared. They are kept
 * as two parallel arrays, one of faction numbers and one of values, joined by index. A manager
 * reads them as it wakes, so a test stores its data before start() and looks at the live standings
 * afterwards. The fixture's tables outlive any manager, which is why some tests put the defaults
 * back by hand to show where a value came from.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "city/FactionsManager.hpp"
#include "city/tests/FactionsFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
using Game::Faction;
using Game::FactionsManager;
using Game::Relations;

namespace {

using StoredRelations = citytest::Factions;

// The two lists may differ in length, which lets a test store a broken pair.
void storeRelations(const std::vector<int>& factions, const std::vector<float>& values) {
    BaseProfile::StoreArray(factions, "PlayerRelationsFactions");
    BaseProfile::StoreArray(values, "PlayerRelationsValues");
}

TEST_F(StoredRelations, ClearingDeletesBothArraysAndNothingElse) {
    storeRelations({3, 7, 8}, {-10.0f, 2.5f, 10.0f});
    // Shares the start of its name with the two real keys, so a deletion by prefix would be
    // caught.
    BaseProfile::StoreArray(std::vector<int>{1}, "PlayerRelationsOther");
    FactionsManager::ClearPlayerRelations();
    for (const char* key : {"PlayerRelationsFactions", "PlayerRelationsValues"}) {
        EXPECT_EQ(BaseProfile::ResolveArray<int>(key), std::nullopt) << key;
        // An array's elements lie under the key followed by their index, such as
        // PlayerRelationsValues0; each of them must go, not just the count.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(BaseProfile::HasKey(key + std::to_string(i))) << key << i;
    }
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsOther"), std::vector<int>{1});
}

TEST_F(StoredRelations, ClearingRelationsThatWereNeverStoredOnlyStoresEmptyCounts) {
    FactionsManager::ClearPlayerRelations();
    // The fallback of -1 tells a stored count of 0 from a key that does not exist.
    EXPECT_EQ(BaseProfile::ResolveValue("PlayerRelationsFactionsLength", -1), 0);
    EXPECT_EQ(BaseProfile::ResolveValue("PlayerRelationsValuesLength", -1), 0);
}

TEST_F(StoredRelations, StoringSkipsPoliceAndCiviliansInLiveOrder) {
    FactionsManager& m = start();
    m.ChangePlayerRelations(Faction::Civilian, -3.0f);
    m.ChangePlayerRelations(Faction::Yakuza, 12.5f);
    // Takes 2 from Military through its two pairs, which gives the saved array its -2. Police and
    // Civilian move as well but are left out when saving.
    m.CommitedACrime();
    m.SavePlayerRelations();
    // Live order: the defaults (Gang, Mafia), then the police-friendly ones the
    // wake reset added (Police, Civilian, Military), then Yakuza.
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsFactions"), (std::vector<int>{3, 7, 5, 8}));
    EXPECT_EQ(BaseProfile::ResolveArray<float>("PlayerRelationsValues"),
              (std::vector<float>{-10.0f, -4.0f, -2.0f, 12.5f}));
}

TEST_F(StoredRelations, AManagerRestoresTheStoredStandingsButNeverTheWantedLevel) {
    // Faction and value pair up by index: 7 with 6, 8 with -12, and so on. Military's -3 is
    // stored, but the reset on waking clears it.
    storeRelations({7, 8, 4, 2, 5}, {6.0f, -12.0f, -10.0f, -10.0f, -3.0f});
    FactionsManager& m = start();
    EXPECT_FLOAT_EQ(value(Faction::Mafia), 6.0f);
    EXPECT_FLOAT_EQ(value(Faction::Yakuza), -12.0f);
    EXPECT_FLOAT_EQ(value(Faction::Gang), -10.0f) << "not stored: the default";
    EXPECT_FLOAT_EQ(value(Faction::Police), 0.0f) << "Police is never read back";
    EXPECT_FLOAT_EQ(value(Faction::Civilian), 0.0f) << "Civilian is never read back";
    EXPECT_FLOAT_EQ(value(Faction::Military), 0.0f) << "police-friendly: back to neutral at the start";
    EXPECT_EQ(m.GetRelations(Faction::Player, Faction::Yakuza), Relations::Hostile);
}

TEST_F(StoredRelations, WithNothingStoredTheLiveStandingsStay) {
    tables.GetPlayerRelations(Faction::Mafia).RelationValue = 9.0f;  // as a previous scene left them
    start();
    EXPECT_FLOAT_EQ(value(Faction::Mafia), 9.0f);
}

TEST_F(StoredRelations, BadStoredPairsAreSkippedWithALogAndTheRestLoads) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Five factions but four values: 42 and -1 name no faction, 7 has NaN, 8 loads its 3, and 6
    // has no partner. One bad pair must not stop those after it.
    storeRelations({42, 7, 8, -1, 6}, {5.0f, nan, 3.0f, 1.0f});
    start();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "faction 42 is unknown"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "faction -1 is unknown"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "not a finite number"));
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "only the complete pairs"));
    EXPECT_FLOAT_EQ(value(Faction::Mafia), -4.0f) << "a NaN standing keeps the default";
    EXPECT_FLOAT_EQ(value(Faction::Yakuza), 3.0f);
    EXPECT_FLOAT_EQ(value(Faction::Rednecks), 0.0f) << "no value stored for it";
    EXPECT_EQ(BaseProfile::ResolveArray<int>("PlayerRelationsFactions"), (std::vector<int>{42, 7, 8, -1, 6}))
        << "reading changes nothing stored";
}

TEST_F(StoredRelations, StandingsSurviveASaveAndANewManager) {
    FactionsManager& first = start();
    first.ChangePlayerRelations(Faction::Rednecks, -7.5f);
    // The overload that takes a relation sets the standing for that level, here from -10 to 10,
    // while the one that takes a number changes it by that amount.
    first.ChangePlayerRelations(Faction::Gang, Relations::Friendly);
    first.SavePlayerRelations();
    world().destroy(first.gameObject());
    frame();
    // Without this the tables would still hold the first manager's standings, and the checks below
    // would pass even if nothing had been loaded.
    tables.onEnable();  // the next run starts from the defaults
    ASSERT_FLOAT_EQ(tables.GetPlayerRelations(Faction::Gang).RelationValue, -10.0f);
    start();
    EXPECT_FLOAT_EQ(value(Faction::Rednecks), -7.5f);
    EXPECT_FLOAT_EQ(value(Faction::Gang), 10.0f);
}

}  // namespace
