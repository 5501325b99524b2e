// The damageable side of an NPC and the registry's alarms: collisions that
// hurt (harder from behind and from big bodies), a body moved too fast falls,
// the drops of a death, the ragdoll's start velocity, and who an alarm
// reaches (cowards and police always, fighters for a friend, nobody the
// player cannot see), at most once every two seconds per disturber.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "city/EntityManager.hpp"
#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/BaseNPC.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "city/npc/SpecificNPCLinks.hpp"
#include "city/tests/FactionsFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ContactListener.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

using namespace engine;
using Game::ActionType;
using Game::BaseStatusNPC;
using Game::DamageType;
using Game::Faction;
using Type = Game::BaseNPC::NPCControllerType;

namespace {

// NPCs with pooled controllers and a shared ragdoll template, over the relation tables of the base
// fixture. Those tables decide who counts as a friend in the alarm tests.
class NpcStatus : public citytest::Factions {
protected:
    void SetUp() override {
        Factions::SetUp();
        // Wakes the faction manager before any NPC exists, so relations can be looked up from the
        // first frame on.
        start();
        object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        simple = &controllerTemplate("Simple");
        smart = &controllerTemplate("Smart");
        ragdoll = &object("Ragdoll");
        ragdoll->setActive(false);
        // The bones are named metarig and hips here as well as in the visible model of the
        // velocity test, which is how one can take its pose from the other.
        Rigidbody& hips = ragdoll->createChild("metarig").createChild("hips").addComponent<Rigidbody>();
        // No gravity, so a start velocity can be compared as it was given.
        hips.setUseGravity(false);
    }

    Game::BaseControllerNPC& controllerTemplate(const char* name) {
        GameObject& o = object(name);
        o.setActive(false);
        return o.addComponent<Game::BaseControllerNPC>();
    }

    // A calm NPC as the pool hands it out, facing +z.
    Game::HumanoidStatusNPC& npc(std::string name, Faction faction, ActionType action, Vec3 at) {
        // Runs one frame per NPC, so time moves on while a scene is being filled. Tests that count
        // seconds start counting after the last call.
        GameObject& o = object(std::move(name));
        o.transform().setPosition(at);
        Game::BaseNPC& root = o.addComponent<Game::BaseNPC>();
        root.Controllers = {{Type::Simple, Ref<Game::BaseControllerNPC>(simple)},
                            {Type::Smart, Ref<Game::BaseControllerNPC>(smart)}};
        Game::SpecificNPCLinks& links = o.addComponent<Game::SpecificNPCLinks>();
        // The action type decides how the NPC answers an alarm: cowards react to any they can see,
        // fighters when a friend is concerned.
        links.SmartActionType = action;
        root.SpecificNpcLinks = Ref<Game::SpecificNPCLinks>(&links);
        Game::HumanoidStatusNPC& s = o.addComponent<Game::HumanoidStatusNPC>();
        s.Faction = faction;
        s.Health.Setup(100.0f, 100.0f);
        s.Ragdoll = Ref<GameObject>(ragdoll);
        // The new components get one frame in the scene before Init() is called on them.
        frame();
        // The root takes its Simple controller from the pool here, so the NPC starts out calm and
        // a later Smart shows that an alarm reached it.
        root.Init();
        s.Init();
        return s;
    }
    // Tells whether an NPC was alarmed: Simple is calm, Smart is roused.
    static Type controller(const Game::HumanoidStatusNPC& s) { return s.BaseNPC->CurrentControllerType(); }

    // The hero at the origin, seen through everything but walls.
    Game::Player& hero() {
        GameObject& h = object("Hero");
        Game::Player& p = h.addComponent<Game::Player>();
        p.Faction = Faction::Player;
        Game::PlayerManager& manager = object("PlayerManager").addComponent<Game::PlayerManager>();
        // Linked by hand, so the manager knows the hero without having to find him.
        manager.Player = Ref<Game::Player>(&p);
        // The mask holds the layer of static objects alone, so NPCs standing in the way do not
        // hide one another; the wall in the alarm test is put on this layer.
        manager.PlayerSignlineMask = LayerMask::only(engine.settings().layerFromName("SimpleStaticObject"));
        return p;
    }

    Game::BaseControllerNPC* simple = nullptr;
    Game::BaseControllerNPC* smart = nullptr;
    GameObject* ragdoll = nullptr;
};

// A hit from behind counts double and a big body triple, both together six times. Below 10 nothing
// happens; from there the whole figure is the damage: 6 from behind gives 12, while a big body at
// 3 from the front gives 9 and does no harm.
TEST_F(NpcStatus, ACollisionHurtsByItsApproachSpeedHarderFromBehindAndFromBigBodies) {
    struct Row {
        const char* what;
        Vec3 relativeVelocity;  // the other body's minus the NPC's
        bool bigDynamic;
        float damage;
    };
    // The NPC faces +z; the contact normal points from the other body to it.
    const Row rows[] = {
        {"4 from the front", {0, 0, -4}, false, 0.0f},
        {"4 from behind: 8 is below 10", {0, 0, 4}, false, 0.0f},
        {"6 from behind", {0, 0, 6}, false, 12.0f},
        {"12 from the front", {0, 0, -12}, false, 12.0f},
        {"a big body at 2 from behind, x6", {0, 0, 2}, true, 12.0f},
        {"a big body at 3 from the front", {0, 0, -3}, true, 0.0f},
    };
    Game::HumanoidStatusNPC& s = npc("Npc", Faction::Civilian, ActionType::Coward, {0, 0, 0});
    // A hard knock would otherwise replace the NPC with its ragdoll and switch it off, and the
    // remaining rows need it on its feet.
    s.Ragdollable = false;
    GameObject& other = object("Other");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        s.Health.Setup(100.0f, 100.0f);
        // Set for every row, so a big body's layer does not carry over to the next one.
        other.setLayer(r.bigDynamic ? engine.settings().layerFromName("BigDynamic") : 0);
        // The normal is the direction of the relative velocity, so each row is a head-on approach
        // and its full speed counts.
        const std::array<ContactPoint, 1> points{{{Vec3{0, 1, 0}, r.relativeVelocity.normalized(), 0.0f, {}, {}}}};
        Contact contact;
        contact.gameObject = Ref<GameObject>(&other);
        contact.relativeVelocity = r.relativeVelocity;
        contact.contacts = points;
        s.onContactBegin(contact);
        EXPECT_FLOAT_EQ(100.0f - s.Health.Current, r.damage);
        if (r.damage > 0.0f) {
            EXPECT_EQ(s.LastDamageType, DamageType::Collision);
        }
    }
}

// The speed of 20 from the front is over the limit of 10 and costs 20 health. The NPC survives, so
// its object is merely switched off and not marked dead. The contact names no other object, which
// has to be accepted too.
TEST_F(NpcStatus, ARagdollableNpcKnockedHardFallsAsARagdollThatMayGetUp) {
    Game::HumanoidStatusNPC& s = npc("Npc", Faction::Civilian, ActionType::Coward, {0, 0, 0});
    const std::array<ContactPoint, 1> points{{{Vec3{0, 1, 0}, Vec3{0, 0, -1}, 0.0f, {}, {}}}};
    Contact contact;
    contact.relativeVelocity = {0, 0, -20};
    contact.contacts = points;
    s.onContactBegin(contact);
    EXPECT_FLOAT_EQ(s.Health.Current, 80.0f);
    EXPECT_TRUE(s.currentRagdoll.alive());
    EXPECT_FALSE(s.gameObject().activeSelf());
    EXPECT_FALSE(s.Dead);
}

// Speed is judged from how far the NPC was moved, not from a rigid body: 10 m/s is 0.2 m per frame
// of 0.02 s. Each row makes a new NPC, as the grace time runs once from its start.
TEST_F(NpcStatus, AnNpcMovedFasterThan8MetresASecondFallsOnlyAfterItsGraceTime) {
    struct Row {
        const char* what;
        float speed;
        bool falls;
    };
    const Row rows[] = {{"7 m/s", 7.0f, false}, {"10 m/s", 10.0f, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Game::HumanoidStatusNPC& s = npc(r.what, Faction::Civilian, ActionType::Coward, {0, 0, 0});
        // Thrown along x for 1.9 s: still in the grace time.
        for (int i = 0; i < 95; ++i) {
            // The 0.3 m of height per frame adds 15 m/s, so even the slower row moves well above 8
            // m/s in total here. The grace time alone keeps both on their feet.
            s.transform().setPosition(s.transform().position() + Vec3{r.speed * 0.02f, 0.3f, 0.0f});
            frame();
        }
        EXPECT_FALSE(s.currentRagdoll.alive()) << "no fall in the first two seconds";
        // Level movement for up to 120 frames, or 2.4 s, which leads well past the grace time. The
        // loop ends at the fall, because the NPC is then switched off.
        for (int i = 0; i < 120 && !s.currentRagdoll.alive(); ++i) {
            s.transform().setPosition(s.transform().position() + Vec3{r.speed * 0.02f, 0.0f, 0.0f});
            frame();
        }
        EXPECT_EQ(s.currentRagdoll.alive(), r.falls);
        // The slower row has no ragdoll to remove. The other is destroyed at once, so nothing is
        // left lying in the scene.
        if (s.currentRagdoll) world().destroyNow(*s.currentRagdoll.get());
    }
}

TEST_F(NpcStatus, TheLastHitGivesTheRagdollItsStartVelocityCappedAt30Damage) {
    Game::HumanoidStatusNPC& s = npc("Npc", Faction::Civilian, ActionType::Coward, {0, 0, 0});
    // The visible model whose bones the ragdoll's take.
    GameObject& model = s.gameObject().createChild("Model");
    // The hips are raised by 1, away from the ragdoll template's own position, so the last check
    // can tell a copied pose from an untouched one.
    model.createChild("metarig").createChild("hips").transform().setLocalPosition({0, 1, 0});
    s.BaseNPC->RootModel = Ref<GameObject>(&model);
    // Enough health to live through a hit of 100, so the ragdoll comes from the explicit call
    // below and not from a death.
    s.Health.Setup(1000.0f, 1000.0f);
    s.OnHit(DamageType::Bullet, nullptr, 100.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    s.ReplaceOnRagdoll(true);
    ASSERT_NE(s.GetRagdollHips(), nullptr);
    // The hit of 100 counts as 30, and 30 times 0.2 along the hit direction gives 6. Without the
    // cap it would be 20.
    EXPECT_TRUE(testkit::nearVec(s.ragdollStartVelocity, {0, 0, 6}, 1e-5f));
    // Read without a frame in between: the velocity is set as the ragdoll is made, not left to a
    // later physics step.
    EXPECT_TRUE(testkit::nearVec(s.GetRagdollHips()->gameObject().get<Rigidbody>()->velocity(), {0, 0, 6}, 1e-4f));
    EXPECT_FLOAT_EQ(s.LastDamage, 30.0f);
    EXPECT_TRUE(testkit::nearVec(s.GetRagdollHips()->position(), {0, 1, 0}, 1e-5f)) << "posed as the model";
}

// The rolls are passed in, so the choice is repeatable and needs no NPC. A higher roll is a
// luckier one, and the rows fit a drop when the roll is above 1 - chance / 50: at a chance of 25
// the mark is 0.5, so 0.6 drops the health pack and 0.4 no armor.
TEST_F(NpcStatus, ADeathDropsByThePlayersChancesAndHealth) {
    using Kind = BaseStatusNPC::DropKind;
    struct Row {
        const char* what;
        float roll1, roll2, healthChance, armorChance;
        bool healthy, transformers, transformer;
        std::vector<Kind> drops;
    };
    const Row rows[] = {
        {"chance 0 never heals", 1.0f, 1.0f, 0.0f, 0.0f, true, false, false, {Kind::Money}},
        {"chance 50 always heals", 0.001f, 0.001f, 50.0f, 50.0f, true, false, false,
         {Kind::HealthPack, Kind::BodyArmor, Kind::Money}},
        {"chance 25 with a roll of 0.6", 0.6f, 0.4f, 25.0f, 25.0f, true, false, false, {Kind::HealthPack, Kind::Money}},
        {"a hurt player gets no money", 0.001f, 1.0f, 50.0f, 0.0f, false, false, false, {Kind::HealthPack}},
        {"a transformer in a transformers game", 1.0f, 1.0f, 50.0f, 50.0f, true, true, true, {Kind::Energy}},
        {"anyone else in a transformers game", 1.0f, 1.0f, 50.0f, 50.0f, true, true, false, {}},
    };
    const Vec3 at{10, 0, 0}, forward{0, 0, 1}, right{1, 0, 0};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // In a transformers game the chances play no part: with both at 50 and both rolls at 1, a
        // transformer leaves energy alone and anyone else nothing.
        const auto drops = BaseStatusNPC::ChooseDrops(at, forward, right, r.roll1, r.roll2, r.healthChance,
                                                      r.armorChance, r.healthy, r.transformers, r.transformer);
        std::vector<Kind> kinds;
        for (const auto& d : drops) {
            kinds.push_back(d.kind);
            // Each kind has its own side, so drops do not lie on top of each other: health at {10,
            // 0, 1}, armor at {10, 0, -1}, money or energy at {11, 0, 0}.
            const Vec3 expected = d.kind == Kind::HealthPack ? at + forward
                                  : d.kind == Kind::BodyArmor ? at - forward
                                                              : at + right;
            EXPECT_TRUE(testkit::nearVec(d.position, expected, 1e-6f));
        }
        // Compares the order as well as the kinds: health, armor, then money.
        EXPECT_EQ(kinds, r.drops);
    }
}

// The victim is police, so the Military row counts as a friend through the pair table and the Gang
// row does not. The hero is the disturber, and his view decides who is hidden.
TEST_F(NpcStatus, AnAlarmReachesCowardsAndPoliceAlwaysAndFightersForAFriendButNotTheUnseen) {
    Game::Player& player = hero();
    // A wall between the hero and the hidden coward.
    GameObject& wall = object("Wall");
    wall.setLayer(engine.settings().layerFromName("SimpleStaticObject"));
    // The middle of the straight line from the hero at the origin to the hidden coward at {-15, 0,
    // 10}, so the box blocks that view and leaves the coward at {8, 0, 10} in sight.
    wall.transform().setPosition({-7.5f, 0, 5});
    wall.addComponent<BoxCollider>().setSize({2, 4, 2});

    Game::HumanoidStatusNPC& victim = npc("Victim", Faction::Police, ActionType::Agressive, {0, 0, 10});
    struct Row {
        const char* name;
        Faction faction;
        ActionType action;
        Vec3 at;
        bool alarmed;
    };
    const Row rows[] = {
        {"coward in sight", Faction::Civilian, ActionType::Coward, {8, 0, 10}, true},
        {"coward behind the wall", Faction::Civilian, ActionType::Coward, {-15, 0, 10}, false},
        {"coward out of range", Faction::Civilian, ActionType::Coward, {25, 0, 10}, false},
        {"police fighter", Faction::Police, ActionType::Agressive, {0, 0, 20}, true},
        {"soldier, a friend of the police", Faction::Military, ActionType::Agressive, {0, 0, 0}, true},
        {"gangster, no friend of the police", Faction::Gang, ActionType::Neutral, {5, 0, 5}, false},
    };
    std::vector<Game::HumanoidStatusNPC*> around;
    // Keeps the order of the rows, so the index below finds both the NPC and what is expected of
    // it.
    for (const Row& r : rows) around.push_back(&npc(r.name, r.faction, r.action, r.at));
    frame();

    // One hit on the victim is enough to raise the alarm; the NPCs around are never touched
    // themselves.
    victim.OnHit(DamageType::Bullet, &player, 10.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(controller(*around[i]) == Type::Smart, rows[i].alarmed) << rows[i].name;
    EXPECT_EQ(controller(victim), Type::Smart) << "the victim is police: alarmed too";

    // One alarm per disturber every two seconds.
    for (auto* s : around) s->BaseNPC->ChangeController(Type::Simple);
    frames(50);  // 1 s
    // The victim is hurt again, but the same disturber is still within his wait, so nobody around
    // is told.
    victim.OnHit(DamageType::Bullet, &player, 10.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    EXPECT_EQ(controller(*around[0]), Type::Simple) << "within two seconds of the first";
    // Together with the 50 frames before, 101 frames or 2.02 s since the first alarm. The refused
    // one at 1 s has not started the wait again.
    frames(51);
    victim.OnHit(DamageType::Bullet, &player, 10.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    EXPECT_EQ(controller(*around[0]), Type::Smart) << "two seconds after the first";
}

// Calls the alarm handler directly, without the registry, so distance, sight and the two-second
// wait play no part. What is left is the relation between the NPC and the disturber.
TEST_F(NpcStatus, AnAlarmFromAFriendOfTheNpcLeavesItCalm) {
    // The table: civilians are friends of the police.
    Game::HumanoidStatusNPC& civilian = npc("Civilian", Faction::Civilian, ActionType::Coward, {0, 0, 0});
    Game::HumanoidStatusNPC& officer = npc("Officer", Faction::Police, ActionType::Agressive, {3, 0, 0});
    // The pair is listed as Civilian then Police, yet it holds for an officer looking at a
    // civilian too.
    officer.OnStatusAlarm(&civilian);
    EXPECT_EQ(controller(officer), Type::Simple);
    Game::HumanoidStatusNPC& gangster = npc("Gangster", Faction::Gang, ActionType::Agressive, {6, 0, 0});
    officer.OnStatusAlarm(&gangster);
    EXPECT_EQ(controller(officer), Type::Smart);
    // With no disturber there is no relation to look up, so the NPC takes the alarm as meant.
    civilian.OnStatusAlarm(nullptr);
    EXPECT_EQ(controller(civilian), Type::Smart) << "an alarm without a disturber is no friend's";
}

TEST_F(NpcStatus, FindSkipsInactiveEntitiesAndARadiusOfZeroFindsNothing) {
    Game::EntityManager& registry = Game::EntityManager::Instance();
    Game::HumanoidStatusNPC& near = npc("Near", Faction::Gang, ActionType::Agressive, {1, 0, 0});
    Game::HumanoidStatusNPC& far = npc("Far", Faction::Gang, ActionType::Agressive, {3, 0, 0});
    // The point is exactly where the nearer NPC stands, so a distance of 0 still does not count as
    // within a radius of 0.
    EXPECT_EQ(registry.Find({1, 0, 0}, 0.0f, "Player"), nullptr);
    // Both are within 10, at distances 1 and 3, and the nearer one is returned.
    EXPECT_EQ(registry.Find({0, 0, 0}, 10.0f, "Player"), &near);
    near.gameObject().setActive(false);
    // Being switched off hides an entity from the search without ending its registration, so it
    // needs no new entry when it becomes active again.
    EXPECT_EQ(registry.Find({0, 0, 0}, 10.0f, "Player"), &far);
    EXPECT_TRUE(registry.IsRegistered(near)) << "still registered while it rests";
}

}  // namespace
