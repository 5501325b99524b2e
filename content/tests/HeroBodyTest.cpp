// The humanoid body of the hero from his template: knock-down by collisions
// and by speed, the swap for a ragdoll and its removal, drowning, footsteps,
// swimming, the rope's pull and the pool hooks.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "city/DriverStatus.hpp"
#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/sensors/SurfaceSensor.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/Transformer.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "world/pickups/HealthPickup.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/PickUpManager.hpp"

using engine::Vec3;
using engine::testkit::nearVec;
using Game::DamageType;

namespace {

// Shared steps for the tests below. The base fixture supplies the hero's objects, and each test
// calls spawn() before it uses `body`, `player`, `driver` or `manager`. The helpers then put the
// hero back on his feet, feed him a contact by hand instead of waiting for the physics to produce
// one, or build a second body to compare him with.
class HeroBody : public herotest::HeroTest {
protected:
    // Stands the hero up again, whole and alive.
    void standUp() {
        // The ragdoll goes first, so that lying() is false again when the next case starts. The
        // swap switched the body off, so it has to be switched on by hand. The qualified call runs
        // HitEntity's own Initialization and bypasses any override further down.
        player->ClearCurrentRagdoll();
        body->setActive(true);
        player->HitEntity::Initialization(true, false);
    }

    // A contact seen by the hero: the other side moves at `relativeVelocity`
    // relative to him and pushes along `normal` (toward him).
    void touch(Vec3 relativeVelocity, Vec3 normal, engine::GameObject& other) {
        // The contact only borrows this local point through a span, so it is valid just for the
        // duration of the call below. The point sits above the body's origin, not at the feet.
        const engine::ContactPoint point{body->transform().position() + Vec3::up(), normal, 0.0f, {}, {}};
        engine::Contact contact;
        contact.gameObject = engine::Ref<engine::GameObject>(&other);
        contact.relativeVelocity = relativeVelocity;
        contact.contacts = std::span<const engine::ContactPoint>(&point, 1);
        player->onContactBegin(contact);
    }

    // A walking body that is only a Human (no player), standing at `at`.
    Game::Human& walker(Vec3 at) {
        // The Human is added last, when the rigidbody and the collider are already on the object.
        // Health is not set up here: a caller that hurts or kills the walker calls Health.Setup
        // itself.
        engine::GameObject& o = object("Walker");
        o.transform().setPosition(at);
        o.addComponent<engine::Rigidbody>();
        o.addComponent<engine::CapsuleCollider>().setCenter(Vec3::up());
        return o.addComponent<Game::Human>();
    }

    // Both halves count: a living ragdoll beside a body that is still active would be an
    // unfinished swap.
    bool lying() const { return player->currentRagdoll.alive() && !body->activeSelf(); }
};

// What counts is the speed along the contact normal. From behind, 6 is doubled to 12 damage. From
// the front 6 does nothing and 12 gives 12; from the side 9 does nothing and 10 gives 10, so that
// limit is inclusive. In the last row the velocity points against the normal (-12 along it), so
// the two are separating and nothing happens.
TEST_F(HeroBody, HardCollisionsHurtAndKnockDownByDirectionThresholdAndProtection) {
    spawn();
    engine::GameObject& wakeUp = object("WakeUpTemplate");
    engine::GameObject& car = object("Car");
    engine::GameObject& truck = object("Truck");
    // The layer is the one thing that sets the truck apart from the car; it is looked up by name,
    // so the settings must know "BigDynamic".
    truck.setLayer(engine.settings().layerFromName("BigDynamic"));

    struct Row {
        const char* what;
        Vec3 relativeVelocity, normal;
        bool big, inWater, immune, wakeUpTemplate;
        float damage;
        bool knockedDown;
    };
    // The hero faces +z; a hit from behind comes along +z.
    const Row rows[] = {
        {"from behind at 6", {0, 0, 6}, {0, 0, 1}, false, false, false, true, 12, true},
        {"from the front at 6", {0, 0, -6}, {0, 0, -1}, false, false, false, true, 0, false},
        {"from the front at 12", {0, 0, -12}, {0, 0, -1}, false, false, false, true, 12, true},
        {"from the side at 9", {9, 0, 0}, {1, 0, 0}, false, false, false, true, 0, false},
        {"from the side at exactly 10", {10, 0, 0}, {1, 0, 0}, false, false, false, true, 10, true},
        {"a big object at 4: no factor for the player", {0, 0, -4}, {0, 0, -1}, true, false, false, true, 0, false},
        {"in water", {0, 0, 6}, {0, 0, 1}, false, true, false, true, 0, false},
        {"collision-immune: hurt, standing", {0, 0, 6}, {0, 0, 1}, false, false, true, true, 12, false},
        {"no wake-up template", {0, 0, 6}, {0, 0, 1}, false, false, false, false, 0, false},
        {"moving apart at 12 (a jump off the ground just touched)",
         {0, -12, 0},
         {0, 1, 0},
         false,
         false,
         false,
         true,
         0,
         false},
    };
    // Each row starts from full health, which is why the damage can be read as 100 minus what is
    // left. Template, water and immunity are set anew per row so that no row inherits them from
    // the one before.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        standUp();
        player->RagdollWakeUper = r.wakeUpTemplate ? engine::Ref<engine::GameObject>(&wakeUp) : nullptr;
        player->IsInWater = r.inWater;
        if (r.immune) player->SetRDCollInvul(true);
        touch(r.relativeVelocity, r.normal, r.big ? truck : car);
        EXPECT_FLOAT_EQ(player->Health.Current, 100.0f - r.damage);
        // Type and direction are compared only for rows that hurt; the others expect no hit that
        // could have written them.
        if (r.damage > 0.0f) {
            EXPECT_EQ(player->LastDamageType, DamageType::Collision);
            EXPECT_TRUE(nearVec(player->LastHitVector, r.normal, 1e-6f));
        }
        EXPECT_EQ(lying(), r.knockedDown);
        // Immunity is a counted hold, so the one taken for this row must be given back once, or
        // the later rows would stay standing too.
        if (r.immune) player->SetRDCollInvul(false);
        player->IsInWater = false;
    }
}

// The owner is found from the object that was touched: its VehicleStatus leads to the root
// vehicle, and that one to its current driver. The damage is the hit from behind at 6, doubled:
// 100 - 12 = 88.
TEST_F(HeroBody, AVehicleThatHitsHimMakesItsDriverTheHitsOwner) {
    spawn();
    player->RagdollWakeUper = engine::Ref<engine::GameObject>(&object("WakeUpTemplate"));
    engine::GameObject& car = object("DrivenCar");
    Game::DrivableVehicle& vehicle = car.addComponent<Game::DrivableVehicle>();
    Game::VehicleStatus& status = car.addComponent<Game::VehicleStatus>();
    status.rootDrivableVehicle = engine::Ref<Game::DrivableVehicle>(&vehicle);
    Game::DriverStatus& driver = object("Driver").addComponent<Game::DriverStatus>();
    vehicle.CurrentDriver = engine::Ref<Game::DriverStatus>(&driver);

    touch({0, 0, 6}, {0, 0, 1}, car);
    EXPECT_FLOAT_EQ(player->Health.Current, 88.0f);
    EXPECT_EQ(player->LastHitOwner.get(), &driver);

    // The first hit put him down, so he has to stand up before the second. The crate must
    // overwrite the driver left from the first hit, not merely leave the owner alone.
    standUp();
    touch({0, 0, 6}, {0, 0, 1}, object("Crate"));
    EXPECT_EQ(player->LastHitOwner.get(), nullptr) << "anything else that hits him is nobody's blow";
}

// For the hero the same frontal contact with a big object at 4 does no damage; a plain Human takes
// 4 x 3 = 12 and goes down. The contact is built by hand because touch() is aimed at the hero.
TEST_F(HeroBody, ABodyThatIsNotThePlayerTakesThreeTimesAgainstBigObjects) {
    spawn();
    Game::Human& other = walker({5, 0, 0});
    other.Health.Setup(100.0f, 100.0f);
    other.RagdollWakeUper = engine::Ref<engine::GameObject>(&object("WakeUpTemplate"));
    engine::GameObject& truck = object("Truck");
    truck.setLayer(engine.settings().layerFromName("BigDynamic"));
    const engine::ContactPoint point{{5, 1, 0}, {0, 0, -1}, 0.0f, {}, {}};
    engine::Contact contact;
    contact.gameObject = engine::Ref<engine::GameObject>(&truck);
    contact.relativeVelocity = {0, 0, -4};
    contact.contacts = std::span<const engine::ContactPoint>(&point, 1);
    other.onContactBegin(contact);
    EXPECT_FLOAT_EQ(other.Health.Current, 88.0f) << "4 x 3";
    EXPECT_EQ(other.currentRagdoll.get(), manager->playerRagdollInstance.get())
        << "the hero's ragdoll is the one there is";
    EXPECT_FALSE(other.gameObject().activeSelf());

    // A contact without points changes nothing.
    Game::Human& another = walker({-5, 0, 0});
    // The second walker gets the same template and health, and the contact keeps its truck and its
    // speed. Only the points are gone, so the unchanged health comes from their absence.
    another.RagdollWakeUper = other.RagdollWakeUper;
    another.Health.Setup(100.0f, 100.0f);
    contact.contacts = {};
    another.onContactBegin(contact);
    EXPECT_FLOAT_EQ(another.Health.Current, 100.0f);
}

TEST_F(HeroBody, TheRagdollTakesTheBodysPoseAndFliesOffWithTheLastHit) {
    // Away from the origin and turned by 90 degrees, so that a ragdoll left at a default position
    // or rotation would not pass by chance.
    spawn({1.0f, 0.0f, 2.0f}, engine::Quat::fromEuler({0.0f, 90.0f, 0.0f}));
    run(0.2f);
    // The hit of 80 is well above the launch limit: LastDamage reads 35 after the swap, while
    // health has lost the full 80. Its direction, +z, is the one the ragdoll flies in.
    player->OnHit(DamageType::Bullet, nullptr, 80.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    ASSERT_FLOAT_EQ(player->Health.Current, 20.0f);
    // Set to false beforehand, so that finding it true afterwards shows that the swap reset the
    // driver.
    driver->AnimOnGround = false;
    // The pose at the moment of the swap: the driver's reset that follows it
    // runs one step of its own, which may turn the (now hidden) body.
    const Vec3 bodyAt = body->transform().position();
    const engine::Quat bodyFacing = body->transform().rotation();
    std::map<const engine::GameObject*, Vec3> bonesAt;
    // Positions are kept by the address of the model's bone. The ragdoll's bones are other
    // objects, so each is matched to its twin by path first and looked up here second.
    player->rootModel.get()->forEachInTree(
        [&](engine::GameObject& bone) { bonesAt[&bone] = bone.transform().position(); });

    player->ReplaceOnRagdoll(true, false);
    engine::GameObject* ragdoll = player->currentRagdoll.get();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_EQ(ragdoll, manager->playerRagdollInstance.get());
    EXPECT_TRUE(ragdoll->activeInHierarchy());
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(ragdoll->parent(), body->parent()) << "under the spawn point, as the body";
    EXPECT_TRUE(nearVec(ragdoll->transform().position(), bodyAt, 1e-5f));
    EXPECT_TRUE(engine::testkit::sameRotation(ragdoll->transform().rotation(), bodyFacing));
    EXPECT_FLOAT_EQ(player->LastDamage, 35.0f) << "capped for the launch";
    EXPECT_TRUE(driver->AnimOnGround) << "the driver was reset";

    // Every bone stands where the model's bone of the same name stands, on the
    // ragdoll layer, and every bone body is launched along the hit at 35 / 5.
    const engine::GameObject& model = *player->rootModel.get();
    // Counted because a ragdoll without any rigidbody would otherwise slip through the velocity
    // check below.
    int bodies = 0;
    // A failed ASSERT in this lambda leaves only the lambda, so the walk goes on with the next
    // bone and the test continues after it.
    ragdoll->forEachInTree([&](engine::GameObject& bone) {
        // The wake-up component that came for getting up is no bone.
        if (&bone == ragdoll || bone.getInParent<Game::RagdollWakeUper>()) return;
        // The path is built from the bone upward by putting each parent's name in front, and stops
        // below the ragdoll's root. A bone B under A gives "B", then "A/B", which findPath
        // resolves from the model's root.
        std::string path(bone.name());
        for (const engine::GameObject* p = bone.parent(); p && p != ragdoll; p = p->parent())
            path = std::string(p->name()) + "/" + path;
        const engine::GameObject* twin = model.findPath(path);
        ASSERT_NE(twin, nullptr) << path;
        EXPECT_TRUE(nearVec(bone.transform().position(), bonesAt.at(twin), 1e-4f)) << path;
        EXPECT_EQ(bone.layer(), 12) << path;
        if (const engine::Rigidbody* rb = bone.get<engine::Rigidbody>()) {
            ++bodies;
            EXPECT_TRUE(nearVec(rb->velocity(), {0, 0, 7}, 1e-4f)) << path;
        }
    });
    EXPECT_EQ(bodies, 11);
    ASSERT_NE(player->GetRagdollHips(), nullptr);
    EXPECT_EQ(player->GetRagdollHips()->gameObject().name(), "mixamorig:Hips");

    // Limp, it falls and moves on along the hit.
    const Vec3 hipsAt = player->GetRagdollHips()->position();
    // At 7 m/s the hips would cover about 2.1 m in 0.3 s if nothing held them back; asking for 0.5
    // m leaves room for joints and contacts.
    run(0.3f);
    EXPECT_LT(player->GetRagdollHips()->position().y, hipsAt.y);
    EXPECT_GT(player->GetRagdollHips()->position().z, hipsAt.z + 0.5f);

    // Cleared, the shared ragdoll is put away; the body has none.
    player->ClearCurrentRagdoll();
    // The plain pointer may still be used here because the shared ragdoll is only switched off,
    // not destroyed.
    EXPECT_FALSE(ragdoll->activeSelf());
    EXPECT_EQ(player->currentRagdoll.get(), nullptr);
    EXPECT_EQ(player->GetRagdollHips(), nullptr);
}

TEST_F(HeroBody, ACorpseRagdollOfTheKillingDamageGoesBackToItsPoolAfterDestroyTime) {
    spawn();
    Game::PlayerDieManager* deaths = Game::PlayerDieManager::Instance();
    ASSERT_NE(deaths, nullptr);
    // The corpse's template is listed for Explosion alone; a damage type without an entry gives
    // null, as Bullet shows.
    engine::GameObject* burnt = world().templateObject(content::hero::kHeroRagdollTemplate);
    deaths->RagdolChangers.push_back({DamageType::Explosion, engine::Ref<engine::GameObject>(burnt)});
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Explosion), burnt);
    EXPECT_EQ(deaths->GetSpecificRagdoll(DamageType::Bullet), nullptr);

    player->DestroyTime = 3.0f;
    // The hit has to come before the swap, since the type of the last damage picks the ragdoll.
    // The damage of 10 leaves the hero alive, so it is the swap called below, not a death, that
    // produces the corpse.
    player->OnHit(DamageType::Explosion, nullptr, 10.0f, Vec3::zero(), Vec3::zero(), 0.0f);
    const float now = time().now();
    player->ReplaceOnRagdoll(false, false);
    engine::GameObject* corpse = player->currentRagdoll.get();
    ASSERT_NE(corpse, nullptr);
    EXPECT_NE(corpse, manager->playerRagdollInstance.get()) << "the damage's own ragdoll, from its pool";
    EXPECT_FALSE(manager->playerRagdollInstance->activeSelf());
    EXPECT_EQ(player->specificRagdoll.get(), burnt);
    // The field holds a point in time, not a remaining duration: the moment of the swap plus
    // DestroyTime.
    EXPECT_FLOAT_EQ(player->DestroyRagdollTime, now + 3.0f);
    auto& pools = Game::GlobalComponent::PoolManager::Instance();
    EXPECT_EQ(pools.PrefabOf(engine::Ref<engine::GameObject>(corpse)), burnt);

    // The removal is timed by the body's own physics step, which runs while
    // the body is active (for the hero: once he is resurrected).
    run(0.5f);
    EXPECT_TRUE(corpse->activeSelf());
    // The clock goes on while the body is inactive, only the check waits. After 0.5 + 2.3 = 2.8 s
    // the corpse is still there; another 0.4 s makes 3.2 s, past the 3 s, and the next physics
    // steps of the body have removed it.
    body->setActive(true);
    run(2.3f);
    EXPECT_TRUE(corpse->activeSelf()) << "not yet";
    run(0.4f);
    EXPECT_EQ(player->currentRagdoll.get(), nullptr);
    EXPECT_EQ(player->specificRagdoll.get(), nullptr);
    EXPECT_FLOAT_EQ(player->DestroyRagdollTime, 0.0f);
    EXPECT_FALSE(corpse->activeSelf());
    // A pool knows the prefab only of an object it has handed out, so null tells that the corpse
    // was returned and not just hidden.
    EXPECT_EQ(pools.PrefabOf(engine::Ref<engine::GameObject>(corpse)), nullptr) << "back in its pool";

    // Without a destroy time the corpse stays.
    standUp();
    // Zero switches the timed removal off: DestroyRagdollTime stays 0 instead of becoming the
    // current time, which would be due at once.
    player->DestroyTime = 0.0f;
    player->ReplaceOnRagdoll(false, false);
    EXPECT_FLOAT_EQ(player->DestroyRagdollTime, 0.0f);
}

// A body that is not marked as a transformer is swapped with or without a force. A marked one that
// can wake up stays as it is in both overloads. When it cannot wake up, the plain overload swaps
// it in robot form but not in car form, while the overload with a force swaps it in car form too,
// as the last row shows.
TEST_F(HeroBody, ATransformerFallsOnlyAsACorpseAndNeverInCarForm) {
    spawn();
    Game::Transformer& transformer = body->addComponent<Game::Transformer>();
    player->Transformer = engine::Ref<Game::Transformer>(&transformer);
    struct Row {
        bool isTransformer;
        Game::TransformerForm form;
        bool canWakeUp, withForce, swapped;
    };
    const Row rows[] = {
        {false, Game::TransformerForm::Robot, true, false, true},
        {false, Game::TransformerForm::Robot, true, true, true},
        {true, Game::TransformerForm::Robot, true, false, false},
        {true, Game::TransformerForm::Robot, false, false, true},
        {true, Game::TransformerForm::Car, false, false, false},
        {true, Game::TransformerForm::Robot, true, true, false},
        {true, Game::TransformerForm::Car, false, true, true},
    };
    for (const Row& r : rows) {
        // The rows carry no label, so the index is taken from the distance between the addresses.
        // This needs `r` to be a reference into the array; a copy would give a meaningless number.
        const int row = static_cast<int>(&r - rows);
        standUp();
        player->IsTransformer = r.isTransformer;
        transformer.currentForm = r.form;
        // The second argument picks the overload: with a Vec3 between the two flags it is the one
        // that takes a force.
        if (r.withForce) player->ReplaceOnRagdoll(r.canWakeUp, Vec3{0, 0, 100}, false);
        else player->ReplaceOnRagdoll(r.canWakeUp, false);
        EXPECT_EQ(lying(), r.swapped) << "row " << row;
    }
}

// The count runs 1, 2, 1, 0 and stays 0 on the surplus release. If it fell to -1, the next hold
// would only bring it back to 0 and the body would be left unprotected.
TEST_F(HeroBody, KnockDownProtectionsAreCountedHolds) {
    spawn();
    player->SetRDCollInvul(true);
    player->SetRDCollInvul(true);
    player->SetRDCollInvul(false);
    EXPECT_TRUE(player->RDCollInvul()) << "two holds, one released";
    player->SetRDCollInvul(false);
    player->SetRDCollInvul(false);
    EXPECT_FALSE(player->RDCollInvul());
    EXPECT_EQ(player->RDCollInvulCount(), 0) << "never below 0";
    player->SetRDCollInvul(true);
    EXPECT_TRUE(player->RDCollInvul());

    player->SetRDExpInvul(true);
    // The hold against explosions alone is enough for RDFullInvul to be true; the collision count
    // is 0 at this point.
    EXPECT_TRUE(player->RDFullInvul());
    // The full setter works on both counts: it releases the explosion hold and leaves the
    // collision count, already 0, where it is. Below, it takes one hold on each.
    player->SetRDFullInvul(false);
    EXPECT_FALSE(player->RDFullInvul());
    EXPECT_EQ(player->RDCollInvulCount(), 0);
    EXPECT_EQ(player->RDExpInvulCount(), 0);
    player->SetRDFullInvul(true);
    EXPECT_EQ(player->RDCollInvulCount(), 1);
    EXPECT_EQ(player->RDExpInvulCount(), 1);
}

// The speed check runs once a second on the horizontal distance covered, and
// waits 2 s after the body is enabled.
TEST_F(HeroBody, SuddenHorizontalSpeedKnocksTheBodyDownAfterTheGraceTime) {
    struct Row {
        const char* what;
        // A step lasts 0.02 s, so 0.6 per step is 30 m/s and 0.2 is 10 m/s; the limit lies
        // somewhere between. The downward row moves as fast as the first one but covers no
        // horizontal distance.
        Vec3 perStep;  // teleported by this much every physics step
        bool immune;
        bool knockedDown;
    };
    const Row rows[] = {
        {"30 m/s along the ground", {0.6f, 0, 0}, false, true},
        {"10 m/s along the ground", {0.2f, 0, 0}, false, false},
        {"30 m/s, collision-immune", {0.6f, 0, 0}, true, false},
        {"30 m/s straight down", {0, -0.6f, 0}, false, false},
    };
    spawn();
    // The hero checks his speed only while getting in or out of a vehicle.
    driver->isGetinOutState = true;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        standUp();
        // Speed picked up in the row before must not add to the distance covered in this one.
        player->rigidbody->setVelocity(Vec3::zero());
        body->setActive(false);
        body->setActive(true);  // the grace time starts again
        if (r.immune) player->SetRDCollInvul(true);
        auto move = [&](float seconds) {
            // The half added before the cast rounds to the nearest step, so that 1.9 s gives 95
            // steps and not 94 through float error. The loop ends early once the swap has switched
            // the body off.
            for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f) && body->activeSelf(); ++i) {
                body->transform().setPosition(body->transform().position() + r.perStep);
                frame();
            }
        };
        move(1.9f);
        EXPECT_FALSE(lying()) << "within the grace time";
        // The two moves make 95 + 60 steps, 3.1 s in all. That is past the 2 s of grace and long
        // enough for a check that runs once a second to see the speed.
        move(1.2f);
        EXPECT_EQ(lying(), r.knockedDown);
        if (r.immune) player->SetRDCollInvul(false);
        // A fast row carries the body some 90 m away; the next one starts from the origin again.
        body->transform().setPosition(Vec3::zero());
    }
}

// The alarm is observed indirectly. A second alarm by the same shooter is refused only if the hit
// has already raised one, and the bystander's success at the same place shows that the refusal
// belongs to the shooter and not to the place or the victim.
TEST_F(HeroBody, AHitWithAnOwnerRaisesTheAlarmAroundTheBody) {
    spawn();
    Game::HitEntity& shooter = object("Shooter").addComponent<Game::HitEntity>();
    Game::HitEntity& bystander = object("Bystander").addComponent<Game::HitEntity>();
    Game::EntityManager& registry = Game::EntityManager::Instance();
    run(0.1f);

    // An anonymous hit (a fall, the water) alarms no one.
    player->OnHit(DamageType::Collision, nullptr, 5.0f, body->transform().position(), Vec3::up(), 0.0f);
    player->OnHit(DamageType::Bullet, &shooter, 5.0f, body->transform().position(), Vec3::forward(), 0.0f);
    // The shot raised the shooter's alarm: another within 2 s is refused, while
    // someone who has not disturbed anyone yet may still raise one.
    EXPECT_FALSE(registry.OverallAlarm(&shooter, player, body->transform().position(), 20.0f));
    EXPECT_TRUE(registry.OverallAlarm(&bystander, player, body->transform().position(), 20.0f));
}

TEST_F(HeroBody, DrowningHurtsByTheFrameTimeUntilDeath) {
    spawn();
    // One frame has to pass first, because the damage is scaled by the frame time.
    frame();
    ASSERT_FLOAT_EQ(time().delta(), 0.02f);
    // The second argument scales the loss: 10 x 1.0 x 0.02 = 0.2 here, and 10 x 2.5 x 0.02 = 0.5
    // in the next call, which leaves 99.3.
    player->Drowning(3.0f, 1.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f - 10.0f * 0.02f);
    EXPECT_EQ(player->LastDamageType, DamageType::Water);
    EXPECT_EQ(player->LastHitOwner.get(), nullptr);
    player->Drowning(3.0f, 2.5f);
    EXPECT_FLOAT_EQ(player->Health.Current, 100.0f - 10.0f * 0.02f - 25.0f * 0.02f);
    // The flag is set directly instead of through Die(), so nothing but the next call could change
    // the health being compared.
    player->Dead = true;
    const float before = player->Health.Current;
    player->Drowning(3.0f, 1.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, before) << "a dead body is left alone";
}

TEST_F(HeroBody, FootstepsPlayInTurnPacedByTheMove) {
    spawn();
    frame();
    engine::AudioSource& source = *player->AudioSource.get();
    Game::SurfaceSensor& sensor = *driver->SurfaceSensor.get();
    ASSERT_TRUE(sensor.AboveGround());
    // Lists the clips of all current voices, since a new step may start while the last one still
    // sounds and clip() names just one.
    auto clipsSounding = [&] {
        std::vector<std::string> names;
        for (const auto& v : source.voices()) names.emplace_back(v.clip->name());
        return names;
    };

    // Too slow a move plays nothing: 2 x 0.05 = 0.1, then divided by 4.
    driver->forwardAmount = 0.05f;
    player->Footsteps();
    EXPECT_FALSE(source.isPlaying());

    // Running: pace 2, so a 0.35 s clip is paced through in 0.175 s.
    driver->forwardAmount = 1.0f;
    // The first call starts the clip and loads the timer with its full length; the countdown
    // begins with the call after it.
    player->Footsteps();
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.clip()->name(), "HeroFootstep1");
    EXPECT_FLOAT_EQ(player->timeToClipEnd, 0.35f);
    int calls = 0;
    // Each call takes 2 x 0.02 = 0.04 off the timer: eight calls leave 0.03, the ninth brings it
    // to -0.01 and starts the next clip. The limit of 100 keeps the loop from running forever if
    // the index does not move.
    while (player->footstepIndex == 0 && calls < 100) {
        player->Footsteps();
        ++calls;
    }
    EXPECT_EQ(calls, 9) << "0.35 / (2 x 0.02) steps, the last one at or below 0";
    EXPECT_EQ(clipsSounding(), (std::vector<std::string>{"HeroFootstep1", "HeroFootstep2"}));
    EXPECT_EQ(player->SplashIndex, 1) << "both lists move on together";
    // Another nine calls use up the second clip, and the index wraps from the end of the list to
    // 0.
    for (int i = 0; i < 9; ++i) player->Footsteps();
    EXPECT_EQ(player->footstepIndex, 0) << "back to the first past the end";

    // Strafing counts as much as walking forward; a weak move is slowed by 4.
    driver->forwardAmount = 0.0f;
    // The sign is dropped: 2 x 0.3 = 0.6 counts as weak and is divided by 4, so one call takes
    // 0.15 x 0.02 = 0.003 off the timer.
    driver->strafeAmount = -0.3f;
    const float left = player->timeToClipEnd;
    player->Footsteps();
    EXPECT_NEAR(player->timeToClipEnd, left - 0.6f / 4.0f * 0.02f, 1e-6f);

    // Nothing under the feet: no step.
    sensor.SetAboveGround(false);
    const float held = player->timeToClipEnd;
    player->Footsteps();
    EXPECT_FLOAT_EQ(player->timeToClipEnd, held);

    // No clips to play: nothing, and nothing breaks.
    sensor.SetAboveGround(true);
    // Silenced first, so that a sound left over from the steps above is not mistaken for a new
    // one.
    source.stop();
    player->footsteps.clear();
    player->Footsteps();
    EXPECT_FALSE(source.isPlaying());
}

// Each call covers a tenth of the distance that is left, so the body closes in on the target
// without overshooting it. From a height of 0 it would go to 0.34 and then to 0.646. Only the
// height changes; x and z stay where they were.
TEST_F(HeroBody, SwimmingPullsTheBodyTowardItsHeightBelowTheSurface) {
    spawn({3.0f, 0.0f, -2.0f});
    frame();
    driver->SurfaceSensor->waterHeight = 5.0f;
    const float y0 = body->transform().position().y;
    // The humanoid pull itself (the player's own Swim only re-checks swimming).
    player->Human::Swim();
    // Toward 5 - 1.6 by 5 x 0.02 of the way.
    const float y1 = y0 + (3.4f - y0) * 0.1f;
    EXPECT_TRUE(nearVec(body->transform().position(), {3.0f, y1, -2.0f}, 1e-5f));
    player->Human::Swim();
    EXPECT_NEAR(body->transform().position().y, y1 + (3.4f - y1) * 0.1f, 1e-5f);
}

TEST_F(HeroBody, TheRopesPullLiftsABodyAsARagdollTowardTheHero) {
    spawn();
    Game::Human& other = walker({0, 0, 10});
    run(0.1f);
    engine::RaycastHit hit;
    hit.point = {0, 1, 10};
    // The swap happens inside Drag itself: the body is off and the ragdoll there before any
    // further time has run.
    other.Drag(hit, *player->rigidbody.get());
    EXPECT_FALSE(other.gameObject().activeSelf());
    engine::GameObject* ragdoll = other.currentRagdoll.get();
    ASSERT_NE(ragdoll, nullptr);
    engine::Transform* hips = other.GetRagdollHips();
    ASSERT_NE(hips, nullptr);
    const Vec3 at = hips->position();
    // The hero stands at the origin and the walker at z = 10, so a pull toward him lowers z. Both
    // limits of 0.2 m in 0.1 s ask for an average of more than 2 m/s.
    run(0.1f);
    EXPECT_GT(hips->position().y, at.y + 0.2f) << "lifted";
    EXPECT_LT(hips->position().z, at.z - 0.2f) << "pulled toward the hero";
}

TEST_F(HeroBody, PoolHooksRestoreTheBodyAndPutItsRagdollAway) {
    spawn();
    int deaths = 0;
    player->Die();
    ASSERT_TRUE(player->Dead);
    // Added after the death, so the counter sees nothing of that one and can only be raised by the
    // call at the end.
    player->DiedEvent.add([&] { ++deaths; });
    player->ReplaceOnRagdoll(true, false);
    // DeInit is what a pool calls on taking the body back and Init on handing it out, so they are
    // run in this order.
    player->DeInit();
    EXPECT_EQ(player->currentRagdoll.get(), nullptr);
    EXPECT_FALSE(manager->playerRagdollInstance->activeSelf());

    player->Init();
    EXPECT_FALSE(player->Dead);
    EXPECT_FLOAT_EQ(player->Health.Current, player->Health.Max);
    EXPECT_TRUE(Game::EntityManager::Instance().IsRegistered(*player));
    player->DiedEvent.raise();
    EXPECT_EQ(deaths, 0) << "a body taken from its pool has no death listeners";
}

// Unlike the tests that call ReplaceOnRagdoll themselves, this one leaves the swap to Die(): it
// raises the event once, then a ragdoll stands in for the switched-off body.
TEST_F(HeroBody, AHumanThatDiesLeavesACorpseUnlessItLiesInAPool) {
    spawn();
    Game::Human& dying = walker({4, 0, 0});
    dying.Health.Setup(100.0f, 100.0f);
    int died = 0;
    dying.DiedEvent.add([&] { ++died; });
    dying.Die();
    EXPECT_TRUE(dying.Dead);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(dying.currentRagdoll.alive()) << "a corpse ragdoll";
    EXPECT_FALSE(dying.gameObject().activeSelf());

    // A body kept in a pool's holder dies without leaving anything.
    engine::GameObject& holder = Game::GlobalComponent::PoolManager::Instance().gameObject().createChild("Bodies_Pool");
    // The body hangs below a child of the pool manager's own object. Dying still marks it dead,
    // but it gets no ragdoll and its object stays active.
    engine::GameObject& pooled = holder.createChild("Pooled");
    Game::Human& kept = pooled.addComponent<Game::Human>();
    kept.Health.Setup(100.0f, 100.0f);
    kept.Die();
    EXPECT_TRUE(kept.Dead);
    EXPECT_FALSE(kept.currentRagdoll.alive());
    EXPECT_TRUE(pooled.activeSelf());
}

TEST_F(HeroBody, ADyingBodyLeavesMoneyBehindAndAHealthPackForAWeakHero) {
    spawn();
    // The drops' templates, sorted when the pickup manager wakes.
    std::vector<engine::Ref<engine::GameObject>> templates;
    for (const char* name : {"Money", "Small", "Medium", "Large"}) {
        engine::GameObject& t = object(name);
        // Switched off before the pickup component is added, so that the templates do not act as
        // live pickups in the scene.
        t.setActive(false);
        templates.emplace_back(&t);
        if (std::string(name) == "Money") {
            t.addComponent<Game::MoneyPickup>();
        } else {
            auto& pack = t.addComponent<Game::HealthPickup>();
            pack.HealthPackType = std::string(name) == "Small"    ? Game::PickUpManager::HealthPackType::Small
                                  : std::string(name) == "Medium" ? Game::PickUpManager::HealthPackType::Medium
                                                                  : Game::PickUpManager::HealthPackType::Large;
        }
    }
    engine::GameObject& managerObject = object("PickUpManager");
    // The manager sorts its list when it wakes, so it must stay inactive until Pickups is filled.
    // Activated earlier, it would sort an empty list and have nothing to drop.
    managerObject.setActive(false);
    Game::PickUpManager& pickups = managerObject.addComponent<Game::PickUpManager>();
    pickups.Pickups = templates;
    managerObject.setActive(true);

    struct Row {
        const char* what;
        float heroHealth;
        bool healthPack;
    };
    const Row rows[] = {
        {"a hero at 80 health", 80.0f, false}, {"a hero at exactly 50", 50.0f, true}, {"a hero at 20", 20.0f, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Drops are counted per row, so those of the row before have to go. The health limit is
        // inclusive: a hero at exactly 50 still gets the pack.
        pickups.dropedPickup.clear();
        player->Health.Current = r.heroHealth;
        // Facing +x at x = 10.
        Game::Human& dying = walker({10, 0, 0});
        // The drops are placed along the facing, so with +x forward the money lies at x = 9 and
        // the pack at x = 11. The money is recorded first, which is why it is read from the front
        // and the pack from the back.
        dying.transform().setForward({1, 0, 0});
        dying.Health.Setup(100.0f, 100.0f);
        dying.Die();
        ASSERT_EQ(pickups.dropedPickup.size(), r.healthPack ? 2u : 1u) << "a bare-handed body leaves no rounds";
        const engine::GameObject& money = pickups.dropedPickup.front().pickup->gameObject();
        EXPECT_NE(money.get<Game::MoneyPickup>(), nullptr);
        EXPECT_TRUE(nearVec(money.transform().position(), {9, 0, 0}, 1e-4f)) << "a metre behind";
        if (r.healthPack) {
            const engine::GameObject& pack = pickups.dropedPickup.back().pickup->gameObject();
            EXPECT_NE(pack.get<Game::HealthPickup>(), nullptr);
            EXPECT_TRUE(nearVec(pack.transform().position(), {11, 0, 0}, 1e-4f)) << "a metre in front";
        }
    }

    // The hero himself leaves nothing; a scene without templates loses the drop, not the death.
    pickups.dropedPickup.clear();
    // At 10 health a walker's death would bring both money and a pack, so the empty list shows
    // that it is the hero's own DropPickup that leaves nothing.
    player->Health.Current = 10.0f;
    player->DropPickup();
    EXPECT_TRUE(pickups.dropedPickup.empty());
    // With the sorted money list emptied, the walker's drop finds no template; the death must
    // still run through to the ragdoll.
    pickups.moneyPickupPrefabs.clear();
    Game::Human& unlucky = walker({20, 0, 0});
    unlucky.Health.Setup(100.0f, 100.0f);
    unlucky.Die();
    EXPECT_TRUE(unlucky.Dead);
    EXPECT_TRUE(unlucky.currentRagdoll.alive());
}

}  // namespace
