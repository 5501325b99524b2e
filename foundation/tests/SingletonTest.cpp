/*
 * Checks where a singleton component comes from and when it ends. Instance returns a component
 * already in the scene, or makes an object for one, built from a template named after the type if
 * there is one. Once an instance is destroyed, even a duplicate, Instance gives null until another
 * engine runs.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/common/Singleton.hpp"

using namespace engine;

namespace {

// Each test uses its own T: a destroyed instance ends its type's singleton for the engine's run.
class MadeService : public Game::Singleton<MadeService> {
    ENGINE_TYPE(MadeService)
};
class FoundService : public Game::Singleton<FoundService> {
    ENGINE_TYPE(FoundService)
};
class TemplatedService : public Game::Singleton<TemplatedService> {
    ENGINE_TYPE(TemplatedService)
    int fromTemplate = 0;
};

}  // namespace

ENGINE_REGISTER_TYPE(MadeService, "Game.Tests.MadeService", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(FoundService, "Game.Tests.FoundService", engine::Behaviour) {}
ENGINE_REGISTER_TYPE(TemplatedService, "Game.Tests.TemplatedService", engine::Behaviour) {}

namespace {

// Registered under the bare type name, which is what the lookup goes by. The 7 differs from the
// field's default of 0, so it shows that the template built the object.
const bool g_template = Templates::add(
    "TemplatedService", [](GameObject& root) { root.addComponent<TemplatedService>().fromTemplate = 7; });

class Singletons : public testkit::EngineTest {};

TEST_F(Singletons, MadeOnFirstUseKeptAcrossLoadsAndNoneOnceDestroyed) {
    MadeService* made = MadeService::Instance();
    ASSERT_NE(made, nullptr) << "a new engine starts with no singleton ended";
    EXPECT_EQ(made->gameObject().name(), "(singleton) MadeService");
    // Being in the persistent scene is what keeps the object across scene loads.
    EXPECT_EQ(made->gameObject().scene(), &world().persistentScene());
    EXPECT_EQ(MadeService::Instance(), made);
    EXPECT_TRUE(MadeService::InstanceExists());

    // A second one destroys itself.
    MadeService& duplicate = object("Duplicate").addComponent<MadeService>();
    // The duplicate is gone after the frame, so a handle is kept to ask about it.
    const Ref<GameObject> duplicateObject(&duplicate.gameObject());
    frame();
    EXPECT_FALSE(duplicateObject.alive());
    EXPECT_EQ(MadeService::Instance(), nullptr) << "any destroyed T ends the singleton";
}

TEST(SingletonEngines, AnInstanceEndedInOneEngineIsMadeAgainInTheNext) {
    FixedWallClock clock;
    {
        // Engines are built by hand here, and the scope ends the first before the second is made,
        // since the fixture supplies just one. Each needs an active scene of its own.
        Engine first(testkit::testOptions(clock, {}));
        first.world().setActiveScene(&first.world().createScene("Test", -1, {}));
        MadeService* made = MadeService::Instance();
        ASSERT_NE(made, nullptr);
        first.world().destroy(made->gameObject());
        // destroy takes effect during a step, so the instance has to be given one before it counts
        // as ended.
        first.step(0.02f);
        EXPECT_EQ(MadeService::Instance(), nullptr) << "ended for the rest of this engine's run";
    }
    Engine second(testkit::testOptions(clock, {}));
    second.world().setActiveScene(&second.world().createScene("Test", -1, {}));
    EXPECT_NE(MadeService::Instance(), nullptr);
}

TEST_F(Singletons, AnExistingComponentInTheSceneIsFound) {
    FoundService& placed = object("Placed").addComponent<FoundService>();
    // The component was added before the first Instance call, so it is adopted as it is, and its
    // object keeps its name without the singleton prefix.
    EXPECT_EQ(FoundService::Instance(), &placed);
    EXPECT_EQ(placed.gameObject().name(), "Placed");
}

TEST_F(Singletons, ATemplateNamedAfterTheTypeIsPreferred) {
    ASSERT_TRUE(g_template);
    TemplatedService* service = TemplatedService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->fromTemplate, 7);
    EXPECT_EQ(service->gameObject().name(), "(singleton) TemplatedService");
}

}  // namespace
