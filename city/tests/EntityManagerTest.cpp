/*
 * Checks the registry of living and killed entities, the rewards it pays for the player's kills
 * and the pace of its alarms. start() builds the hero before the managers that look for him and
 * subscribes to the kill event; npc() then makes entities whose Initialization registers them. A
 * death moves an entity from the registered to the killed, and may add experience and raise the
 * event, depending on the killer and on how the victim's faction stands with the player.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "city/EntityManager.hpp"
#include "city/FactionsManager.hpp"
#include "city/RelationManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/stats/LevelManager.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

using namespace engine;
using Game::EntityManager;
using Game::Faction;
using Game::HitEntity;

namespace {

// Tests call start() first: factions, counters and the kill list stay empty or null until then.
class Registry : public testkit::EngineTest {
protected:
    // The hero, the managers that find him, the factions, the counters and levels.
    void start() {
        Game::BaseProfile::StoreValue(std::int32_t{1}, "LvLPlayerInfo");
        hero = &object("Hero").addComponent<Game::Player>();
        hero->Faction = Faction::Player;
        GameObject& managers = object("Managers");
        managers.addComponent<Game::PlayerManager>();
        managers.addComponent<Game::PlayerInteractionsManager>();
        factions = &managers.addComponent<Game::FactionsManager>();
        counters = &managers.addComponent<Game::PlayerInfoManager>();
        managers.addComponent<Game::LevelManager>();
        // Collects each victim the event reports, so a test can tell a kill credited to the player
        // from a kill that merely happened.
        EntityManager::Instance().PlayerKillEvent.add([this](HitEntity* victim) { playerKills.push_back(victim); });
    }

    HitEntity& npc(Faction faction, float experience = 100.0f) {
        HitEntity& e = object("Npc").addComponent<HitEntity>();
        // Faction and reward are set before Initialization, which also enters the entity in the
        // registry.
        e.Faction = faction;
        e.ExperienceForAKill = experience;
        e.Initialization(true, true);
        return e;
    }
    int experience() const { return counters->GetInfoValue(Game::PlayerInfoType::Experience); }

    Game::Player* hero = nullptr;
    Game::FactionsManager* factions = nullptr;
    Game::PlayerInfoManager* counters = nullptr;
    std::vector<HitEntity*> playerKills;
};

// An entity is either registered or killed, never both: Die() moves it one way and Resurrect()
// moves it back.
TEST_F(Registry, RegistrationIsOnceAndADeathMovesTheEntityToTheKilled) {
    start();
    EntityManager& registry = EntityManager::Instance();
    HitEntity& e = npc(Faction::Gang);
    registry.Register(e);
    EXPECT_EQ(registry.enemies().size(), 1u) << "re-registering does not duplicate";
    e.Die();
    EXPECT_FALSE(registry.IsRegistered(e));
    EXPECT_TRUE(registry.EntityWasKilled(e));
    e.Resurrect(true);
    EXPECT_TRUE(registry.IsRegistered(e));
    EXPECT_FALSE(registry.EntityWasKilled(e)) << "registered again: no longer killed";
}

TEST_F(Registry, ThePlayersKillsPayExperienceUnlessTheVictimIsAFriend) {
    start();
    // Written straight into the live standings, at -10 and 10, so that the rows meet a hostile and
    // a friendly faction without any crimes or saved data.
    factions->m_RelationManager->GetPlayerRelations(Faction::Gang).RelationValue = -10.0f;
    factions->m_RelationManager->GetPlayerRelations(Faction::Civilian).RelationValue = 10.0f;
    struct Row {
        Faction faction;
        float reward;
        bool byPlayer;
        int experience;
        bool killEvent;
    };
    const Row rows[] = {
        {Faction::Gang, 100.0f, true, 100, true},    // hostile
        {Faction::Police, 37.9f, true, 37, true},    // neutral; truncated
        {Faction::Civilian, 100.0f, true, 0, true},  // friendly: no experience, still a kill
        {Faction::Gang, 100.0f, false, 0, false},    // someone else's kill
        {Faction::Player, 100.0f, true, 0, true},    // the player's own side is friendly
    };
    for (const Row& r : rows) {
        // Experience adds up over the rows, so each row checks the difference. The kill list is
        // emptied for the same reason.
        const int before = experience();
        playerKills.clear();
        HitEntity& victim = npc(r.faction, r.reward);
        // A killer who is not the player, for the row where the reward and the event must both
        // stay away.
        HitEntity& other = npc(Faction::Gang);
        victim.Die(r.byPlayer ? static_cast<HitEntity*>(hero) : &other);
        EXPECT_EQ(experience() - before, r.experience) << static_cast<int>(r.faction) << " " << r.byPlayer;
        EXPECT_EQ(playerKills.size(), r.killEvent ? 1u : 0u) << static_cast<int>(r.faction) << " " << r.byPlayer;
    }
}

// The refused calls in between must not restart the wait: the shooter is turned down at once and
// again at 1.98 s, yet succeeds at 2.02 s, counted from the last alarm that went through.
TEST_F(Registry, EachDisturberAlarmsAtOnceThenAtMostOnceEveryTwoSeconds) {
    start();
    EntityManager& registry = EntityManager::Instance();
    HitEntity& shooter = npc(Faction::Gang);
    HitEntity& other = npc(Faction::Police);
    EXPECT_FALSE(registry.OverallAlarm(nullptr, hero, {}, 20.0f)) << "no disturber, no alarm";
    // Early in the level, where 2 s back and forth again rounds above the time.
    frames(5);
    EXPECT_TRUE(registry.OverallAlarm(&shooter, hero, {}, 20.0f)) << "the first at once";
    EXPECT_FALSE(registry.OverallAlarm(&shooter, hero, {}, 20.0f));
    EXPECT_TRUE(registry.OverallAlarm(&other, hero, {}, 20.0f)) << "each disturber has its own wait";
    frames(99);
    EXPECT_FALSE(registry.OverallAlarm(&shooter, hero, {}, 20.0f)) << "1.98 s later";
    frames(2);
    EXPECT_TRUE(registry.OverallAlarm(&shooter, hero, {}, 20.0f)) << "2.02 s later";
}

// Instance() follows the current engine rather than one object per process, so entities of one
// host cannot show up in the next.
TEST_F(Registry, EachHostHasItsOwnRegistry) {
    start();
    npc(Faction::Gang);
    ASSERT_EQ(EntityManager::Instance().enemies().size(), 1u);
    {
        // A host made now is the current one until it goes.
        FixedWallClock clock;
        // The options hold a pointer to the clock. It is declared before the engine and therefore
        // destroyed after it.
        EngineOptions options;
        options.wallClock = &clock;
        Engine other(std::move(options));
        EXPECT_TRUE(EntityManager::Instance().enemies().empty()) << "a fresh registry for the new host";
    }
}

}  // namespace
