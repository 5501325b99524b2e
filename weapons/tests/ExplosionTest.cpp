/*
 * Sets off pooled explosions in a small scene and checks what they damage, push, throw, play and
 * show. The base fixture supplies the pool, an inactive explosion template and the bomber, and the
 * derived ones add pushable bodies or the sound and effect objects. A typical test places targets,
 * then a helper syncs the scene, takes a blast from the pool and calls Init, which deals the
 * damage before it returns. Pushes are read from velocities one frame later. The expected numbers
 * share one falloff: full value x (1 - distance / range), measured to the nearest point of the
 * bounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/ragdoll/BodyPartDamageReciever.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Human.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/explosions/ExplosionSFX.hpp"
#include "weapons/tests/WeaponsFixture.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/props/PseudoDynamicObject.hpp"

using namespace engine;
using Game::GlobalComponent::PoolManager;

namespace {

// The template's blocker mask holds this layer alone, so a test wall is put on it to shield what
// stands behind.
constexpr int kBlockerLayer = 20;

class Explosions : public weapons_test::CombatScene {
protected:
    // The template stays inactive, so it is only the source of the pool's copies and no blast
    // itself. Tests that tune templ do so before the first GetFromPool, so that the copies carry
    // the values. The bomber stands 50 m off, out of reach of the 10 m blasts.
    void SetUp() override {
        pools = &object("PoolManager").addComponent<PoolManager>();
        GameObject& t = object("Explosion");
        t.setActive(false);
        templ = &t.addComponent<Game::Explosion>();
        templ->ExplosionBlockerLayerMask = LayerMask::only(kBlockerLayer);
        bomber = &entity("Bomber", {0, 0, -50}, Game::Faction::Gang);
    }
    // A blast of 100 within 10 m at pos, armed by the bomber.
    void blast(Vec3 pos, std::span<GameObject* const> ignored = {}) {
        sync();
        Game::Explosion* e = pools->GetFromPool(*templ, pos, Quat::identity());
        ASSERT_NE(e, nullptr);
        // Damage is dealt inside this call, so callers may read health on the next line without
        // stepping a frame.
        e->Init(bomber, 100.0f, 10.0f, 1000.0f, ignored);
    }

    // These point into components owned by scene objects, so they are valid only while those
    // objects live.
    PoolManager* pools = nullptr;
    Game::Explosion* templ = nullptr;
    Game::HitEntity* bomber = nullptr;
};

TEST_F(Explosions, DamageFallsOffWithTheDistanceToTheNearestPointOfTheBounds) {
    struct Case {
        float gap;  // from the centre to the near face of a 1 m box
        float damage;
    };
    // Damage is 100 x (1 - gap / 10), so a gap of 2.5 costs 75. At 10.5 the box lies beyond the
    // range and loses nothing.
    const Case cases[] = {{0.0f, 100.0f}, {2.5f, 75.0f}, {5.0f, 50.0f}, {7.5f, 25.0f}, {10.5f, 0.0f}};
    // One target at a time, each on the blast's x axis.
    std::vector<Game::HitEntity*> targets;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        targets.push_back(&entity("T" + std::to_string(i), {cases[i].gap + 0.5f, 0, 0}, Game::Faction::Police, 200.0f));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].gap);
        // Only one target is active per round. The others would be struck by the same blasts, and
        // their losses would no longer match a single gap.
        for (std::size_t j = 0; j < targets.size(); ++j) targets[j]->gameObject().setActive(i == j);
        const float before = targets[i]->Health.Current;
        blast({0, 0, 0});
        EXPECT_NEAR(before - targets[i]->Health.Current, cases[i].damage, 1e-3f);
        // A target beyond the range is not hit, so it has no last hit owner to compare.
        if (cases[i].damage > 0.0f) {
            EXPECT_EQ(targets[i]->LastHitOwner.get(), bomber);
        }
    }
    // No frame has run since the last blast, so a blast is back in its pool by the time Init
    // returns.
    EXPECT_EQ(pools->ItemInUseCount, 0) << "every blast went back to its pool";
}

TEST_F(Explosions, ABlastAtAColliderGivesFullDamageAndEachEntityIsStruckOnce) {
    Game::HitEntity& target = entity("Target", {0, 0, 0}, Game::Faction::Police, 500.0f);
    // Together with its own box the entity now has four colliders at or near the centre. Struck
    // once for each, it would lose close to 400 instead of 100.
    for (int i = 0; i < 3; ++i) {
        GameObject& part = target.gameObject().createChild("Part" + std::to_string(i));
        part.transform().setLocalPosition({0, 0.3f * static_cast<float>(i), 0});
        part.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    }
    blast({0, 0, 0});  // inside its bounds
    EXPECT_FLOAT_EQ(target.Health.Current, 400.0f);
    // Finished blasts go back to the pool, so this may be the same object again. Its record of
    // struck entities has to start empty for the second 100 to land.
    blast({0, 0, 0});
    EXPECT_FLOAT_EQ(target.Health.Current, 300.0f) << "a new blast strikes it again";
}

TEST_F(Explosions, ABlastStrikesEveryEntityInRangeHoweverManyThereAre) {
    // 13 x 13 targets 0.6 m apart around the centre, all within 5 m of it:
    // each blast takes at least 50 from every one.
    std::vector<Game::HitEntity*> targets;
    // The 169 grid points less the centre give 168 targets. The corner ones are farthest: their
    // nearest point is 3.5 m off on both axes, about 4.95 m in all, which still costs just over
    // 50.
    for (int x = -6; x <= 6; ++x)
        for (int z = -6; z <= 6; ++z) {
            if (x == 0 && z == 0) continue;
            GameObject& o = object("T");
            o.transform().setPosition({0.6f * static_cast<float>(x), 0, 0.6f * static_cast<float>(z)});
            o.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
            Game::HitEntity& e = o.addComponent<Game::HitEntity>();
            e.Faction = Game::Faction::Police;
            e.Health.Max = e.Health.Current = 1000.0f;
            e.HitEffect = static_cast<Game::HitEffectType>(-1);
            targets.push_back(&e);
        }
    // Guards the test itself: with a capacity of 168 or more the buffer would not have to grow,
    // and the rounds below would prove nothing about growing.
    ASSERT_GT(targets.size(), static_cast<std::size_t>(Game::Explosion::StruckCapacity));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        blast({0, 0, 0});
        // Losses add up over the rounds, so the limit is 950 after the first blast and 900 after
        // the second.
        int struck = 0;
        for (const Game::HitEntity* e : targets)
            if (e->Health.Current <= 1000.0f - 50.0f * static_cast<float>(round + 1)) ++struck;
        EXPECT_EQ(struck, static_cast<int>(targets.size())) << "with the buffer grown, and again";
    }
}

TEST_F(Explosions, NothingIsStruckThroughABlockerWall) {
    Game::HitEntity& hidden = entity("Hidden", {4, 0, 0}, Game::Faction::Police);
    Game::HitEntity& open = entity("Open", {-4, 0, 0}, Game::Faction::Police);
    // The wall fills x from 1.75 to 2.25, in front of the hidden target's near face at 3.5. The
    // open target mirrors it at the same distance, so the wall is what makes the difference.
    wall({2, 0, 0}, {0.5f, 4, 4}).setLayer(kBlockerLayer);
    blast({0, 0, 0});
    EXPECT_FLOAT_EQ(hidden.Health.Current, 100.0f);
    EXPECT_NEAR(open.Health.Current, 100.0f - 65.0f, 1e-3f) << "3.5 m of 10";
}

TEST_F(Explosions, IgnoredObjectsAndWhatLiesBelowThemAreSpared) {
    Game::HitEntity& vehicle = entity("Vehicle", {1.5f, 0, 0}, Game::Faction::Police);
    GameObject& turret = vehicle.gameObject().createChild("Turret");
    // This collider sits on a child and not on the ignored object itself, so sparing it takes a
    // check that looks up through the parents.
    turret.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    Game::HitEntity& bystander = entity("Bystander", {-1.5f, 0, 0}, Game::Faction::Civilian);
    GameObject* const ignored[] = {&vehicle.gameObject()};
    blast({0, 0, 0}, ignored);
    EXPECT_FLOAT_EQ(vehicle.Health.Current, 100.0f);
    // Its near face is 1 m away, so it loses 100 x (1 - 1 / 10) = 90 and keeps 10.
    EXPECT_NEAR(bystander.Health.Current, 10.0f, 1e-3f);
}

TEST_F(Explosions, TheShortFormsUseTheExplosionsOwnTuning) {
    Game::HitEntity& target = entity("Target", {3.5f, 0, 0}, Game::Faction::Police, 500.0f);
    // Init with the bomber alone reads damage and range from these fields. The near face at 3 m of
    // 6 halves 200 to 100, leaving 400 of 500.
    templ->MaxDamage = 200.0f;
    templ->ExplosionRange = 6.0f;
    sync();
    pools->GetFromPool(*templ, Vec3{0, 0, 0}, Quat::identity())->Init(bomber);
    EXPECT_NEAR(target.Health.Current, 500.0f - 200.0f * (1.0f - 3.0f / 6.0f), 1e-3f);
}

}  // namespace

// --- pushes -------------------------------------------------------------------

namespace {

// A vehicle kind other than the car, for the heavy-vehicle push.
class TestTank : public Game::DrivableVehicle {
    ENGINE_TYPE(TestTank)

    TestTank() = default;
    TestTank(const TestTank&) = default;
    // The blast scales its push by this kind: the cases below expect 0.3 for a tank against 2 for
    // the car.
    Game::VehicleType GetVehicleType() const override { return Game::VehicleType::Tank; }
};

// A body that is thrown as the ragdoll the test gives it, and says how.
class ThrownHuman : public Game::Human {
    ENGINE_TYPE(ThrownHuman)

    ThrownHuman() = default;
    ThrownHuman(const ThrownHuman&) = default;
    // Hands the test's ragdoll back through the reference and does nothing of the base version.
    // Only throws that may get up are counted, so a death, which arrives with canWakeUp false,
    // leaves the count alone. The using-declaration below keeps the base overloads visible, since
    // declaring this one would hide them.
    void ReplaceOnRagdoll(bool canWakeUp, GameObject*& initRagdoll, bool isDrowning) override {
        if (canWakeUp) ++thrownToGetUp;
        thrownDrowning = isDrowning;
        initRagdoll = ragdoll;
    }
    using Game::Human::ReplaceOnRagdoll;

    // Has to be set before the blast, or a throw would hand back null.
    GameObject* ragdoll = nullptr;
    // Throws as a ragdoll that may get up (a death throws one that may not).
    int thrownToGetUp = 0;
    // Starts true so that reading false afterwards proves a throw has written it.
    bool thrownDrowning = true;
};

}  // namespace

ENGINE_REGISTER_TYPE(TestTank, "Test.TestTank", Game::DrivableVehicle) {}
ENGINE_REGISTER_TYPE(ThrownHuman, "Test.ThrownHuman", Game::Human) {}

namespace {

class ExplosionPushes : public Explosions {
protected:
    void SetUp() override {
        // Has to run first, because it creates the templ that the next line writes to.
        Explosions::SetUp();
        templ->MaxForce = 100.0f;
    }
    // A blast of 100 and force 100 within 10 m at the origin.
    void push(bool ragdolls) {
        sync();
        Game::Explosion* e = pools->GetFromPool(*templ, Vec3{0, 0, 0}, Quat::identity());
        // Set before Init, which acts on it at once. A blast reused from the pool could still hold
        // the value of an earlier push, so it is written on every call.
        e->ChangeHumanOnRagdoll = ragdolls;
        e->Init(bomber);
        frame();  // the impulses act in the next physics step
    }
    // A 1 m prop whose near face is `gap` from the origin along +x.
    Game::PseudoDynamicObject& prop(float gap, float mass) {
        GameObject& o = object("Prop");
        o.transform().setPosition({gap + 0.5f, 0, 0});
        o.addComponent<BoxCollider>().setSize({1, 1, 1});
        Game::PseudoDynamicObject& p = o.addComponent<Game::PseudoDynamicObject>();
        // Each prop gets its own config, so masses do not leak from one prop to another. No
        // Rigidbody is added here: ownRigidbody stays null until a push turns the prop physical.
        p.m_Config = std::make_shared<Game::PdoConfiguration>();
        p.m_Config->BodyMass = mass;
        return p;
    }
    // A bone of a dead ragdoll (hips marked) along -x, without gravity.
    Rigidbody& bone(float gap, float mass) {
        GameObject& hips = object("Ragdoll");
        hips.addComponent<Game::RagdollMark>();
        GameObject& b = hips.createChild("Bone");
        b.transform().setPosition({-gap - 0.5f, 0, 0});
        Rigidbody& body = b.addComponent<Rigidbody>();
        body.setMass(mass);
        // Without gravity a bone that is not pushed keeps a velocity of exactly zero, which the
        // tests compare for equality.
        body.setUseGravity(false);
        b.addComponent<BoxCollider>().setSize({1, 1, 1});
        return body;
    }
    // A vehicle body along +z whose status (health 1000) carries its collider.
    template <class V>
    std::pair<Rigidbody*, Game::HitEntity*> vehicle(float gap) {
        // The Rigidbody and the vehicle component sit on the parent, the collider and the health
        // on the child. A blast that meets the collider damages the child's status but has to go
        // up to the parent for the body to push.
        GameObject& o = object("Vehicle");
        o.transform().setPosition({0, 0, gap + 0.5f});
        Rigidbody& body = o.addComponent<Rigidbody>();
        body.setMass(100.0f);
        body.setUseGravity(false);
        o.addComponent<V>();
        GameObject& s = o.createChild("Status");
        s.addComponent<BoxCollider>().setSize({1, 1, 1});
        Game::VehicleStatus& status = s.addComponent<Game::VehicleStatus>();
        status.Health.Max = status.Health.Current = 1000.0f;
        status.HitEffect = static_cast<Game::HitEffectType>(-1);
        return {&body, &status};
    }
};

TEST_F(ExplosionPushes, PropsAndBonesArePushedByTheFallOffTimesTheirMultiplier) {
    // At 5 m the force falls to 50, and 1.5 x 50 over a mass of 10 gives the prop 7.5. At 2.5 m it
    // is 75, and 5 x 75 over a mass of 5 gives the bone 75 towards -x.
    Game::PseudoDynamicObject& p = prop(5.0f, 10.0f);
    Rigidbody& b = bone(2.5f, 5.0f);
    push(false);
    // Fetched after the push, because the body does not exist before it.
    Rigidbody* propBody = p.ownRigidbody.get();
    ASSERT_NE(propBody, nullptr) << "the prop turned physical";
    EXPECT_FLOAT_EQ(propBody->mass(), 10.0f);
    EXPECT_NEAR(propBody->velocity().x, 1.5f * 100.0f * 0.5f / 10.0f, 1e-3f);
    EXPECT_NEAR(b.velocity().x, -5.0f * 100.0f * 0.75f / 5.0f, 1e-3f);
}

TEST_F(ExplosionPushes, BodiesLighterThanTheLeastMassStayPut) {
    Rigidbody& light = bone(1.0f, 4.0f);
    // A mass of 4 stays and 4.5 moves, so the pair brackets the limit closely.
    Rigidbody& heavy = bone(1.0f, 4.5f);
    // Both bones were made in the same place, and overlapping bodies would be driven apart by the
    // solver, spoiling the zero expected of the light one. The shift also slants the push, so only
    // a loose bound is checked for the heavy one.
    heavy.transform().setPosition({-1.5f, 0, 3});
    push(false);
    EXPECT_EQ(light.velocity(), Vec3::zero());
    EXPECT_LT(heavy.velocity().x, -1.0f);
}

TEST_F(ExplosionPushes, VehiclesArePushedOnlyWhenTheBlastThrowsBodiesAndTanksLess) {
    struct Case {
        const char* label;
        bool ragdolls;
        bool tank;
        float multiplier;  // 0: not pushed
    };
    const Case cases[] = {
        {"car, no throwing", false, false, 0.0f},
        {"car", true, false, 2.0f},
        {"tank", true, true, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto [body, status] = c.tank ? vehicle<TestTank>(5.0f) : vehicle<Game::DrivableVehicle>(5.0f);
        push(c.ragdolls);
        EXPECT_NEAR(status->Health.Current, 950.0f, 1e-3f) << "damaged either way";
        // At 5 m the force is 50, so a car reaches 2 x 50 / 100 = 1 and a tank 0.3 x 50 / 100 =
        // 0.15. With multiplier 0 the bounds below shrink to zero, so they also check that nothing
        // moved.
        const float along = c.multiplier * 50.0f / 100.0f;  // m x force / mass
        EXPECT_NEAR(body->velocity().z, along, 1e-3f);
        // Lifted by a random share in [0.3, 1] of the same push.
        EXPECT_GE(body->velocity().y, 0.3f * along - 1e-3f);
        EXPECT_LE(body->velocity().y, along + 1e-3f);
        EXPECT_EQ(body->angularVelocity() != Vec3::zero(), c.multiplier > 0.0f) << "and turned over";
        // The next vehicle is built on the same spot, so this one has to go first.
        world().destroyNow(body->gameObject());
    }
}

TEST_F(ExplosionPushes, AStandingBodyIsThrownAsARagdollThatMayGetUpUnlessProtectedOrKilled) {
    struct Case {
        const char* label;
        bool ragdolls;
        bool protectedFromBlasts;
        float health;
        bool thrown;
    };
    // The near face is 5 m away, so the blast costs 50: a body with 500 lives on and one with 40
    // dies. The dead one counts as not thrown, since its ragdoll may not get up.
    const Case cases[] = {
        {"thrown", true, false, 500.0f, true},
        {"blasts do not throw", false, false, 500.0f, false},
        {"protected", true, true, 500.0f, false},
        {"killed by the blast", true, false, 40.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& o = object("Body");
        o.setLayer(weapons_test::kCharacterLayer);
        o.transform().setPosition({5.5f, 0, 0});
        o.addComponent<BoxCollider>().setSize({1, 1, 1});
        ThrownHuman& body = o.addComponent<ThrownHuman>();
        body.Health.Max = body.Health.Current = c.health;
        body.HitEffect = static_cast<Game::HitEffectType>(-1);
        body.SetRDExpInvul(c.protectedFromBlasts);
        GameObject& ragdoll = object("Ragdoll");
        // The ragdoll has no collider for the blast to find, so the velocity of its hips comes
        // from the throw alone.
        Rigidbody& hips = ragdoll.createChild("mixamorig:Hips").addComponent<Rigidbody>();
        hips.setMass(10.0f);
        hips.setUseGravity(false);
        body.ragdoll = &ragdoll;
        push(c.ragdolls);
        EXPECT_LT(body.Health.Current, c.health) << "damaged either way";
        EXPECT_EQ(body.thrownToGetUp, c.thrown ? 1 : 0);
        // A force of 50 x 5 over a mass of 10 gives 25 along x, and the upward 1 gives 0.1.
        if (c.thrown) {
            EXPECT_FALSE(body.thrownDrowning);
            // direction x force x 5 + up, over the hips' mass
            EXPECT_NEAR(hips.velocity().x, 1.0f * 50.0f * 5.0f / 10.0f, 1e-3f);
            EXPECT_NEAR(hips.velocity().y, 1.0f / 10.0f, 1e-3f);
        }
        world().destroyNow(o);
        world().destroyNow(ragdoll);
    }
}

TEST_F(ExplosionPushes, ALivingRagdollableNpcIsThrownAsItsRagdollAndADeadOrSturdyOneIsNot) {
    struct Case {
        const char* label;
        bool ragdolls;
        bool ragdollable;
        float health;
        // Kept apart from thrown because dying also leaves a ragdoll, one that moves from the last
        // hit without the blast's throw.
        bool ragdoll;  // a ragdoll stands in afterwards
        bool thrown;   // and the blast threw it
    };
    const Case cases[] = {
        {"thrown", true, true, 500.0f, true, true},
        {"blasts do not throw", false, true, 500.0f, false, false},
        {"not ragdollable", true, false, 500.0f, false, false},
        {"killed: lies as its death ragdoll, not thrown", true, true, 40.0f, true, false},
    };
    GameObject& ragdollTemplate = object("NpcRagdoll");
    // Inactive, so the template takes no part in the scene. The cases get their own ragdolls from
    // it, which keeps it unchanged from one case to the next.
    ragdollTemplate.setActive(false);
    GameObject& hipsTemplate = ragdollTemplate.createChild("metarig").createChild("hips");
    Rigidbody& hipsBody = hipsTemplate.addComponent<Rigidbody>();
    hipsBody.setMass(10.0f);
    hipsBody.setUseGravity(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& o = object("Npc");
        o.setLayer(weapons_test::kCharacterLayer);
        o.transform().setPosition({5.5f, 0, 0});
        o.addComponent<BoxCollider>().setSize({1, 1, 1});
        // The model's bones the ragdoll takes its pose from.
        o.createChild("metarig").createChild("hips").transform().setLocalPosition({0, 0.2f, 0});
        Game::HumanoidStatusNPC& npc = o.addComponent<Game::HumanoidStatusNPC>();
        npc.Health.Max = npc.Health.Current = c.health;
        npc.HitEffect = static_cast<Game::HitEffectType>(-1);
        npc.Ragdollable = c.ragdollable;
        npc.Ragdoll = Ref<GameObject>(&ragdollTemplate);
        push(c.ragdolls);
        EXPECT_LT(npc.Health.Current, c.health) << "damaged either way";
        // Null means no ragdoll was made, and the NPC's own object must then still be active.
        // Otherwise the ragdoll has taken its place and the object is switched off.
        Transform* hips = npc.GetRagdollHips();
        EXPECT_EQ(hips != nullptr, c.ragdoll);
        EXPECT_EQ(o.activeSelf(), !c.ragdoll);
        if (hips) {
            // The last hit (50 along +x, capped at 30) gives every bone 30 / 5
            // along it; the blast adds direction x force x 5 + up over the mass.
            const Vec3 start{6.0f, 0.0f, 0.0f};
            // A thrown NPC ends at 6 + 25 = 31 along x and 0.1 upwards, while a killed one keeps
            // just the 6 from its last hit.
            const Vec3 thrown = c.thrown ? Vec3{1.0f * 50.0f * 5.0f / 10.0f, 1.0f / 10.0f, 0.0f} : Vec3::zero();
            EXPECT_TRUE(testkit::nearVec(hips->gameObject().get<Rigidbody>()->velocity(), start + thrown, 1e-3f));
            EXPECT_FLOAT_EQ(npc.LastDamage, 30.0f);
            EXPECT_EQ(hips->gameObject().get<Game::RagdollMark>() != nullptr, !c.thrown) << "only the dead stay down";
            // Removed before the NPC, because the reference to the ragdoll is read from the NPC's
            // component.
            world().destroyNow(*npc.currentRagdoll.get());
        }
        world().destroyNow(o);
    }
}

TEST_F(ExplosionPushes, NothingBehindABlockerWallIsPushed) {
    // Each target has its own wall on its side, ending at 2.25 m, ahead of the near faces at 4 m.
    // A push would have given the prop a body, so a null ownRigidbody shows that none arrived.
    Game::PseudoDynamicObject& p = prop(4.0f, 10.0f);
    Rigidbody& b = bone(4.0f, 5.0f);
    wall({2, 0, 0}, {0.5f, 4, 4}).setLayer(kBlockerLayer);
    wall({-2, 0, 0}, {0.5f, 4, 4}).setLayer(kBlockerLayer);
    push(true);
    EXPECT_EQ(p.ownRigidbody.get(), nullptr) << "the prop stays static";
    EXPECT_EQ(b.velocity(), Vec3::zero());
}

TEST_F(ExplosionPushes, AKnockedDownBodyAndAPartedBodyAreEachStruckOnce) {
    GameObject& hips = object("Hips");
    hips.addComponent<Rigidbody>().setIsKinematic(true);
    Game::RagdollStatus& lying = hips.addComponent<Game::RagdollStatus>();
    lying.Health.Max = lying.Health.Current = 500.0f;
    lying.HitEffect = static_cast<Game::HitEffectType>(-1);
    // Three boxes at heights 0, 0.4 and 0.8 lead to one status. The first holds the centre and the
    // second begins 0.25 m from it, so a single strike through either costs 100 or 97.5.
    for (int i = 0; i < 3; ++i) {
        GameObject& b = hips.createChild("Bone" + std::to_string(i));
        b.transform().setLocalPosition({0, 0.4f * static_cast<float>(i), 0});
        b.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        b.addComponent<Game::RagdollDamageReciever>().RdStatus = Ref<Game::RagdollStatus>(&lying);
    }
    Game::HitEntity& standing = entity("Standing", {0, 0, 2}, Game::Faction::Police, 500.0f);
    // These parts are loose objects tied to the standing entity by RerouteEntity alone. The middle
    // one is 1.25 m away, the outer two about 1.27 m, and the entity's own box 1.5 m. One strike
    // therefore costs between 85 and 87.5, whichever collider comes first.
    for (int i = 0; i < 3; ++i) {
        GameObject& part = object("Part" + std::to_string(i));
        part.transform().setPosition({0.4f * static_cast<float>(i) - 0.4f, 0, 1.4f});
        part.addComponent<BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        part.addComponent<Game::BodyPartDamageReciever>().RerouteEntity = Ref<Game::HitEntity>(&standing);
    }
    push(false);
    // Struck by the first of its colliders the blast looks at, within 0.25 m
    // of the centre; three strikes would take nearly 300.
    EXPECT_GE(lying.Health.Current, 400.0f);
    EXPECT_LE(lying.Health.Current, 402.5f + 1e-3f);
    // Its colliders lie between 1.25 m and 1.5 m from the centre.
    EXPECT_GE(standing.Health.Current, 500.0f - 87.5f - 1e-3f);
    EXPECT_LE(standing.Health.Current, 500.0f - 85.0f + 1e-3f);
}

// A ragdoll getting up (its animation drives the bones) is knocked back down
// when the blast throws one of its bare bones. A knocked-down body whose bones
// carry receivers takes the blast on its status instead, which tells its
// wake-up of the hit; the blast itself switches nothing off there.
TEST_F(ExplosionPushes, ABlastOnABareBoneKnocksItsRisingRagdollDownAndOnAReceiverLeavesItToTheStatus) {
    GameObject& bare = object("BareRagdoll");
    bare.addComponent<Game::RagdollMark>();
    Game::RagdollWakeUper& bareWakeUp = bare.addComponent<Game::RagdollWakeUper>();
    bareWakeUp.CurrentState = Game::RagdollState::Animated;
    GameObject& bone = bare.createChild("Bone");
    // The near face is 3 m away, so the falloff is 0.7, and 5 x 70 over a mass of 5 gives a speed
    // of 70.
    bone.transform().setPosition({-3.5f, 0, 0});
    Rigidbody& boneBody = bone.addComponent<Rigidbody>();
    boneBody.setMass(5.0f);
    boneBody.setUseGravity(false);
    bone.addComponent<BoxCollider>().setSize({1, 1, 1});

    // The hero's knocked-down body: his own health follows the ragdoll's.
    GameObject& hero = object("Hero");
    hero.setActive(false);
    Game::Human& human = hero.addComponent<Game::Human>();
    GameObject& hips = object("Hips");
    // The chest has the same 3 m gap as the bare bone, here along z, so the status loses 70 of
    // 500.
    hips.transform().setPosition({0, 0, 3.5f});
    hips.addComponent<Rigidbody>().setIsKinematic(true);
    Game::RagdollStatus& lying = hips.addComponent<Game::RagdollStatus>();
    lying.Health.Max = lying.Health.Current = 500.0f;
    lying.HitEffect = static_cast<Game::HitEffectType>(-1);
    Game::RagdollWakeUper& heroWakeUp = hips.addComponent<Game::RagdollWakeUper>();
    heroWakeUp.CurrentState = Game::RagdollState::Animated;
    heroWakeUp.mainObject = Ref<GameObject>(&hero);
    heroWakeUp.mainHuman = Ref<Game::Human>(&human);
    lying.wakeUper = Ref<Game::RagdollWakeUper>(&heroWakeUp);
    GameObject& chest = hips.createChild("Chest");
    chest.addComponent<BoxCollider>().setSize({1, 1, 1});
    chest.addComponent<Game::RagdollDamageReciever>().RdStatus = Ref<Game::RagdollStatus>(&lying);

    push(false);
    EXPECT_EQ(bareWakeUp.CurrentState, Game::RagdollState::Ragdolled);
    EXPECT_NEAR(boneBody.velocity().x, -5.0f * 100.0f * 0.7f / 5.0f, 1e-3f) << "and the bone is thrown";
    EXPECT_NEAR(lying.Health.Current, 500.0f - 70.0f, 1e-3f);
    // It began in the same state as the bare ragdoll, so the different outcome comes from the
    // receiver on the struck collider.
    EXPECT_EQ(heroWakeUp.CurrentState, Game::RagdollState::Animated);
}

// --- effect and sound ------------------------------------------------------------

class ExplosionEffects : public Explosions {
protected:
    void SetUp() override {
        Explosions::SetUp();
        GameObject& s = object("PointSound");
        s.setActive(false);
        s.addComponent<AudioSource>();
        GameObject& m = object("Sounds");
        // Neither the manager nor the effect object is handed to templ, so a blast has to reach
        // both by itself.
        sounds = &m.addComponent<Game::PointSoundManager>();
        sounds->pointSound = Ref<GameObject>(&s);
        boom = AudioClip::create("Boom", 2.0f);
        sounds->AudioClips.push_back({"Boom", {}, boom, 0.5f, Game::TypeOfSound::Explosion});
        fx = &object("ExplosionSFX").addComponent<Game::ExplosionSFX>();
    }
    // Asks for an active object as well as a playing source, so the inactive template and sources
    // that have gone back to the pool are left out.
    std::vector<AudioSource*> playing() {
        std::vector<AudioSource*> out;
        for (AudioSource* a : world().findAll<AudioSource>())
            if (a->gameObject().activeInHierarchy() && a->isPlaying()) out.push_back(a);
        return out;
    }

    Game::PointSoundManager* sounds = nullptr;
    Game::ExplosionSFX* fx = nullptr;
    // Kept so that tests can tell by pointer which clip a source is playing.
    std::shared_ptr<AudioClip> boom;
};

TEST_F(ExplosionEffects, EveryBlastPlaysTheExplosionSoundAndShowsItsPooledEffect) {
    GameObject& flash = object("Flash");
    flash.setActive(false);
    templ->ExplosionFxPrefab = Ref<GameObject>(&flash);
    blast({3, 0, 4});
    std::vector<AudioSource*> now = playing();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->clip(), boom);
    EXPECT_FLOAT_EQ(now[0]->volume(), 0.5f * sounds->currentVolume);
    EXPECT_EQ(now[0]->transform().position(), Vec3(3, 0, 4));
    GameObject* shown = nullptr;
    // Init gives no handle to the effect, so its copy is looked up by name. The active check
    // passes over copies waiting in the pool.
    for (Transform* t : world().findAll<Transform>())
        if (t->gameObject().name() == "Flash(Clone)" && t->gameObject().activeInHierarchy()) shown = &t->gameObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->transform().position(), Vec3(3, 0, 4));
    // The two ends are timed apart: 105 frames outlast the 2 s clip but not the effect, and 50
    // more bring the total to 3.1 s. shown can still be read then, because going back to the pool
    // switches the object off without destroying it.
    frames(105);  // 2.1 s
    EXPECT_TRUE(playing().empty()) << "the sound went back after its clip";
    EXPECT_TRUE(shown->activeInHierarchy());
    frames(50);
    EXPECT_FALSE(shown->activeInHierarchy()) << "the effect went back after 3 s";
}

TEST_F(ExplosionEffects, ACustomClipReplacesTheKindsSoundAndWithoutATemplateTheOwnSystemsPlay) {
    ParticleSystem& own = fx->gameObject().createChild("Fire").addComponent<ParticleSystem>();
    // Switched off so that isPlaying at the end can only be the work of Emit.
    own.main.playOnAwake = false;
    fx->onWake();  // collects the systems added after it woke
    std::shared_ptr<AudioClip> custom = AudioClip::create("Custom", 1.0f);
    // The null template makes Emit play the object's own systems, and the given clip takes the
    // place of the one listed for explosions. The volume passed here is still multiplied by the
    // manager's current volume.
    fx->Emit({1, 2, 3}, nullptr, custom, 0.25f);
    std::vector<AudioSource*> now = playing();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->clip(), custom);
    EXPECT_FLOAT_EQ(now[0]->volume(), 0.25f * sounds->currentVolume);
    // The effect object moves to the spot itself, whereas with a template a pooled copy is placed
    // there.
    EXPECT_EQ(fx->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(own.isPlaying());
}

}  // namespace
