/*
 * Checks street props that stay static until something strikes or pulls them, then get a rigid
 * body, and turn static again when hidden. The first fixture wakes a single prop by hand and tests
 * the change in both directions. The second gives several props one shared, enabled configuration,
 * which holds the mass, the impulse needed to free a prop, the speed limit and the list of enabled
 * props. A manager goes through such configurations and slows the listed props that are too fast.
 * Velocities are mostly read after a frame, since an impulse shows only once physics has stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "world/props/PDOManager.hpp"
#include "world/props/PseudoDynamicObject.hpp"

using namespace engine;

namespace {

// Works with one prop whose configuration is never enabled, so neither the list nor the speed
// limit plays a part.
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
        // Called directly once the configuration is set; the recorded place, (2, 1, 3), is what
        // the hiding test expects back.
        p.onWake();  // records its place
        return p;
    }
};

TEST_F(PseudoDynamicProps, TurningPhysicalAddsOneBodyOfTheClassesMassAndPushesIt) {
    Game::PseudoDynamicObject& p = bench();
    frame();
    EXPECT_EQ(p.gameObject().get<Rigidbody>(), nullptr) << "static until struck";
    p.ReplaceOnDynamic({40, 0, 0}, {0, 0, 0});
    // The prop is already physical here, so this call must only push: a second body would split
    // the impulses, and the sum checked below, 40 + 20 over 20 kg = 3 m/s, would not come out.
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
    // 200 over 20 kg gives 10 m/s, and ten frames of 0.02 s carry the bench about 2 m from z = 3,
    // well past the 3.5 asked for below.
    p.ReplaceOnDynamic({0, 0, 200}, {10, 0, 0});
    frames(10);
    ASSERT_GT(p.transform().position().z, 3.5f);
    p.setEnabled(false);
    EXPECT_TRUE(p.alreadyDynamic) << "switching the component alone keeps its state";
    p.setEnabled(true);
    // The street is hidden, not the bench, so the reset has to work when the prop goes inactive
    // through its parent.
    p.gameObject().parent()->setActive(false);
    frame();
    EXPECT_FALSE(p.alreadyDynamic);
    EXPECT_EQ(p.ownRigidbody.get(), nullptr);
    EXPECT_EQ(p.transform().position(), Vec3(2, 1, 3));
    EXPECT_EQ(p.transform().rotation(), Quat::identity());
    p.gameObject().parent()->setActive(true);
    // Five frames give a body left on the prop time to move it, which the position check would
    // show.
    frames(5);
    EXPECT_EQ(p.transform().position(), Vec3(2, 1, 3)) << "static again";
}

}  // namespace

namespace {

using Game::PdoConfiguration;
using Game::PseudoDynamicObject;

// Props of one enabled class on a street, with the manager of their speed limit.
class PseudoDynamicClass : public testkit::EngineTest {
protected:
    // One instance serves every prop made by prop(), so a change to it in a test applies to all of
    // them.
    std::shared_ptr<PdoConfiguration> config = std::make_shared<PdoConfiguration>();

    PseudoDynamicClass() {
        config->BodyMass = 20.0f;
        config->MaxVelocity = 10.0f;
        // Enabling by hand gives the class its update list; without it HasUpdateList stays false
        // and props are not added, as the end of the first test shows.
        config->onEnable();
    }

    PseudoDynamicObject& prop(const char* name, Vec3 at, bool animated = false) {
        GameObject& o = object(name);
        // The object stays inactive until the collider, the animation and the configuration are in
        // place, because waking looks up the animation and enabling adds the prop to the
        // configuration's list.
        o.setActive(false);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        if (animated) o.addComponent<Animation>();
        PseudoDynamicObject& p = o.addComponent<PseudoDynamicObject>();
        p.m_Config = config;
        o.setActive(true);
        return p;
    }

    // A contact as the prop would hear it from a body striking it.
    static Contact strike(Rigidbody& striker, Vec3 impulse, Vec3 relativeVelocity) {
        Contact c;
        c.collider = Ref<Collider>(striker.gameObject().get<Collider>());
        c.gameObject = Ref<GameObject>(&striker.gameObject());
        c.rigidbody = Ref<Rigidbody>(&striker);
        c.transform = Ref<Transform>(&striker.transform());
        c.impulse = impulse;
        c.relativeVelocity = relativeVelocity;
        return c;
    }

    // A striker with a body and a collider; gravity is off, so it keeps its height and its
    // vertical speed stays zero while frames run.
    Rigidbody& car(Vec3 at) {
        GameObject& o = object("Car");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.setUseGravity(false);
        return body;
    }
};

TEST_F(PseudoDynamicClass, EnabledPropsAreListedOnceAndLeaveTheListWhenDisabled) {
    PseudoDynamicObject& a = prop("Bin", {0, 0, 0});
    PseudoDynamicObject& b = prop("Bench", {5, 0, 0});
    ASSERT_EQ(config->m_UpdateList.size(), 2u);
    config->Add(a);
    EXPECT_EQ(config->m_UpdateList.size(), 2u) << "a listed prop is not listed twice";
    a.setEnabled(false);
    ASSERT_EQ(config->m_UpdateList.size(), 1u);
    EXPECT_EQ(config->m_UpdateList[0].get(), &b);
    // Hiding the object must take the prop off the list just as disabling the component does.
    b.gameObject().setActive(false);
    EXPECT_TRUE(config->m_UpdateList.empty());
    EXPECT_FLOAT_EQ(config->MaxSqrVelocity, 100.0f);

    // A class whose asset was never enabled has no list yet: nothing is added.
    auto unloaded = std::make_shared<PdoConfiguration>();
    // The prop is disabled at this point, so changing its configuration leaves no entry behind in
    // the old list; enabling it then addresses the new one.
    a.m_Config = unloaded;
    a.setEnabled(true);
    EXPECT_FALSE(unloaded->HasUpdateList());
    EXPECT_TRUE(unloaded->m_UpdateList.empty());
}

TEST_F(PseudoDynamicClass, TheAnimationStopsWhileThePropIsPhysicalAndRunsAgainWhenItIsBack) {
    PseudoDynamicObject& p = prop("Sign", {0, 3, 0}, true);
    Animation* animation = p.gameObject().get<Animation>();
    ASSERT_EQ(p.m_Animation.get(), animation) << "found when the prop wakes";
    EXPECT_TRUE(animation->enabled());
    // Zero impulses turn the prop physical without pushing it, so only the change of state is
    // tested.
    p.ReplaceOnDynamic({0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(animation->enabled());
    frames(3);
    // Hiding makes the prop static again, and the animation is checked after it is shown once
    // more.
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    EXPECT_TRUE(animation->enabled());
    EXPECT_FALSE(p.alreadyDynamic);
}

TEST_F(PseudoDynamicClass, AStrikeFreesThePropFromTheClassesImpulseOn) {
    struct Case {
        float impulse;
        bool frees;
    };
    // The cases close in on the limit from both sides: 8999 leaves the prop static, while 9000
    // itself already frees it.
    const Case cases[] = {{0.0f, false}, {8999.0f, false}, {9000.0f, true}, {25000.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.impulse);
        PseudoDynamicObject& p = prop("Barrier", {0, 0, 0}, true);
        Rigidbody& striker = car({0, 0, -3});
        // The striker's present speed, 2, differs from the 14 it hit with, so the check can tell
        // whether its velocity was given back or left alone.
        striker.setVelocity({0, 0, 2});
        // Along a diagonal, so that the impulse's length, not one axis, is compared.
        const float side = c.impulse / std::sqrt(2.0f);
        p.onContactBegin(strike(striker, {0, side, -side}, {0, 0, 14}));
        EXPECT_EQ(p.alreadyDynamic, c.frees);
        EXPECT_EQ(p.ownRigidbody.get() != nullptr, c.frees);
        EXPECT_EQ(p.gameObject().get<Animation>()->enabled(), !c.frees);
        EXPECT_EQ(striker.velocity(), c.frees ? Vec3(0, 0, 14) : Vec3(0, 0, 2))
            << "a freed prop gives the striker back the speed it came with";
        // Both objects are hidden because the next case builds its own at the same places, and
        // leftovers would overlap them.
        p.gameObject().setActive(false);
        striker.gameObject().setActive(false);
    }
}

TEST_F(PseudoDynamicClass, StrikesWithoutABodyOrOnAFreedPropAreIgnored) {
    PseudoDynamicObject& p = prop("Barrier", {0, 0, 0});
    Rigidbody& striker = car({0, 0, -3});
    Contact still = strike(striker, {0, 0, -20000}, {0, 0, 9});
    // The impulse of 20000 would be enough to free the prop, so the missing body is the only
    // reason for it to stay static.
    still.rigidbody = {};
    p.onContactBegin(still);
    EXPECT_FALSE(p.alreadyDynamic) << "a static collider cannot free a prop";

    p.ReplaceOnDynamic({0, 0, 0}, {0, 0, 0});
    striker.setVelocity({0, 0, 1});
    p.onContactBegin(strike(striker, {0, 0, -20000}, {0, 0, 9}));
    EXPECT_EQ(striker.velocity(), Vec3(0, 0, 1)) << "an already physical prop leaves the striker alone";
}

TEST_F(PseudoDynamicClass, AHeavyFastBodyRammingThePropFreesItInTheSimulation) {
    // Lowers the freeing impulse for this test; a 1500 kg car at 20 m/s carries a momentum of
    // 30000, far above it.
    config->StayImpulse = 500.0f;
    PseudoDynamicObject& p = prop("Bin", {0, 0, 0});
    Rigidbody& striker = car({0, 0, -3});
    striker.setMass(1500.0f);
    striker.setVelocity({0, 0, 20});
    // 15 frames are 0.3 s, in which the car covers about 6 m, enough to cross the 3 m between the
    // two centres and go on through.
    frames(15);
    EXPECT_TRUE(p.alreadyDynamic);
    ASSERT_NE(p.ownRigidbody.get(), nullptr);
    EXPECT_GT(striker.velocity().z, 15.0f) << "the car keeps its speed through the prop";
    EXPECT_GT(p.transform().position().z, 0.5f) << "the bin is thrown ahead";
}

TEST_F(PseudoDynamicClass, TheRopeLiftsThePropAndPullsItTowardTheHero) {
    PseudoDynamicObject& p = prop("Bench", {0, 1, 50});
    Rigidbody& hero = car({0, 1, 0});
    RaycastHit hit;
    // The hit is filled in by hand at the prop's own position; a point off its centre could add
    // spin and upset the last check.
    hit.point = {0, 1, 50};
    hit.collider = Ref<Collider>(p.gameObject().get<Collider>());
    hit.transform = Ref<Transform>(&p.transform());
    p.Drag(hit, hero);
    ASSERT_TRUE(p.alreadyDynamic);
    Rigidbody* body = p.ownRigidbody.get();
    ASSERT_NE(body, nullptr);
    // Gravity is switched off before the first step, or it would already have taken something from
    // the lift when the velocity is read.
    body->setUseGravity(false);
    frame();
    // 50 m away the pull is at its strongest, 24 m/s toward the hero, and the lift is 5 m/s.
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().z, -24.0f, 1e-3f);
    EXPECT_NEAR(body->angularVelocity().magnitude(), 0.0f, 1e-3f) << "pulled at its own position: no spin";
}

TEST_F(PseudoDynamicClass, TheManagerHoldsFreedPropsToTheClassesSpeedLimit) {
    // The empty entry beside the real configuration checks that the manager passes over it and
    // still limits the props.
    object("Props").addComponent<Game::PDOManager>().m_PdoConfigs = {config, nullptr};
    PseudoDynamicObject& fast = prop("Bin", {0, 10, 0});
    PseudoDynamicObject& slow = prop("Bench", {20, 10, 0});
    // The impulse has length 1000, so the speed is 50 along (0.6, 0, 0.8); cut to the limit of 10
    // this leaves (6, 0, 8).
    fast.ReplaceOnDynamic({600, 0, 800}, {0, 0, 0});  // 50 m/s at 20 kg
    slow.ReplaceOnDynamic({0, 0, 100}, {0, 0, 0});    // 5 m/s
    fast.ownRigidbody->setUseGravity(false);
    slow.ownRigidbody->setUseGravity(false);
    frames(3);
    EXPECT_NEAR(fast.ownRigidbody->velocity().x, 6.0f, 1e-3f) << "slowed along its own direction";
    EXPECT_NEAR(fast.ownRigidbody->velocity().z, 8.0f, 1e-3f);
    EXPECT_NEAR(slow.ownRigidbody->velocity().z, 5.0f, 1e-3f) << "a prop under the limit keeps its speed";

    // A prop off the list (disabled) is no longer limited.
    fast.setEnabled(false);
    // Disabling the component keeps the body, so it can still be driven here, at four times the
    // limit.
    fast.ownRigidbody->setVelocity({0, 0, 40});
    frames(2);
    EXPECT_NEAR(fast.ownRigidbody->velocity().z, 40.0f, 1e-3f);
}

}  // namespace
