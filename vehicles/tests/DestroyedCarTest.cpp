// The wreck throws its wheels to both sides and, after its lifetime, puts
// them back and goes to its pool, ready to be used again the same way.
#include <gtest/gtest.h>

#include "vehicles/tests/VehicleFixture.hpp"
#include "vehicles/wreck/DestroyedCar.hpp"

namespace {

using namespace vehicletest;

class Wreck : public VehicleTest {
protected:
    // Builds an inactive template with perSide wheels on each side. Even indices go left at x =
    // -0.8 and odd ones right at 0.8; the first pair sits at z = 1.2, later ones at -1.2. Gravity
    // is off, so sideways speed comes from the throw alone.
    GameObject& wreckWithWheels(int perSide) {
        GameObject& t = hidden("WreckTemplate");
        t.addComponent<engine::Rigidbody>().setUseGravity(false);
        Game::DestroyedCar& d = t.addComponent<Game::DestroyedCar>();
        for (int i = 0; i < 2 * perSide; ++i) {
            GameObject& w = t.createChild("Wheel" + std::to_string(i));
            w.transform().setLocalPosition({i % 2 ? 0.8f : -0.8f, 0.3f, i < 2 ? 1.2f : -1.2f});
            engine::Rigidbody& b = w.addComponent<engine::Rigidbody>();
            b.setUseGravity(false);
            w.addComponent<engine::SphereCollider>().setRadius(0.3f);
            (i % 2 ? d.RightWheels : d.LeftWheels).emplace_back(&b);
        }
        return t;
    }
};

TEST_F(Wreck, UsedTwiceItThrowsItsWheelsAlikeAndKeepsItsFirstRestPoses) {
    GameObject& t = wreckWithWheels(2);
    // The second pass runs after the first wreck went back to the pool. Rest poses recorded again
    // from thrown wheels, or appended to the old ones, would break the count of 4 or the x of
    // -0.8.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        GameObject& w = PoolManager::Instance().GetFromPool(t, {0.0f, 5.0f, 0.0f}, engine::Quat::identity());
        Game::DestroyedCar& d = *w.get<Game::DestroyedCar>();
        d.Init();
        EXPECT_EQ(d.startedTranforms.size(), 4u);
        frame();
        for (const auto& l : d.LeftWheels) {
            // In flight the wheels hang on no parent, so they move independently of the wreck.
            EXPECT_EQ(l->transform().parent(), nullptr);
            EXPECT_LT(l->velocity().x, 0.0f);
        }
        for (const auto& r : d.RightWheels) EXPECT_GT(r->velocity().x, 0.0f);
        d.DeInitWithDelay(1.0f);
        // Just past the delay of 1 s.
        run(1.1f);
        EXPECT_FALSE(w.activeSelf());
        // The wheels must be children of the wreck again before their local positions can match
        // the recorded ones.
        for (const auto& pose : d.startedTranforms) {
            EXPECT_EQ(pose.Object->transform().parent(), &w.transform());
            EXPECT_EQ(pose.Object->transform().localPosition(), pose.LocalPosition);
        }
        // The first recorded pose belongs to a left wheel.
        EXPECT_FLOAT_EQ(d.startedTranforms[0].LocalPosition.x, -0.8f);
    }
}

// With both wheel lists empty, the delayed return must still work. The checks at 0.4 s and 0.6 s
// lie on either side of the 0.5 s delay.
TEST_F(Wreck, AWreckWithoutWheelsIsSimplyReturnedAfterTheDelay) {
    GameObject& t = wreckWithWheels(0);
    GameObject& w = PoolManager::Instance().GetFromPool(t, Vec3::zero(), engine::Quat::identity());
    Game::DestroyedCar& d = *w.get<Game::DestroyedCar>();
    d.Init();
    d.DeInitWithDelay(0.5f);
    run(0.4f);
    EXPECT_TRUE(w.activeSelf());
    run(0.2f);
    EXPECT_FALSE(w.activeSelf());
}

}  // namespace
