/*
 * Tests wall detection by two forward rays, one at head height and one near the ground, and the
 * memory that smooths over short gaps. A check reports a wall when both rays hit and a top edge
 * when only the lower one does. Between checks the sensors remember the last result, its time and
 * how many misses they have bridged, so the outcome depends on earlier calls as well as on the
 * scene. Tests therefore reset that state or build it up step by step.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/sensors/ClimbingSensors.hpp"

using namespace engine;
using Game::ClimbingSensors;

namespace {

class Climbing : public testkit::EngineTest {
protected:
    // The hero at the origin facing +z, with probe points at 1.8 m and 0.5 m.
    Climbing() {
        GameObject& hero = object("Hero");
        GameObject& top = hero.createChild("Top");
        top.transform().setLocalPosition({0.0f, 1.8f, 0.0f});
        GameObject& bottom = hero.createChild("Bottom");
        bottom.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
        sensors = &hero.addComponent<ClimbingSensors>();
        sensors->TopPoint = Ref<Transform>(&top.transform());
        sensors->BottomPoint = Ref<Transform>(&bottom.transform());
        sensors->playerTransform = Ref<Transform>(&hero.transform());
    }

    // A wall whose face is 0.5 m in front of the hero, `height` m tall.
    GameObject& wall(float height) {
        GameObject& w = object("Wall");
        // The centre at half the height puts the foot of the wall on the ground, and a depth of 1
        // m around z = 1 puts the face at 0.5. A 3 m wall covers both probes; a 1 m wall covers
        // the one at 0.5 m and passes below the one at 1.8 m.
        w.transform().setPosition({0.0f, height * 0.5f, 1.0f});
        w.addComponent<BoxCollider>().setSize({4.0f, height, 1.0f});
        frame();  // the world sees it from the next step
        return w;
    }

    // One check, one frame later than the previous one.
    std::pair<bool, bool> check() {
        // The frame moves time on by 0.02 s and lets physics take in changes to the wall.
        // Successive checks stay well within the half second in which a gap can be bridged.
        frame();
        bool hasWall = false, toTop = false;
        sensors->CheckWall(hasWall, toTop);
        return {hasWall, toTop};
    }

    ClimbingSensors* sensors = nullptr;
};

TEST_F(Climbing, BothRaysMeanAWallAndOnlyTheLowerOneTheTopEdge) {
    struct Row {
        float height;  // 0: no wall
        bool hasWall;
        bool toTop;
    };
    const Row rows[] = {{3.0f, true, false}, {1.0f, false, true}, {0.0f, false, false}};
    for (const Row& r : rows) {
        GameObject* w = r.height > 0.0f ? &wall(r.height) : nullptr;
        // Without this reset the wall found in the first row would be bridged into the next, and
        // the low wall would be reported as a full one.
        sensors->prevHasWall = false;
        EXPECT_EQ(check(), std::make_pair(r.hasWall, r.toTop)) << r.height;
        if (w) world().destroyNow(*w);
    }
}

TEST_F(Climbing, AWallLostForTenChecksIsBridgedAndTheEleventhRearms) {
    GameObject& w = wall(3.0f);
    ASSERT_TRUE(check().first);
    w.setActive(false);
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(check().first) << "bridged check " << i;
    EXPECT_FALSE(check().first) << "the eleventh";
    EXPECT_EQ(sensors->timer, 0) << "re-armed";
    EXPECT_FALSE(check().first) << "no wall before, nothing to bridge";

    w.setActive(true);
    frame();
    ASSERT_TRUE(check().first);
    w.setActive(false);
    // Three of the ten bridged checks are used up here. Finding the wall again does not give them
    // back, so the next gap gets 10 - 3 = 7.
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(check().first);
    w.setActive(true);
    frame();
    ASSERT_TRUE(check().first);
    w.setActive(false);
    int bridged = 0;
    while (check().first) ++bridged;
    EXPECT_EQ(bridged, 7) << "the ten bridged checks are shared by the gaps";
}

TEST_F(Climbing, ChecksMoreThanHalfASecondApartNeverBridge) {
    GameObject& w = wall(3.0f);
    ASSERT_TRUE(check().first);
    w.setActive(false);
    frames(30);  // 0.6 s
    EXPECT_FALSE(check().first);
}

TEST_F(Climbing, AJumpOffTheWallSwitchesTheSensorsOffForTheirTime) {
    wall(3.0f);
    ASSERT_TRUE(check().first);
    sensors->DisableSensorsForJumpOffTheWall();
    const float lastCheck = sensors->lastCheckTime;
    // 45 checks take 0.9 s, just short of the one second for which the sensors are off. The wall
    // is still there, so only the switch can explain the misses.
    for (int i = 0; i < 45; ++i) {
        const auto [hasWall, toTop] = check();
        EXPECT_FALSE(hasWall || toTop) << "check " << i;
    }
    EXPECT_FLOAT_EQ(sensors->lastCheckTime, lastCheck) << "a switched-off check is not a check";
    EXPECT_FALSE(sensors->prevHasWall);
    // Ten more frames bring the total to 55, or 1.1 s, and the sensors come back on without a call
    // from the test.
    frames(10);  // past 1 s
    EXPECT_FALSE(sensors->disabled);
    EXPECT_TRUE(check().first);
}

TEST_F(Climbing, MissingProbePointsFindNoWall) {
    wall(3.0f);
    // The lower probe is still set and faces the wall, yet the check must not report a top edge
    // from that one ray.
    sensors->TopPoint = nullptr;
    EXPECT_EQ(check(), std::make_pair(false, false));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "ClimbingSensors"));
}

}  // namespace
