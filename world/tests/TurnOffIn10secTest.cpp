/*
 * Steps a countdown to just before and just past its end, twice, to show that switching off also
 * rearms it.
 */
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.hpp"
#include "world/behaviours/TurnOffIn10sec.hpp"

using namespace engine;

namespace {

class TurnOff : public testkit::EngineTest {};

TEST_F(TurnOff, TheObjectGoesOffAfterItsDelayAndAgainAfterEachEnabling) {
    GameObject& flare = object("Flare");
    Game::TurnOffIn10sec& timer = flare.addComponent<Game::TurnOffIn10sec>();
    EXPECT_TRUE(timer.isTimerOn);
    EXPECT_FLOAT_EQ(timer.timer, 5.0f) << "5 s by default, whatever the name says";
    // 4.9 s of the 5 have passed, so the object is still on.
    frames(49, 0.1f);
    EXPECT_TRUE(flare.activeSelf());
    // Reaches 5.1 s, so rounding in the summed frame times cannot decide the result.
    frames(2, 0.1f);
    EXPECT_FALSE(flare.activeSelf());
    EXPECT_FALSE(timer.isTimerOn);
    EXPECT_FLOAT_EQ(timer.timer, 5.0f) << "ready for the next enabling";

    flare.setActive(true);
    frames(49, 0.1f);
    EXPECT_TRUE(flare.activeSelf()) << "a full delay again";
    frames(2, 0.1f);
    EXPECT_FALSE(flare.activeSelf());
}

}  // namespace
