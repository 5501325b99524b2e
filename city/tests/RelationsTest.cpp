#include <gtest/gtest.h>

#include "city/FactionsManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;
using Game::Faction;
using Game::FactionsManager;
using Game::Relations;

namespace {

class Relation : public testkit::EngineTest {
protected:
    FactionsManager& manager() {
        FactionsManager& m = object("Factions").addComponent<FactionsManager>();
        m.m_RelationManager->m_NPCRelationsListVariable = {{Faction::Civilian, Faction::Police, Relations::Friendly},
                                                           {Faction::Gang, Faction::Police, Relations::Hostile}};
        return m;
    }
};

TEST_F(Relation, AskingBeforeTheManagerExistsRaises) {
    try {
        FactionsManager::Instance();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "FactionsManager is not initialized");
    }
    FactionsManager& m = manager();
    EXPECT_EQ(&FactionsManager::Instance(), &m);
}

TEST_F(Relation, SidesAreComparedInOrder) {
    FactionsManager& m = manager();
    m.m_RelationManager->GetPlayerRelations(Faction::Gang).RelationValue = -12.0f;
    struct Row {
        Faction a, b;
        Relations expected;
    };
    const Row rows[] = {
        {Faction::Player, Faction::Player, Relations::Friendly},
        {Faction::NoneFaction, Faction::Police, Relations::Neutral},
        {Faction::NoneFaction, Faction::NoneFaction, Relations::Neutral},
        {Faction::Gang, Faction::Player, Relations::Hostile},     // the player's value toward Gang
        {Faction::Player, Faction::Gang, Relations::Hostile},
        {Faction::Police, Faction::Civilian, Relations::Friendly},  // the pair table, either order
        {Faction::Police, Faction::Gang, Relations::Hostile},
        {Faction::Mafia, Faction::Yakuza, Relations::Neutral},     // unknown pair
        {Faction::Police, Faction::Police, Relations::Friendly},   // equal sides
    };
    for (const Row& r : rows)
        EXPECT_EQ(m.GetRelations(r.a, r.b), r.expected) << static_cast<int>(r.a) << " " << static_cast<int>(r.b);
    EXPECT_EQ(m.m_RelationManager->m_NPCRelationsListVariable.size(), 3u) << "the unknown pair was added as Neutral";
}

TEST_F(Relation, ThePlayersStandingReadsByItsThresholds) {
    struct Row {
        float value;
        Relations expected;
    };
    const Row rows[] = {{-10.0f, Relations::Hostile}, {-9.99f, Relations::Neutral}, {9.99f, Relations::Neutral},
                        {10.0f, Relations::Friendly}, {0.0f, Relations::Neutral}};
    for (const Row& r : rows) {
        Game::PlayerRelations standing{Faction::Gang, r.value};
        EXPECT_EQ(standing.CurrentRelations(), r.expected) << r.value;
    }
    Game::PlayerRelations standing;
    standing.SetCurrentRelations(Relations::Hostile);
    EXPECT_FLOAT_EQ(standing.RelationValue, -10.0f);
    standing.SetCurrentRelations(static_cast<Relations>(7));
    EXPECT_FLOAT_EQ(standing.RelationValue, -10.0f) << "another number is ignored";
}

TEST_F(Relation, TheLiveTablesStartFromTheDefaults) {
    Game::RelationManager tables;
    tables.m_DefaultPlayerRaltions = {{Faction::Gang, -3.0f}};
    tables.m_PlayerRelationsListVariable = {{Faction::Police, -10.0f}};
    tables.LoadDefaultPlayerRelationValues();
    ASSERT_EQ(tables.m_PlayerRelationsListVariable.size(), 1u);
    EXPECT_EQ(tables.m_PlayerRelationsListVariable[0].NpcFaction, Faction::Gang);
    EXPECT_FLOAT_EQ(tables.GetPlayerRelations(Faction::Mafia).RelationValue, 0.0f) << "a new entry";
    EXPECT_EQ(tables.m_PlayerRelationsListVariable.size(), 2u);
}

}  // namespace
