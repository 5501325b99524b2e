/*
 * Feeds a run summary with hero positions and states set by hand and checks the totals it gathers:
 * distance, highest point, states entered and hits given. The fixture's summary lives through the
 * whole test, and each sample builds on the one before it. Printed output is captured through a
 * temporary file and searched for whole lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/RunSummary.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/body/Player.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/locomotion/AnimationController.hpp"

namespace {

using Game::Character::CharacterController::Enums::AnimState;

class Summary : public engine::testkit::EngineTest {
protected:
    Summary() {
        engine::GameObject& body = object("Hero");
        hero = &body.addComponent<Game::Player>();
        driver = &body.addComponent<Game::Character::CharacterController::AnimationController>();
        // On the ground and without a rigidbody to give him speed, a hero in AnimState::Move
        // counts as standing.
        driver->AnimOnGround = true;
    }

    // The hero at `at` in `state` for one frame.
    void at(engine::Vec3 position, AnimState state = AnimState::Move) {
        // No engine frame runs here; the summary just samples the hero as he is now, so each call
        // stands for one frame.
        hero->transform().setPosition(position);
        driver->animState = state;
        summary.afterFrame(engine);
    }

    static std::string printed(const app::RunSummary& s) {
        // The stream is written and then read, which needs the rewind in between. Closing it also
        // deletes the temporary file.
        std::FILE* f = std::tmpfile();
        s.print(f);
        std::rewind(f);
        std::string text;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, f)) text += buffer;
        std::fclose(f);
        return text;
    }

    Game::Player* hero = nullptr;
    Game::Character::CharacterController::AnimationController* driver = nullptr;
    app::RunSummary summary;
};

TEST_F(Summary, DistanceAndHeightFollowTheHeroButNotAJumpAcrossTheMap) {
    // The first sample only sets the starting point and adds no distance.
    at({0.0f, 0.0f, 0.0f});
    at({3.0f, 0.0f, 4.0f});                         // 5 m
    at({3.0f, 12.0f, 4.0f}, AnimState::WallClimb);  // 12 m up the wall
    at({3.0f, 12.0f, 100.0f});                      // moved too far in one frame: not travelled
    at({3.0f, 12.0f, 103.0f});                      // 3 m on from there
    // 5 + 12 + 3 = 20. The 96 m leap along z adds nothing, but it does become the point from which
    // the next 3 m are measured.
    EXPECT_NEAR(summary.distance(), 20.0f, 1e-3f);
    EXPECT_NEAR(summary.highest(), 12.0f, 1e-3f);
    at({3.0f, -2.0f, 103.0f});
    EXPECT_NEAR(summary.highest(), 12.0f, 1e-3f) << "the highest point stays";
}

TEST_F(Summary, StatesAreListedOnceInTheOrderFirstEntered) {
    // The empty braces keep the hero at the origin, so Move is entered as Stand. Six samples give
    // four entries, since returning to Stand and Jump adds nothing.
    at({}, AnimState::Move);
    at({}, AnimState::Jump);
    at({}, AnimState::Move);
    at({}, AnimState::WallClimb);
    at({}, AnimState::Jump);
    at({}, AnimState::Fly);
    ASSERT_EQ(summary.enteredCount(), 4);
    EXPECT_EQ(summary.enteredAt(0), app::MovementState::Stand);
    EXPECT_EQ(summary.enteredAt(1), app::MovementState::Jump);
    EXPECT_EQ(summary.enteredAt(2), app::MovementState::Climb);
    EXPECT_EQ(summary.enteredAt(3), app::MovementState::Fly);
    EXPECT_TRUE(summary.entered(app::MovementState::Climb));
    EXPECT_FALSE(summary.entered(app::MovementState::Rope));
    const std::string text = printed(summary);
    EXPECT_NE(text.find("states entered:  Stand Jump Climb Fly\n"), std::string::npos) << text;
}

TEST_F(Summary, OnlyTheHerosHitsOnOthersAreCounted) {
    engine::GameObject& a = object("Target A");
    auto& targetA = a.addComponent<Game::HitEntity>();
    targetA.Health.Setup(100.0f, 100.0f);
    engine::GameObject& b = object("Target B");
    auto& targetB = b.addComponent<Game::HitEntity>();
    targetB.Health.Setup(100.0f, 100.0f);
    hero->Health.Setup(100.0f, 100.0f);
    // The summary samples the hero once before the hits. No sample follows them, so the count of 3
    // shows that hits are tallied as they land.
    at({});
    const auto hit = [](Game::HitEntity& victim, Game::HitEntity* owner) {
        victim.OnHit(Game::DamageType::MeleeHit, owner, 5.0f, {}, {0.0f, 0.0f, 1.0f}, 0.0f);
    };
    hit(targetA, hero);
    hit(targetB, hero);
    hit(targetA, hero);
    hit(targetA, nullptr);   // anonymous
    hit(targetB, &targetA);  // someone else's
    hit(*hero, hero);        // his own
    EXPECT_EQ(summary.hitsGiven(), 3);
    const std::string text = printed(summary);
    EXPECT_NE(text.find("hits given:      3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("hero travelled:  0.0 m\n"), std::string::npos) << text;
}

TEST_F(Summary, TheHerosHitsAreToldApartAsBlowsAndShots) {
    engine::GameObject& a = object("Target");
    auto& target = a.addComponent<Game::HitEntity>();
    // Six hits of 5 take only 30 of the 1000 points, so the target outlives them all.
    target.Health.Setup(1000.0f, 1000.0f);
    at({});
    for (Game::DamageType type : {Game::DamageType::MeleeHit, Game::DamageType::Bullet, Game::DamageType::Bullet,
                                  Game::DamageType::Energy, Game::DamageType::Explosion, Game::DamageType::Instant})
        target.OnHit(type, hero, 5.0f, {}, {0.0f, 0.0f, 1.0f}, 0.0f);
    // The total need not equal blows plus shots: here 1 + 4 leaves the instant hit, which counts
    // only in the total.
    EXPECT_EQ(summary.hitsGiven(), 6);
    EXPECT_EQ(summary.blowsGiven(), 1);
    EXPECT_EQ(summary.shotsGiven(), 4) << "bullets, beams and blasts; an instant hit is neither";
    const std::string text = printed(summary);
    EXPECT_NE(text.find("blows, shots:    1, 4\n"), std::string::npos) << text;
}

TEST_F(Summary, ARunWithoutAHeroPrintsNothing) {
    // Destroys the components that `hero` and `driver` point to, so neither may be used after this
    // line. A fresh summary is needed too, one that has not sampled a hero.
    engine.world().destroyNow(hero->gameObject());
    app::RunSummary none;
    frame();
    none.afterFrame(engine);
    EXPECT_FALSE(none.sawHero());
    EXPECT_EQ(printed(none), "");
}

}  // namespace
