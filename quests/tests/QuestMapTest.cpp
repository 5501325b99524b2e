/*
 * Checks what the hub shows for quests on the map and how spontaneous phone quests are offered.
 * One fixture builds marks, an arrow, a target mark and a GPS around two quests; the other builds
 * the spontaneous settings with two branches. What the hub reads on waking has to be in place
 * before WakeHub, because waking places the start marks and picks the next spontaneous quest.
 * Later steps go through calls such as StartQwest, Advance and Frames.
 */
#include <gtest/gtest.h>

#include "QuestWorld.hpp"
#include "quests/marks/UIMarkManager.hpp"
#include "quests/missions/MissionManager.hpp"
#include "quests/quest/QwestProfile.hpp"
#include "quests/spontaneous/StartSpontaiousQuest.hpp"
#include "ui/gps/GPSManager.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"
#include "ui/phone/PhonePanel.hpp"

using namespace questtest;
using Game::MarkForMiniMap;
using Game::GlobalComponent::Qwest::QwestProfile;

namespace {

// Quest "M" has start mark 1 of the hub's mark list; "N" has none.
class QuestMarks : public QuestWorld {
protected:
    void SetUp() override {
        QwestPtr m = MakeQuest("M", 2), n = MakeQuest("N");
        // The id is the position among the children of the mark list, counted from 0, so 1 means
        // the second child, Mark1.
        m->MMMarkId = 1;
        m->StartPosition = {5.0f, 1.0f, 7.0f};
        ShipQuests({m, n});
        engine::GameObject& list = scene->createObject("Marks");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& child = list.createChild("Mark" + std::to_string(i));
            marks.push_back(&child.addComponent<MarkForMiniMap>());
            // Shown beforehand, so that finding marks 0 and 2 hidden later proves the hub hid
            // them.
            marks.back()->ShowIcon();
        }
        hub->MapMarksListTransform = engine::Ref<engine::Transform>(&list.transform());

        engine::GameObject& ui = scene->createObject("Marks UI");
        markManager = &ui.addComponent<Game::UIMarkManager>();
        engine::GameObject& arrow = ui.createChild("Arrow");
        markManager->m_StaticMark.mark = engine::Ref<Game::UIMarkViewBase>(&arrow.addComponent<Game::UIMarkViewBase>());
        // Inactive from the start, so an arrow seen active later was switched on after the set-up.
        arrow.setActive(false);

        engine::GameObject& target = scene->createObject("Target mark");
        hub->MMMark = engine::Ref<MarkForMiniMap>(&target.addComponent<MarkForMiniMap>());
        gps = &scene->createObject("GPS").addComponent<Game::GPSManager>();
        taskTarget = &scene->createObject("Where to go").transform();
        taskTarget->setPosition({30.0f, 0.0f, -4.0f});
    }

    engine::GameObject& ArrowView() const { return markManager->m_StaticMark.mark->gameObject(); }

    std::vector<MarkForMiniMap*> marks;
    Game::UIMarkManager* markManager = nullptr;
    Game::GPSManager* gps = nullptr;
    engine::Transform* taskTarget = nullptr;
};

TEST_F(QuestMarks, AnAvailableQuestShowsItsStartMarkAndStartingItHidesIt) {
    WakeHub();
    EXPECT_FALSE(marks[0]->Drawing()) << "every mark is hidden when the hub wakes";
    EXPECT_FALSE(marks[2]->Drawing());
    EXPECT_TRUE(marks[1]->Drawing());
    EXPECT_TRUE(marks[1]->gameObject().activeSelf());
    // The mark has moved to the start position given to the quest.
    EXPECT_EQ(marks[1]->transform().position(), engine::Vec3(5.0f, 1.0f, 7.0f));
    EXPECT_EQ(Quest("M")->MarkForMiniMap.get(), marks[1]) << "the quest keeps its mark";
    hub->StartQwest(Quest("M"));
    EXPECT_FALSE(marks[1]->Drawing());
    EXPECT_FALSE(marks[1]->gameObject().activeSelf());
    hub->StartQwest(Quest("N"));  // no mark: nothing to show or hide
    EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty());
}

TEST_F(QuestMarks, TheArrowTheMarkAndTheGpsFollowTheMarkedQuestsTarget) {
    WakeHub();
    QwestPtr m = Quest("M");
    hub->StartQwest(m);
    EXPECT_FALSE(ArrowView().activeSelf()) << "the first task has no target";
    // The target mark and the GPS point are brought up to date by a frame, unlike the arrow, so
    // both are read after Frames(1).
    Frames(1);
    EXPECT_FALSE(hub->MMMark->Drawing());
    EXPECT_FALSE(gps->QwestPoint().has_value());

    // Target is run-time data, not one of the task's stored fields, so it is set on the quest
    // fetched after the hub woke. The second task gets it before Advance, which is when the arrow
    // looks for a target.
    m->TasksList[1]->Target = engine::Ref<engine::Transform>(taskTarget);
    Advance(m);  // moving on refreshes the arrow
    EXPECT_TRUE(ArrowView().activeSelf());
    EXPECT_EQ(markManager->TargetStaticMark().get(), taskTarget);
    Frames(1);
    EXPECT_TRUE(hub->MMMark->Drawing());
    EXPECT_EQ(hub->MMMark->transform().position(), taskTarget->position());
    ASSERT_TRUE(gps->QwestPoint().has_value());
    EXPECT_EQ(*gps->QwestPoint(), taskTarget->position());

    // The changed arrow setting is followed by an explicit refresh. The task's target stays set,
    // so switching the arrow back on shows it again.
    QwestProfile::SetQwestArrow(false);
    hub->RefreshQwestArrow();
    EXPECT_FALSE(ArrowView().activeSelf()) << "the player switched the arrow off";
    QwestProfile::SetQwestArrow(true);
    hub->RefreshQwestArrow();
    EXPECT_TRUE(ArrowView().activeSelf());

    // The quest has two tasks, so the second Advance completes it.
    Advance(m);  // complete: nothing is marked
    EXPECT_FALSE(ArrowView().activeSelf());
    Frames(1);
    EXPECT_FALSE(hub->MMMark->Drawing());
    EXPECT_FALSE(gps->QwestPoint().has_value());
}

TEST_F(QuestMarks, AMarkIdPastTheListIsLoggedAndNothingBreaks) {
    std::vector<QwestPtr> quests{MakeQuest("Far")};
    // The list holds three marks, ids 0 to 2. An id beyond it gives a warning, and the quest can
    // still be started without a mark.
    quests[0]->MMMarkId = 9;
    ShipQuests(quests);
    WakeHub();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "names the mini-map mark 9"));
    hub->StartQwest(Quest("Far"));
    EXPECT_EQ(hub->ActiveQwests.size(), 1u);
}

// "Call1" and "Call2" are spontaneous quests (their branches), "Call1" done already.
class SpontaneousQuests : public QuestWorld {
protected:
    void SetUp() override {
        ShipQuests({MakeQuest("Street"), MakeQuest("Call1"), MakeQuest("Call2")});
        engine::GameObject& settingsObject = scene->createObject("Spontaneous");
        settings = &settingsObject.addComponent<Game::StartSpontaiousQuest>();
        // A branch stands for a quest through its object name, so the names must match those of
        // the quests.
        for (const char* name : {"Call1", "Call2"})
            settings->spontaneousQuestBranches.emplace_back(&settingsObject.createChild(name));
        settings->spontaneousQuestBranche = settings->spontaneousQuestBranches[1];
        hub->startSpontaniousQuest = engine::Ref<Game::StartSpontaiousQuest>(settings);
        // Written before the hub wakes, so Call1 counts as finished when the next offer is chosen.
        QwestProfile::SetQwestStatus({{"Call1", true}});
    }
    Game::StartSpontaiousQuest* settings = nullptr;
};

TEST_F(SpontaneousQuests, TheFirstUnfinishedOneIsOfferedAndNoneIsPlacedOnTheMap) {
    WakeHub();
    EXPECT_TRUE(hub->IsSpontanious("Call1"));
    EXPECT_FALSE(hub->IsSpontanious("Street"));
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"Street"}));
    ASSERT_TRUE(hub->nextSpontaneousQuest);
    EXPECT_EQ(hub->nextSpontaneousQuest->Name, "Call2");
    // False means the roll is still to be tried again, true that it is finished.
    EXPECT_FALSE(hub->TryStartSpontaiousQuest()) << "no phone panel to ring: the roll waits";
}

TEST_F(SpontaneousQuests, AnsweringStartsItAndAFailedOneGetsAStartPoint) {
    WakeHub();
    hub->StartNextSpontaneousQuest();
    EXPECT_EQ(Names(hub->ActiveQwests), (std::vector<std::string>{"Call2"}));
    // Failing puts Call2 in the available list behind Street, although a spontaneous quest is not
    // placed there at first.
    hub->QwestFailed(Quest("Call2"));
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"Street", "Call2"}));
}

TEST_F(SpontaneousQuests, WithoutABranchOrAQuestTheRollIsDone) {
    settings->spontaneousQuestBranche = engine::Ref<engine::GameObject>();
    WakeHub();
    EXPECT_TRUE(hub->TryStartSpontaiousQuest());
    hub->nextSpontaneousQuest = nullptr;
    EXPECT_TRUE(hub->TryStartSpontaiousQuest());
}

TEST_F(SpontaneousQuests, ThePhoneRingsWithTheOfferAndAnsweringStartsIt) {
    engine::GameObject& phoneObject = scene->createObject("Phone");
    phoneObject.setActive(false);
    Game::PhonePanel& phone = phoneObject.addComponent<Game::PhonePanel>();
    hub->PhonePanel = engine::Ref<Game::PhonePanel>(&phone);
    Game::MissionManager& missions = scene->createObject("Missions").addComponent<Game::MissionManager>();
    hub->MissionManager = engine::Ref<Game::MissionManager>(&missions);
    WakeHub();

    // A running mission holds the call back without using up the offer: the same call succeeds
    // once the state is Inactive.
    missions.SetState(Game::MissionState::Playing);
    EXPECT_FALSE(hub->TryStartSpontaiousQuest()) << "not while a mission runs";
    EXPECT_FALSE(phone.Ringing());
    missions.SetState(Game::MissionState::Inactive);
    EXPECT_TRUE(hub->TryStartSpontaiousQuest());
    EXPECT_TRUE(phone.Ringing());
    // No frame has passed since the ring, so the full call time is left.
    EXPECT_FLOAT_EQ(phone.TimeLeft(), Game::PhonePanel::DefaultCallTime);
    EXPECT_TRUE(hub->ActiveQwests.empty()) << "nothing starts before the answer";
    phone.AnswerCall();
    EXPECT_EQ(Names(hub->ActiveQwests), (std::vector<std::string>{"Call2"}));
    EXPECT_FALSE(phone.Ringing());
}

}  // namespace
