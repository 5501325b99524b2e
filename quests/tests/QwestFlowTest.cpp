/*
 * Drives the quest hub through whole quest lives and checks what each step leaves behind: the
 * available and active lists, the start points in the scene, the stored status text, the log lines
 * and the task callbacks. The path is the same throughout: quests are shipped, the hub is woken,
 * and quests are then started, advanced, failed or cancelled by calls on the hub or on a task.
 * Order matters, because quests have to be shipped before the hub wakes, and a quest has to be
 * available before it can start. Tests look quests up by name after waking instead of keeping the
 * objects they built.
 */
#include <gtest/gtest.h>

#include "QuestWorld.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/scene/Transform.hpp"
#include "quests/quest/QwestProfile.hpp"
#include "quests/quest/QwestStart.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/music/BackgroundMusic.hpp"

using namespace questtest;
using Game::GlobalComponent::Qwest::QwestProfile;
using Game::GlobalComponent::Qwest::QwestStart;

namespace {

// The stored status is compared as whole text, so this type name has to match the saved one to the
// character, spaces after the commas included.
constexpr const char* kTextBoolDictionary =
    "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089],[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The type entry comes last, and the comma is written only when there are members. StatusText("")
// gives an object with the type alone, while "A":true as members gives {"A":true,"$type":"..."}.
std::string StatusText(const std::string& members) {
    return "{" + members + (members.empty() ? "" : ",") + "\"$type\":\"" + kTextBoolDictionary + "\"}";
}

// Root "A" (two tasks) -> child "B" -> grandchild "C"; a second root "D".
class QuestTree : public QuestWorld {
protected:
    // Ships the tree but leaves the hub asleep, so a test can still ship a changed tree over this
    // one before it calls WakeHub().
    void SetUp() override { ShipQuests(Tree()); }

    // Builds new quest objects on each call, so a test may alter its copy or ship the tree again
    // after a restart. The order of the returned list is the order the tests expect in allQwests,
    // and it puts A before D among the roots.
    static std::vector<QwestPtr> Tree() {
        QwestPtr a = MakeQuest("A", 2), b = MakeQuest("B"), c = MakeQuest("C"), d = MakeQuest("D");
        a->StartPosition = {10.0f, 0.0f, 20.0f};
        // Together with a base size of 1 this gives the scale of 2.5 that the waking test expects
        // of A's start point.
        a->AdditionalStartPointRadius = 1.5f;
        Follow(a, b);
        Follow(b, c);
        return {a, b, c, d};
    }

    // Starts the quest and takes every step to its end.
    void Complete(const std::string& name) {
        QwestPtr q = Quest(name);
        // The quest has to be available here. StartQwest ignores any other quest, and the loop
        // would then end at once with nothing completed and no failure reported. A two-task quest
        // such as A takes two turns of the loop.
        hub->StartQwest(q);
        while (std::find(hub->ActiveQwests.begin(), hub->ActiveQwests.end(), q) != hub->ActiveQwests.end()) Advance(q);
    }

    // Collects the start points below the hub object whose weak link still leads to a quest. The
    // pointers belong to the scene, so they should be used before the engine is restarted.
    std::vector<QwestStart*> StartPoints() const {
        std::vector<QwestStart*> points;
        for (QwestStart* s : hubObject->getAllInChildren<QwestStart>())
            if (!s->Qwest.expired()) points.push_back(s);
        return points;
    }
};

TEST_F(QuestTree, WakingPlacesRootQuestsOnTheMapAndHoldsBackTheirChildren) {
    WakeHub();
    EXPECT_EQ(Names(hub->allQwests), (std::vector<std::string>{"A", "B", "C", "D"}));
    // B and C are known to the hub but held back: a child becomes available only when its own
    // parent has been completed.
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"A", "D"}));
    const std::vector<QwestStart*> points = StartPoints();
    // Stops the test on a wrong count, since the checks below index into the vector.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->Qwest.lock(), Quest("A"));
    EXPECT_EQ(points[0]->transform().position(), engine::Vec3(10.0f, 0.0f, 20.0f));
    EXPECT_EQ(points[0]->transform().localScale(), engine::Vec3(2.5f, 2.5f, 2.5f));
    EXPECT_EQ(Stored("QwestStatus"), StatusText("")) << "reading a missing dictionary stores the empty one";
}

TEST_F(QuestTree, CompletingAQuestStoresItPaysItsLinesAndPlacesItsChildren) {
    WakeHub();
    QwestPtr a = Quest("A");
    hub->StartQwest(a);
    // Starting does three things at once: it marks the quest, adds it to the active list and takes
    // it off the available list.
    EXPECT_EQ(hub->MarkedQwest, a);
    EXPECT_EQ(Names(hub->ActiveQwests), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D"}));
    // A has two tasks, so the first call moves to A.2 and the second ends the quest.
    Advance(a);
    Advance(a);
    // The order is part of the check: a task reports its end before the next one reports its
    // start.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A.1:start", "A.1:done", "A.2:start", "A.2:done"}));
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(hub->MarkedQwest, nullptr) << "no active quest is left to mark";
    // B is added behind D, which was already waiting. C stays out because its parent is now B, not
    // A.
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "B"}));
    EXPECT_EQ(Stored("QwestStatus"), StatusText(R"("A":true)"));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"'A title' starting.", "'A title' complete!"}));
}

TEST_F(QuestTree, CompletedQuestsStayCompletedAcrossARestartAndTheirChildrenArePlaced) {
    WakeHub();
    Complete("A");
    Complete("D");
    // The restart replaces the hub and its lists, while the stored status lives on. Only that text
    // can tell the new hub that A and D are done.
    StartEngine();
    ShipQuests(Tree());
    WakeHub();
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"B"})) << "A and D are done, C waits for B";
    Complete("B");
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"C"}));
    // Entries stand in the order of completion, and B is added to the two that were read back
    // after the restart.
    EXPECT_EQ(Stored("QwestStatus"), StatusText(R"("A":true,"D":true,"B":true)"));
}

TEST_F(QuestTree, ARepeatableQuestComesBackAtOnceIsNeverStoredAndPlacesNoChildren) {
    std::vector<QwestPtr> quests = Tree();
    // The flag is set before shipping because the hub works from the shipped definitions.
    quests[0]->RepeatableQuest = true;
    ShipQuests(quests);
    WakeHub();
    // Complete() watches the active list, so it ends even though the quest is available again at
    // the same moment.
    Complete("A");
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "A"}));
    EXPECT_EQ(Stored("QwestStatus"), StatusText(""));
    // The second round shows that the returned quest can really be started, and that it comes back
    // once rather than piling up in the list.
    Complete("A");
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "A"}));
}

TEST_F(QuestTree, AStepBackWithoutAPreviousTaskCompletesTheQuest) {
    WakeHub();
    QwestPtr a = Quest("A");
    hub->StartQwest(a);
    // The first task has no previous one, so lock() yields null. Moving to a null task is how a
    // quest ends, and it counts as completed here even though A.2 was never played.
    a->MoveToTask(a->GetCurrentTask()->PrevTask.lock());
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(Stored("QwestStatus"), StatusText(R"("A":true)"));
}

TEST_F(QuestTree, AFailedQuestEndsItsTaskUnsuccessfullyAndIsPlacedAgain) {
    WakeHub();
    QwestPtr a = Quest("A");
    hub->StartQwest(a);
    // Heard() hands out the shared record itself, so clearing it drops A.1:start and leaves just
    // what the failure causes.
    Heard().clear();
    hub->QwestFailed(a);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A.1:failed"}));
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "A"}));
    // Waking made two points, for A and D. The one A was started from is still counted at this
    // moment, so the new one makes three.
    EXPECT_EQ(StartPoints().size(), 3u) << "the failed quest gets a new start point";
    hub->QwestFailed(a);  // not active: ignored
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "A"}));
    EXPECT_EQ(LogLines().back(), "'A title' failed!");
    // Calling back() on an empty container is undefined, so the test stops here if no line is
    // queued.
    ASSERT_FALSE(logManager->QueuedLines().empty());
    EXPECT_EQ(logManager->QueuedLines().back()->color(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Stored("QwestStatus"), StatusText(""));
}

TEST_F(QuestTree, AFailedQuestPlaysItsPointSoundAtTheWorldOrigin) {
    engine::GameObject& sample = scene->createObject("PointSound");
    // The sample is kept inactive, so the search below skips it and finds only a source that was
    // made to play.
    sample.setActive(false);
    sample.addComponent<engine::AudioSource>();
    engine::GameObject& sounds = scene->createObject("Sounds");
    Game::PointSoundManager& manager = sounds.addComponent<Game::PointSoundManager>();
    manager.pointSound = engine::Ref<engine::GameObject>(&sample);
    manager.AudioClips = {{"QwestFailed", {}, engine::AudioClip::create("fail", 2.0f), 1.0f, Game::TypeOfSound::Fail}};
    WakeHub();
    hub->StartQwest(Quest("A"));
    hub->QwestFailed(Quest("A"));
    std::vector<engine::AudioSource*> playing;
    for (engine::AudioSource* a : engine->world().findAll<engine::AudioSource>())
        if (a->gameObject().activeInHierarchy() && a->isPlaying()) playing.push_back(a);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->clip()->name(), "fail");
    // The sound is placed at the origin and not at A's start position of 10, 0, 20.
    EXPECT_EQ(playing[0]->transform().position(), engine::Vec3());
}

TEST_F(QuestTree, AQuestFailedWhileAvailableIsNotPlacedASecondTime) {
    WakeHub();
    QwestPtr a = Quest("A");
    hub->StartQwest(a);
    hub->availableQwests.push_back(a);  // placed again by some other path
    hub->QwestFailed(a);
    // A is listed once: failing a quest must look for it in the available list before adding it.
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "A"}));
}

TEST_F(QuestTree, ACancelledQuestLeavesTheMapUntilItsCancelIsReset) {
    WakeHub();
    QwestPtr a = Quest("A");
    hub->StartQwest(a);
    // Unlike a failure, a cancel does not put the quest back on the available list; that waits for
    // ResetQwestCancel below.
    hub->QwestCancel(a);
    EXPECT_EQ(Heard().back(), "A.1:cancel");
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D"}));
    EXPECT_EQ(LogLines().back(), "A title canceled");
    hub->ResetQwestCancel(a);
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"D", "A"}));
}

TEST_F(QuestTree, OnlyAvailableQuestsStart) {
    WakeHub();
    hub->StartQwest(Quest("B"));  // its parent is not completed
    EXPECT_TRUE(hub->ActiveQwests.empty());
    hub->StartQwest(Quest("A"));
    hub->StartQwest(Quest("A"));  // active already, no longer available
    EXPECT_EQ(Names(hub->ActiveQwests), (std::vector<std::string>{"A"}));
    // Three calls lead to one start. The refused ones leave no trace, neither a callback nor an
    // entry in a list.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A.1:start"}));
}

// A time quest "T" of two tasks (the second adds 12.7 seconds) and a plain quest "P".
class TimeQuests : public QuestWorld {
protected:
    void SetUp() override {
        QwestPtr t = MakeQuest("T", 2), p = MakeQuest("P", 2), other = MakeQuest("Other");
        // The timer value is what makes T a time quest. P gets extra seconds on a task but no
        // timer, which sets up the case where extra time is ignored.
        t->TimerValue = 2.0f;
        t->TasksList[1]->AdditionalTimer = 12.7f;
        p->TasksList[1]->AdditionalTimer = 5.0f;
        ShipQuests({t, p, other});
        WakeHub();
    }
};

TEST_F(TimeQuests, WhileATimeQuestRunsOnlyItHearsQuestEventsAndNoOtherQuestStarts) {
    // P has to start first, because no other quest can start once T is running.
    hub->StartQwest(Quest("P"));
    hub->StartQwest(Quest("T"));
    EXPECT_EQ(hub->CurrentTimeQwest, Quest("T"));
    EXPECT_EQ(hub->MarkedQwest, Quest("T"));
    EXPECT_TRUE(hub->TimeQwestActive());
    hub->StartQwest(Quest("Other"));
    EXPECT_EQ(Names(hub->ActiveQwests), (std::vector<std::string>{"P", "T"})) << "starting is refused";
    Heard().clear();
    // Both quests are active, yet only T hears the kill. P is muted for as long as T is the
    // current time quest.
    hub->Event->NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"T.1:kill"}));
    // Two steps complete T's two tasks, which lifts the mute from P.
    Advance(Quest("T"));
    Advance(Quest("T"));
    EXPECT_FALSE(hub->TimeQwestActive());
    Heard().clear();
    hub->Event->NpcKilledEvent({}, Game::Faction::Gang, nullptr, nullptr);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"P.1:kill"})) << "the other quest hears again";
}

TEST_F(TimeQuests, TheCountdownFailsTheQuestWhenItRunsOut) {
    hub->StartQwest(Quest("T"));
    EXPECT_TRUE(timer->countdown);
    EXPECT_EQ(timerText->text, "00:02");
    EXPECT_TRUE(timerText->gameObject().activeSelf());
    // The two seconds must outlast 99 frames and be over after 102. The small gap avoids pinning
    // the exact frame, which would depend on rounding in the summed frame times.
    Frames(99);
    EXPECT_EQ(Names(hub->ActiveQwests), (std::vector<std::string>{"T"}));
    Frames(3);
    EXPECT_TRUE(hub->ActiveQwests.empty());
    EXPECT_FALSE(hub->TimeQwestActive());
    EXPECT_FALSE(timer->countdown);
    EXPECT_FALSE(timerText->gameObject().activeSelf());
    EXPECT_EQ(Heard().back(), "T.1:failed");
    // Running out ends the quest as a failure, not as a cancel, so T can be started again.
    EXPECT_NE(std::find(hub->availableQwests.begin(), hub->availableQwests.end(), Quest("T")),
              hub->availableQwests.end());
}

TEST_F(TimeQuests, ATaskWithExtraTimeAddsItAndLogsTheWholeSeconds) {
    hub->StartQwest(Quest("T"));
    Frames(10);
    // Read after ten frames, so the check below proves that the extra is added to the time left
    // and not to the starting value.
    const float before = timer->currentTimerValue;
    Advance(Quest("T"));
    EXPECT_FLOAT_EQ(timer->currentTimerValue, before + 12.7f);
    // The timer gains the full 12.7 seconds, while the log line cuts the fraction off instead of
    // rounding to 13.
    EXPECT_EQ(LogLines().back(), "+12 seconds");
    Advance(Quest("T"));
    EXPECT_FALSE(timer->countdown) << "completion ends the countdown";
    EXPECT_EQ(timerText->text, "");
}

TEST_F(TimeQuests, ExtraTimeIsIgnoredOutsideATimeQuest) {
    QwestPtr p = Quest("P");
    hub->StartQwest(p);
    Advance(p);  // to the task that would add 5 seconds
    EXPECT_FALSE(timer->countdown);
    // The starting line is the only one, so the extra five seconds are neither counted nor
    // announced.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"'P title' starting."}));
}

TEST_F(TimeQuests, ATimeQuestLoopsTheTensionTrackUntilItIsResolvedFailedOrCancelled) {
    engine::GameObject& player = scene->createObject("Music");
    engine::AudioSource& source = player.addComponent<engine::AudioSource>();
    Game::BackgroundMusic& music = player.addComponent<Game::BackgroundMusic>();
    music.TimeQuestClip = engine::AudioClip::create("tension", 30.0f);

    hub->StartQwest(Quest("P"));
    EXPECT_FALSE(source.isPlaying()) << "a quest without a timer leaves the music alone";
    using End = void (*)(GameEventManager&, const QwestPtr&);
    // The three ways a time quest can end. The lambdas capture nothing, so they convert to the
    // plain function pointer End, and the first needs no hub because two steps finish T.
    const std::pair<const char*, End> ends[] = {
        {"resolved", [](GameEventManager&, const QwestPtr& q) { Advance(q), Advance(q); }},
        {"failed", [](GameEventManager& h, const QwestPtr& q) { h.QwestFailed(q); }},
        {"cancelled", [](GameEventManager& h, const QwestPtr& q) { h.QwestCancel(q); }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        // Brings T back when the previous round left it unavailable. After "resolved" it is
        // completed and has to be reset, while after "failed" the hub has already placed it again.
        if (std::find(hub->availableQwests.begin(), hub->availableQwests.end(), Quest("T")) ==
            hub->availableQwests.end())
            hub->ResetQwestCancel(Quest("T"));
        hub->StartQwest(Quest("T"));
        ASSERT_EQ(hub->CurrentTimeQwest, Quest("T"));
        EXPECT_TRUE(source.isPlaying());
        ASSERT_TRUE(source.clip());
        EXPECT_EQ(source.clip()->name(), "tension");
        EXPECT_TRUE(source.loop);
        end(*hub, Quest("T"));
        EXPECT_EQ(hub->CurrentTimeQwest, nullptr);
        // P is still active in every round, so the music stops with the time quest and not with
        // the last active quest.
        EXPECT_FALSE(source.isPlaying());
        EXPECT_FALSE(source.loop);
    }
}

}  // namespace
