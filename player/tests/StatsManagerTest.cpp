/*
 * Checks how a player's stat values come from three sources: the level stored in the profile, the
 * table of values per level in an upgrade list, and a bonus added on top. The fixture wires a
 * manager to a small in-memory list but leaves Init to the tests, since some must store levels
 * first. Init makes the manager the shared instance and works out stamina, and later saves or
 * explicit updates adjust it. The last test swaps in the real list asset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/Resources.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/stats/StatsManager.hpp"
#include "player/stats/UpgradeList.hpp"

using namespace engine;
using Game::BaseProfile;
using Game::StatsList;
using Game::StatsManager;
using Game::StatsMas;
using Game::UpgradeList;

namespace {

// The name is derived from the stat because stored levels are looked up by that name. A value's
// position is its level, counted from 0, so level 2 of {60, 90, 120} is 120.
StatsMas entry(StatsList stat, std::vector<float> values) {
    StatsMas m;
    m.name = std::string(Game::StatName(stat));
    m.stat = stat;
    m.values = std::move(values);
    return m;
}

class Stats : public testkit::EngineTest {
protected:
    Stats() {
        list.m_Details.items = std::vector<StatsMas>{
            entry(StatsList::Health, {100, 125, 150, 180, 215, 250}),
            entry(StatsList::Stamina, {60, 90, 120, 150, 180, 240}),
            entry(StatsList::DrivingMaxSpeed, {1, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f}),
        };
        manager = std::make_unique<StatsManager>();
        manager->upgradeValues = Ref<UpgradeList>(&list);
    }

    // Declared before the manager, which refers to it, so that it is destroyed after the manager.
    UpgradeList list;
    std::unique_ptr<StatsManager> manager;
};

TEST_F(Stats, WithNoStoredLevelsEveryStatReadsLevelZeroPlusItsBonus) {
    manager->Init();
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::Health), 100);
    // No Init or UpdateStats follows, so the read has to pick up the bonus live: 100 + 15 = 115.
    list.GetStatMas(StatsList::Health)->bonusvalue = 15;
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::Health), 115);
    list.ResetBonusValues();
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::Health), 100);
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::BulletsDefence), 0) << "a stat the list lacks reads 0";
    EXPECT_EQ(list.GetStatMas(StatsList::BulletsDefence), nullptr);
}

TEST_F(Stats, InitFillsStaminaAndSetsItsRegenerationFromTheStat) {
    // Saved before Init, so Init has to find level 1 in the profile, which gives the second
    // stamina value, 90.
    StatsManager::SaveStat(StatsList::Stamina, 1);
    manager->Init();
    EXPECT_EQ(StatsManager::Instance(), manager.get());
    EXPECT_FLOAT_EQ(manager->stamina.Max, 90);
    EXPECT_FLOAT_EQ(manager->stamina.Current, 90);
    EXPECT_FLOAT_EQ(manager->stamina.RegenPerSecond, 1.5f) << "90 over the default 60 s";
    EXPECT_FLOAT_EQ(manager->stamina.RegenModifier(), 0.03f);
}

TEST_F(Stats, SavingALevelStoresItAndRefillsStaminaAtOnce) {
    manager->Init();
    // Lowered first, so that the later 120 can only come from a refill and not from stamina that
    // was already full.
    manager->stamina.Set(10);
    StatsManager::SaveStat(StatsList::Stamina, 2);
    EXPECT_EQ(StatsManager::GetStat(StatsList::Stamina), 2);
    // The fallback of -1 is no valid level, so a missing key can't pass for a stored one.
    EXPECT_EQ(BaseProfile::ResolveValue<std::int32_t>("Stamina", -1), 2) << "stored under the stat's name";
    EXPECT_FLOAT_EQ(manager->stamina.Max, 120);
    EXPECT_FLOAT_EQ(manager->stamina.Current, 120);
}

TEST_F(Stats, AnEquipmentChangeKeepsTheCurrentStaminaCappedAtTheNewMax) {
    StatsManager::SaveStat(StatsList::Stamina, 3);
    manager->Init();
    EXPECT_FLOAT_EQ(manager->stamina.Max, 150);
    manager->stamina.Set(140);
    // Level 3 gives 150, and 150 - 30 = 120, below the current 140, so the current value must be
    // cut.
    list.GetStatMas(StatsList::Stamina)->bonusvalue = -30;  // clothes taken off
    manager->UpdateStats(false);
    EXPECT_FLOAT_EQ(manager->stamina.Max, 120);
    EXPECT_FLOAT_EQ(manager->stamina.Current, 120);
    // The bonus is assigned, not accumulated: the maximum becomes 150 + 30 = 180, while passing
    // false leaves the current stamina at 120.
    list.GetStatMas(StatsList::Stamina)->bonusvalue = 30;
    manager->UpdateStats(false);
    EXPECT_FLOAT_EQ(manager->stamina.Max, 180);
    EXPECT_FLOAT_EQ(manager->stamina.Current, 120) << "kept";
}

TEST_F(Stats, AStoredLevelOutsideTheTableIsKeptInside) {
    // Written straight to the profile, bypassing SaveStat. Level 70 reads the last entry, 250, and
    // level -2 the first, 1.
    BaseProfile::StoreValue(std::int32_t{70}, "Health");
    BaseProfile::StoreValue(std::int32_t{-2}, "DrivingMaxSpeed");
    manager->Init();
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::Health), 250);
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::DrivingMaxSpeed), 1);
    // One warning per bad level, counted over Init and both reads together.
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
}

TEST_F(Stats, TheInstanceGoesWithItsManager) {
    manager->Init();
    StatsManager second;
    second.upgradeValues = Ref<UpgradeList>(&list);
    second.Init();
    EXPECT_EQ(StatsManager::Instance(), manager.get()) << "the first Init keeps it";
    manager.reset();
    EXPECT_EQ(StatsManager::Instance(), nullptr);
    // The freed slot isn't taken over automatically; the second manager has to call Init again to
    // claim it.
    second.Init();
    EXPECT_EQ(StatsManager::Instance(), &second);
}

// The shipped list asset: every stat that some operation reads has an entry
// with six levels, and the authored values load.
TEST_F(Stats, TheShippedUpgradeListCoversEveryReadStat) {
    UpgradeList* shipped = engine.resources().load<UpgradeList>("UpgradeList");
    ASSERT_NE(shipped, nullptr) << "resources/UpgradeList.json (run from the repository root)";
    const StatsList read[] = {StatsList::Health,
                              StatsList::HealthRegeneration,
                              StatsList::Stamina,
                              StatsList::DrivingMaxSpeed,
                              StatsList::CarAcceleration,
                              StatsList::MeleeWeaponDamage,
                              StatsList::MeleeWeaponAttackSpeed,
                              StatsList::ScatterBullets,
                              StatsList::SuperFlySpeedMult,
                              StatsList::SuperFlySprintStaminaCost,
                              StatsList::ExplosionDamageMult,
                              StatsList::ExplosionForceMult,
                              StatsList::BulletsDefence,
                              StatsList::EnergyDefence,
                              StatsList::ExplosionsDefence,
                              StatsList::HealthPickupChance,
                              StatsList::BodyArmorPickupChance};
    for (StatsList stat : read) {
        const StatsMas* m = shipped->GetStatMas(stat);
        // A fatal check, because the next line dereferences the entry.
        ASSERT_NE(m, nullptr) << Game::StatName(stat);
        EXPECT_EQ(m->values.size(), 6u) << Game::StatName(stat);
    }
    // Walks the whole asset, including entries for stats outside the array above.
    for (const StatsMas& m : *shipped->Details())
        for (float v : m.values) EXPECT_GE(v, 0.0f) << m.name;
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    // Replaces the fixture's list before Init, so the 100 below is the asset's own level 0 health.
    manager->upgradeValues = Ref<UpgradeList>(shipped);
    manager->Init();
    EXPECT_FLOAT_EQ(manager->GetPlayerStat(StatsList::Health), 100);
}

}  // namespace
