// The hero's rope object: on a hook point in his right hand, the line
// renderer and the rope visual that his locomotion driver shoots, with the
// layers the rope takes hold of, drags and stops at.
#include <gtest/gtest.h>

#include "content/skeletons/HumanoidSkeleton.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "player/rope/Rope.hpp"

using namespace engine;

namespace {

// Checks the rope the hero's locomotion driver holds: where it hangs, how a shot moves it from
// hidden to attached, and which layers it reacts to. The set-up spawns the hero, lets him run for
// a moment and takes the rope from the driver; if there is none, the fatal check there keeps the
// test body from running on a null pointer. The shot test then steps the world between its checks,
// while the other two only read what the set-up left.
class HeroRope : public herotest::HeroTest {
protected:
    void SetUp() override {
        spawn();
        run(0.2f);
        rope = driver->rope.get();
        ASSERT_NE(rope, nullptr) << "the driver holds the hero's rope";
    }
    bool on(LayerMask mask, const char* layer) const { return mask.contains(engine.settings().layerFromName(layer)); }

    Game::Rope* rope = nullptr;
};

TEST_F(HeroRope, TheRopeHangsOnAHookInTheRightHandAndStartsHidden) {
    GameObject* hand = body->findPath("Model/" + content::skeletons::humanoidBonePath(
                                                     HumanBone::RightHand, content::skeletons::SkeletonNaming::Mixamo));
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(rope->HookPlaceholder.get(), nullptr);
    EXPECT_EQ(rope->HookPlaceholder->parent(), &hand->transform()) << "the hook is in the right hand";
    EXPECT_EQ(rope->HookPlaceholder->gameObject().name(), "HookPlaceholder") << "found by the model swap by name";
    const LineRenderer* line = rope->gameObject().get<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(rope->lr.get(), line);
    EXPECT_FALSE(rope->RopeEnabled()) << "no rope before a shot";
    EXPECT_EQ(rope->state, Game::Rope::State::disabled);
}

TEST_F(HeroRope, AShotDrawsTheLineFromTheHandToTheTarget) {
    // Copied before the shot, so the target stays a fixed world point even if the hand moves with
    // the animation.
    const Vec3 hook = rope->HookPlaceholder->position();
    const Vec3 target = hook + Vec3{0.0f, 2.0f, 12.0f};
    // The two phases of 0.2 s end after 0.4 s, so the 0.6 s run below reaches the attached state
    // with 0.2 s to spare.
    rope->ShootTarget(target, 0.2f, 0.2f);
    EXPECT_TRUE(rope->RopeEnabled());
    run(0.6f);  // unrolled and straightened: attached
    EXPECT_EQ(rope->state, Game::Rope::State::decreasing);
    const LineRenderer* line = rope->gameObject().get<LineRenderer>();
    ASSERT_EQ(line->positionCount(), 2);
    const Transform& r = rope->transform();
    EXPECT_LT(distance(r.position(), rope->HookPlaceholder->position()), 0.05f) << "the line leaves the hand";
    // The line's points are in the rope's local space. Point 1, the far end, has to be transformed
    // to world space before it can be compared with the target.
    EXPECT_LT(distance(r.transformPoint(line->getPosition(1)), target), 0.25f) << "and ends on the target";
    rope->Disable();
    EXPECT_FALSE(rope->RopeEnabled());
}

TEST_F(HeroRope, TheRopeHoldsOnWallsDragsLooseThingsAndStopsAtTheGround) {
    struct Case {
        const char* layer;
        bool wall, drag, stop;
    };
    // Each layer belongs to at most one of the three masks. Water is in none of them: the rope
    // neither holds on it, drags it nor stops at it. A layer added to a mask should get its row
    // here.
    const Case cases[] = {
        {"ComplexStaticObject", true, false, false},
        {"SimpleStaticObject", true, false, false},
        {"Character", false, true, false},
        {"SmallDynamic", false, true, false},
        {"BigDynamic", false, true, false},
        {"Walkable", false, false, true},
        {"Terrain", false, false, true},
        {"Water", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(on(driver->WallsLayerMask, c.layer), c.wall);
        EXPECT_EQ(on(driver->DragLayerMask, c.layer), c.drag);
        EXPECT_EQ(on(driver->DoNotShootThroughThisLayerMask, c.layer), c.stop);
    }
}

}  // namespace
