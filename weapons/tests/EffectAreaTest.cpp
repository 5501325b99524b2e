/*
 * Runs effect areas in a small scene and checks whom they list, whom they hurt and when they stop.
 * Each area is built on an inactive object and tuned before the object is switched on, because
 * waking already reads the tuning. Time then advances in 0.02 s frames while health, trigger state
 * and the affected lists are compared. Areas with a duration wait for Activate, while one with
 * duration 0 starts with its object. Damage lands in ticks of 100 a second, so most expected
 * values come down to counting whole periods.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "weapons/areas/DamageOverTimeArea.hpp"
#include "weapons/effects/BaseFX.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;

namespace {

class EffectAreas : public weapons_test::CombatScene {
protected:
    // A damage area of radius 3 at the origin: 100 per second to characters.
    Game::DamageOverTimeArea& damageArea(float duration, bool active = true) {
        GameObject& o = object("Area");
        o.setActive(false);
        o.addComponent<SphereCollider>().setRadius(3.0f);
        Game::DamageOverTimeArea& a = o.addComponent<Game::DamageOverTimeArea>();
        a.EffectDuration = duration;
        // Equal limits leave the radius no room to grow, so the distances chosen in the tests hold
        // for the whole run.
        a.MinRadius = a.MaxRadius = 3.0f;
        a.AffectedLayers = LayerMask::only(weapons_test::kCharacterLayer);
        a.DamageType = Game::DamageType::Explosion;
        if (active) o.setActive(true);
        return a;
    }
    // The added half rounds to the nearest frame count, since the cast alone would drop a frame
    // when the quotient lands just under a whole number. 2.3 s gives 115 frames and 0.2 s gives
    // 10.
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // Makes the owner on the first call and returns the same entity after that. It stands 40 m
    // away, so the 3 m areas do not list it.
    Game::HitEntity* initiator() {
        if (!owner) owner = &entity("Owner", {0, 0, -40}, Game::Faction::Gang);
        return owner;
    }

    // Null until initiator() has run, so a test must activate with initiator() before comparing
    // against this.
    Game::HitEntity* owner = nullptr;
};

TEST_F(EffectAreas, ACharacterInsideLosesTheTickDamageOncePerPeriodCreditedToTheInitiator) {
    Game::HitEntity& inside = entity("Inside", {1, 0, 0}, Game::Faction::Police, 1000.0f);
    Game::HitEntity& outside = entity("Outside", {6, 0, 0}, Game::Faction::Police, 1000.0f);
    Game::DamageOverTimeArea& area = damageArea(10.0f);
    sync();
    area.Activate(initiator());
    ASSERT_TRUE(area.IsActive());
    seconds(1.01f);
    EXPECT_FLOAT_EQ(inside.Health.Current, 900.0f) << "within a second of activation";
    EXPECT_EQ(inside.LastHitOwner.get(), owner);
    // About 3.3 s in total holds three ticks: 1000 - 3 x 100 = 700.
    seconds(2.3f);
    EXPECT_FLOAT_EQ(inside.Health.Current, 700.0f);
    EXPECT_FLOAT_EQ(outside.Health.Current, 1000.0f);
}

TEST_F(EffectAreas, LeavingStopsTheDamageAndTheDeadAreDropped) {
    Game::HitEntity& leaver = entity("Leaver", {1, 0, 0}, Game::Faction::Police, 1000.0f);
    // 150 health survives the first tick with 50 left and ends at the second, which falls in the 3
    // s wait below.
    Game::HitEntity& victim = entity("Victim", {-1, 0, 0}, Game::Faction::Police, 150.0f);
    Game::DamageOverTimeArea& area = damageArea(20.0f);
    sync();
    area.Activate(initiator());
    seconds(1.01f);
    EXPECT_FLOAT_EQ(leaver.Health.Current, 900.0f);
    // Moved out before the second tick is due, so its health has to stay at 900 while the victim's
    // runs out.
    leaver.transform().setPosition({10, 0, 0});
    seconds(3.0f);
    EXPECT_FLOAT_EQ(leaver.Health.Current, 900.0f) << "out of the trigger";
    EXPECT_TRUE(victim.IsDead());
    EXPECT_TRUE(area.affectedHitEntities.empty()) << "the dead one was dropped";
    leaver.transform().setPosition({1, 0, 0});
    seconds(1.0f);
    EXPECT_FLOAT_EQ(leaver.Health.Current, 800.0f) << "coming back in counts again";
}

TEST_F(EffectAreas, ABodyPartCountsAsItsBodyAndIgnoredEntitiesAreSpared) {
    // The body stands 20 m away, beyond the area's reach. Its loss can only come through the arm,
    // a separate object tied to it by RerouteEntity alone.
    Game::HitEntity& body = entity("Body", {20, 0, 0}, Game::Faction::Police, 1000.0f);
    GameObject& arm = object("Arm");
    arm.setLayer(weapons_test::kCharacterLayer);
    arm.transform().setPosition({0, 0, 1});
    arm.addComponent<Rigidbody>().setIsKinematic(true);
    arm.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
    arm.addComponent<Game::BodyPartDamageReciever>().RerouteEntity = Ref<Game::HitEntity>(&body);
    Game::HitEntity& friendOfOwner = entity("Friend", {-1, 0, 0}, Game::Faction::Gang, 1000.0f);
    Game::DamageOverTimeArea& area = damageArea(10.0f);
    // The friend is well inside the 3 m radius, so its untouched health is owed to the ignore list
    // and not to distance.
    Game::HitEntity* const spared[] = {&friendOfOwner};
    area.SetIgnorable(spared);
    sync();
    area.Activate(initiator());
    seconds(1.01f);
    EXPECT_FLOAT_EQ(body.Health.Current, 900.0f);
    EXPECT_FLOAT_EQ(friendOfOwner.Health.Current, 1000.0f);
}

TEST_F(EffectAreas, ATimedAreaEndsAfterItsDurationAndForgetsEveryone) {
    entity("Inside", {1, 0, 0}, Game::Faction::Police, 1000.0f);
    Game::DamageOverTimeArea& area = damageArea(1.5f);
    Collider* trigger = area.TriggerCollider.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_FALSE(trigger->enabled()) << "off until activated";
    sync();
    area.Activate(initiator());
    EXPECT_TRUE(trigger->enabled());
    EXPECT_EQ(area.affectedColliders.size(), 1u);
    // 1.4 s stops just short of the 1.5 s duration, and the further 0.2 s goes just past it.
    seconds(1.4f);
    EXPECT_TRUE(area.IsActive());
    seconds(0.2f);
    EXPECT_FALSE(area.IsActive());
    EXPECT_FALSE(trigger->enabled());
    EXPECT_TRUE(area.affectedColliders.empty());
    EXPECT_TRUE(area.affectedHitEntities.empty());
}

TEST_F(EffectAreas, APermanentAreaDamagesWhileEnabledAndForgetsEveryoneWhenDisabled) {
    Game::HitEntity& inside = entity("Inside", {1, 0, 0}, Game::Faction::Police, 1000.0f);
    // Syncing comes before the area is made, because duration 0 activates it inside damageArea and
    // the entity must be in place by then to be found.
    sync();
    Game::DamageOverTimeArea& area = damageArea(0.0f);
    EXPECT_TRUE(area.IsActive()) << "enabling activates it";
    seconds(3.3f);
    EXPECT_FLOAT_EQ(inside.Health.Current, 700.0f) << "no end";
    area.gameObject().setActive(false);
    EXPECT_FALSE(area.IsActive());
    EXPECT_TRUE(area.affectedHitEntities.empty());
    // The entity has not moved, so listing it again shows that enabling looks for whoever is
    // already inside.
    area.gameObject().setActive(true);
    EXPECT_TRUE(area.IsActive());
    EXPECT_EQ(area.affectedHitEntities.size(), 1u);
}

TEST_F(EffectAreas, TheCollidersAlreadyInsideAreListedForEveryTriggerShape) {
    struct Case {
        const char* label;
        int shape;  // 0 sphere, 1 box, 2 capsule, 3 none (1 m sphere)
        Vec3 insideAt;
        Vec3 outsideAt;
    };
    // Scaled to 0.2, an entity reaches about 0.1 m around its centre. For the sphere, 1.9 m lies
    // within the 2 m radius, while 2.3 m leaves the near face at 2.2 m, outside. The box reaches 2
    // m along x but 0.5 m along z, and the capsule 3 m up but 1 m sideways, so mixed-up axes would
    // fail.
    const Case cases[] = {
        {"sphere of 2 m", 0, {0, 0, 1.9f}, {0, 0, 2.3f}},
        {"box of 4 x 1 x 1", 1, {1.9f, 0, 0}, {0, 0, 1.2f}},
        {"upright capsule 6 m high", 2, {0, 2.9f, 0}, {1.7f, 0, 0}},
        {"no collider", 3, {0, 0, 0.8f}, {0, 0, 2.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& o = object("Area");
        o.setActive(false);
        o.transform().setPosition({50, 0, 0});
        if (c.shape == 0) o.addComponent<SphereCollider>().setRadius(2.0f);
        if (c.shape == 1) o.addComponent<BoxCollider>().setSize({4, 1, 1});
        if (c.shape == 2) {
            CapsuleCollider& cap = o.addComponent<CapsuleCollider>();
            cap.setRadius(1.0f);
            cap.setHeight(6.0f);
            cap.setDirection(1);
        }
        Game::EffectArea& area = o.addComponent<Game::EffectArea>();
        area.EffectDuration = 5.0f;
        area.AffectedLayers = LayerMask::only(weapons_test::kCharacterLayer);
        o.setActive(true);
        EXPECT_FALSE(area.IsActive()) << "a timed area waits to be activated";
        Game::HitEntity& in = entity("In", Vec3{50, 0, 0} + c.insideAt, Game::Faction::Police);
        Game::HitEntity& out = entity("Out", Vec3{50, 0, 0} + c.outsideAt, Game::Faction::Police);
        in.transform().setLocalScale({0.2f, 0.2f, 0.2f});
        out.transform().setLocalScale({0.2f, 0.2f, 0.2f});
        sync();
        area.Activate();
        // Asserted because the next line reads element 0, which an empty list does not have.
        ASSERT_EQ(area.affectedColliders.size(), 1u);
        EXPECT_EQ(area.affectedColliders[0].get(), in.gameObject().get<Collider>());
        area.Deactivate();
        // The cases share one spot, so anything left behind would be counted by the next one.
        world().destroyNow(o);
        world().destroyNow(in.gameObject());
        world().destroyNow(out.gameObject());
    }
}

TEST_F(EffectAreas, AGrowingAreaReachesItsLimitAtItsRateAndKeepsItsSize) {
    GameObject& o = object("Gas");
    o.setActive(false);
    SphereCollider& sphere = o.addComponent<SphereCollider>();
    // Differs from MinRadius on purpose of the check below: reading 1.0 after waking shows the
    // area replaced the collider's own radius.
    sphere.setRadius(0.5f);
    Game::EffectGrowingArea& area = o.addComponent<Game::EffectGrowingArea>();
    area.EffectDuration = 10.0f;
    area.MinRadius = 1.0f;
    area.MaxRadius = 5.0f;
    area.GrowPerSecond = 2.0f;
    o.setActive(true);
    EXPECT_FLOAT_EQ(sphere.radius(), 1.0f) << "the start radius from its wake";
    frames(10);
    EXPECT_FLOAT_EQ(sphere.radius(), 1.0f) << "it grows only while active";
    area.Activate();
    // One second at 2 m/s takes the radius from 1 m to 3 m, and a single frame adds 0.04 m, which
    // is the overshoot allowed further down.
    seconds(1.0f);
    EXPECT_NEAR(sphere.radius(), 3.0f, 1e-3f);
    seconds(1.0f);
    frame();  // the step that may carry it past 5 m
    EXPECT_GE(sphere.radius(), 5.0f - 1e-3f);
    EXPECT_LE(sphere.radius(), 5.0f + 0.04f + 1e-3f) << "at most one step beyond";
    const float reached = sphere.radius();
    seconds(1.0f);
    EXPECT_FLOAT_EQ(sphere.radius(), reached);
    area.Deactivate();
    area.Activate();
    EXPECT_FLOAT_EQ(area.currRadius, 1.0f) << "a new activation starts from the start radius";
}

TEST_F(EffectAreas, TheVisualEffectRunsForTheAreasDurationWithEveryActivation) {
    GameObject& o = object("Area");
    o.setActive(false);
    o.addComponent<SphereCollider>();
    Game::EffectArea& area = o.addComponent<Game::EffectArea>();
    area.EffectDuration = 2.0f;
    Game::BaseFX& fx = o.createChild("FX").addComponent<Game::BaseFX>();
    area.VisualEffects = Ref<Game::BaseFX>(&fx);
    o.setActive(true);
    // The test sets the duration on the area alone, so the effect's 2 s come from there.
    EXPECT_FLOAT_EQ(fx.EffectDuration, 2.0f);
    EXPECT_TRUE(fx.IsActive()) << "started when the area wakes";
    seconds(2.1f);
    EXPECT_FALSE(fx.IsActive());
    area.Activate();
    EXPECT_TRUE(fx.IsActive());
    area.Deactivate();
    EXPECT_FALSE(fx.IsActive());
}

}  // namespace
