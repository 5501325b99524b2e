// The hero's body walked by the navigation-mesh walker while it attacks a
// picked enemy: he stands where he is, looks 1.6 m above the enemy's feet and
// aims, and does not walk off out of his attack range.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "camera/input/InputManager.hpp"
#include "city/EntityManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/navigation/NavMeshAgent.hpp"
#include "engine/navigation/Navigation.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/navigation/AIController.hpp"

using engine::Vec3;
using Game::Character::CharacterController::AIController;
using Game::Character::Input::InputManager;
using Game::Character::Input::InputType;

namespace {

class HeroNavigationAttack : public herotest::HeroTest {
protected:
    // The hero at the origin facing +z on a baked mesh, walked instead of played.
    void SetUp() override {
        HeroTest::SetUp();
        auto module = std::make_unique<engine::Navigation>();
        engine::Navigation* nav = module.get();
        engine.addModule(std::move(module));
        spawn();
        auto data = nav->bake(*scene);
        ASSERT_TRUE(data.has_value());
        ASSERT_GT(nav->addNavMesh(std::move(*data)), 0);
        player->setEnabled(false);
        agent = body->get<engine::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        agent->updatePosition = false;
        agent->updateRotation = false;
        walker = &body->addComponent<AIController>();
        run(0.3f);
        ASSERT_TRUE(agent->isOnNavMesh());
    }

    Game::HitEntity& enemyAt(Vec3 at) {
        engine::GameObject& o = object("Enemy");
        o.transform().setPosition(at);
        Game::HitEntity& enemy = o.addComponent<Game::HitEntity>();
        enemy.Faction = Game::Faction::Gang;
        enemy.Health.Setup(100.0f, 100.0f);
        Game::EntityManager::Instance().Register(enemy);
        return enemy;
    }

    void click(Vec3 at) {
        auto& records = InputManager::Instance().GetInputArray();
        auto& record = records[static_cast<std::size_t>(InputType::WaypointPos)];
        record.Valid = true;
        record.Value = at;
        frame();
        record.Valid = false;
    }

    engine::NavMeshAgent* agent = nullptr;
    AIController* walker = nullptr;
};

TEST_F(HeroNavigationAttack, AnEnemyInRangeIsAttackedStandingWithTheLookPointAboveItsFeet) {
    // Three metres to his right, well within the 5 m attack range.
    const Vec3 enemyFeet = player->transform().position() + Vec3{3.0f, 0.0f, 0.0f};
    Game::HitEntity& enemy = enemyAt(enemyFeet);
    click(enemyFeet + Vec3{0.5f, 0.0f, 0.0f});
    ASSERT_EQ(walker->enemyTarget.get(), &enemy);
    ASSERT_TRUE(walker->attackEnemy);

    const Vec3 start = player->transform().position();
    for (int i = 0; i < 100; ++i) {
        frame();
        ASSERT_TRUE(walker->attackEnemy) << "still attacking after " << i << " frames";
        EXPECT_TRUE(engine::testkit::nearVec(driver->input.lookPos,
                                             enemy.transform().position() + Vec3{0.0f, 1.6f, 0.0f}, 1e-4f));
    }
    EXPECT_TRUE(engine::testkit::nearVec(driver->input.camMove, Vec3::zero(), 1e-6f)) << "no move while he attacks";
    const Vec3 end = player->transform().position();
    EXPECT_LT(std::hypot(end.x - start.x, end.z - start.z), 0.3f) << "he stands where he began the attack";
    EXPECT_FALSE(agent->hasPath());
}

}  // namespace
