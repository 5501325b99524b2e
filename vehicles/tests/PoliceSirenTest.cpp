// The police car's siren: it works only while an NPC driver sits in it.
#include <gtest/gtest.h>

#include "vehicles/player/DummyDriver.hpp"
#include "vehicles/police/PoliceSiren.hpp"
#include "vehicles/tests/VehicleFixture.hpp"

namespace {

using namespace vehicletest;

class PoliceSirenTest : public VehicleTest {
protected:
    // The siren goes onto the template before a car is taken, so the pooled cars carry it. The
    // references set here point at the template's own children, and a clone depends on
    // remapReferences to point at its own.
    void SetUp() override {
        VehicleTest::SetUp();
        GameObject& t = carTemplate();
        Game::PoliceSiren& s = t.addComponent<Game::PoliceSiren>();
        for (auto [ref, name] : {std::pair{&s.BlueLight, "Blue"}, std::pair{&s.RedLight, "Red"},
                                 std::pair{&s.BlueMark, "BlueMark"}, std::pair{&s.RedMark, "RedMark"}})
            *ref = Ref<GameObject>(&t.createChild(name));
        s.SirenAudioSource = Ref<engine::AudioSource>(&t.createChild("Siren").addComponent<engine::AudioSource>());
        s.SirenSound = engine::AudioClip::create("Siren", 4.0f);
    }
    // The driver is added after the car has left the pool. That is early enough, because the siren
    // looks for one only 0.2 s later.
    Game::PoliceSiren& take(bool withDriver) {
        GameObject& car = PoolManager::Instance().GetFromPool(carTemplate(), Vec3::zero(), engine::Quat::identity());
        if (withDriver) driver = &car.createChild("Cop").addComponent<Game::DummyDriver>();
        return *car.get<Game::PoliceSiren>();
    }
    Game::DummyDriver* driver = nullptr;
};

TEST_F(PoliceSirenTest, WithADriverTheLightsTakeTurnsTwiceASecondAndTheMarksEveryFifteenFrames) {
    Game::PoliceSiren& siren = take(true);
    // A frame is 0.02 s, so the check falls due after about 10 frames: not yet at 9, done at 11.
    frames(9);  // the driver is looked for after 0.2 s
    EXPECT_FALSE(siren.working);
    frames(2);
    ASSERT_TRUE(siren.working);
    EXPECT_TRUE(siren.SirenAudioSource->isPlaying());
    int lightChanges = 0;
    int markChanges = 0;
    bool red = siren.RedLight->activeSelf();
    bool redMark = siren.RedMark->activeSelf();
    for (int i = 0; i < 100; ++i) {  // two seconds
        frame();
        // Exactly one of each pair must be on in each frame.
        EXPECT_NE(siren.RedLight->activeSelf(), siren.BlueLight->activeSelf());
        EXPECT_NE(siren.RedMark->activeSelf(), siren.BlueMark->activeSelf());
        lightChanges += siren.RedLight->activeSelf() != red;
        markChanges += siren.RedMark->activeSelf() != redMark;
        red = siren.RedLight->activeSelf();
        redMark = siren.RedMark->activeSelf();
    }
    // Two seconds hold four light periods of 0.5 s.
    EXPECT_EQ(lightChanges, 4);
    // 100 / 15 is 6 in whole numbers; one more or less depends on where in its cycle the loop is
    // when counting starts.
    EXPECT_NEAR(markChanges, 100 / 15, 1);

    // The event calls DeInit directly, so the siren is off before another frame passes.
    driver->DummyExitEvent.raise();
    EXPECT_FALSE(siren.working);
    EXPECT_FALSE(siren.SirenAudioSource->isPlaying());
    // One second covers two light periods and three mark periods, enough to show that neither the
    // timer nor the routine switches anything back on.
    frames(50);
    for (const auto* part : {&siren.RedLight, &siren.BlueLight, &siren.RedMark, &siren.BlueMark})
        EXPECT_FALSE((*part)->activeSelf());
}

TEST_F(PoliceSirenTest, WithoutADriverThePoliceCarStaysSilentAndDark) {
    Game::PoliceSiren& siren = take(false);
    // One second is five times the delay of the driver check.
    frames(50);
    EXPECT_FALSE(siren.working);
    EXPECT_FALSE(siren.SirenAudioSource->isPlaying());
    EXPECT_FALSE(siren.RedLight->activeSelf());
    EXPECT_FALSE(siren.BlueLight->activeSelf());
}

TEST_F(PoliceSirenTest, AnOldDriversExitNoLongerSwitchesOffTheSirenOfTheNextRide) {
    Game::PoliceSiren& siren = take(true);
    frames(12);
    Game::DummyDriver* first = driver;
    PoolManager::Instance().ReturnToPool(siren);
    // Taken off the car, so that the next search among its children can find only the new driver.
    first->gameObject().transform().setParent(nullptr);
    Game::PoliceSiren& again = take(true);
    // The pool must hand out the same siren again; with another one, the old driver's event would
    // prove nothing.
    ASSERT_EQ(&again, &siren);
    frames(12);
    ASSERT_TRUE(siren.working);
    // Returning the car removed the siren's handler from this event, so raising it must have no
    // effect on the new ride.
    first->DummyExitEvent.raise();
    EXPECT_TRUE(siren.working);
}

}  // namespace
