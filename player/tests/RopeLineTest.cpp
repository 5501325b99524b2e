// The rope's line: the unrolling spiral's points, the phases of a shot at a
// fixed point, at a moving object and a miss, and the fade-out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/LineRenderer.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Shader.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/rope/Rope.hpp"
#include "player/rope/RopePointsMaker.hpp"

using namespace engine;
using Game::Rope;
using Game::RopePointsMaker;
using testkit::nearVec;

namespace {

// One rope length and the curve expected for it. The spiral advances 0.1 m per point for at most
// 20 m: 5 m gives 50 points plus the two ends, 52 in all, while 50 m gives 200 + 2 = 202 and
// leaves 50 - 20 = 30 m of straight line.
struct CurveCase {
    float distance;
    std::size_t points;  // the hand point, the spiral points and the end point
    float firstRadius;   // of the first spiral point: tan(0.005) x (L - 0.1)
    float straightRun;   // from the spiral's last point to the end
};

TEST(RopePointsMakerTest, TheCurveNarrowsToTheAxisAndRunsStraightBeyondTwentyMetres) {
    // About 0.005, so the first spiral point lies some 0.0245 m off the axis on the 5 m rope and
    // 0.0995 m on the 50 m one, where L stops at 20.
    const float slope = std::tan(0.1f / 20.0f);
    const CurveCase cases[] = {
        {5.0f, 52, slope * 4.9f, 0.0f},
        {50.0f, 202, slope * 19.9f, 30.0f},
        {0.05f, 2, 0.0f, 0.05f},  // too short for a single step
    };
    // The first argument is the angle between neighbouring points, 2 pi / 10.
    RopePointsMaker maker(0.62831855f, 0.1f, 20.0f, 0.1f);
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.distance);
        const auto points = maker.CreateCurve(c.distance);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_TRUE(nearVec(points.front(), Vec3::zero(), 0.0f));
        EXPECT_TRUE(nearVec(points.back(), {0, 0, c.distance}, 0.0f));
        // The shortest case has only its two ends, so there is no spiral point to look at.
        if (c.points > 2) {
            // Index 0 is the point at the hand, which makes index 1 the first one on the spiral.
            EXPECT_NEAR(maker[1].r, c.firstRadius, 1e-5f);
            EXPECT_NEAR(maker[1].phi, 0.62831855f, 1e-6f);
            EXPECT_NEAR(maker[11].phi - maker[1].phi, 2.0f * 3.14159265f, 1e-4f) << "a turn every ten points";
            const Vec3 last = points[points.size() - 2];
            EXPECT_NEAR(last.x * last.x + last.y * last.y, 0.0f, 1e-6f) << "the spiral ends on the axis";
            EXPECT_NEAR(c.distance - last.z, c.straightRun, 1e-3f);
        }
        // Straightened fully, every point lies on the axis.
        for (const Vec3& p : maker.straighteningPoints(1.0f)) EXPECT_NEAR(std::hypot(p.x, p.y), 0.0f, 1e-7f);
    }
    // The length is capped before it is turned into a number of points, so even infinity gives 200
    // + 2.
    EXPECT_EQ(maker.CreateCurve(std::numeric_limits<float>::infinity()).size(), 202u)
        << "an endless target is cut at the longest spiral";
}

TEST(RopePointsMakerTest, ItsBuffersHoldTheLongestCurveFromTheStart) {
    RopePointsMaker maker(0.62831855f, 0.1f, 20.0f, 0.1f);
    EXPECT_EQ(maker.MostPoints(), 202);
    // A short curve first, then the longest: the points stay where they were
    // put, so a shot reallocates nothing.
    const Vec3* curve = maker.CreateCurve(0.05f).data();
    const Vec3* straightened = maker.straighteningPoints(0.5f).data();
    EXPECT_EQ(maker.CreateCurve(std::numeric_limits<float>::infinity()).data(), curve);
    EXPECT_EQ(maker.straighteningPoints(0.5f).data(), straightened);
    EXPECT_EQ(maker.size(), 202u);
}

// A rope on an object of its own, shot from a hand 1.4 m above the origin. The tests follow a shot
// through the rope's state, the points of the line and the progress value on its material.
class RopeLine : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& hand = object("Hand");
        hand.transform().setPosition({0, 1.4f, 0});
        GameObject& o = object("Rope");
        line = &o.addComponent<LineRenderer>();
        material = std::make_shared<Material>(std::make_shared<Shader>("Rope"));
        // The test keeps its own pointer to this material, so progress() reads the very value the
        // rope writes for drawing.
        line->setSharedMaterial(material);
        rope = &o.addComponent<Rope>();
        rope->HookPlaceholder = Ref<Transform>(&hand.transform());
        frame();  // the rope starts: hidden
    }
    float progress() const { return material->getFloat("_Progress"); }
    // Frames of 0.02 s for `seconds`.
    void run(float seconds) { frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    LineRenderer* line = nullptr;
    std::shared_ptr<Material> material;
    Rope* rope = nullptr;
};

TEST_F(RopeLine, ItStartsHiddenAndAFixedTargetWithinOneMetreDrawsNothing) {
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
    // The target is level with the hand and 0.9 m in front of it, inside the one-metre limit, so
    // the shot never leaves the disabled state.
    rope->ShootTarget({0, 1.4f, 0.9f}, 0.5f, 0.5f);
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeLine, AShotUnrollsStraightensAndStaysAttachedUntilItFades) {
    const Vec3 target{0, 1.4f, 10};
    rope->ShootTarget(target, 0.5f, 0.5f);
    EXPECT_EQ(rope->state, Rope::State::increasing);
    EXPECT_TRUE(rope->RopeEnabled());
    // 10 m at 0.1 m per point gives 100 points, plus the two ends.
    EXPECT_EQ(line->positionCount(), 102);
    // 0.24 s of the 0.5 s unrolling is a progress of 0.48, which the tolerance of 0.05 allows for.
    run(0.24f);
    EXPECT_NEAR(progress(), 0.5f, 0.05f);
    // 0.54 s in all, just past the unrolling time.
    run(0.3f);
    EXPECT_EQ(rope->state, Rope::State::straightening);
    // 1.04 s in all, past unrolling and straightening together. An attached rope then needs only
    // its two ends.
    run(0.5f);
    EXPECT_EQ(rope->state, Rope::State::decreasing);
    EXPECT_EQ(line->positionCount(), 2);
    run(0.04f);
    EXPECT_TRUE(nearVec(line->worldPosition(0), {0, 1.4f, 0}, 1e-4f));
    EXPECT_TRUE(nearVec(line->worldPosition(1), target, 1e-3f));
    // An attached rope stays until this call, which starts the fade. Progress drops from 1 while
    // it runs, and 0.14 s is enough for it to finish.
    rope->Decrease();
    run(0.06f);
    EXPECT_EQ(rope->state, Rope::State::dragDecreasing);
    EXPECT_LT(progress(), 1.0f);
    run(0.08f);
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(RopeLine, AnAttachedLineFollowsAMovingTarget) {
    GameObject& car = object("Car");
    car.transform().setPosition({3, 0, 8});
    rope->ShootMovingTarget(car.transform(), {0, 1, 0}, 0.2f, 0.2f);
    // Longer than 0.2 + 0.2 s, so the rope is already attached when the car moves.
    run(0.5f);
    ASSERT_EQ(rope->state, Rope::State::decreasing);
    // The end point is worked out again from the car's present position plus the offset: (-4, 0,
    // 12) + (0, 1, 0) = (-4, 1, 12).
    car.transform().setPosition({-4, 0, 12});
    run(0.04f);
    EXPECT_TRUE(nearVec(line->worldPosition(1), {-4, 1, 12}, 1e-3f));
}

TEST_F(RopeLine, AMissIsVisibleForUnrollPlusStraightenTimeThenVanishes) {
    rope->ShootFail({0, 0, 1}, 100.0f, 0.5f, 0.5f);
    EXPECT_TRUE(rope->failShoot);
    // A miss has no hit point, so the end is placed 100 m along the direction, counted from the
    // rope's own object and not from the hand.
    EXPECT_TRUE(nearVec(rope->target(), rope->transform().position() + Vec3{0, 0, 100}, 1e-3f));
    // Stops just short of 0.5 + 0.5 = 1 s; the next run takes it to 1.04 s. Unlike a hit, a miss
    // never enters the attached phase.
    run(0.98f);
    EXPECT_TRUE(rope->RopeEnabled());
    run(0.06f);
    EXPECT_FALSE(rope->RopeEnabled()) << "gone on the frame after it straightened";
    EXPECT_EQ(rope->state, Rope::State::disabled);
}

TEST_F(RopeLine, DisableHidesTheLineFromAnyPhase) {
    rope->ShootTarget({0, 1.4f, 10}, 0.5f, 0.5f);
    // 0.6 s falls in the middle of straightening, so the rope is hidden at once, without the fade
    // that Decrease would give.
    run(0.6f);
    rope->Disable();
    EXPECT_EQ(rope->state, Rope::State::disabled);
    EXPECT_FALSE(rope->RopeEnabled());
}

}  // namespace
