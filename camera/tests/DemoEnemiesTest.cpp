/*
 * Runs the demo enemies against a player on a baked floor and checks their states, blows, deaths
 * and corpse limit, along with the score display, health bar and ground marker that go with them.
 * The fixture prepares the floor, the navigation mesh and the registered player; enemies are then
 * spawned and time is advanced by whole frames of 0.02 s. The corpse counter is static and shared
 * by all enemies, so the fixture resets it on both sides of each test. Most frame counts sit a
 * little to either side of a time limit, so changing a timeout means recounting them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/demo/CaveWorm.hpp"
#include "camera/demo/EnemyAI.hpp"
#include "camera/demo/HealthBar.hpp"
#include "camera/demo/RTSProjector.hpp"
#include "camera/demo/Zombie.hpp"
#include "camera/demo/ZombieHUD.hpp"
#include "city/EntityManager.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/render/Projector.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"

namespace {

using Game::Character::Extras::CaveWorm;
using Game::Character::Extras::EnemyAI;
using Game::Character::Extras::HealthBar;
using Game::Character::Extras::RTSProjector;
using Game::Character::Extras::Zombie;
using Game::Character::Extras::ZombieHUD;
using State = EnemyAI::AnimationState;

constexpr int kWalkableLayer = 8;

// A 40 m floor baked into a navigation mesh, and a damageable player body of
// 100 health registered with the entity registry, standing at the origin.
// Enemies get 30 health, as the demo scene gives them.
class DemoEnemies : public engine::testkit::EngineTest {
protected:
    DemoEnemies() {
        // The count outlives any one scene, so corpses left by an earlier test would otherwise
        // shift the limit in this one.
        EnemyAI::corpseCounter = 0;
        engine::GameObject& ground = object("Ground");
        ground.setLayer(kWalkableLayer);
        // The box is 1 m high and centred at -0.5, which puts its top at height 0, where the
        // enemies are spawned.
        ground.transform().setPosition({0.0f, -0.5f, 0.0f});
        ground.addComponent<engine::BoxCollider>().setSize({40.0f, 1.0f, 40.0f});
        engine::Navigation& nav = engine::navigation();
        // The floor and its collider must exist before this, since the mesh is baked from what is
        // in the scene.
        auto data = nav.bake(*scene);
        EXPECT_TRUE(data);
        // The expectation above does not stop a constructor, so the result is tested again before
        // it is moved from.
        if (data) nav.addNavMesh(std::move(*data), scene);
        engine::GameObject& body = object("Player");
        player = &body.addComponent<Game::HitEntity>();
        player->Health.Setup(100.0f, 100.0f);
        // Enemies are not given a target by the tests; they come to know the player through this
        // registry.
        Game::EntityManager::Instance().RegisterPlayer(*player);
    }
    ~DemoEnemies() override { EnemyAI::corpseCounter = 0; }

    template <class T>
    T& spawn(engine::Vec3 at) {
        // The object stays inactive until its collider, agent, enemy component and health are all
        // in place, so the enemy wakes fully set up.
        engine::GameObject& o = object("Enemy");
        o.setActive(false);
        o.transform().setPosition(at);
        o.addComponent<engine::CapsuleCollider>();
        o.addComponent<engine::NavMeshAgent>();
        T& e = o.addComponent<T>();
        e.Health.Setup(30.0f, 30.0f);
        o.setActive(true);
        return e;
    }
    float distanceToPlayer(const EnemyAI& e) const {
        return (e.transform().position() - player->transform().position()).magnitude();
    }

    Game::HitEntity* player = nullptr;
};

TEST_F(DemoEnemies, AZombieWalksToThePlayerAndStrikesTenEverySecondWithinReach) {
    Zombie& zombie = spawn<Zombie>({10.0f, 0.0f, 0.0f});
    frames(10);
    EXPECT_EQ(zombie.animState, State::Walk);
    EXPECT_FALSE(zombie.Aggresive);
    const float start = distanceToPlayer(zombie);
    frames(100);
    EXPECT_LT(distanceToPlayer(zombie), start - 1.0f) << "it closes in";
    // The limit of 1500 frames is 30 s. A zombie that never arrives fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 1500 && zombie.animState != State::Attack; ++i) frame();
    ASSERT_EQ(zombie.animState, State::Attack);
    EXPECT_LE(distanceToPlayer(zombie), zombie.AttackDistance + 0.01f);
    // Blows: the first once the timer passes below zero, then one per AttackTimeout.
    for (int i = 0; i < 10 && player->Health.Current == 100.0f; ++i) frame();
    EXPECT_FLOAT_EQ(player->Health.Current, 90.0f);
    // The blow names the zombie itself as its owner, so the player's record tells who struck.
    EXPECT_EQ(player->LastHitOwner.get(), &zombie);
    EXPECT_EQ(player->LastDamageType, Game::DamageType::Bullet);
    frames(25);
    EXPECT_FLOAT_EQ(player->Health.Current, 90.0f) << "half a second later: no second blow yet";
    // Now 55 frames, or 1.1 s, after the first blow: past one timeout but well short of two, so
    // exactly one more blow of ten is due.
    frames(30);
    EXPECT_FLOAT_EQ(player->Health.Current, 80.0f);
}

TEST_F(DemoEnemies, AnEnemyHitOnceRunsAfterThePlayerFromThenOn) {
    Zombie& zombie = spawn<Zombie>({12.0f, 0.0f, 0.0f});
    frames(5);
    // Five of 30 health leaves the zombie alive, and the hit has no owner, so being hit is enough
    // to make it aggressive.
    zombie.OnHit(Game::DamageType::Bullet, nullptr, 5.0f, {}, {}, 0.0f);
    EXPECT_TRUE(zombie.Aggresive);
    frames(2);
    EXPECT_EQ(zombie.animState, State::Run);
    frames(100);
    EXPECT_GT(zombie.agentSpeed, 3.0f) << "the smoothed run speed nears 1, where the agent speed is 4";
    EXPECT_EQ(zombie.animState, State::Run);
}

TEST_F(DemoEnemies, WithoutAPlayerTheEnemyStandsIdle) {
    // The frame after this lets the removal take effect before the enemy appears. The fixture's
    // player pointer must not be used from here on.
    player->gameObject().world().destroy(player->gameObject());
    frame();
    Zombie& zombie = spawn<Zombie>({5.0f, 0.0f, 0.0f});
    const engine::Vec3 at = zombie.transform().position();
    frames(20);
    EXPECT_EQ(zombie.animState, State::Idle);
    EXPECT_EQ(zombie.transform().position(), at);
}

TEST_F(DemoEnemies, ACorpseStaysUntilFiveSecondsDeadAndMoreThanTenCorpsesLie) {
    std::vector<engine::Ref<Zombie>> dead;
    for (int i = 0; i < 11; ++i) {
        // The row runs from x = -15 to x = 5 at z = 15, inside the floor, which reaches 20 m each
        // way from the centre.
        Zombie& z = spawn<Zombie>({-15.0f + static_cast<float>(i) * 2.0f, 0.0f, 15.0f});
        // One frame per spawn spaces the deaths 0.02 s apart, so the first zombie is clearly the
        // oldest corpse.
        frame();
        z.Die();
        // The reference turns false once its zombie is destroyed, which lets the test count
        // survivors without touching freed objects.
        dead.emplace_back(&z);
    }
    EXPECT_EQ(EnemyAI::corpseCounter, 11);
    EXPECT_EQ(dead[0]->animState, State::Dead);
    EXPECT_FALSE(dead[0]->gameObject().get<engine::CapsuleCollider>()->enabled()) << "collider off";
    EXPECT_FALSE(dead[0]->gameObject().get<engine::NavMeshAgent>()->enabled()) << "agent off";
    frames(200);  // 4 s
    EXPECT_EQ(EnemyAI::corpseCounter, 11);
    EXPECT_TRUE(dead[0]);
    // After 260 frames even the youngest corpse has lain 5.2 s, yet only one goes. Its removal
    // brings the count from 11 to 10, which is no longer more than ten, so the others fail the
    // second condition.
    frames(60);
    // The oldest corpse goes once it has lain 5 s; then ten are left, and they stay.
    EXPECT_EQ(EnemyAI::corpseCounter, 10);
    EXPECT_FALSE(dead[0]);
    int left = 0;
    for (const auto& z : dead) left += z ? 1 : 0;
    EXPECT_EQ(left, 10);
    frames(300);
    EXPECT_EQ(EnemyAI::corpseCounter, 10) << "ten corpses may stay for good";
}

// Builds the zombie by hand because spawn adds no animator, and this one has to be there with its
// controller before the zombie wakes.
TEST_F(DemoEnemies, AZombieDeathSetsTheAnimatorsDieAndCutsItsSpeed) {
    engine::GameObject& o = object("Zombie");
    o.setActive(false);
    o.transform().setPosition({8.0f, 0.0f, 0.0f});
    o.addComponent<engine::NavMeshAgent>();
    engine::Animator& animator = o.addComponent<engine::Animator>();
    // A minimal controller holding the three parameters the test reads back. The test keeps
    // ownership and the animator receives a plain pointer, so the controller must stay alive while
    // frames run.
    const std::unique_ptr<engine::AnimatorController> controller = engine::AnimatorController::fromText(
        R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Injured", "type": "bool"},
                           {"name": "Die", "type": "bool"}],
            "layers": [{"name": "Base", "stateMachine": {"states": [{"name": "Move"}]}}]})",
        "Zombie.json", {});
    ASSERT_TRUE(controller);
    animator.setController(controller.get());
    Zombie& zombie = o.addComponent<Zombie>();
    zombie.Health.Setup(30.0f, 30.0f);
    o.setActive(true);
    frames(60);
    const float walking = zombie.targetSpeed;
    EXPECT_GT(walking, 0.3f);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), walking);
    // Compared with the zombie's own field and not with a fixed value, so the check holds whether
    // or not this zombie is injured.
    EXPECT_EQ(animator.getBool("Injured"), zombie.injured);
    zombie.Die();
    EXPECT_TRUE(animator.getBool("Die"));
    // The dead state's share of the last speed: clamp(5 x 0.02, 0, 1) = 0.1.
    EXPECT_NEAR(zombie.targetSpeed, walking * 0.1f, 1e-5f);
    EXPECT_TRUE(zombie.gameObject().get<engine::NavMeshAgent>()->isStopped);
}

TEST_F(DemoEnemies, EachDeadZombieAndWormCountsOnceOnTheScoreDisplay) {
    // Deaths before the display exists count nothing and do not fail.
    Zombie& early = spawn<Zombie>({-10.0f, 0.0f, 10.0f});
    // Lets the zombie live for one frame before it dies with no display in the scene.
    frame();
    early.Die();
    EXPECT_EQ(ZombieHUD::Instance(), nullptr);

    engine::GameObject& canvas = object("UI");
    canvas.addComponent<engine::Canvas>();
    engine::Text& zombieText = canvas.createChild("Zombies", true).addComponent<engine::Text>();
    engine::Text& wormText = canvas.createChild("Worms", true).addComponent<engine::Text>();
    engine::GameObject& hudObject = object("Score");
    // Inactive until both text fields are assigned, because the display writes its starting counts
    // as soon as it wakes.
    hudObject.setActive(false);
    ZombieHUD& hud = hudObject.addComponent<ZombieHUD>();
    hud.ZombieText = &zombieText;
    hud.WormText = &wormText;
    hudObject.setActive(true);
    EXPECT_EQ(ZombieHUD::Instance(), &hud);
    // The zombie that died earlier is not made up for: counting starts at zero when the display
    // appears.
    EXPECT_EQ(zombieText.text, "Zombies: 0") << "the counts show from the start";
    EXPECT_EQ(wormText.text, "Worms: 0");

    Zombie& a = spawn<Zombie>({10.0f, 0.0f, 0.0f});
    Zombie& b = spawn<Zombie>({-10.0f, 0.0f, 0.0f});
    CaveWorm& worm = spawn<CaveWorm>({0.0f, 0.0f, 10.0f});
    frame();
    a.OnHit(Game::DamageType::Bullet, player, 100.0f, {}, {}, 0.0f);  // killed by a hit
    EXPECT_TRUE(a.IsDead());
    EXPECT_EQ(zombieText.text, "Zombies: 1");
    EXPECT_EQ(wormText.text, "Worms: 0");
    // The corpse receives both a further hit and a direct Die call, the two ways a death could be
    // counted again.
    a.OnHit(Game::DamageType::Bullet, player, 100.0f, {}, {}, 0.0f);  // a hit on the corpse
    a.Die();
    EXPECT_EQ(hud.zombies, 1) << "a dead zombie counts once";
    b.Die();
    worm.Die();
    worm.Die();
    EXPECT_EQ(zombieText.text, "Zombies: 2");
    EXPECT_EQ(wormText.text, "Worms: 1");
    EXPECT_EQ(hud.worms, 1);
}

// Needs no world, as the speed function is static. The rows fit 2s up to and including a half, and
// 7s - 3 above it: 0.5 gives 1.0, 0.51 gives 3.57 - 3 = 0.57, and 1.0 gives 4.
TEST(ZombieGait, TheAgentSpeedDropsAsTheGaitPassesAHalfAndIsFourAtARun) {
    struct Row {
        float speed, agent;
    } const rows[] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.51f, 0.57f}, {1.0f, 4.0f}};
    for (const Row& r : rows) EXPECT_NEAR(Zombie::AgentSpeedFor(r.speed), r.agent, 1e-4f) << r.speed;
}

TEST_F(DemoEnemies, TheWormPlaysAClipPerStateAndKeepsItsClipAndSpeedWhileRunning) {
    // Makes a one-second clip that can be told apart by name. It loops, so a clip that was started
    // is still playing whenever the test asks.
    auto clip = [](const char* name) {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = name;
        c->length = 1.0f;
        c->loop = true;
        return engine::ClipRef(c);
    };
    engine::GameObject& o = object("Worm");
    o.setActive(false);
    o.transform().setPosition({10.0f, 0.0f, 0.0f});
    o.addComponent<engine::NavMeshAgent>();
    engine::Animation& clips = o.addComponent<engine::Animation>();
    CaveWorm& worm = o.addComponent<CaveWorm>();
    worm.Health.Setup(30.0f, 30.0f);
    worm.ClipIdle = clip("Idle");
    worm.ClipMove = clip("Move");
    worm.ClipAttack = clip("Attack");
    worm.ClipDead = clip("Dead");
    o.setActive(true);
    frames(40);
    EXPECT_EQ(worm.animState, State::Walk);
    EXPECT_TRUE(clips.isPlaying("Move"));
    EXPECT_GT(worm.agentSpeed, 1.0f) << "the crawl nears 2";
    EXPECT_FLOAT_EQ(worm.agentSpeed, worm.targetSpeed);
    // One point of damage leaves the worm alive but turns its walk into a run.
    worm.OnHit(Game::DamageType::Bullet, nullptr, 1.0f, {}, {}, 0.0f);
    frames(2);
    // Read after the run has begun, so the comparison 20 frames later lies wholly within that
    // state.
    const float speed = worm.agentSpeed;
    EXPECT_EQ(worm.animState, State::Run);
    frames(20);
    EXPECT_TRUE(clips.isPlaying("Move")) << "running keeps the last clip";
    EXPECT_FLOAT_EQ(worm.agentSpeed, speed) << "and the last speed";
    worm.Die();
    EXPECT_TRUE(clips.isPlaying("Dead"));
}

TEST_F(DemoEnemies, TheHealthBarFillsFromTheBottomAndShowsANegativeHealthAsASliver) {
    HealthBar& bar = object("Bar").addComponent<HealthBar>();
    EXPECT_EQ(HealthBar::Instance(), &bar);
    bar.PosX = 0.1f;
    bar.PosY = 0.5f;
    // On a 1000 by 1000 screen the bar spans y = 500 to 700. Health 50 leaves a gap of 100 at the
    // top, so the fill starts at 600 and is 100 - 2.5 = 97.5 high. Health -5 is shown as 0.1,
    // which is 0.2 of the 200 pixels, while exactly 0 stays 0 and fills nothing.
    struct Row {
        float set, shown, fullY, fullHeight;
    } const rows[] = {
        {100.0f, 100.0f, 500.0f, 200.0f},  // full: no gap
        {50.0f, 50.0f, 600.0f, 97.5f},     // d = 100, k = 2.5
        {-5.0f, 0.1f, 699.8f, 0.2f},       // 0.1 is not above 0.1: no bottom margin
        {0.0f, 0.0f, 700.0f, 0.0f},
    };
    for (const Row& r : rows) {
        bar.SetHealth(r.set);
        EXPECT_FLOAT_EQ(bar.health, r.shown) << r.set;
        const engine::Rect empty = bar.EmptyRect(1000.0f, 1000.0f);
        EXPECT_FLOAT_EQ(empty.x, 100.0f);
        EXPECT_FLOAT_EQ(empty.y, 500.0f);
        EXPECT_FLOAT_EQ(empty.width, 50.0f);
        EXPECT_FLOAT_EQ(empty.height, 200.0f);
        const engine::Rect full = bar.FullRect(1000.0f, 1000.0f);
        EXPECT_FLOAT_EQ(full.x, 100.0f);
        EXPECT_NEAR(full.y, r.fullY, 1e-3f) << r.set;
        EXPECT_NEAR(full.height, r.fullHeight, 1e-3f) << r.set;
    }
}

TEST_F(DemoEnemies, TheGroundMarkerPulsesTwiceWhileShrinkingThenStaysWide) {
    engine::GameObject& o = object("Marker");
    engine::Projector& projector = o.addComponent<engine::Projector>();
    RTSProjector& marker = o.addComponent<RTSProjector>();
    marker.AnimTimeout = 1.0f;
    marker.Distance = 10.0f;
    marker.FovMax = 40.0f;
    marker.FovMin = 20.0f;
    // Turned off first, so that the projector being on afterwards is the work of Project.
    marker.Disable();
    EXPECT_FALSE(projector.enabled());
    marker.Project({3.0f, 0.0f, 4.0f}, engine::Color::red());
    EXPECT_TRUE(projector.enabled());
    EXPECT_FLOAT_EQ(projector.fieldOfView, 40.0f);
    // The marker hangs Distance above the given point: height 0 + 10, with x and z unchanged.
    EXPECT_EQ(o.transform().position(), (engine::Vec3{3.0f, 10.0f, 4.0f}));
    // Share left s: fov = 20 + 2 (s - 0.5) 20 above a half, 20 + 2 s 20 below.
    struct Row {
        int frames;
        float fov;
    } const rows[] = {{10, 32.0f},   // 0.8 left: s = 0.3
                      {10, 24.0f},   // 0.6 left: s = 0.1
                      {15, 32.0f},   // 0.3 left: s = 0.3, the second pulse
                      {20, 40.0f}};  // over: wide again
    // The rows add up, as the marker is not restarted between them: 10, 20, 35 and 55 frames are
    // 0.2, 0.4, 0.7 and 1.1 s of the one-second animation.
    for (const Row& r : rows) {
        frames(r.frames, 0.02f);
        EXPECT_NEAR(projector.fieldOfView, r.fov, 0.05f) << r.frames;
    }
}

}  // namespace
