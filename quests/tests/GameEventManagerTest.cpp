/*
 * Checks how the event hub passes level and kill events to its active achievements. The tests put
 * achievements into activeAchievements by hand, raise events through hub.Event and compare what
 * the recording achievements collected. One case changes the list while an event is being
 * delivered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/EngineFixture.hpp"
#include "player/damage/HitEntity.hpp"
#include "quests/Achievement.hpp"
#include "quests/GameEventManager.hpp"

using namespace engine;
using Game::GameEventManager;

namespace {

class Counter : public Game::Achievement {
public:
    std::vector<int> levels;
    // Takes effect together with completeOnFirst; unless both are set, the achievement just
    // records.
    GameEventManager* hub = nullptr;
    bool completeOnFirst = false;
    void GetLevelEvent(int level) override {
        levels.push_back(level);
        if (completeOnFirst && hub) hub->activeAchievements.clear();  // done: leaves the active list
    }
};

// Overrides nothing, so its place in the list shows that an achievement ignoring an event does not
// stop the ones after it.
class PlainAchievement : public Game::Achievement {};

// Records the kills it hears of.
class KillCounter : public Game::Achievement {
public:
    std::vector<Game::HitEntity*> victims;
    std::vector<Game::HitEntity*> killers;
    std::vector<Game::Faction> factions;
    void NpcKilledEvent(Vec3, Game::Faction faction, Game::HitEntity* victim, Game::HitEntity* killer) override {
        victims.push_back(victim);
        killers.push_back(killer);
        factions.push_back(faction);
    }
};

class EventHub : public testkit::EngineTest {};

TEST_F(EventHub, TheLevelEventReachesEveryActiveAchievement) {
    GameObject& o = object("Hub");
    GameEventManager& hub = o.addComponent<GameEventManager>();
    EXPECT_EQ(GameEventManager::Instance(), &hub);
    Counter& first = o.addComponent<Counter>();
    Counter& second = o.addComponent<Counter>();
    PlainAchievement& plain = o.addComponent<PlainAchievement>();
    first.hub = &hub;
    first.completeOnFirst = true;
    // The achievement that clears the list stands first, so the two after it are still due when
    // the list becomes empty.
    hub.activeAchievements = {Ref<Game::Achievement>(&first), Ref<Game::Achievement>(&plain),
                              Ref<Game::Achievement>(&second)};
    hub.Event->GetLevelEvent(4);
    EXPECT_EQ(first.levels, (std::vector<int>{4}));
    EXPECT_EQ(second.levels, (std::vector<int>{4})) << "a change of the list applies from the next event";
    // The list is empty by now, so this event reaches nobody and second keeps its single entry.
    hub.Event->GetLevelEvent(5);
    EXPECT_EQ(second.levels.size(), 1u);

    GameEventManager& later = object("Later").addComponent<GameEventManager>();
    EXPECT_EQ(GameEventManager::Instance(), &hub) << "the first hub stays";
    (void)later;
}

TEST_F(EventHub, TheKillEventReachesEveryActiveAchievementWithItsArguments) {
    GameObject& o = object("Hub");
    GameEventManager& hub = o.addComponent<GameEventManager>();
    KillCounter& counter = o.addComponent<KillCounter>();
    PlainAchievement& plain = o.addComponent<PlainAchievement>();
    hub.activeAchievements = {Ref<Game::Achievement>(&plain), Ref<Game::Achievement>(&counter)};
    Game::HitEntity& victim = object("Victim").addComponent<Game::HitEntity>();
    Game::HitEntity& killer = object("Killer").addComponent<Game::HitEntity>();
    hub.Event->NpcKilledEvent({1.0f, 2.0f, 3.0f}, Game::Faction::Police, &victim, &killer);
    // A kill without a killer must still be delivered, with the null pointer passed on as it is.
    hub.Event->NpcKilledEvent({}, Game::Faction::Gang, &victim, nullptr);
    EXPECT_EQ(counter.victims, (std::vector<Game::HitEntity*>{&victim, &victim}));
    EXPECT_EQ(counter.killers, (std::vector<Game::HitEntity*>{&killer, nullptr}));
    EXPECT_EQ(counter.factions, (std::vector<Game::Faction>{Game::Faction::Police, Game::Faction::Gang}));
}

}  // namespace
