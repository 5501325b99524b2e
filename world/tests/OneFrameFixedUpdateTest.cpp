/*
 * Checks a counter that tells whether it was already asked in the current frame and how often,
 * first from physics steps and then by direct calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Behaviour.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/behaviours/OneFrameFixedUpdate.hpp"

using namespace engine;

namespace {

// Asks in every physics step, as its users do.
class Stepper : public Behaviour {
public:
    Game::OneFrameFixedUpdate counter;
    std::vector<bool> same;
    std::vector<int> counts;
    // Both lists grow by one entry per step, so equal indexes describe the same step.
    void onPhysicsStep() override {
        same.push_back(counter.IsSameFrameCountFrame());
        counts.push_back(counter.FixedCounts());
    }
};

class OneFrame : public testkit::EngineTest {};

TEST_F(OneFrame, TheStepsOfOneFrameAreCountedFromOne) {
    Stepper& s = object("Stepper").addComponent<Stepper>();
    frame(0.06f);  // three steps in one frame
    frame(0.02f);  // one step
    // The fourth entry belongs to the second frame and therefore starts over with false and 1.
    EXPECT_EQ(s.same, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(s.counts, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(OneFrame, TheFirstCallEverIsNotTheSameFrame) {
    // No frame runs here, so all six calls share one. Each method remembers its own first call:
    // asking one does not turn the next one's first answer into true or 2.
    Game::OneFrameFixedUpdate counter;
    EXPECT_FALSE(counter.IsSameFrame());
    EXPECT_FALSE(counter.IsSameFrameCountFrame());
    EXPECT_EQ(counter.FixedCounts(), 1);
    EXPECT_TRUE(counter.IsSameFrame());
    EXPECT_TRUE(counter.IsSameFrameCountFrame());
    EXPECT_EQ(counter.FixedCounts(), 2);
}

}  // namespace
