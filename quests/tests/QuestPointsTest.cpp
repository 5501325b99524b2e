/*
 * Walks a box over quest points and checks what the contact does to the quests of the hub. SetUp
 * ships three quests, wakes the hub, which reads them as it wakes, and builds the walker. A test
 * then moves the walker and looks at the hub's active quests, at the pooled points or at what the
 * probe tasks wrote to Heard().
 */
#include <gtest/gtest.h>

#include "QuestWorld.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "quests/quest/QwestPoint.hpp"
#include "quests/quest/QwestStart.hpp"
#include "vehicles/CharacterSensor.hpp"

namespace questtest {
namespace {

using Game::GlobalComponent::PoolManager;
using Game::GlobalComponent::Qwest::QwestPoint;
using Game::GlobalComponent::Qwest::QwestStart;

// Quests "A" (start point 10 m east), "T" (a time quest, start point 10 m
// west) and "B" (start point 10 m north), and a walker that carries the
// player's sensor or not.
class QuestPoints : public QuestWorld {
protected:
    void SetUp() override {
        QwestPtr a = MakeQuest("A", 2), t = MakeQuest("T"), b = MakeQuest("B");
        a->StartPosition = {10.0f, 0.0f, 0.0f};
        t->StartPosition = {-10.0f, 0.0f, 0.0f};
        t->TimerValue = 30.0f;
        b->StartPosition = {0.0f, 0.0f, 10.0f};
        ShipQuests({a, t, b});
        WakeHub();
        walker = &scene->createObject("Walker");
        walker->addComponent<engine::Rigidbody>().setIsKinematic(true);
        walker->addComponent<engine::BoxCollider>();
    }

    // Sets the position at once and runs three frames, 0.06 s in total, because a contact is
    // noticed while the engine steps and not when the position is set.
    void WalkTo(engine::Vec3 place) {
        walker->transform().setPosition(place);
        Frames(3);
    }
    bool Started(const std::string& name) const {
        for (const QwestPtr& q : hub->ActiveQwests)
            if (q->Name == name) return true;
        return false;
    }

    engine::GameObject* walker = nullptr;
};

TEST_F(QuestPoints, OnlyThePlayersSensorStartsAQuestAndThePointGoesBackToItsPool) {
    WalkTo({10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Started("A")) << "a collider without the player's sensor";
    // Leaves the point first, so that the second arrival is a new contact, this time with the
    // sensor.
    WalkTo({0.0f, 50.0f, 0.0f});
    walker->addComponent<Game::CharacterSensor>();
    WalkTo({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Started("A"));
    // Start points were placed for A, T and B; a point whose quest link no longer locks counts 0,
    // which leaves T and B.
    int activeStarts = 0;
    for (QwestStart* start : engine->world().findAll<QwestStart>()) activeStarts += start->Qwest.lock() ? 1 : 0;
    EXPECT_EQ(activeStarts, 2) << "A's point went back to the pool and forgot its quest";
}

TEST_F(QuestPoints, NoQuestStartsFromItsPointWhileATimeQuestRuns) {
    walker->addComponent<Game::CharacterSensor>();
    WalkTo({-10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(hub->TimeQwestActive());
    WalkTo({0.0f, 0.0f, 10.0f});
    EXPECT_FALSE(Started("B"));
}

TEST_F(QuestPoints, AFootPointReportsItsTaskOnceThenForgetsItAndLeaves) {
    walker->addComponent<Game::CharacterSensor>();
    WalkTo({10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(Started("A"));
    QwestPoint* point = PoolManager::Instance().GetFromPool(*hub->QwestPointPrefab);
    // Task is a plain pointer; the quest in the hub keeps the task alive.
    point->Task = Quest("A")->GetCurrentTask().get();
    point->transform().setPosition({0.0f, 0.0f, -20.0f});
    // Drops A.1:start, which the probe wrote when the quest began.
    Heard().clear();
    WalkTo({0.0f, 0.0f, -20.0f});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"A.1:my point"}));
    EXPECT_EQ(point->Task, nullptr);
    EXPECT_FALSE(point->gameObject().activeSelf()) << "back in its pool";
}

}  // namespace
}  // namespace questtest
