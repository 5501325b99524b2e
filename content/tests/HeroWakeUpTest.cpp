// A knocked-down hero (and any other body) lying as a ragdoll: he lies still,
// gets up from the back or the chest after the rest check, blends into the
// get-up and stands as himself again where the ragdoll lay, with the
// ragdoll's remaining health; a death while lying ends him as dead; a pinned
// hero ragdoll fights its way free; a rising body that is not the hero falls
// back when hit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "city/EntityManager.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "content/animation/AnimatorNames.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/PlayerDieManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "weapons/explosions/Explosion.hpp"

using engine::Vec3;
using Game::DamageType;
using Game::RagdollState;
namespace getup = content::animator::getup;

namespace {

// Follows a body through the whole ragdoll cycle: its own object is switched off, a ragdoll lies
// in its place with a wake-up component under the hips, and the state goes from Ragdolled through
// BlendToAnim to Animated before the body returns. The base fixture adds waiting on a condition in
// game time. One derived fixture knocks down the real hero; the other assembles the same parts
// from the pools for a plain HitEntity. Hits go to the ragdoll's status, which carries the health
// while the body is off.
class WakeUpTest : public herotest::HeroTest {
protected:
    // Frames until `done` holds or `limit` seconds have passed; the game
    // time at which it first held, or -1.
    float runUntil(const std::function<bool()>& done, float limit) {
        // The condition is looked at after a frame, so one frame passes even if it held from the
        // start. Callers test for a result above 0, which the -1 of a timeout never is.
        const float end = engine.time().now() + limit;
        while (engine.time().now() < end) {
            frame();
            if (done()) return engine.time().now();
        }
        return -1.0f;
    }
};

class HeroWakeUp : public WakeUpTest {
protected:
    void SetUp() override {
        WakeUpTest::SetUp();
        spawn();
        run(0.3f);
    }

    Game::RagdollWakeUper* wakeUper() const { return player->CurrentWakeUper(); }
    // Gives null when no wake-up component is in use, since wakeUper() may itself be null.
    Game::RagdollStatus* status() const {
        Game::RagdollWakeUper* w = wakeUper();
        return w ? w->rdStatus.get() : nullptr;
    }
    // Both halves are needed: the ragdoll exists and his own object is off. After he has risen the
    // first is false and the second too.
    bool lying() const { return player->currentRagdoll.alive() && !body->activeSelf(); }

    // The assertions stop only this helper when they fail, not the test that called it.
    void knockDown() {
        player->ReplaceOnRagdoll(true, false);
        ASSERT_TRUE(lying());
        ASSERT_NE(wakeUper(), nullptr);
    }
};

// Three different entry points, a fall, a contact and an explosion, must end in the same state.
// The shared checks are made right after the hit, before a frame can change anything.
TEST_F(HeroWakeUp, HardLandingCollisionAndBlastEachLayTheHeroDownToGetUp) {
    struct Row {
        const char* what;
        std::function<void()> hit;
    };
    const Row rows[] = {
        {"a hard landing",
         [this] {
             player->OnFallImpact({0.0f, -14.0f, 0.0f});
         }},
        {"a car from behind",
         [this] {
             // Behind him whichever way he stood up from the last fall.
             const engine::Vec3 forward = body->transform().forward();
             engine::GameObject& car = object("Car");
             const engine::ContactPoint point{{0, 1, 0}, forward, 0.0f, {}, {}};
             engine::Contact contact;
             contact.gameObject = engine::Ref<engine::GameObject>(&car);
             contact.relativeVelocity = forward * 8.0f;
             // The span only points at the local contact point, so the contact is good for this
             // call and must not be kept after the lambda returns.
             contact.contacts = std::span<const engine::ContactPoint>(&point, 1);
             player->onContactBegin(contact);
         }},
        {"a blast",
         [this] {
             engine::GameObject& o = object("Blast");
             o.transform().setPosition({2.0f, 0.5f, 0.0f});
             Game::Explosion& blast = o.addComponent<Game::Explosion>();
             // Limits the blast to objects on the hero's own layer.
             blast.AffectedLayerMask = engine::LayerMask::only(body->layer());
             blast.ChangeHumanOnRagdoll = true;
             blast.Init(nullptr, 20.0f, 10.0f, 5.0f);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows use one hero, so the damage and the fall of the row before are undone first;
        // otherwise the next hit could kill him.
        player->Resurrect(true);
        player->Dead = false;
        player->Health.Setup();
        run(0.2f);
        ASSERT_FALSE(lying());
        r.hit();
        ASSERT_TRUE(lying());
        Game::RagdollWakeUper* w = wakeUper();
        ASSERT_NE(w, nullptr) << "the ragdoll took a wake-up component";
        EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
        EXPECT_EQ(w->transform().parent(), player->GetRagdollHips()) << "it lies under the hips";
        EXPECT_TRUE(w->IsPlayer());
        ASSERT_NE(status(), nullptr);
        EXPECT_FLOAT_EQ(status()->Health.Current, player->Health.Current) << "the ragdoll carries his health";
        EXPECT_EQ(status()->Faction, Game::Faction::Player);
        EXPECT_EQ(status()->damageRecievers.size(), Game::RagdollStatus::SourcedBonesNames.size())
            << "every main bone takes hits";
        EXPECT_TRUE(runUntil([&] { return !lying(); }, 12.0f) > 0.0f) << "he gets up again";
    }
}

// Takes the cycle in order and times each change of state against the one before. A hit early on
// lowers the health to a value that can be recognised again when he stands, which shows that it
// went from ragdoll to hero.
TEST_F(HeroWakeUp, HeLiesStillThenBlendsAndStandsWhereTheRagdollLayWithItsHealth) {
    knockDown();
    Game::RagdollWakeUper* w = wakeUper();
    Game::RagdollStatus* s = status();
    const float knockedAt = engine.time().now();
    ASSERT_EQ(Game::EntityManager::Instance().livingRagdolls().size(), 1u);

    // Hits on the lying ragdoll are his: a head shot counts five times.
    engine::Transform* hips = player->GetRagdollHips();
    engine::GameObject& ragdoll = *player->currentRagdoll;
    Game::RagdollDamageReciever* head = nullptr;
    // The head's receiver is recognised by its multiplier, not by the name of its bone.
    for (Game::RagdollDamageReciever* r : ragdoll.getAllInChildren<Game::RagdollDamageReciever>())
        if (r->DamageMultiplier == Game::RagdollStatus::HeadDamageMultiplier) head = r;
    ASSERT_NE(head, nullptr);
    head->OnHit(DamageType::Bullet, nullptr, 4.0f, head->transform().position(), {0, 0, 1}, 0.0f);
    // A damage of 4 times 5 takes 20 from 100.
    EXPECT_FLOAT_EQ(s->Health.Current, 80.0f);
    EXPECT_FLOAT_EQ(player->Health.Current, 80.0f) << "the hero's own health follows";

    const float blendAt = runUntil([&] { return w->CurrentState == RagdollState::BlendToAnim; }, 10.0f);
    ASSERT_GT(blendAt, 0.0f);
    // The delay is counted from the knock-down, and resting earlier does not shorten it.
    EXPECT_GE(blendAt - knockedAt, Game::RagdollStatus::BeginCheckWakeUpAbilityTime) << "not before the first second";
    for (Game::RagdollDamageReciever* r : ragdoll.getAllInChildren<Game::RagdollDamageReciever>())
        EXPECT_LE(r->Magnitude(), Game::RagdollStatus::CanNotWakeUpSpeedPlayer);
    engine::Animator* animator = w->anim.get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->enabled());
    const bool onBack = animator->getBool(getup::param::kGetUpFromBack);
    // Two booleans that differ mean that one is set and the other is not. Which one depends on how
    // he came to rest, so the expected length is chosen from it.
    EXPECT_NE(onBack, animator->getBool(getup::param::kGetUpFromChest)) << "exactly one get-up";
    EXPECT_FLOAT_EQ(w->currentReplaceTime, onBack ? getup::kFromBackLength : getup::kFromChestLength);
    EXPECT_TRUE(lying()) << "still the ragdoll while it blends";

    const float animatedAt = runUntil([&] { return w->CurrentState == RagdollState::Animated; }, 2.0f);
    ASSERT_GT(animatedAt, 0.0f);
    // The state is looked at once a frame, so a change is seen slightly late; the tolerance takes
    // that up.
    EXPECT_NEAR(animatedAt - blendAt, Game::RagdollWakeUper::getUpTransTime + content::hero::kGetUpBlendTime, 0.021f);
    EXPECT_FALSE(animator->getBool(getup::param::kGetUpFromBack));
    EXPECT_FALSE(animator->getBool(getup::param::kGetUpFromChest));
    const Vec3 rootEuler = ragdoll.transform().eulerAngles();
    EXPECT_NEAR(rootEuler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(rootEuler.z, 0.0f, 1e-3f);

    // The root has to be noted while the ragdoll still lies there, because it is put away in the
    // same frame in which he stands up.
    Vec3 lastRoot = ragdoll.transform().position();
    const float backAt = runUntil(
        [&] {
            if (lying()) lastRoot = ragdoll.transform().position();
            return !lying();
        },
        4.0f);
    ASSERT_GT(backAt, 0.0f);
    EXPECT_NEAR(backAt - animatedAt, w->currentReplaceTime, 0.021f);

    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(player->currentRagdoll.alive());
    EXPECT_FALSE(ragdoll.activeSelf()) << "the hero's one ragdoll is put away";
    EXPECT_FLOAT_EQ(player->Health.Current, 80.0f) << "the ragdoll's remaining health";
    EXPECT_FALSE(player->Dead);
    const Vec3 at = body->transform().position();
    // The place comes from two sources: x and z from the last root position, the height from the
    // ground beneath it.
    EXPECT_NEAR(at.x, lastRoot.x, 1e-3f);
    EXPECT_NEAR(at.z, lastRoot.z, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "on the ground under the ragdoll";
    const Vec3 euler = body->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_FALSE(w->gameObject().activeSelf()) << "the wake-up component is back in its pool";
    EXPECT_FALSE(w->mainObject.alive());
    EXPECT_NE(hips->gameObject().get<Game::RagdollMark>(), nullptr);
    EXPECT_TRUE(Game::EntityManager::Instance().livingRagdolls().empty());
    EXPECT_TRUE(ragdoll.getAllInChildren<Game::RagdollDamageReciever>(true).empty()) << "the bones' receivers went";

    // Standing again, he can be knocked down again and gets up again.
    run(0.5f);
    // A second fall has to work with parts that were handed back after the first: the same ragdoll
    // and a wake-up component from the pool.
    knockDown();
    EXPECT_GT(runUntil([&] { return !lying(); }, 12.0f), 0.0f);
}

// Turns the hips by hand and starts the get-up directly, without waiting for the rest check, so
// that the facing alone chooses the clip.
TEST_F(HeroWakeUp, TheGetUpFollowsTheWayTheHipsFace) {
    struct Row {
        const char* what;
        float pitch;  // degrees about x: -90 turns the hips' forward up
        const char* flag;
        float length;
    };
    const Row rows[] = {
        {"on the back", -90.0f, "GetUpFromBack", getup::kFromBackLength},
        {"on the chest", 90.0f, "GetUpFromChest", getup::kFromChestLength},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Stands him up again between the rows, since the second one needs a new fall.
        player->ResetRagdoll();
        ASSERT_FALSE(lying());
        knockDown();
        Game::RagdollWakeUper* w = wakeUper();
        player->GetRagdollHips()->setRotation(engine::Quat::fromEuler(r.pitch, 0.0f, 0.0f));
        w->SetRagdollWakeUpStatus(true);
        EXPECT_EQ(w->CurrentState, RagdollState::BlendToAnim);
        EXPECT_TRUE(w->anim->getBool(r.flag));
        EXPECT_FLOAT_EQ(w->currentReplaceTime, r.length);
        for (engine::Rigidbody* b : player->currentRagdoll->getAllInChildren<engine::Rigidbody>())
            EXPECT_TRUE(b->isKinematic()) << "the animation, not the simulation, moves the bones";
        // A second call while it blends changes nothing; a knock-back only
        // takes once the blend is over.
        w->SetRagdollWakeUpStatus(true);
        // False would normally drop the body back into the ragdoll; during the blend both calls
        // must be ignored.
        w->SetRagdollWakeUpStatus(false);
        EXPECT_EQ(w->CurrentState, RagdollState::BlendToAnim);
    }
}

// The death has to pass from the ragdoll's status to the hero once, and it must also stop the
// wake-up, or the corpse would stand up when the rest check ran.
TEST_F(HeroWakeUp, KilledWhileLyingHeDiesAsTheRagdollAndNeverGetsUp) {
    player->DestroyTime = 30.0f;
    knockDown();
    Game::RagdollWakeUper* w = wakeUper();
    Game::RagdollStatus* s = status();
    engine::GameObject* ragdoll = player->currentRagdoll.get();
    int died = 0;
    Game::PlayerDieManager::Instance()->PlayerDiedEvent.add([&](float) { ++died; });

    // A hit of 500 is far more than the health he has, so it kills at once.
    s->OnHit(DamageType::Bullet, nullptr, 500.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    EXPECT_TRUE(s->Dead);
    EXPECT_TRUE(player->Dead) << "the hero dies with his ragdoll";
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(w->mainObject.alive()) << "the wake-up is over";
    EXPECT_FALSE(w->gameObject().activeSelf());
    // Unlike after a get-up, the reference is kept, and the time for clearing the corpse away is
    // set from DestroyTime, 30 s from now.
    EXPECT_EQ(player->currentRagdoll.get(), ragdoll) << "the ragdoll stays as his corpse";
    EXPECT_FALSE(body->activeSelf());
    EXPECT_NEAR(player->DestroyRagdollTime, engine.time().now() + 30.0f, 1e-3f);
    for (engine::Rigidbody* b : ragdoll->getAllInChildren<engine::Rigidbody>()) EXPECT_FALSE(b->isKinematic());

    // Two seconds on (the death sequence still dark) nothing got up.
    run(2.0f);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    EXPECT_FALSE(w->mainObject.alive());
    EXPECT_EQ(died, 1);
}

TEST_F(HeroWakeUp, APinnedHeroRagdollFightsFreeAfterTenSeconds) {
    // A light cart floating beside him, so that the pushes show in its speed.
    engine::GameObject& car = object("Cart");
    car.setLayer(engine.settings().layerFromName("BigDynamic"));
    car.addComponent<engine::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
    engine::Rigidbody& carBody = car.addComponent<engine::Rigidbody>();
    carBody.setMass(10.0f);
    carBody.setUseGravity(false);
    // The cart is to the hero's +x side, so a push away from him gives it a positive x speed.
    // Without gravity, that speed can come only from a push.
    car.transform().setPosition({6.0f, 3.0f, 0.0f});

    knockDown();
    Game::RagdollWakeUper* w = wakeUper();
    Game::RagdollStatus* s = status();
    const float knockedAt = engine.time().now();
    // Something keeps shaking the ragdoll to and fro: it never rests.
    auto shaken = [&](float seconds) {
        const float end = engine.time().now() + seconds;
        float way = 1.0f;
        while (engine.time().now() < end) {
            // The direction changes every frame, so the bones keep their speed but the ragdoll
            // stays roughly where it lies.
            for (engine::Rigidbody* b : player->currentRagdoll->getAllInChildren<engine::Rigidbody>())
                b->setVelocity({2.0f * way, 0.0f, 0.0f});
            way = -way;
            frame();
        }
    };
    shaken(9.5f);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    ASSERT_TRUE(lying()) << "still lying, never at rest";
    EXPECT_FLOAT_EQ(s->Health.Current, 100.0f) << "no damage in the first ten seconds";
    EXPECT_LT(carBody.velocity().magnitude(), 0.5f);

    // Subtracts the time already gone, so the total is 12.5 s however the frames fell: after 9.5 s
    // this asks for 3 s more. At ten a second from the tenth second on, the loss should lie
    // between 10 and 30.
    shaken(12.5f - (engine.time().now() - knockedAt));
    EXPECT_LE(s->Health.Current, 90.0f);
    EXPECT_GE(s->Health.Current, 70.0f) << "ten a second";
    EXPECT_FLOAT_EQ(player->Health.Current, s->Health.Current);
    EXPECT_GT(carBody.velocity().magnitude(), 0.5f) << "the car is pushed away";
    EXPECT_GT(carBody.velocity().x, 0.0f);
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);

    // Left alone it rests and gets up.
    EXPECT_GT(runUntil([&] { return !lying(); }, 12.0f), 0.0f);
}

// A body that is not the hero (what NPCs are made of) on a ragdoll of the
// pool, with its own wake-up component.
class BodyWakeUp : public WakeUpTest {
protected:
    void SetUp() override {
        WakeUpTest::SetUp();
        // The hero himself is placed 20 units away from the body under test.
        spawn({20.0f, 0.0f, 0.0f});
        run(0.1f);
        target = &object("Body");
        target->transform().setPosition({0.0f, 0.0f, 0.0f});
        entity = &target->addComponent<Game::HitEntity>();
        entity->Health.Setup(60.0f, 100.0f);
        entity->Faction = Game::Faction::Gang;
        engine::World& world = engine.world();
        Game::GlobalComponent::PoolManager& pools = Game::GlobalComponent::PoolManager::Instance();
        ragdoll = &pools.GetFromPool(*world.templateObject(content::hero::kHeroRagdollTemplate), {0.0f, 0.2f, 0.0f},
                                     engine::Quat::fromEuler(-90.0f, 0.0f, 0.0f));
        engine::GameObject& w = pools.GetFromPool(*world.templateObject(content::hero::kRagdollWakeUperTemplate));
        // The component must sit exactly on the hips, so it is parented without keeping its world
        // place and then set to the local origin.
        w.transform().setParent(&ragdoll->findPath("Armature/mixamorig:Hips")->transform(), false);
        w.transform().setLocalPosition(Vec3::zero());
        wakeUper = w.get<Game::RagdollWakeUper>();
        // Switched off before Init, as the hero's body is while he lies; its coming back on is
        // what the tests wait for.
        target->setActive(false);
        // Here the maximum comes first and the current health second, the other way round from
        // Health.Setup above.
        wakeUper->Init(*target, 100.0f, 60.0f, entity->Defence, entity->Faction);
    }

    engine::GameObject* target = nullptr;
    Game::HitEntity* entity = nullptr;
    engine::GameObject* ragdoll = nullptr;
    Game::RagdollWakeUper* wakeUper = nullptr;
};

// The same hit of 5 is given twice, in two states. While the body lies it only costs health, 60 to
// 55; while it rises it costs health, 55 to 50, and also returns it to the ragdoll.
TEST_F(BodyWakeUp, AHitWhileItRisesKnocksItBackDownAndItStartsOver) {
    EXPECT_FALSE(wakeUper->IsPlayer());
    EXPECT_FLOAT_EQ(wakeUper->rdStatus->canNotWakeUpSpeed, Game::RagdollStatus::CanNotWakeUpSpeedNpc);
    Game::RagdollStatus& s = *wakeUper->rdStatus;

    // A hit while it lies only hurts.
    s.OnHit(DamageType::Bullet, nullptr, 5.0f, Vec3::zero(), {1, 0, 0}, 0.0f);
    EXPECT_FLOAT_EQ(s.Health.Current, 55.0f);
    EXPECT_FLOAT_EQ(entity->Health.Current, 60.0f) << "only the hero's own health follows the ragdoll's";
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);

    ASSERT_GT(runUntil([&] { return wakeUper->CurrentState == RagdollState::Animated; }, 10.0f), 0.0f);
    s.OnHit(DamageType::Bullet, nullptr, 5.0f, Vec3::zero(), {1, 0, 0}, 0.0f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled) << "knocked back down";
    EXPECT_FALSE(wakeUper->anim->enabled());
    for (engine::Rigidbody* b : ragdoll->getAllInChildren<engine::Rigidbody>()) EXPECT_FALSE(b->isKinematic());
    // Longer than the get-up from the back, so a countdown that had not been stopped would have
    // brought the body back by now.
    run(getup::kFromBackLength + 0.1f);
    EXPECT_FALSE(target->activeSelf()) << "the interrupted get-up hands nothing back";

    // It starts over and, left alone, stands up with what health it has left.
    EXPECT_GT(runUntil([&] { return target->activeSelf(); }, 12.0f), 0.0f);
    // The body's own health stood at 60 all this time; it takes over the ragdoll's 50 only when it
    // stands up.
    EXPECT_FLOAT_EQ(entity->Health.Current, 50.0f);
    EXPECT_FALSE(ragdoll->activeSelf()) << "its ragdoll went back to the pool";
    EXPECT_FALSE(wakeUper->gameObject().activeSelf());
}

TEST_F(BodyWakeUp, ABlastOnARisingBodyThrowsItBackDown) {
    ASSERT_GT(runUntil([&] { return wakeUper->CurrentState == RagdollState::Animated; }, 10.0f), 0.0f);
    engine::GameObject& o = object("Blast");
    o.transform().setPosition({1.0f, 0.5f, 0.0f});
    Game::Explosion& blast = o.addComponent<Game::Explosion>();
    // The mask takes the layer of the ragdoll's hips, since the body itself is switched off and
    // the blast has to find it through its bones.
    blast.AffectedLayerMask = engine::LayerMask::only(ragdoll->findPath("Armature/mixamorig:Hips")->layer());
    blast.Init(nullptr, 10.0f, 10.0f, 100.0f);
    EXPECT_EQ(wakeUper->CurrentState, RagdollState::Ragdolled);
    EXPECT_LT(wakeUper->rdStatus->Health.Current, 60.0f) << "struck once through its bones";
}

// The hit of 100 exceeds the 60 left. The death is reported on the body although the ragdoll took
// the hit, and the wake-up lets go of the body so that it is not switched on later.
TEST_F(BodyWakeUp, KilledWhileLyingItDiesAndItsRagdollStays) {
    int died = 0;
    entity->DiedEvent.add([&] { ++died; });
    wakeUper->rdStatus->OnHit(DamageType::Bullet, nullptr, 100.0f, Vec3::zero(), {1, 0, 0}, 0.0f);
    EXPECT_TRUE(entity->Dead);
    EXPECT_EQ(died, 1) << "one death";
    EXPECT_FALSE(wakeUper->mainObject.alive());
    EXPECT_FALSE(target->activeSelf()) << "a dead body is not handed back";
    EXPECT_TRUE(ragdoll->activeSelf()) << "without a destroy time the corpse stays";
    run(4.0f);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(BodyWakeUp, WithNoGroundUnderItTheRootGoesToMinusAThousand) {
    // Far from the origin, where there is no ground for the search below the root to find.
    ragdoll->transform().setPosition({500.0f, 0.2f, 500.0f});
    run(0.05f);
    // Started by hand, as the ragdoll would not come to rest here. The next frame places the root,
    // and with nothing found its height is the fixed -1000.
    wakeUper->SetRagdollWakeUpStatus(true);
    frame();
    EXPECT_FLOAT_EQ(ragdoll->transform().position().y, -1000.0f);
}

}  // namespace
