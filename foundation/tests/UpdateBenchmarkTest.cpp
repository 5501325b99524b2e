// The central-update benchmark's pieces: the container the units register
// with, the units' update flag, and the manager that moves them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/testscenes/SimpleUnit.hpp"
#include "foundation/testscenes/UpdateContainer.hpp"
#include "foundation/testscenes/UpdateManager.hpp"

namespace {

using Game::SimpleUnit;
using Game::UpdateContainer;

// Owns one container that its units register with. No loader enables the container here, so the
// constructor does it by hand.
class UpdateBenchmark : public engine::testkit::EngineTest {
protected:
    UpdateBenchmark() { container->onEnable(); }

    SimpleUnit& unit(const char* name) {
        engine::GameObject& o = object(name);
        // The object must be inactive while the component is added: onWake registers the unit with
        // m_Container, and on an active object it could run before that is set, leaving the unit
        // unlisted.
        o.setActive(false);
        SimpleUnit& u = o.addComponent<SimpleUnit>();
        u.m_Container = engine::Ref<UpdateContainer>(container.get());
        o.setActive(true);
        return u;
    }
    std::vector<SimpleUnit*> listed() const {
        std::vector<SimpleUnit*> out;
        for (const auto& ref : container->m_Details) out.push_back(ref.get());
        return out;
    }

    // Destroyed before the EngineTest base, so its shutdown still finds that part of the fixture
    // standing.
    std::unique_ptr<UpdateContainer> container = std::make_unique<UpdateContainer>();
};

TEST_F(UpdateBenchmark, UnitsRegisterOnceInWakingOrderAndLeaveWhenDestroyed) {
    SimpleUnit& a = unit("A");
    SimpleUnit& b = unit("B");
    SimpleUnit& c = unit("C");
    EXPECT_EQ(listed(), (std::vector<SimpleUnit*>{&a, &b, &c}));
    container->Add(b);
    EXPECT_EQ(listed(), (std::vector<SimpleUnit*>{&a, &b, &c})) << "a listed unit is not added twice";
    EXPECT_LE(a.velocity.magnitude(), 10.0f) << "a random point in the unit sphere, times 10";

    world().destroy(b.gameObject());
    // The frame lets the destruction take effect; the unit's onDestroy then takes it off the list.
    frame();
    EXPECT_EQ(listed(), (std::vector<SimpleUnit*>{&a, &c}));
    container->Remove(a);
    container->Remove(a);  // no longer listed: nothing happens
    EXPECT_EQ(listed(), (std::vector<SimpleUnit*>{&c}));
}

// The flag follows the active state of the object, and the manager skips units whose flag is off.
// Ten frames of 0.02 s at speed 1 give 0.2; after waking again, five frames at speed 2 give 0.2 as
// well, with nothing made up for the time spent stopped.
TEST_F(UpdateBenchmark, TheManagerMovesOnlyUnitsWhoseObjectIsEnabled) {
    Game::UpdateManager& manager = object("Manager").addComponent<Game::UpdateManager>();
    manager.m_container = engine::Ref<UpdateContainer>(container.get());
    SimpleUnit& moving = unit("Moving");
    SimpleUnit& stopped = unit("Stopped");
    moving.velocity = {1.0f, 0.0f, 0.0f};
    stopped.velocity = {0.0f, 0.0f, 2.0f};
    stopped.gameObject().setActive(false);
    EXPECT_FALSE(stopped.UpdateMe);
    EXPECT_TRUE(moving.UpdateMe);
    frames(10);
    EXPECT_TRUE(engine::testkit::nearVec(moving.transform().position(), {0.2f, 0.0f, 0.0f}, 1e-4f));
    EXPECT_EQ(stopped.transform().position(), engine::Vec3::zero());

    stopped.gameObject().setActive(true);
    EXPECT_TRUE(stopped.UpdateMe);
    frames(5);
    EXPECT_TRUE(engine::testkit::nearVec(stopped.transform().position(), {0.0f, 0.0f, 0.2f}, 1e-4f));
}

TEST_F(UpdateBenchmark, DisablingTheContainerDropsItsListAndLogsDdd) {
    unit("A");
    unit("B");
    container->OnDisable();
    EXPECT_TRUE(container->m_Details.empty());
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "ddd"));

    // Unloaded with the resources that hold it, it is disabled too.
    const std::size_t before = log.texts(engine::LogLevel::Info).size();
    container.reset();
    EXPECT_EQ(log.texts(engine::LogLevel::Info).size(), before + 1);
    EXPECT_EQ(log.texts(engine::LogLevel::Info).back(), "ddd");
}

}  // namespace
