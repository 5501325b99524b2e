// The entity of a lying ragdoll and its bones: hits on a bone count for the
// whole ragdoll (the head five times) and push every bone, hard impacts hurt
// (the ground only while the ragdoll lies), a resting ragdoll starts to get
// up, ending it takes its bones' receivers away, and the rope pulls it by its
// hips.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/QueryTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"

using namespace engine;
using Game::DamageType;
using Game::RagdollState;

namespace {

// Each test starts from a body switched off in favour of its ragdoll: a chain hips, chest, head,
// with the wake-up and status components on a child of the hips. The raw pointers own nothing; the
// scene holds the objects.
class RagdollStatusTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        body = &object("Body");
        entity = &body->addComponent<Game::HitEntity>();
        entity->Faction = Game::Faction::Gang;
        ragdoll = &object("Ragdoll");
        // The bones' local offsets add up along the chain, so the hips stand at height 50, the
        // chest at 50.3 and the head at 50.6. The rope test's offsets follow from these heights.
        ragdoll->transform().setPosition({0.0f, 50.0f, 0.0f});
        hips = &bone(*ragdoll, "hips", {0, 0, 0});
        chest = &bone(*hips, "chest", {0, 0.3f, 0});
        head = &bone(*chest, "head", {0, 0.3f, 0});
        GameObject& w = hips->createChild("WakeUp");
        wakeUper = &w.addComponent<Game::RagdollWakeUper>();
        status = &w.addComponent<Game::RagdollStatus>();
        // The body goes inactive before Init, the state in which the ragdoll stands in for it;
        // DeInitRagdoll switches it on again.
        body->setActive(false);
        // The maximum health comes before the current one: 100 and 80 here, which the first test
        // reads back from the status.
        wakeUper->Init(*body, 100.0f, 80.0f, entity->Defence, Game::Faction::Gang);
    }

    // A weightless bone (it floats where it is put) with a small box.
    GameObject& bone(GameObject& parent, std::string name, Vec3 local) {
        GameObject& o = parent.createChild(std::move(name));
        o.transform().setLocalPosition(local);
        o.addComponent<BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        Rigidbody& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        return o;
    }

    // Dereferences without a check, so call it only for a bone that has a receiver: after Init,
    // and not once the frame after DeInitRagdoll has run.
    Game::RagdollDamageReciever& receiver(GameObject& o) { return *o.get<Game::RagdollDamageReciever>(); }

    GameObject* body = nullptr;
    Game::HitEntity* entity = nullptr;
    GameObject* ragdoll = nullptr;
    GameObject* hips = nullptr;
    GameObject* chest = nullptr;
    GameObject* head = nullptr;
    Game::RagdollWakeUper* wakeUper = nullptr;
    Game::RagdollStatus* status = nullptr;
};

TEST_F(RagdollStatusTest, InitTakesTheBodysHealthAndPutsReceiversOnTheMainBones) {
    EXPECT_FLOAT_EQ(status->Health.Current, 80.0f);
    EXPECT_FLOAT_EQ(status->Health.Max, 100.0f);
    EXPECT_EQ(status->Faction, Game::Faction::Gang);
    EXPECT_EQ(status->wakeUper.get(), wakeUper);
    EXPECT_FLOAT_EQ(status->canNotWakeUpSpeed, Game::RagdollStatus::CanNotWakeUpSpeedNpc);
    // One receiver for each of hips, chest and head. They share a single status, so damage to
    // different bones comes off the same health.
    ASSERT_EQ(status->damageRecievers.size(), 3u);
    EXPECT_FLOAT_EQ(receiver(*head).DamageMultiplier, 5.0f);
    EXPECT_FLOAT_EQ(receiver(*chest).DamageMultiplier, 1.0f);
    EXPECT_EQ(receiver(*hips).RdStatus.get(), status);
    EXPECT_EQ(Game::EntityManager::Instance().livingRagdolls().size(), 1u);
}

// Health loses damage times the bone's factor, while the push uses the damage before that factor,
// capped at 15 and divided by 20. The head shot costs 10 x 5 = 50 health but pushes by only 10 /
// 20 = 0.5.
TEST_F(RagdollStatusTest, ABoneHitCountsByItsFactorAndPushesByTheRawDamage) {
    struct Case {
        const char* what;
        GameObject* struck;
        float damage, healthLost, push;
    };
    const Case cases[] = {
        {"a head shot of 10", head, 10.0f, 50.0f, 10.0f / 20.0f},
        {"a chest hit of 40 (the push is capped at 15)", chest, 40.0f, 40.0f, 15.0f / 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Health and velocities are reset for each case, since otherwise the chest case would
        // start with the health and the motion that the head shot left.
        status->Health.Setup(100.0f, 100.0f);
        for (Rigidbody* rb : ragdoll->getAllInChildren<Rigidbody>()) rb->setVelocity(Vec3::zero());
        frame();
        receiver(*c.struck).OnHit(DamageType::Bullet, nullptr, c.damage, c.struck->transform().position(),
                                  {3.0f, 0.0f, 0.0f}, 0.0f);
        EXPECT_FLOAT_EQ(status->Health.Current, 100.0f - c.healthLost);
        frame();
        for (Rigidbody* rb : ragdoll->getAllInChildren<Rigidbody>()) {
            // The struck bone gets half as much again as the others: 0.5 x 1.5 = 0.75 for the head
            // shot, 0.75 x 1.5 = 1.125 for the capped chest hit.
            const float expected = &rb->gameObject() == c.struck ? c.push * 1.5f : c.push;
            EXPECT_NEAR(rb->velocity().x, expected, 1e-3f) << rb->gameObject().name();
        }
    }
}

TEST_F(RagdollStatusTest, HardImpactsHurtAndTheGroundOnlyWhileItLies) {
    GameObject& street = object("Street");
    street.setLayer(engine.settings().layerFromName("Terrain"));
    GameObject& car = object("Car");
    // The contact holds only a span over this point, so the point has to outlive each call of the
    // lambda below.
    const ContactPoint point{{0, 50, 0}, {0, 1, 0}, 0.0f, {}, {}};
    // Feeds the chest's receiver a contact directly, without a physics step, so only the other
    // object and the impact speed vary.
    auto hitBy = [&](GameObject& other, float speed) {
        Contact contact;
        contact.gameObject = Ref<GameObject>(&other);
        contact.relativeVelocity = {0.0f, speed, 0.0f};
        contact.contacts = std::span<const ContactPoint>(&point, 1);
        receiver(*chest).onContactBegin(contact);
    };

    hitBy(street, 5.9f);
    EXPECT_FLOAT_EQ(status->Health.Current, 80.0f) << "below 6 nothing";
    // Above the threshold the speed itself is the damage: 80 - 8 = 72.
    hitBy(street, 8.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 72.0f);
    EXPECT_EQ(status->LastDamageType, DamageType::Collision);
    // A speed of 30 would cost far more than the street did, so unchanged health shows that the
    // bone was ruled out and not the speed.
    hitBy(*head, 30.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 72.0f) << "its own bones never hurt it";

    // From here on the ragdoll is getting up. The same speed of 8 is then tried with the street
    // and the car, so only the struck object decides.
    wakeUper->SetRagdollWakeUpStatus(true);
    ASSERT_EQ(wakeUper->CurrentState, RagdollState::BlendToAnim);
    hitBy(street, 8.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 72.0f) << "getting up, it ignores the street";
    hitBy(car, 8.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 64.0f) << "but not a car";

    // The faction is changed on the status alone. The car hit just before cost 8 health at the
    // same speed, so the difference now comes from the hero's faction together with the layer.
    status->Faction = Game::Faction::Player;
    car.setLayer(13);
    hitBy(car, 8.0f);
    EXPECT_FLOAT_EQ(status->Health.Current, 64.0f) << "the hero's ragdoll ignores layer 13";
}

TEST_F(RagdollStatusTest, AtRestItStartsToGetUpAfterASecondAndEndingItRemovesTheReceivers) {
    // The second of rest runs out somewhere between 40 and 55 frames: the state is unchanged after
    // the first batch and has moved on after the second.
    frames(40);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled) << "not within the first second";
    frames(15);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::BlendToAnim);

    // The body is active again, has the ragdoll's 80 health and is off the living list as soon as
    // the call returns. The receivers go later, so they are checked only after a frame.
    wakeUper->DeInitRagdoll(false, true, true);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_FLOAT_EQ(entity->Health.Current, 80.0f);
    EXPECT_TRUE(Game::EntityManager::Instance().livingRagdolls().empty());
    frame();
    EXPECT_EQ(head->get<Game::RagdollDamageReciever>(), nullptr);
    EXPECT_TRUE(status->damageRecievers.empty());
    // Ended once: a second end does nothing.
    entity->Health.Set(10.0f);
    // The health of 10 is a marker: had the second call handed over the ragdoll's health again,
    // the body would be back at 80.
    wakeUper->DeInitRagdoll(false, true, true);
    EXPECT_FLOAT_EQ(entity->Health.Current, 10.0f);
}

TEST_F(RagdollStatusTest, TheRopePullsTheHipsAtTheirOffsetFromTheStruckBoneAndARisingBodyLiesDown) {
    struct Case {
        const char* what;
        GameObject* struck;
        RagdollState before, after;
        // For the head this is 50 - 50.6 = -0.6 in height, for the chest 50 - 50.3 = -0.3.
        Vec3 offset;  // hips - struck bone
    };
    const Case cases[] = {
        {"the head of a lying body", head, RagdollState::Ragdolled, RagdollState::Ragdolled, {0, -0.6f, 0}},
        {"the chest of a rising body", chest, RagdollState::Animated, RagdollState::Ragdolled, {0, -0.3f, 0}},
        {"the hips themselves", hips, RagdollState::Ragdolled, RagdollState::Ragdolled, {0, 0, 0}},
    };
    GameObject& hero = object("Hero");
    Rigidbody& source = hero.addComponent<Rigidbody>();
    // A kinematic body is not moved by forces, so the hero stays at the distance the expected pull
    // is worked out from.
    source.setIsKinematic(true);
    const std::vector<Rigidbody*> bones = ragdoll->getAllInChildren<Rigidbody>();
    std::vector<Vec3> restPositions;
    for (Rigidbody* rb : bones) {
        // Without angular drag the spin read after the frame is the full one the pull gave, which
        // the tight tolerance below needs.
        rb->setAngularDrag(0.0f);
        restPositions.push_back(rb->transform().position());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every bone still, where it was at the start.
        for (std::size_t i = 0; i < bones.size(); ++i) {
            // The pose is written to the transform and to the rigidbody, and both velocities are
            // cleared, so nothing of the previous pull leaks into the next case.
            bones[i]->transform().setPosition(restPositions[i]);
            bones[i]->transform().setRotation(Quat::identity());
            bones[i]->setPositionAndRotation(restPositions[i], Quat::identity());
            bones[i]->setVelocity(Vec3::zero());
            bones[i]->setAngularVelocity(Vec3::zero());
        }
        // The hero stands 2 m from the bone and the hit point lies 0.1 m nearer to him, half the
        // box's width, which leaves the 1.9 m used below.
        hero.transform().setPosition(c.struck->transform().position() + Vec3{0, 0, 2});
        frame();
        wakeUper->CurrentState = c.before;
        RaycastHit hit;
        hit.point = c.struck->transform().position() + Vec3{0, 0, 0.1f};  // its face toward the hero
        hit.collider = Ref<Collider>(c.struck->get<BoxCollider>());
        // Both positions are taken before the pull because the frame that follows moves the hips.
        const Vec3 hipsAt = hips->transform().position();
        const Vec3 centre = hips->get<Rigidbody>()->worldCenterOfMass();

        receiver(*c.struck).Drag(hit, source);
        EXPECT_EQ(wakeUper->CurrentState, c.after);
        frame();
        // 1.9 m from the hero: lifted by 5 x 6 and pulled toward him by (-0.01 d^2 + d - 1) x 6.
        const float pull = (-0.01f * 1.9f * 1.9f + 1.9f - 1.0f) * 6.0f;
        const Vec3 expected{0.0f, 30.0f, pull};
        Rigidbody& hipsBody = *hips->get<Rigidbody>();
        EXPECT_TRUE(testkit::nearVec(hipsBody.velocity(), expected, 1e-3f))
            << hipsBody.velocity().x << " " << hipsBody.velocity().y << " " << hipsBody.velocity().z;
        // Left out when the hips themselves were struck, since then the struck bone is the one
        // that moves.
        if (c.struck != hips) {
            EXPECT_TRUE(testkit::nearVec(c.struck->get<Rigidbody>()->velocity(), Vec3::zero(), 1e-5f))
                << "the hips are pulled, not the bone";
        }
        // Pushed at the hips' position plus that offset, so a pull by another bone turns them.
        const Vec3 spin = cross(hipsAt + c.offset - centre, expected);
        EXPECT_TRUE(testkit::nearVec(hipsBody.angularVelocity(), spin, 1e-3f))
            << hipsBody.angularVelocity().x << " " << hipsBody.angularVelocity().y << " "
            << hipsBody.angularVelocity().z;
    }
}

TEST_F(RagdollStatusTest, AWakeUpComponentUsedAgainTracksOnlyItsNewRagdoll) {
    wakeUper->DeInitRagdoll(false, true, true);
    frame();  // the old receivers are gone at the end of the frame
    GameObject& other = object("OtherRagdoll");
    GameObject& otherHips = bone(other, "hips", {0, 0, 0});
    bone(otherHips, "head", {0, 0.5f, 0});
    // Init is handed the body but no ragdoll, so the component has to hang under the new hips
    // before the call. The root it finds is checked below.
    wakeUper->transform().setParent(&otherHips.transform(), false);
    // Ending the first ragdoll switched the body on, so it is switched off again as in SetUp.
    body->setActive(false);
    wakeUper->Init(*body, 100.0f, 40.0f, entity->Defence, Game::Faction::Gang);

    ASSERT_FALSE(wakeUper->bodyParts.empty());
    // A part left over from the first ragdoll would fail here, as its transform is neither the new
    // root nor below it.
    for (const Game::RagdollWakeUper::BodyPart& part : wakeUper->bodyParts) {
        const Transform* t = part.Transform.get();
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t == &other.transform() || t->isChildOf(other.transform())) << t->gameObject().name();
    }
    EXPECT_EQ(wakeUper->rootTransform.get(), &other.transform());
    EXPECT_EQ(status->damageRecievers.size(), 2u) << "the new ragdoll's hips and head";
    EXPECT_EQ(chest->get<Game::RagdollDamageReciever>(), nullptr) << "the old ragdoll keeps no receiver";
    EXPECT_FLOAT_EQ(status->Health.Current, 40.0f);
}

}  // namespace
