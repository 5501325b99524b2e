/*
 * Checks which listeners of the event hub hear an event, in what order and with which arguments,
 * and when achievements are loaded and saved. Recording tasks and recording achievements write to
 * one shared Heard() list, so a single comparison covers both the set of listeners and their
 * order. The fixture prepares three quests and two achievements before the hub wakes. A test
 * changes preferences or flags first, calls WakeHub, then starts quests and raises events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "QuestWorld.hpp"
#include "engine/io/Preferences.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/profile/BrelmSerializier.hpp"
#include "foundation/profile/BrelmTypes.hpp"
#include "quests/Achievement.hpp"
#include "ui/game/UIGame.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"

using namespace questtest;

namespace questtest {

// A task that names every event it hears, and may act on a kill.
class RecordingTask : public BaseTask {
public:
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.RecordingTask";
    std::string Label;
    // One hook for all recording tasks, returned by reference so a test can assign it. It outlives
    // a test, so the fixture empties it before and after each one; a left-over hook would act on a
    // fixture that is gone.
    static std::function<void(RecordingTask&)>& OnKill() {
        static std::function<void(RecordingTask&)> f;
        return f;
    }

    void note(const std::string& what) { Heard().push_back(Label + ":" + what); }
    void PlayerDeadEvent(Game::DethType t) override {
        note("PlayerDead " + std::string(Game::GlobalComponent::EnumName(t)));
    }
    void NpcKilledEvent(engine::Vec3, Game::Faction, Game::HitEntity*, Game::HitEntity*) override {
        note("NpcKilled");
        // The kill is noted before the hook runs, so whatever the hook causes is recorded after
        // it. An empty hook is skipped, since calling an empty std::function throws.
        if (OnKill()) OnKill()(*this);
    }
    void PickedQwestItemEvent(engine::Vec3, Game::GlobalComponent::Qwest::QwestPickupType, BaseTask*) override {
        note("PickedQwestItem");
    }
    void PointReachedEvent(engine::Vec3, BaseTask*) override { note("PointReached"); }
    void PointReachedByVehicleEvent(engine::Vec3, BaseTask*, Game::DrivableVehicle*) override {
        note("PointReachedByVehicle");
    }
    void GetIntoVehicleEvent(Game::DrivableVehicle*) override { note("GetIntoVehicle"); }
    void GetOutVehicleEvent(Game::DrivableVehicle*) override { note("GetOutVehicle"); }
    void PickUpCollectionEvent(const std::string&) override { note("PickUpCollection"); }
    void GetLevelEvent(int) override { note("GetLevel"); }
    void GetShopEvent() override { note("GetShop"); }
    void VehicleDrawingEvent(Game::DrivableVehicle*) override { note("VehicleDrawing"); }
    void BuyItemEvent(Game::GameItem*) override { note("BuyItem"); }
    void ToFarFromQuestTargetEvent() override { note("ToFarFromQuestTarget"); }
    void QuestTimerEvent() override { note("QuestTimer"); }
    void QuestAreaPlayerPresenceEvent(bool) override { note("QuestAreaPlayerPresence"); }

    static constexpr auto fields() {
        // Adds Label to the base task's fields, so the name used in the notes is part of the
        // task's serialised data.
        return std::tuple_cat(BaseTask::fields(), std::tuple{ENGINE_FIELD(RecordingTask, Label)});
    }
};

}  // namespace questtest

BRELM_REGISTER_DERIVED(Game::GlobalComponent::Qwest::BaseTask, questtest::RecordingTask);

namespace {

using QwestPickupType = Game::GlobalComponent::Qwest::QwestPickupType;

// An achievement that names every event it hears.
class RecordingAchievement : public Game::Achievement {
public:
    void note(const std::string& what) { Heard().push_back(achievementName + ":" + what); }
    void PlayerDeadEvent(Game::DethType t) override {
        note("PlayerDead " + std::string(Game::GlobalComponent::EnumName(t)));
    }
    void NpcKilledEvent(engine::Vec3, Game::Faction, Game::HitEntity*, Game::HitEntity*) override { note("NpcKilled"); }
    void PickedQwestItemEvent(engine::Vec3, Game::GlobalComponent::Qwest::QwestPickupType, BaseTask*) override {
        note("PickedQwestItem");
    }
    void PointReachedEvent(engine::Vec3, BaseTask*) override { note("PointReached"); }
    void PointReachedByVehicleEvent(engine::Vec3, BaseTask*, Game::DrivableVehicle*) override {
        note("PointReachedByVehicle");
    }
    void GetIntoVehicleEvent(Game::DrivableVehicle*) override { note("GetIntoVehicle"); }
    void GetOutVehicleEvent(Game::DrivableVehicle*) override { note("GetOutVehicle"); }
    void PickUpCollectionEvent(const std::string&) override { note("PickUpCollection"); }
    void GetLevelEvent(int) override { note("GetLevel"); }
    void GetShopEvent() override { note("GetShop"); }
    void VehicleDrawingEvent(Game::DrivableVehicle*) override { note("VehicleDrawing"); }
    void Init() override {
        Achievement::Init();
        // Set after the base Init so that nothing there replaces it. A fresh record then reads not
        // done, 0 of 5, which the loading test looks for.
        achiveParams.achiveTarget = 5;
    }
};

// Builds a quest with one task labelled with the quest's own name, so a note such as Q1:NpcKilled
// tells which quest heard the event.
QwestPtr RecordingQuest(const std::string& name) {
    auto task = std::make_shared<RecordingTask>();
    task->Label = name;
    auto q = std::make_shared<Qwest>(std::vector<std::shared_ptr<BaseTask>>{task});
    q->Name = name;
    q->QwestTitle = name;
    return q;
}

class QuestEvents : public QuestWorld {
protected:
    void SetUp() override {
        RecordingTask::OnKill() = nullptr;
        ShipQuests({RecordingQuest("Q1"), RecordingQuest("Q2"), RecordingQuest("Q3")});
        // The achievements sit on children of the hub's object and exist before the hub wakes,
        // which is when it gathers them. Their order of creation is the order the tests expect in
        // the notes.
        first = &hubObject->createChild("First").addComponent<RecordingAchievement>();
        first->achievementName = "A1";
        second = &hubObject->createChild("Second").addComponent<RecordingAchievement>();
        second->achievementName = "A2";
    }
    void TearDown() override { RecordingTask::OnKill() = nullptr; }

    RecordingAchievement* first = nullptr;
    RecordingAchievement* second = nullptr;
};

// One row of the routing table: the event's name as the notes spell it, a call that raises it, and
// which of the two groups must hear it.
struct Route {
    const char* name;
    std::function<void(Game::IEvent&)> raise;
    bool toQuests;
    bool toAchievements;
};

TEST_F(QuestEvents, EachEventReachesTheQuestsTheAchievementsOrBothInThatOrder) {
    WakeHub();
    // Q3 stays unstarted, so a note from it would mean that events also reach quests that are not
    // active.
    hub->StartQwest(Quest("Q1"));
    hub->StartQwest(Quest("Q2"));
    const Route routes[] = {
        {"NpcKilled", [](Game::IEvent& e) { e.NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr); }, true, true},
        {"PickedQwestItem", [](Game::IEvent& e) { e.PickedQwestItemEvent({}, QwestPickupType::Case, nullptr); }, true,
         true},
        {"PointReached", [](Game::IEvent& e) { e.PointReachedEvent({}, nullptr); }, true, true},
        {"PointReachedByVehicle", [](Game::IEvent& e) { e.PointReachedByVehicleEvent({}, nullptr, nullptr); }, true,
         true},
        {"GetIntoVehicle", [](Game::IEvent& e) { e.GetIntoVehicleEvent(nullptr); }, true, true},
        {"GetOutVehicle", [](Game::IEvent& e) { e.GetOutVehicleEvent(nullptr); }, true, true},
        {"PickUpCollection", [](Game::IEvent& e) { e.PickUpCollectionEvent("Toys"); }, false, true},
        {"GetLevel", [](Game::IEvent& e) { e.GetLevelEvent(3); }, false, true},
        {"GetShop", [](Game::IEvent& e) { e.GetShopEvent(); }, false, true},
        {"VehicleDrawing", [](Game::IEvent& e) { e.VehicleDrawingEvent(nullptr); }, false, true},
        {"BuyItem", [](Game::IEvent& e) { e.BuyItemEvent(nullptr); }, true, false},
        {"ToFarFromQuestTarget", [](Game::IEvent& e) { e.ToFarFromQuestTargetEvent(); }, true, false},
        {"QuestTimer", [](Game::IEvent& e) { e.QuestTimerEvent(); }, true, false},
        {"QuestAreaPlayerPresence", [](Game::IEvent& e) { e.QuestAreaPlayerPresenceEvent(true); }, true, false},
    };
    for (const Route& route : routes) {
        Heard().clear();
        route.raise(*hub->Event);
        // Quests come first in the order they were started, then achievements. For BuyItem the
        // list is Q1:BuyItem, Q2:BuyItem; for GetShop it is A1:GetShop, A2:GetShop.
        std::vector<std::string> expected;
        if (route.toQuests)
            for (const char* q : {"Q1", "Q2"}) expected.push_back(std::string(q) + ":" + route.name);
        if (route.toAchievements)
            for (const char* a : {"A1", "A2"}) expected.push_back(std::string(a) + ":" + route.name);
        EXPECT_EQ(Heard(), expected) << route.name;
    }
}

TEST_F(QuestEvents, ADeathReachesQuestsWithoutItsKindAndAchievementsWithIt) {
    WakeHub();
    hub->StartQwest(Quest("Q1"));
    // Shooting is raised, yet the quest is told None while both achievements get Shooting, so the
    // two groups must not be handed the same argument.
    hub->Event->PlayerDeadEvent(Game::DethType::Shooting);
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"Q1:PlayerDead None", "A1:PlayerDead Shooting", "A2:PlayerDead Shooting"}));
}

TEST_F(QuestEvents, QuestsStartedOrEndedByAHandlerHearFromTheNextEventOn) {
    WakeHub();
    hub->StartQwest(Quest("Q1"));
    hub->StartQwest(Quest("Q2"));
    RecordingTask::OnKill() = [this](RecordingTask& task) {
        // The hook runs for the other tasks as well; without this check Q2's kill would start Q3
        // and fail Q2 a second time.
        if (task.Label != "Q1") return;
        hub->StartQwest(Quest("Q3"));
        hub->QwestFailed(Quest("Q2"));
    };
    hub->Event->NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr);
    // Q3 is active by now but stays silent, and Q2 is still heard although it failed during Q1's
    // handler.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Q1:NpcKilled", "Q2:NpcKilled", "A1:NpcKilled", "A2:NpcKilled"}))
        << "the walk goes over the quests as they were when the event came";
    // Removed so the second event shows the new set of quests, Q1 and Q3, without changing it
    // again.
    RecordingTask::OnKill() = nullptr;
    Heard().clear();
    hub->Event->NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Q1:NpcKilled", "Q3:NpcKilled", "A1:NpcKilled", "A2:NpcKilled"}));
}

TEST_F(QuestEvents, AchievementsAreGatheredLoadedAndOnlyUnfinishedOnesHear) {
    // A2 was claimed in an earlier session.
    const Game::Achievement::SaveLoadAchievmentStruct done(true, 5, 5);
    // The stored record must be there before the hub wakes, since waking loads it. Its key is the
    // prefix v1_3_ followed by the achievement's name.
    engine->prefs().setString("v1_3_A2", Game::GlobalComponent::BrelmSerializier::JSONSerialize(done));
    WakeHub();
    ASSERT_EQ(hub->allAchievements.size(), 2u);
    EXPECT_EQ(first->achiveParams, Game::Achievement::SaveLoadAchievmentStruct(false, 0, 5)) << "fresh, from Init";
    EXPECT_TRUE(second->achiveParams.isDone);
    // A finished achievement stays in allAchievements but is left out of the active list, so the
    // level event below is noted by A1 alone.
    ASSERT_EQ(hub->activeAchievements.size(), 1u);
    EXPECT_EQ(hub->activeAchievements[0].get(), first);
    hub->Event->GetLevelEvent(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A1:GetLevel"}));
    EXPECT_EQ(
        Stored("A1"),
        R"({"isDone":false,"achiveCounter":0,"achiveTarget":5,"$type":"Game.Achievement+SaveLoadAchievmentStruct"})")
        << "loading a missing record stores the fresh one";
}

TEST_F(QuestEvents, ResettingAchievementsStoresThemFreshBeforeTheyAreLoaded) {
    Game::Achievement::SaveLoadAchievmentStruct done(true, 5, 5);
    engine->prefs().setString("v1_3_A2", Game::GlobalComponent::BrelmSerializier::JSONSerialize(done));
    // A2 has the same finished record as in the loading test, so the flag alone makes the
    // difference: both achievements end up active.
    hub->AchievmentsReset = true;
    WakeHub();
    EXPECT_FALSE(second->achiveParams.isDone);
    EXPECT_EQ(hub->activeAchievements.size(), 2u);
}

TEST_F(QuestEvents, AchievementsAreSavedOnPauseQuitTheMenuAndThePausePanel) {
    // The screen exists before the hub wakes so that the hub can listen to its events.
    Game::UIGame& screen = scene->createObject("UI").addComponent<Game::UIGame>();
    WakeHub();
    // Looks for the counter's present value in A1's stored record. A new value is set before each
    // kind of save below, so a record left by an earlier one cannot pass.
    const auto counterStored = [&] {
        return Stored("A1").find(R"("achiveCounter":)" + std::to_string(first->achiveParams.achiveCounter)) !=
               std::string::npos;
    };
    first->achiveParams.achiveCounter = 1;
    engine->pause(false);
    EXPECT_FALSE(counterStored()) << "resuming saves nothing";
    engine->pause(true);
    EXPECT_TRUE(counterStored());
    first->achiveParams.achiveCounter = 2;
    screen.OnPausePanelOpen.raise();
    EXPECT_TRUE(counterStored());
    first->achiveParams.achiveCounter = 3;
    screen.OnExitInMenu.raise();
    EXPECT_TRUE(counterStored());
    first->achiveParams.achiveCounter = 4;
    engine->quit();
    EXPECT_TRUE(counterStored());
}

TEST_F(QuestEvents, SavingTheAchievementsStoresTheCollectionsToo) {
    Game::CollectionPickUpsManager& collections =
        scene->createObject("Collections").addComponent<Game::CollectionPickUpsManager>();
    WakeHub();
    hub->SaveAchievements();
    // With no flags the array is not written at all, not even its length key.
    EXPECT_FALSE(Game::BaseProfile::HasKey("CollectionsLength")) << "no flags yet: nothing stored";
    collections.collectinBools = {false, true, true};
    engine->pause(true);
    EXPECT_EQ(Game::BaseProfile::ResolveArray<bool>("Collections"), (std::vector<bool>{false, true, true}));
}

TEST_F(QuestEvents, ASecondHubKeepsTheFirstAsTheInstanceAndStillReadsItsQuests) {
    WakeHub();
    engine::GameObject& other = scene->createObject("Hub2");
    Game::GameEventManager& later = other.addComponent<Game::GameEventManager>();
    EXPECT_EQ(Game::GameEventManager::Instance(), hub);
    // The second hub has its own list of the three prepared quests, although Instance() keeps
    // naming the first.
    EXPECT_EQ(later.allQwests.size(), 3u);
}

}  // namespace
