/*
 * Steers a Wheel with simulated touches and checks its angle and the "Horizontal" axis, which is
 * the angle divided by the rotation limit. A test builds the wheel, presses it, and then leads the
 * finger around; the press has to come first, because it shifts the centre that the circular moves
 * are measured from. Later tests cover the spring back after release, the scale helper and sizes
 * or limits of zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "camera/controls/Wheel.hpp"
#include "camera/tests/ControlsFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "engine/time/Time.hpp"

using namespace Game;
using engine::Vec2;
using engine::Vec3;
using engine::testkit::nearVec;
using Game::testing::rectOf;

namespace {

// A 200 x 200 wheel centred at (500, 200): radius 100. A finger pressed at
// kRim (just inside the right edge) grabs the rim there, which moves the
// wheel's centre to kCentre.
constexpr Vec2 kRim{599.5f, 200.0f};
// One radius to the left of the pressed point: 599.5 - 100 = 499.5.
constexpr Vec2 kCentre{499.5f, 200.0f};

class WheelTest : public Game::testing::ControlsTest {
protected:
    Wheel& makeWheel(float size = 200.0f) {
        engine::GameObject& image = canvas->createChild("WheelImage", true);
        // Kept inactive while it is put together, so that the Wheel is switched on with its size
        // and WheelImage already set.
        image.setActive(false);
        engine::RectTransform& rt = rectOf(image);
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({0, 0});
        rt.setAnchoredPosition({500, 200});
        rt.setSizeDelta({size, size});
        image.addComponent<engine::Image>();
        Wheel& wheel = image.addComponent<Wheel>();
        wheel.WheelImage = engine::Ref<engine::GameObject>(image);
        image.setActive(true);
        frame();  // start
        return wheel;
    }
    // The finger goes around the centre counter-clockwise from the right, in 10-degree steps.
    void turn(float degrees, Vec2 centre = kCentre, float radius = 100.0f) {
        // Starts at 10 degrees because the press already stands at 0, so turn(90) makes nine
        // moves.
        for (float a = 10.0f; a <= degrees + 1e-3f; a += 10.0f) {
            const float r = a * engine::kDeg2Rad;
            touchMove(0, centre + Vec2{std::cos(r), std::sin(r)} * radius);
        }
    }
};

TEST_F(WheelTest, TurningTwiceAroundStopsAtTheLimitAndWritesOne) {
    Wheel& wheel = makeWheel();
    EXPECT_NEAR(wheel.WheelRadius(), 100.0f, 1e-4f);
    touchDown(0, kRim);
    EXPECT_TRUE(wheel.IsSteering());
    turn(90);
    EXPECT_NEAR(wheel.CurrentAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(axis("Horizontal"), 90.0f / 540.0f, 1e-5f);
    touchMove(0, kCentre + Vec2{std::cos(100 * engine::kDeg2Rad), std::sin(100 * engine::kDeg2Rad)} * 100.0f);
    EXPECT_NEAR(wheel.CurrentAngle(), 90.0f, 1e-3f);  // the step across dx = 0 jumps by 170: no turn
    // The first move goes back from 100 to 10 degrees, and four later ones cross the vertical and
    // turn nothing. The other 67 steps of 10 degrees still pass the limit of 540.
    turn(720);
    EXPECT_EQ(wheel.CurrentAngle(), 540.0f);
    EXPECT_EQ(axis("Horizontal"), 1.0f);
}

TEST_F(WheelTest, TheOtherWayWritesMinusOne) {
    Wheel& wheel = makeWheel();
    touchDown(0, kRim);
    // Written out because turn() only goes counter-clockwise. Of the 73 steps four are lost at the
    // vertical, which leaves 690 degrees, more than the limit.
    for (float a = -10.0f; a >= -730.0f; a -= 10.0f) {
        const float r = a * engine::kDeg2Rad;
        touchMove(0, kCentre + Vec2{std::cos(r), std::sin(r)} * 100.0f);
    }
    EXPECT_EQ(wheel.CurrentAngle(), -540.0f);
    EXPECT_EQ(axis("Horizontal"), -1.0f);
}

struct PathCase {
    const char* what;
    Vec2 press;
    Vec2 moves[3];
};

TEST_F(WheelTest, MovesThroughTheCentreTurnNothingAndStayFinite) {
    // The first path repeats its point to fill all three moves. The last stays on the line y =
    // 200, so its offset from the shifted centre runs 50.5, 0, -99.5 and passes through a
    // zero-length direction.
    const PathCase cases[] = {
        {"straight across the centre", {510, 300}, {{490, 300}, {490, 300}, {490, 300}}},
        {"pressed on the centre", {500, 200}, {{500, 200}, {500, 205}, {500, 200}}},
        {"through the centre", kRim, {{550, 200}, kCentre, {400, 200}}},
    };
    for (const PathCase& c : cases) {
        Wheel& wheel = makeWheel();
        touchDown(0, c.press);
        for (Vec2 m : c.moves) touchMove(0, m);
        // The exact comparison also catches a division by zero, since NaN equals nothing, not even
        // itself.
        EXPECT_EQ(wheel.CurrentAngle(), 0.0f) << c.what;
        EXPECT_EQ(axis("Horizontal"), 0.0f) << c.what;
        touchUp(0);
        // Removed at once, or the next case would press on two wheels lying in the same place.
        world().destroyNow(wheel.gameObject());
    }
}

TEST_F(WheelTest, AfterReleaseTheAngleSpringsBackByTheStepsShare) {
    Wheel& wheel = makeWheel();
    touchDown(0, kRim);
    turn(720);
    ASSERT_EQ(wheel.CurrentAngle(), 540.0f);
    // Set before the release, so that each step of the spring back lasts half a second.
    time().setFixedStep(0.5f);
    touchUp(0);
    EXPECT_FALSE(wheel.IsSteering());
    // The release also undoes the shift of the centre, from 499.5 back to 500.
    EXPECT_TRUE(nearVec(wheel.transform().position(), {500, 200, 0}, 1e-3f));

    // Frames of 0.1 s are shorter than a fixed step, so the loop ends right after the first step
    // that changes the angle: 540 x 0.5 = 270.
    for (int i = 0; i < 20 && wheel.CurrentAngle() == 540.0f; ++i) frame(0.1f);
    EXPECT_EQ(wheel.CurrentAngle(), 270.0f);  // a half-second step takes half of it
    EXPECT_EQ(axis("Horizontal"), 0.5f);
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 270.0f, 1e-2f);

    // Five seconds hold ten steps, each halving the rest: 0.5 / 1024 is about 0.0005.
    frames(50, 0.1f);  // ten more steps: small, not yet zero
    EXPECT_GT(axis("Horizontal"), 0.0f);
    EXPECT_LT(axis("Horizontal"), 0.01f);
}

TEST_F(WheelTest, ScaleRatioIsWorldUnitsPerLocalUnitAndAlwaysFinite) {
    struct Case {
        float parentScale;
        float ratio;
    };
    // In the last case the parent's scale is 0, and the ratio falls back to 1.
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{0.5f, 0.5f}, Case{0, 1}}) {
        engine::GameObject& holder = canvas->createChild("Holder", true);
        holder.transform().setLocalScale({c.parentScale, c.parentScale, c.parentScale});
        engine::GameObject& child = holder.createChild("Child", true);
        rectOf(child).setAnchoredPosition({10, 20});
        EXPECT_NEAR(Wheel::ScaleRatio(rectOf(child)), c.ratio, 1e-4f) << c.parentScale;
        world().destroyNow(holder);
    }
}

TEST_F(WheelTest, AZeroSizedWheelOrALimitOfZeroWritesNothingButZero) {
    Wheel& tiny = makeWheel(0.0f);
    EXPECT_EQ(tiny.WheelRadius(), 0.0f);
    touchDown(0, {500, 200});  // a zero-sized rectangle takes no touches
    turn(90);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
    touchUp(0);
    world().destroyNow(tiny.gameObject());

    Wheel& wheel = makeWheel();
    // Angle over limit would be 0 / 0 here; the axis still has to read exactly 0.
    wheel.MaxMinRotationAngle = 0.0f;
    touchDown(0, kRim);
    turn(90);
    EXPECT_EQ(axis("Horizontal"), 0.0f);
}

}  // namespace
