#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/PseudoDynamicObject.hpp"

using namespace engine;

namespace {

class PseudoDynamicProps : public testkit::EngineTest {
protected:
    // A static bench of 20 kg's class under a street object, floating (no ground).
    Game::PseudoDynamicObject& bench() {
        GameObject& street = object("Street");
        GameObject& o = street.createChild("Bench");
        o.transform().setPosition({2, 1, 3});
        o.addComponent<BoxCollider>();
        Game::PseudoDynamicObject& p = o.addComponent<Game::PseudoDynamicObject>();
        p.m_Config = std::make_shared<Game::PdoConfiguration>();
        p.m_Config->BodyMass = 20.0f;
        p.onWake();  // records its place
        return p;
    }
};

TEST_F(PseudoDynamicProps, TurningPhysicalAddsOneBodyOfTheClassesMassAndPushesIt) {
    Game::PseudoDynamicObject& p = bench();
    frame();
    EXPECT_EQ(p.gameObject().get<Rigidbody>(), nullptr) << "static until struck";
    p.ReplaceOnDynamic({40, 0, 0}, {0, 0, 0});
    p.ReplaceOnDynamic({20, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(p.alreadyDynamic);
    EXPECT_EQ(p.gameObject().getAll<Rigidbody>().size(), 1u);
    Rigidbody* body = p.ownRigidbody.get();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 20.0f);
    frame();
    EXPECT_NEAR(body->velocity().x, 60.0f / 20.0f, 1e-3f) << "both impulses";
}

TEST_F(PseudoDynamicProps, AHiddenPropComesBackStaticAtItsPlace) {
    Game::PseudoDynamicObject& p = bench();
    p.ReplaceOnDynamic({0, 0, 200}, {10, 0, 0});
    frames(10);
    ASSERT_GT(p.transform().position().z, 3.5f);
    p.setEnabled(false);
    EXPECT_TRUE(p.alreadyDynamic) << "switching the component alone keeps its state";
    p.setEnabled(true);
    p.gameObject().parent()->setActive(false);
    frame();
    EXPECT_FALSE(p.alreadyDynamic);
    EXPECT_EQ(p.ownRigidbody.get(), nullptr);
    EXPECT_EQ(p.transform().position(), Vec3(2, 1, 3));
    EXPECT_EQ(p.transform().rotation(), Quat::identity());
    p.gameObject().parent()->setActive(true);
    frames(5);
    EXPECT_EQ(p.transform().position(), Vec3(2, 1, 3)) << "static again";
}

}  // namespace
