/*
 * Checks how factions regard each other and the player, from single standings up to the tables
 * loaded as a resource. The player's standing toward a faction is a number read through
 * thresholds, while two other factions are looked up in a table of pairs. The manager answers from
 * live tables, which start as a copy of the defaults and then change, also by being asked for
 * something they lack. Tests that use the fixture's tables therefore edit them before start() or
 * count entries afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "city/FactionsManager.hpp"
#include "city/PlayerRelations.hpp"
#include "city/RelationManager.hpp"
#include "city/tests/FactionsFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/io/Resources.hpp"

using namespace engine;
using Game::Faction;
using Game::FactionsManager;
using Game::Relations;

namespace {

using Relation = citytest::Factions;

TEST_F(Relation, AskingBeforeTheManagerExistsRaises) {
    // The error is caught by hand because its text is checked as well as its type.
    try {
        FactionsManager::Instance();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
    FactionsManager& m = start();
    EXPECT_EQ(&FactionsManager::Instance(), &m);
}

TEST_F(Relation, SidesAreComparedInOrder) {
    FactionsManager& m = start();
    m.ChangePlayerRelations(Faction::Gang, -2.0f);
    struct Row {
        Faction a, b;
        Relations expected;
    };
    // The order of the checks shows in the equal sides: NoneFaction with itself is Neutral while
    // Police with itself is Friendly, so NoneFaction has to be handled before equality.
    const Row rows[] = {
        {Faction::Player, Faction::Player, Relations::Friendly},
        {Faction::NoneFaction, Faction::Police, Relations::Neutral},
        {Faction::NoneFaction, Faction::NoneFaction, Relations::Neutral},
        {Faction::Gang, Faction::Player, Relations::Hostile},  // the player's value toward Gang
        {Faction::Player, Faction::Gang, Relations::Hostile},
        {Faction::Player, Faction::Mafia, Relations::Neutral},      // -4 from the defaults
        {Faction::Police, Faction::Civilian, Relations::Friendly},  // the pair table, either order
        {Faction::Police, Faction::Gang, Relations::Hostile},
        {Faction::Mafia, Faction::Yakuza, Relations::Neutral},    // unknown pair
        {Faction::Police, Faction::Police, Relations::Friendly},  // equal sides
    };
    for (const Row& r : rows)
        EXPECT_EQ(m.GetRelations(r.a, r.b), r.expected) << static_cast<int>(r.a) << " " << static_cast<int>(r.b);
    // Asking about Mafia and Yakuza grew the table from 4 entries to 5. The new entry sits at
    // index 4 with its sides in the order asked; the equal sides and NoneFaction added nothing.
    EXPECT_EQ(tables.CountNPCRelations(), 5) << "the unknown pair was added as Neutral";
    EXPECT_EQ(tables.GetNPCRelation(4).FirstFaction, Faction::Mafia);
}

TEST_F(Relation, ThePlayersStandingReadsByItsThresholds) {
    struct Row {
        float value;
        Relations expected;
    };
    // Both limits belong to the outer bands: -10 is already Hostile and 10 already Friendly, while
    // 9.99 either way is still Neutral.
    const Row rows[] = {{-10.0f, Relations::Hostile}, {-9.99f, Relations::Neutral}, {9.99f, Relations::Neutral},
                        {10.0f, Relations::Friendly}, {0.0f, Relations::Neutral},   {-25.0f, Relations::Hostile}};
    for (const Row& r : rows) {
        Game::PlayerRelations standing{Faction::Gang, r.value};
        EXPECT_EQ(standing.CurrentRelations(), r.expected) << r.value;
    }
    Game::PlayerRelations standing;
    // Setting a relation by name writes the number at its threshold, here -10, so reading it back
    // gives the same relation.
    standing.SetCurrentRelations(Relations::Hostile);
    EXPECT_FLOAT_EQ(standing.RelationValue, -10.0f);
    standing.SetCurrentRelations(static_cast<Relations>(7));
    EXPECT_FLOAT_EQ(standing.RelationValue, -10.0f) << "another number is ignored";
}

TEST_F(Relation, StandingsAreSetChangedAndResetToTheirDefaults) {
    FactionsManager& m = start();
    // A number is added to the standing: -4 + 1.5 = -2.5. Normalizing divides by 10, which gives
    // -0.25.
    m.ChangePlayerRelations(Faction::Mafia, 1.5f);
    EXPECT_FLOAT_EQ(value(Faction::Mafia), -2.5f);
    EXPECT_FLOAT_EQ(m.GetPlayerRelationNormalized(Faction::Mafia), -0.25f);
    // The overload that takes a relation replaces the value instead of adding to it, so -2.5
    // becomes 10 at once.
    m.ChangePlayerRelations(Faction::Mafia, Relations::Friendly);
    EXPECT_FLOAT_EQ(value(Faction::Mafia), 10.0f);
    m.SetDefaultPlayerRelations(Faction::Mafia);
    EXPECT_FLOAT_EQ(value(Faction::Mafia), -4.0f);
    m.ChangePlayerRelations(Faction::Yakuza, -3.0f);
    m.SetDefaultPlayerRelations(Faction::Yakuza);
    EXPECT_FLOAT_EQ(value(Faction::Yakuza), 0.0f) << "no default entry reads as 0";
    EXPECT_FLOAT_EQ(tables.GetDefaultPlayerRelations(Faction::Yakuza).RelationValue, 0.0f);
    // Defaults are only read here. A lookup in the live player list behaves differently and adds
    // an entry for an unknown faction.
    EXPECT_EQ(tables.m_DefaultPlayerRaltions.Count(), 2) << "asking for a missing default adds nothing";
}

TEST_F(Relation, AChangeReachesEveryFactionFriendlyWithTheRootOncePerEntry) {
    // These rows are the edge cases: the root paired with itself, the root paired with
    // NoneFaction, and a friendly pair the root has no part in.
    tables.m_NPCRelationsListVariable.Add({Faction::Police, Faction::Police, Relations::Friendly});
    tables.m_NPCRelationsListVariable.Add({Faction::NoneFaction, Faction::Police, Relations::Friendly});
    tables.m_NPCRelationsListVariable.Add({Faction::Mafia, Faction::Yakuza, Relations::Friendly});
    FactionsManager& m = start();
    m.ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    EXPECT_FLOAT_EQ(value(Faction::Civilian), -1.0f);
    // The change is applied per table entry and not per faction, so two entries give 0 - 1 - 1 =
    // -2.
    EXPECT_FLOAT_EQ(value(Faction::Military), -2.0f) << "listed twice, changed twice";
    EXPECT_FLOAT_EQ(value(Faction::Police), 0.0f) << "an entry of the root with itself is skipped";
    EXPECT_FLOAT_EQ(value(Faction::Gang), -10.0f) << "a hostile pair is skipped";
    EXPECT_FLOAT_EQ(value(Faction::Yakuza), 0.0f) << "a pair without the root is skipped";
    EXPECT_FLOAT_EQ(value(Faction::NoneFaction), 0.0f);
    // A named relation sets the value, so the second Military entry writes -10 again and the
    // double listing no longer shows.
    m.ChangeFriendlyFactionsRelation(Faction::Police, Relations::Hostile);
    EXPECT_FLOAT_EQ(value(Faction::Civilian), -10.0f);
    EXPECT_FLOAT_EQ(value(Faction::Military), -10.0f);
}

TEST_F(Relation, TheLiveTablesRestartFromTheDefaultsWhenTheAssetLoads) {
    Game::RelationManager fresh;
    fresh.m_DefaultPlayerRaltions.m_Details.items = std::vector<Game::PlayerRelations>{{Faction::Gang, -3.0f}};
    // A leftover live entry that the defaults don't contain. After onEnable the count is 1 and the
    // entry is Gang's, so the live list is replaced and not merged.
    fresh.m_PlayerRelationsListVariable.Add({Faction::Police, -10.0f});
    fresh.onEnable();
    ASSERT_EQ(fresh.CountPlayerRelations(), 1);
    EXPECT_EQ(fresh.GetPlayerRelation(0).NpcFaction, Faction::Gang);
    EXPECT_FLOAT_EQ(fresh.GetPlayerRelations(Faction::Mafia).RelationValue, 0.0f) << "a new entry";
    EXPECT_EQ(fresh.CountPlayerRelations(), 2);
    // Access by index does not add entries: with two of them, index 2 is one past the end and
    // raises.
    EXPECT_THROW(fresh.GetPlayerRelation(2), Error);
}

TEST_F(Relation, WithoutTablesEveryFactionIsNeutralAndTheManagerStillWorks) {
    // The component is added without the fixture's start(), so it has no tables. It warns and
    // makes its own, in which Gang and Police are Neutral instead of Hostile.
    FactionsManager& m = object("Factions").addComponent<FactionsManager>();
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "no relation tables"));
    EXPECT_EQ(m.GetRelations(Faction::Gang, Faction::Police), Relations::Neutral);
    // A crime takes 1 off the police standing, which begins at 0 in the new tables.
    m.CommitedACrime();
    EXPECT_FLOAT_EQ(m.GetPlayerRelationsValue(Faction::Police), -1.0f);
    ASSERT_TRUE(m.m_RelationManager);
}

TEST_F(Relation, WantedStarsCountOnlyANegativePoliceStanding) {
    struct Row {
        float value;
        int stars;
    };
    // The stars are half of the negative standing, rounded down: 3.5 / 2 = 1.75 gives 1, and 1.99
    // / 2 gives 0. There is no cap at five, as -12 gives 6.
    const Row rows[] = {{-10.0f, 5}, {-3.5f, 1}, {-1.99f, 0}, {-2.0f, 1}, {0.0f, 0},
                        {4.0f, 0},   {10.0f, 0}, {-11.0f, 5}, {-12.0f, 6}};
    for (const Row& r : rows) EXPECT_EQ(Game::WantedStars(r.value), r.stars) << r.value;
    EXPECT_EQ(Game::WantedStars(std::numeric_limits<float>::quiet_NaN()), 0);
    // Converting a float that is too large for int, or is not a number, is undefined in C++, so
    // both inputs need an answer before the cast.
    EXPECT_EQ(Game::WantedStars(-1e30f), std::numeric_limits<int>::max());
}

TEST_F(Relation, TheShippedTablesLoadAndMarkThePoliceFriends) {
    Game::RelationManager* shipped = engine.resources().load<Game::RelationManager>("RelationManager");
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << "every field reads";
    // Only the counts are compared here; the relations of two pairs are read one by one below.
    EXPECT_EQ(shipped->CountPlayerRelations(), shipped->m_DefaultPlayerRaltions.Count()) << "live = defaults";
    EXPECT_EQ(shipped->CountNPCRelations(), shipped->m_DefaultNPCRelations.Count());
    EXPECT_EQ(shipped->GetNpcRelations(Faction::Civilian, Faction::Police), Relations::Friendly);
    EXPECT_EQ(shipped->GetNpcRelations(Faction::Gang, Faction::Police), Relations::Hostile);
    for (int i = 0; i < shipped->m_DefaultNPCRelations.Count(); ++i) {
        const Game::NpcRelations& pair = shipped->m_DefaultNPCRelations.Item(i);
        for (Faction f : {pair.FirstFaction, pair.SecondFaction}) {
            // The player must not appear in a pair, because his standings are kept in a list of
            // their own.
            EXPECT_GT(static_cast<int>(f), static_cast<int>(Faction::Player)) << "row " << i;
            EXPECT_LE(static_cast<int>(f), static_cast<int>(Faction::BossMafia)) << "row " << i;
        }
        // Equal sides read as Friendly without the table, so such a row would have no use.
        EXPECT_NE(pair.FirstFaction, pair.SecondFaction) << "row " << i;
    }
}

}  // namespace
