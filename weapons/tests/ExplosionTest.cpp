#include <gtest/gtest.h>

#include "engine/scene/GameObject.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "weapons/explosions/Explosion.hpp"
#include "weapons/tests/WeaponsFixture.hpp"

using namespace engine;
using Game::GlobalComponent::PoolManager;

namespace {

constexpr int kBlockerLayer = 20;

class Explosions : public weapons_test::CombatScene {
protected:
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
        e->Init(bomber, 100.0f, 10.0f, 1000.0f, ignored);
    }

    PoolManager* pools = nullptr;
    Game::Explosion* templ = nullptr;
    Game::HitEntity* bomber = nullptr;
};

TEST_F(Explosions, DamageFallsOffWithTheDistanceToTheNearestPointOfTheBounds) {
    struct Case {
        float gap;  // from the centre to the near face of a 1 m box
        float damage;
    };
    const Case cases[] = {{0.0f, 100.0f}, {2.5f, 75.0f}, {5.0f, 50.0f}, {7.5f, 25.0f}, {10.5f, 0.0f}};
    // One target at a time, each on the blast's x axis.
    std::vector<Game::HitEntity*> targets;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        targets.push_back(&entity("T" + std::to_string(i), {cases[i].gap + 0.5f, 0, 0}, Game::Faction::Police, 200.0f));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].gap);
        for (std::size_t j = 0; j < targets.size(); ++j) targets[j]->gameObject().setActive(i == j);
        const float before = targets[i]->Health.Current;
        blast({0, 0, 0});
        EXPECT_NEAR(before - targets[i]->Health.Current, cases[i].damage, 1e-3f);
        if (cases[i].damage > 0.0f) {
            EXPECT_EQ(targets[i]->LastHitOwner.get(), bomber);
        }
    }
    EXPECT_EQ(pools->ItemInUseCount, 0) << "every blast went back to its pool";
}

TEST_F(Explosions, ABlastAtAColliderGivesFullDamageAndEachEntityIsStruckOnce) {
    Game::HitEntity& target = entity("Target", {0, 0, 0}, Game::Faction::Police, 500.0f);
    for (int i = 0; i < 3; ++i) {
        GameObject& part = target.gameObject().createChild("Part" + std::to_string(i));
        part.transform().setLocalPosition({0, 0.3f * static_cast<float>(i), 0});
        part.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    }
    blast({0, 0, 0});  // inside its bounds
    EXPECT_FLOAT_EQ(target.Health.Current, 400.0f);
    blast({0, 0, 0});
    EXPECT_FLOAT_EQ(target.Health.Current, 300.0f) << "a new blast strikes it again";
}

TEST_F(Explosions, NothingIsStruckThroughABlockerWall) {
    Game::HitEntity& hidden = entity("Hidden", {4, 0, 0}, Game::Faction::Police);
    Game::HitEntity& open = entity("Open", {-4, 0, 0}, Game::Faction::Police);
    wall({2, 0, 0}, {0.5f, 4, 4}).setLayer(kBlockerLayer);
    blast({0, 0, 0});
    EXPECT_FLOAT_EQ(hidden.Health.Current, 100.0f);
    EXPECT_NEAR(open.Health.Current, 100.0f - 65.0f, 1e-3f) << "3.5 m of 10";
}

TEST_F(Explosions, IgnoredObjectsAndWhatLiesBelowThemAreSpared) {
    Game::HitEntity& vehicle = entity("Vehicle", {1.5f, 0, 0}, Game::Faction::Police);
    GameObject& turret = vehicle.gameObject().createChild("Turret");
    turret.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    Game::HitEntity& bystander = entity("Bystander", {-1.5f, 0, 0}, Game::Faction::Civilian);
    GameObject* const ignored[] = {&vehicle.gameObject()};
    blast({0, 0, 0}, ignored);
    EXPECT_FLOAT_EQ(vehicle.Health.Current, 100.0f);
    EXPECT_NEAR(bystander.Health.Current, 10.0f, 1e-3f);
}

TEST_F(Explosions, TheShortFormsUseTheExplosionsOwnTuning) {
    Game::HitEntity& target = entity("Target", {3.5f, 0, 0}, Game::Faction::Police, 500.0f);
    templ->MaxDamage = 200.0f;
    templ->ExplosionRange = 6.0f;
    sync();
    pools->GetFromPool(*templ, Vec3{0, 0, 0}, Quat::identity())->Init(bomber);
    EXPECT_NEAR(target.Health.Current, 500.0f - 200.0f * (1.0f - 3.0f / 6.0f), 1e-3f);
}

}  // namespace
