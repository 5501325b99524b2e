// City NPCs spawned from their templates in a headless scene with real
// physics, animators and pools: the controllers they take, their deaths as
// ragdolls, the registry's books across spawn, death and return, pooled
// objects that come back clean, and ragdolls that get up again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/EntityManager.hpp"
#include "city/FactionsManager.hpp"
#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/HumanoidNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/npc/SimpleHumanoidController.hpp"
#include "city/npc/SpecificNPCLinks.hpp"
#include "city/npc/TalkingObject.hpp"
#include "city/ragdoll/RagdollDamageReciever.hpp"
#include "city/ragdoll/RagdollDrowning.hpp"
#include "city/ragdoll/RagdollMark.hpp"
#include "city/ragdoll/RagdollStatus.hpp"
#include "city/ragdoll/RagdollWakeUper.hpp"
#include "content/animation/AnimatorNames.hpp"
#include "content/npc/NpcTemplates.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/scene/Scene.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"

using engine::GameObject;
using engine::Vec3;
using Game::DamageType;
using Game::RagdollState;
using Type = Game::BaseNPC::NPCControllerType;
namespace npc = content::npc;
namespace getup = content::animator::getup;

namespace {

// Adds a floor, a pool manager and a faction manager to the hero scene, with helpers to take NPCs
// from their pools and to inspect them.
class NpcTemplates : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        GameObject& ground = object("Ground");
        ground.setLayer(engine.settings().layerFromName("Walkable"));
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which
        // the NPCs are placed.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
        GameObject& managers = object("Managers");
        pools = &managers.addComponent<Game::GlobalComponent::PoolManager>();
        factions = &managers.addComponent<Game::FactionsManager>();
        // Gives the managers a frame before the first NPC is taken.
        frame();
    }

    // Throws when the template is unknown, because a function that returns a reference cannot use
    // a fatal assertion; the exception fails the test with the name in it. The NPC has not had a
    // frame yet on return, so tests that need its controller call frame() first.
    GameObject& take(std::string_view kind, Vec3 at = {0.0f, 0.0f, 0.0f}) {
        GameObject* t = engine.world().templateObject(kind);
        if (!t) throw std::runtime_error("no template " + std::string(kind));
        return pools->GetFromPool(*t, at, engine::Quat::identity());
    }
    static Game::HumanoidNPC& root(GameObject& o) { return *o.get<Game::HumanoidNPC>(); }
    static Game::HumanoidStatusNPC& status(GameObject& o) { return *o.get<Game::HumanoidStatusNPC>(); }
    // A pool that was never set up counts as 0, the same as one whose items have all been
    // returned.
    int inUse(std::string_view pool) const {
        const auto* config = pools->GetConfig(pool);
        return config ? config->ItemsInUse() : 0;
    }
    // Checks the condition after each frame, so at least one frame passes even if it already
    // holds. Returns the engine time at which it became true, or -1 when the limit ran out, which
    // callers tell apart by asking for more than 0.
    float runUntil(const std::function<bool()>& done, float limit) {
        const float end = engine.time().now() + limit;
        while (engine.time().now() < end) {
            frame();
            if (done()) return engine.time().now();
        }
        return -1.0f;
    }

    // What a player or the next user of a pooled NPC would notice.
    struct Looks {
        bool active;
        float health;
        bool dead;
        Type controller;
        bool controllerDriving;
        bool registered;
        bool killed;
        bool ragdoll;
        bool inWater;
        bool walking;
        // The comparison covers every member, so a field added here is also checked after the
        // return from the pool. Health is compared exactly.
        bool operator==(const Looks&) const = default;
    };
    static Looks looks(GameObject& o) {
        Game::HumanoidStatusNPC& s = status(o);
        const Game::BaseControllerNPC* c = root(o).CurrentController();
        const engine::Animator* a = o.get<engine::Animator>();
        // A controller counts as driving only if it is initialised and points back at this very
        // NPC. A link in one direction alone, as a controller reused by another body would leave,
        // gives false.
        return {o.activeSelf(),
                s.Health.Current,
                s.Dead,
                root(o).CurrentControllerType(),
                c && c->IsInited() && c->CurrentControlledNpc.get() == &root(o),
                Game::EntityManager::Instance().IsRegistered(s),
                Game::EntityManager::Instance().EntityWasKilled(s),
                s.currentRagdoll.alive(),
                s.IsInWater,
                a->getBool(content::animator::npc::param::kWalk)};
    }

    // Both managers belong to the "Managers" object of the scene; these are plain pointers set in
    // SetUp.
    Game::GlobalComponent::PoolManager* pools = nullptr;
    Game::FactionsManager* factions = nullptr;
};

TEST_F(NpcTemplates, EachKindStartsInItsQuietControllerWithItsFactionAndHealth) {
    for (const npc::NpcKind& kind : npc::kNpcKinds) {
        SCOPED_TRACE(std::string(kind.name));
        GameObject& o = take(kind.name);
        frame();
        Game::HumanoidNPC& n = root(o);
        EXPECT_EQ(n.CurrentControllerType(), kind.quiet);
        ASSERT_NE(n.CurrentController(), nullptr);
        // The controller is a pooled object of its own and hangs under the NPC only while it
        // drives it.
        EXPECT_EQ(n.CurrentController()->transform().parent(), &o.transform()) << "it rides on the NPC";
        EXPECT_EQ(status(o).Faction, kind.faction);
        EXPECT_FLOAT_EQ(status(o).Health.Current, kind.health);
        EXPECT_EQ(n.StatusNpc.get(), &status(o));
        EXPECT_NE(n.WaterSensor.get(), nullptr);
        EXPECT_NE(n.SpecificNpcLinks->Hips.get(), nullptr);
        EXPECT_EQ(n.SpecificNpcLinks->SmartActionType, kind.action);
        EXPECT_TRUE(n.NPCPhrases.alive());
        // Runs through all three types on the same NPC. Each change has to return the previous
        // controller, or the sum after the loop would not be 0. Asking for the type already in use
        // must give a controller too.
        for (Type t : {Type::Simple, Type::Pedestrian, Type::Smart}) {
            EXPECT_NE(n.ChangeController(t), nullptr) << Game::BaseNPC::TypeName(t);
            EXPECT_EQ(n.CurrentControllerType(), t);
        }
        // Returned inside the loop, so that no kind is still holding a controller when the pools
        // are counted.
        pools->ReturnToPool(engine::Ref<GameObject>(&o));
    }
    // One controller at a time: all given back with their NPCs.
    EXPECT_EQ(inUse(npc::kSimpleController) + inUse(npc::kPedestrianController) + inUse(npc::kSmartController), 0);
}

TEST_F(NpcTemplates, AHitMakesACalmNpcSmartAndItsAnimatorTakesTheFightController) {
    GameObject& o = take(npc::kGangMember, {0.0f, 0.0f, 5.0f});
    frame();
    Game::HitEntity& hitter = *object("Hitter").addComponent<Game::HitEntity>().get<Game::HitEntity>();
    hitter.Faction = Game::Faction::Police;
    // Kept from before the hit, because afterwards CurrentController() gives the smart one and the
    // old one could not be asked whether it was released.
    Game::BaseControllerNPC* calm = root(o).CurrentController();
    status(o).OnHit(DamageType::Bullet, &hitter, 10.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    EXPECT_EQ(root(o).CurrentControllerType(), Type::Smart);
    EXPECT_FALSE(calm->IsInited()) << "the calm controller was let go";
    EXPECT_EQ(inUse(npc::kSimpleController), 0);
    EXPECT_EQ(inUse(npc::kSmartController), 1);
    const Game::BaseControllerNPC* smart = root(o).CurrentController();
    // The animation controller asset is carried by the smart controller's own animator, and the
    // NPC's animator has to take over that same asset.
    EXPECT_EQ(o.get<engine::Animator>()->controller(), smart->AnimatorWithController->controller());
    // A gang member starts with 150, and the hit takes 10.
    EXPECT_FLOAT_EQ(status(o).Health.Current, 140.0f);
}

TEST_F(NpcTemplates, AKilledNpcLiesAsItsMarkedRagdollAndComesBackCleanFromThePool) {
    GameObject& o = take(npc::kPedestrianMale, {2.0f, 0.0f, 3.0f});
    frame();
    // Taken one frame after the spawn, the same moment at which the reused body is looked at in
    // the end.
    const Looks fresh = looks(o);
    EXPECT_TRUE(fresh.registered);
    EXPECT_TRUE(fresh.controllerDriving);

    int deaths = 0;
    status(o).DiedEvent.add([&] { ++deaths; });
    // Two lethal hits in one frame make one death.
    status(o).OnHit(DamageType::Bullet, nullptr, 500.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    // This hit reaches a body that is already dead and back in its pool; it must neither raise the
    // event again nor lay out a second ragdoll.
    status(o).OnHit(DamageType::Bullet, nullptr, 500.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(inUse(npc::kPedestrianMale), 0) << "the body went back to its pool";
    EXPECT_EQ(inUse(npc::kPedestrianController), 0) << "and its controller with it";
    EXPECT_TRUE(Game::EntityManager::Instance().EntityWasKilled(status(o)));
    ASSERT_EQ(inUse(npc::kNpcRagdoll), 1) << "one ragdoll lies in its place";
    Game::RagdollWakeUper* wakeUpers[4] = {};
    // The call fills the array with the components in use and returns their number. A corpse has
    // no wake-up component, unlike the ragdoll of a living NPC.
    EXPECT_EQ(pools->GetItemInUse<Game::RagdollWakeUper>(wakeUpers), 0) << "a dead body does not get up";

    GameObject* ragdoll = nullptr;
    // Matched by the start of the name, so a suffix on a pooled copy does no harm. The active
    // check skips copies that wait in the pool.
    for (const auto& r : engine.world().activeScene()->roots())
        if (r->name().find(npc::kNpcRagdoll) == 0 && r->activeSelf()) ragdoll = r.get();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_NE(ragdoll->findPath("metarig/hips")->get<Game::RagdollMark>(), nullptr);
    EXPECT_NEAR(ragdoll->transform().position().x, 2.0f, 0.2f) << "where the NPC stood";

    // The corpse goes after the destroy time.
    run(npc::kRagdollDestroyTime + 0.5f);
    EXPECT_EQ(inUse(npc::kNpcRagdoll), 0);

    GameObject& again = take(npc::kPedestrianMale, {2.0f, 0.0f, 3.0f});
    // The comparison below means something only if this is the body that died, not a new one.
    EXPECT_EQ(&again, &o) << "the pool gives the same body";
    frame();
    // Covers what a death changes: the killed mark, the registration, health, the link to the
    // ragdoll and the controller.
    EXPECT_EQ(looks(again), fresh);
}

TEST_F(NpcTemplates, AnNpcKilledInTheFrameItIsTakenDiesOnceAndLeavesTheBooksRight) {
    Game::EntityManager& registry = Game::EntityManager::Instance();
    GameObject& a = take(npc::kSoldier, {0.0f, 0.0f, 0.0f});
    GameObject& b = take(npc::kSoldier, {4.0f, 0.0f, 0.0f});
    GameObject& c = take(npc::kSoldier, {8.0f, 0.0f, 0.0f});
    // Hit before its first frame has run, so the death must not depend on anything that only a
    // later frame sets up. The registry is asked after that frame, which must not register the
    // dead NPC again.
    status(a).OnHit(DamageType::Explosion, nullptr, 1000.0f, Vec3::zero(), {0, 1, 0}, 0.0f);
    frame();
    EXPECT_TRUE(registry.EntityWasKilled(status(a)));
    EXPECT_FALSE(registry.IsRegistered(status(a)));

    // Given back alive: still registered, but no search finds it.
    pools->ReturnToPool(engine::Ref<GameObject>(&b));
    // Staying registered while inactive means that the searches themselves have to skip pooled
    // NPCs.
    EXPECT_TRUE(registry.IsRegistered(status(b)));
    const auto near = registry.FindAllClosestNPCs({4.0f, 0.0f, 0.0f}, 50.0f, false);
    // Of the three, one is dead and one is pooled, which leaves the soldier at x = 8, 4 away from
    // the search point.
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near.front(), &status(c));
    EXPECT_EQ(registry.Find({4.0f, 0.0f, 0.0f}, 50.0f, "Player"), &status(c));

    // Both taken again: alive, registered once each, the killed one no longer killed.
    GameObject& first = take(npc::kSoldier);
    GameObject& second = take(npc::kSoldier);
    // Which body comes first is up to the pool, so both orders are accepted.
    EXPECT_TRUE((&first == &a && &second == &b) || (&first == &b && &second == &a));
    EXPECT_TRUE(registry.IsRegistered(status(a)));
    EXPECT_FALSE(registry.EntityWasKilled(status(a)));
    EXPECT_FALSE(status(a).Dead);
    int soldiers = 0;
    // Counts by name over the registry's whole list, where an NPC registered twice would make the
    // total 4. Empty entries are skipped.
    for (const auto& e : registry.enemies())
        if (e && e->gameObject().name().find(npc::kSoldier) == 0) ++soldiers;
    EXPECT_EQ(soldiers, 3) << "each registered once";
}

TEST_F(NpcTemplates, AKnockedOverNpcGetsUpFromItsBackOrChestWithTheHealthLeft) {
    struct Row {
        const char* what;
        float pitch;  // degrees about x: -90 turns the hips' forward up
        const char* flag;
        float length;
    };
    // The two rows differ in the way the hips face. That decides both the animator flag to expect
    // and the length of the get-up.
    const Row rows[] = {
        {"on the back", -90.0f, "GetUpFromBack", getup::kFromBackLength},
        {"on the chest", 90.0f, "GetUpFromChest", getup::kFromChestLength},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameObject& o = take(npc::kGangMember, {0.0f, 0.0f, 10.0f});
        frame();
        Game::HumanoidStatusNPC& s = status(o);
        // 30 off 150 leaves 120, the number that has to pass to the ragdoll and back to the NPC.
        s.OnHit(DamageType::Collision, nullptr, 30.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
        // Knocked flat: the ragdoll takes the body's pose.
        o.transform().setPosition({0.0f, 0.2f, 10.0f});
        // The pose must be set before the replacement, since the ragdoll copies it at that moment.
        o.transform().setRotation(engine::Quat::fromEuler(r.pitch, 0.0f, 0.0f));
        s.OnCollisionSpecific(nullptr);
        ASSERT_TRUE(s.currentRagdoll.alive());
        ASSERT_TRUE(s.currentWakeUper.alive());
        EXPECT_FALSE(o.activeSelf());
        Game::RagdollWakeUper* w = s.currentWakeUper.get();
        GameObject* ragdoll = s.currentRagdoll.get();
        EXPECT_FLOAT_EQ(w->rdStatus->Health.Current, 120.0f) << "the ragdoll carries the health";
        EXPECT_FLOAT_EQ(w->ragDollDestroyTime, npc::kRagdollDestroyTime);
        // Stops all parts, so the ragdoll stays as it was laid and comes to rest instead of
        // rolling onto its other side.
        for (engine::Rigidbody* b : ragdoll->getAllInChildren<engine::Rigidbody>()) {
            b->setVelocity(Vec3::zero());
            b->setAngularVelocity(Vec3::zero());
        }

        const float knocked = engine.time().now();
        // Leaving the Ragdolled state marks the start of the get-up. It may not come before the
        // set waiting time, however still the body lies.
        const float blending = runUntil([&] { return w->CurrentState != RagdollState::Ragdolled; }, 8.0f);
        ASSERT_GT(blending, 0.0f) << "it came to rest and began to get up";
        EXPECT_GE(blending - knocked, Game::RagdollStatus::BeginCheckWakeUpAbilityTime);
        // Both sides are booleans. At -90 degrees the hips face up, so both are true; at 90 they
        // face down and both are false.
        EXPECT_EQ(s.GetRagdollHips()->forward().y > 0.0f, r.pitch < 0.0f) << "it lies as it fell";
        EXPECT_TRUE(w->anim->getBool(r.flag));
        EXPECT_FLOAT_EQ(w->currentReplaceTime, r.length);
        // Stored now because the ragdoll is back in its pool by the time the NPC stands.
        const Vec3 lay = s.GetRagdollHips()->position();

        const float up = runUntil([&] { return o.activeSelf(); }, 8.0f);
        ASSERT_GT(up, 0.0f);
        // The NPC may reappear only after the blend and the whole get-up clip; the 0.05 s allows
        // for counting in whole frames.
        EXPECT_GE(up - blending, r.length + w->BlendTime - 0.05f) << "after the blend and the get-up";
        EXPECT_FLOAT_EQ(s.Health.Current, 120.0f);
        EXPECT_FALSE(s.Dead);
        EXPECT_FALSE(s.currentRagdoll.alive()) << "the ragdoll went back to its pool";
        EXPECT_EQ(inUse(npc::kNpcRagdoll), 0);
        Vec3 gap = o.transform().position() - lay;
        // Hips on the ground and a standing body's origin differ in height, so only the distance
        // along the ground counts.
        gap.y = 0.0f;
        EXPECT_LT(gap.magnitude(), 1.5f) << "it stands where it lay, within a body's length";
        EXPECT_TRUE(Game::EntityManager::Instance().livingRagdolls().empty());
        // Returned so that the next row starts with no gang member in use.
        pools->ReturnToPool(engine::Ref<GameObject>(&o));
    }
}

TEST_F(NpcTemplates, AnNpcGivenBackWhileItsRagdollLiesIsNotWokenInThePool) {
    GameObject& o = take(npc::kPoliceOfficer);
    frame();
    Game::HumanoidStatusNPC& s = status(o);
    // An NPC replaced while alive gets a wake-up component along with the ragdoll, which is what
    // could later switch the pooled body on again.
    s.ReplaceOnRagdoll(true);
    ASSERT_TRUE(s.currentWakeUper.alive());
    pools->ReturnToPool(engine::Ref<GameObject>(&o));
    // Returning the body cuts the tie: the ragdoll leaves the list of living ones at once but
    // stays in the scene until its destroy time.
    EXPECT_TRUE(Game::EntityManager::Instance().livingRagdolls().empty()) << "the ragdoll is a corpse now";
    run(5.0f);
    EXPECT_FALSE(o.activeSelf()) << "nothing woke the pooled body";
    EXPECT_EQ(inUse(npc::kPoliceOfficer), 0);
    run(npc::kRagdollDestroyTime);
    EXPECT_EQ(inUse(npc::kNpcRagdoll), 0) << "the corpse went after its destroy time";
}

TEST_F(NpcTemplates, ARagdollThatNeverComesToRestNeverGetsUp) {
    GameObject& o = take(npc::kPedestrianFemale);
    frame();
    Game::HumanoidStatusNPC& s = status(o);
    s.ReplaceOnRagdoll(true);
    Game::RagdollWakeUper* w = s.currentWakeUper.get();
    ASSERT_NE(w, nullptr);
    engine::Rigidbody* hips = s.GetRagdollHips()->gameObject().get<engine::Rigidbody>();
    // The push is renewed each frame because friction and contacts would otherwise bring the body
    // to rest, and rest is what starts the get-up.
    for (int i = 0; i < 300; ++i) {
        hips->setVelocity({2.0f, 0.0f, 0.0f});
        frame();
    }
    EXPECT_EQ(w->CurrentState, RagdollState::Ragdolled);
    EXPECT_FALSE(o.activeSelf());
    // No hit is dealt here, so 80 is also the health it began with; five or more seconds of
    // struggling would show as a loss.
    EXPECT_FLOAT_EQ(w->rdStatus->Health.Current, 80.0f) << "an NPC does not wear itself out fighting free";
}

TEST_F(NpcTemplates, AnNpcWhoseSmartControllerPoolIsSpentStaysWithoutOneAndSaysSo) {
    GameObject& o = take(npc::kGangMember);
    frame();
    GameObject* smart = engine.world().templateObject(npc::kSmartController);
    // Both steps are needed: the first sets up the pool without a spare item, and the maximum of 0
    // then keeps it from making one.
    pools->InitPoolingPrefab(*smart, 0);
    pools->GetConfig(*smart)->MaximumCount = 0;
    EXPECT_EQ(root(o).ChangeController(Type::Smart), nullptr);
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "got no NpcSmartController controller"));
    // The old controller is released before the new one is known to exist, so a failed change
    // leaves the NPC with none, not with its former one.
    EXPECT_EQ(root(o).CurrentControllerType(), Type::None);
    EXPECT_EQ(inUse(npc::kSimpleController), 0) << "the calm one was given back all the same";
    // The body still works: hits hurt and a calm controller can be taken again.
    status(o).OnHit(DamageType::Bullet, nullptr, 10.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    // Damage does not go through the controller: 150 - 10 = 140 even while there is none.
    EXPECT_FLOAT_EQ(status(o).Health.Current, 140.0f);
    EXPECT_NE(root(o).ChangeController(Type::Simple), nullptr);
}

TEST_F(NpcTemplates, AnNpcKilledWhileItsRagdollLiesDiesOnceAsThatRagdoll) {
    struct Row {
        const char* what;
        bool throughTheRagdoll;
    };
    // The same death from its two ends. Killing the body has to turn the lying ragdoll into a
    // corpse, and shooting the ragdoll has to kill the NPC behind it.
    for (const Row r : {Row{"the body killed", false}, Row{"the ragdoll shot", true}}) {
        SCOPED_TRACE(r.what);
        GameObject& o = take(npc::kGangMember, {0.0f, 0.0f, 3.0f});
        frame();
        Game::HumanoidStatusNPC& s = status(o);
        int deaths = 0;
        s.DiedEvent.add([&] { ++deaths; });
        s.ReplaceOnRagdoll(true);
        // Held separately, so the checks after the death look at this ragdoll whatever the NPC's
        // own link says by then.
        GameObject* ragdoll = s.currentRagdoll.get();
        Game::RagdollStatus* lying = s.currentWakeUper->rdStatus.get();
        ASSERT_NE(lying, nullptr);
        if (r.throughTheRagdoll)
            lying->OnHit(DamageType::Bullet, nullptr, 500.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
        else
            s.Die();
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(s.Dead);
        // A death normally lays out a ragdoll. Here one already lies, so it must be reused and the
        // count stays at 1.
        EXPECT_EQ(inUse(npc::kNpcRagdoll), 1) << "no second ragdoll";
        EXPECT_TRUE(ragdoll->activeSelf());
        EXPECT_NE(ragdoll->findPath("metarig/hips")->get<Game::RagdollMark>(), nullptr);
        EXPECT_TRUE(Game::EntityManager::Instance().livingRagdolls().empty());
        EXPECT_EQ(inUse(npc::kGangMember), 0);
        run(3.0f);
        EXPECT_FALSE(o.activeSelf()) << "a dead NPC does not get up";
        run(npc::kRagdollDestroyTime);
        EXPECT_EQ(inUse(npc::kNpcRagdoll), 0);
    }
}

TEST_F(NpcTemplates, AnNpcThatFallsInWaterFloatsAsItsRagdollAtTheSurface) {
    GameObject& o = take(npc::kPedestrianMale, {0.0f, 0.0f, 3.0f});
    frame();
    Game::HumanoidStatusNPC& s = status(o);
    // The water sensor's drowning step: the surface 1.5 m up.
    s.Drowning(1.5f, 1.0f);
    EXPECT_TRUE(s.IsInWater);
    // One step costs a fixed amount and does not kill: the pedestrian starts with 100 and is still
    // alive to be turned into a ragdoll.
    EXPECT_FLOAT_EQ(s.Health.Current, 100.0f - Game::HumanoidStatusNPC::DeductedHpForDrowning);
    EXPECT_EQ(s.LastDamageType, DamageType::Water);
    s.ReplaceOnRagdoll(true);
    GameObject* ragdoll = s.currentRagdoll.get();
    ASSERT_NE(ragdoll, nullptr);
    Game::RagdollDrowning* floating = ragdoll->get<Game::RagdollDrowning>();
    ASSERT_NE(floating, nullptr);
    engine::Rigidbody* hips = s.GetRagdollHips()->gameObject().get<engine::Rigidbody>();
    // A sideways push well worth limiting, so that the velocity check shows the clamp at work and
    // not a body that never moved.
    hips->setVelocity({3.0f, 0.0f, 0.0f});
    run(3.0f);
    // On dry ground the hips would lie 0.1 m up; the pull to the surface
    // holds the body up against its weight.
    EXPECT_GT(hips->position().y, 0.8f) << "afloat";
    // Clamped before each step; the step itself may add a little.
    EXPECT_LT(std::abs(hips->velocity().x), Game::RagdollDrowning::ClampVelocity + 0.1f) << "it does not drift";
    EXPECT_TRUE(s.currentWakeUper->CurrentState == RagdollState::Ragdolled) << "a floating body does not get up";
    pools->ReturnToPool(engine::Ref<GameObject>(ragdoll));
    frame();
    // The floating component was added for this fall only. Left on, it would hold up the next NPC
    // that gets this ragdoll on dry land.
    EXPECT_EQ(ragdoll->get<Game::RagdollDrowning>(), nullptr) << "a ragdoll comes back from its pool dry";
}

TEST_F(NpcTemplates, ThePlayersDeathSweepTakesTheNearNpcsAndEndsTheFarRagdolls) {
    Game::EntityManager& registry = Game::EntityManager::Instance();
    // Four cases around a radius of 50: near at 5 and far at 80, each once standing and once
    // lying. Gang members stand and soldiers lie, so the pool counts tell them apart.
    GameObject& nearStanding = take(npc::kGangMember, {5.0f, 0.0f, 0.0f});
    GameObject& farStanding = take(npc::kGangMember, {0.0f, 0.0f, 80.0f});
    GameObject& nearLying = take(npc::kSoldier, {-5.0f, 0.0f, 0.0f});
    GameObject& farLying = take(npc::kSoldier, {0.0f, 0.0f, -80.0f});
    frame();
    status(nearLying).ReplaceOnRagdoll(true);
    status(farLying).ReplaceOnRagdoll(true);
    ASSERT_EQ(registry.livingRagdolls().size(), 2u);

    // The count holds only the standing NPC that was returned; the ragdoll inside the radius is
    // not part of it.
    EXPECT_EQ(registry.ReturnToPoolAllEnemiesAroundPoint(Vec3::zero(), 50.0f), 1);
    EXPECT_FALSE(nearStanding.activeSelf()) << "the near NPC went back to its pool";
    EXPECT_TRUE(farStanding.activeSelf());
    EXPECT_EQ(inUse(npc::kGangMember), 1);
    // The ragdolls beyond the radius end as dead a moment later; the near one lies on.
    EXPECT_EQ(registry.livingRagdolls().size(), 2u);
    // The far ragdoll ends with a delay, so the list still holds two right after the sweep and one
    // after this wait.
    run(0.3f);
    ASSERT_EQ(registry.livingRagdolls().size(), 1u);
    // Comparing the object and not just the number shows that the ragdoll left over is the near
    // one.
    EXPECT_EQ(registry.livingRagdolls().front().get(), status(nearLying).currentWakeUper->rdStatus.get());
    EXPECT_TRUE(status(farLying).Dead);
    EXPECT_TRUE(registry.EntityWasKilled(status(farLying)));
    EXPECT_FALSE(status(nearLying).Dead);
}

TEST_F(NpcTemplates, ALyingNpcThatReachesWaterDrownsAndItsBodiesStop) {
    GameObject& o = take(npc::kPoliceOfficer, {0.0f, 0.0f, 3.0f});
    frame();
    Game::HumanoidStatusNPC& s = status(o);
    s.ReplaceOnRagdoll(true);
    GameObject* ragdoll = s.currentRagdoll.get();
    Game::RagdollStatus* lying = s.currentWakeUper->rdStatus.get();
    ASSERT_NE(lying, nullptr);
    // All parts are set moving first, so the zero velocities further down prove that drowning
    // stopped them.
    for (engine::Rigidbody* b : ragdoll->getAllInChildren<engine::Rigidbody>()) b->setVelocity({0.0f, -3.0f, 1.0f});
    // This step goes to the ragdoll's status, not the NPC's. A single one is fatal for a lying
    // NPC, while a standing one only loses some health.
    lying->Drowning(0.5f, 1.0f);
    EXPECT_TRUE(lying->Dead);
    EXPECT_TRUE(s.Dead) << "the NPC drowned with its ragdoll";
    EXPECT_TRUE(Game::EntityManager::Instance().EntityWasKilled(s));
    // No frame passes between the drowning and this check, so gravity has not yet had a chance to
    // add speed.
    for (engine::Rigidbody* b : ragdoll->getAllInChildren<engine::Rigidbody>())
        EXPECT_EQ(b->velocity(), Vec3::zero()) << b->gameObject().name();
    EXPECT_TRUE(ragdoll->activeSelf()) << "the drowned body lies on as a corpse";
    // The status is already dead here, so the call must not kill again or take another ragdoll
    // from the pool.
    lying->Drowning(0.5f, 1.0f);
    EXPECT_EQ(inUse(npc::kNpcRagdoll), 1) << "a second drowning step changes nothing";
}

}  // namespace
