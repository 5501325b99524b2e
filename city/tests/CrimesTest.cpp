/*
 * Checks how the player's crimes move his standing with the police and with the factions friendly
 * to them, and how quiet time or a reset brings it back. Each test calls start() first, because
 * that wakes the manager whose standings value() reads; the fixture's pair table then decides who
 * loses how much. Attacks go through PlayerAttackHuman, which charges a victim once and drops the
 * charge when a pool takes the victim back. Recovery runs on engine time, so those checks step
 * frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include "city/FactionsManager.hpp"
#include "city/tests/FactionsFixture.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"

using Game::Faction;
using Game::FactionsManager;
using Game::HitEntity;
using Game::Relations;
using Game::GlobalComponent::PoolManager;

namespace {

class Crimes : public citytest::Factions {
protected:
    // Pools, and a pooled human of the faction.
    HitEntity& pooledHuman(Faction faction) {
        // Made on first use, so a test that asks for no pooled human runs in a scene without
        // pools.
        if (!pools) pools = &object("Pools").addComponent<PoolManager>();
        // A reference to the field, so the template made below is kept for later calls. Every
        // faction but Civilian shares one slot: use at most one other faction per test.
        engine::GameObject*& prefab = faction == Faction::Civilian ? civilian : gangster;
        if (!prefab) {
            prefab = &object(faction == Faction::Civilian ? "Civilian" : "Gangster");
            prefab->addComponent<HitEntity>().Faction = faction;
            prefab->setActive(false);
        }
        return *pools->GetFromPool(*prefab).get<HitEntity>();
    }

    PoolManager* pools = nullptr;
    engine::GameObject* civilian = nullptr;
    engine::GameObject* gangster = nullptr;
};

// The police alone go from 0 to -9.5, and the crime takes 1 more. Each Friendly pair with the
// police costs the other faction 1, so Military with two pairs loses 2.
TEST_F(Crimes, ACrimeLowersThePoliceAndTheirFriendsUntilThePoliceAreHostile) {
    FactionsManager& m = start();
    m.ChangePlayerRelations(Faction::Police, -9.5f);
    m.CommitedACrime();
    EXPECT_FLOAT_EQ(value(Faction::Police), -10.5f);
    EXPECT_FLOAT_EQ(value(Faction::Civilian), -1.0f);
    EXPECT_FLOAT_EQ(value(Faction::Military), -2.0f) << "listed twice in the pair table";
    EXPECT_FLOAT_EQ(value(Faction::Gang), -10.0f) << "hostile to the police: untouched";
    frames(50);
    const float later = time().now();
    m.CommitedACrime();
    EXPECT_FLOAT_EQ(value(Faction::Police), -10.5f) << "at Hostile a crime changes no standing";
    EXPECT_FLOAT_EQ(value(Faction::Civilian), -1.0f);
    EXPECT_FLOAT_EQ(m.lastCrimeTime, later) << "but it restarts the recovery delay";
    EXPECT_EQ(Game::WantedStars(value(Faction::Police)), 5);
}

TEST_F(Crimes, AHumanCostsOneCrimePerLifeAndOnlyWhenFriendlyWithThePolice) {
    FactionsManager& m = start();
    HitEntity& passer = pooledHuman(Faction::Civilian);
    for (int hit = 0; hit < 3; ++hit) m.PlayerAttackHuman(&passer);
    EXPECT_FLOAT_EQ(value(Faction::Police), -1.0f) << "three hits, one crime";
    EXPECT_EQ(m.victimsList.size(), 1u);

    // This local hides the fixture's field of the same name, which pooledHuman still uses for its
    // template.
    HitEntity& gangster = pooledHuman(Faction::Gang);
    m.PlayerAttackHuman(&gangster);
    EXPECT_FLOAT_EQ(value(Faction::Police), -1.0f) << "hostile to the police: no crime";
    m.CommitedACrime();  // the gangster's death by the player's hand
    EXPECT_FLOAT_EQ(value(Faction::Police), -2.0f);

    pools->ReturnToPool(passer);
    EXPECT_TRUE(m.victimsList.empty()) << "returned to its pool: its charge ends";
    HitEntity& next = pooledHuman(Faction::Civilian);
    m.PlayerAttackHuman(&next);
    EXPECT_FLOAT_EQ(value(Faction::Police), -3.0f) << "a new life costs again";
    m.PlayerAttackHuman(nullptr);
    EXPECT_FLOAT_EQ(value(Faction::Police), -3.0f);
}

TEST_F(Crimes, AttacksOnThePoliceCountOnlyWithAPolicePolicePair) {
    FactionsManager& m = start();
    HitEntity& officer = object("Officer").addComponent<HitEntity>();
    officer.Faction = Faction::Police;
    m.PlayerAttackHuman(&officer);
    EXPECT_FLOAT_EQ(value(Faction::Police), 0.0f) << "the pair table alone decides";
    // The first attack appended the pair it looked for, so it is the last entry. The reference
    // edits the live table in place, and the next attack sees Friendly.
    Game::NpcRelations& added = tables.GetNPCRelation(tables.CountNPCRelations() - 1);
    ASSERT_EQ(added.FirstFaction, Faction::Police) << "the missing pair was added, Neutral";
    ASSERT_EQ(added.TheirRelations, Relations::Neutral);
    added.TheirRelations = Relations::Friendly;
    m.PlayerAttackHuman(&officer);
    EXPECT_FLOAT_EQ(value(Faction::Police), -1.0f);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "stays charged")) << "no pools in this scene";
    m.PlayerAttackHuman(&officer);
    EXPECT_FLOAT_EQ(value(Faction::Police), -1.0f);
}

TEST_F(Crimes, ThePoliceRecoverHalfAPointASecondAfterTwentyQuietSeconds) {
    FactionsManager& m = start();
    // The tenth crime still counts because the standing before it is -9; Military ends at -20.
    for (int i = 0; i < 10; ++i) m.CommitedACrime();
    ASSERT_FLOAT_EQ(value(Faction::Police), -10.0f);
    const float crimeTime = m.lastCrimeTime;
    // Stepped at 0.02 s; the 1 s timer lands at most one step late.
    while (time().now() < crimeTime + 20.0f) {
        frame();
        ASSERT_FLOAT_EQ(value(Faction::Police), -10.0f) << "recovery before the quiet time, at " << time().now();
    }
    // 51 frames are 1.02 s: one tick of the timer, even when it lands a step late, but not two.
    frames(51);
    EXPECT_FLOAT_EQ(value(Faction::Police), -9.5f);
    EXPECT_FLOAT_EQ(value(Faction::Civilian), -9.5f);
    EXPECT_FLOAT_EQ(value(Faction::Military), -19.0f) << "two entries: twice the change";
    // Starts at 1 for the step already seen; 19 more of 0.5 lead from -9.5 to 0. The limit of 100
    // ends the loop if recovery stalls.
    int steps = 1;
    while (value(Faction::Police) < 0.0f && steps < 100) {
        frames(50);
        ++steps;
    }
    EXPECT_EQ(steps, 20) << "-10 climbs back to 0 in 20 steps";
    EXPECT_FLOAT_EQ(value(Faction::Police), 0.0f);
    frames(200);
    EXPECT_FLOAT_EQ(value(Faction::Police), 0.0f) << "recovery stops at 0";
    EXPECT_FLOAT_EQ(value(Faction::Civilian), 0.0f);
}

// Four crimes leave Police and Civilian at -4 and Military at -8; the reset must clear all three
// whatever their depth.
TEST_F(Crimes, ResettingThePoliceSetsThemAndTheirFriendsNeutral) {
    FactionsManager& m = start();
    for (int i = 0; i < 4; ++i) m.CommitedACrime();
    m.ResetPoliceRelations();
    EXPECT_FLOAT_EQ(value(Faction::Police), 0.0f);
    EXPECT_FLOAT_EQ(value(Faction::Civilian), 0.0f);
    EXPECT_FLOAT_EQ(value(Faction::Military), 0.0f);
    EXPECT_FLOAT_EQ(value(Faction::Gang), -10.0f);
}

}  // namespace
