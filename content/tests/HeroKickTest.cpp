// The hero's super kick as his template carries it: switched off until its
// ability item switches it on, reaching only what stands in front of him,
// and kicking through the "SuperKick" button.
#include <gtest/gtest.h>

#include "content/tests/HeroFixture.hpp"
#include "economy/items/GameItemSuperKick.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "player/abilities/SuperKick.hpp"
#include "player/damage/HitEntity.hpp"

using engine::Vec3;

namespace {

class HeroKick : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine.input().registerButton(Game::SuperKick::SuperKickAxisName);
        spawn();
        run(0.5f);  // he settles on the ground
        kick = body->getInChildren<Game::SuperKick>(true);
        ASSERT_NE(kick, nullptr);
        button = &object("KickButton");
        // Hidden from the start, so a button that is active later was switched on by the code
        // under test.
        button->setActive(false);
        kick->SuperKickButton = engine::Ref<engine::GameObject>(button);
        engine::GameObject& itemObject = object("SuperKickItem");
        item = &itemObject.addComponent<Game::GameItemSuperKick>();
        item->SuperKickButton = engine::Ref<engine::GameObject>(button);
    }

    // A free-floating character-layer body with health, at `at`.
    Game::HitEntity& npc(Vec3 at) {
        engine::GameObject& o = object("Npc");
        o.setLayer(engine.settings().layerFromName("Character"));
        o.transform().setPosition(at);
        engine::Rigidbody& rb = o.addComponent<engine::Rigidbody>();
        // Without gravity the body stays where it was put: at y = 1 its 1.6 m box spans 0.2 to 1.8
        // m and never rests on the ground.
        rb.setUseGravity(false);
        rb.setMass(70.0f);
        o.addComponent<engine::BoxCollider>().setSize({0.5f, 1.6f, 0.5f});
        Game::HitEntity& entity = o.addComponent<Game::HitEntity>();
        entity.Health.Setup(500.0f, 500.0f);
        return entity;
    }

    // Holds the button for exactly one frame. The release follows that frame, so the kick sees it
    // only once the caller runs on.
    void press() {
        engine.input().pressButton(Game::SuperKick::SuperKickAxisName);
        frame();
        engine.input().releaseButton(Game::SuperKick::SuperKickAxisName);
    }

    Game::SuperKick* kick = nullptr;
    engine::GameObject* button = nullptr;
    Game::GameItemSuperKick* item = nullptr;
};

TEST_F(HeroKick, TheKickWaitsForItsAbilityAndThenHurlsWhatStandsInFrontOfHim) {
    Game::HitEntity& victim = npc({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(kick->enabled()) << "a bought ability";
    // The same wait and press as after Enable() below, so the ability is the only difference
    // between the two halves.
    run(0.2f);
    press();
    run(1.0f);
    EXPECT_FLOAT_EQ(victim.Health.Current, 500.0f) << "no kick before the ability is equipped";
    EXPECT_FALSE(button->activeSelf());

    item->Enable();
    EXPECT_TRUE(kick->enabled());
    run(0.2f);
    ASSERT_TRUE(button->activeSelf());
    const float stamina = player->stats.stamina.Current;
    press();
    run(1.0f);
    EXPECT_FLOAT_EQ(victim.Health.Current, 400.0f);
    EXPECT_LT(player->stats.stamina.Current, stamina);
    // The body has no gravity, so the upward part of the throw is still there a second later.
    const Vec3 v = victim.gameObject().get<engine::Rigidbody>()->velocity();
    EXPECT_GT(engine::dot(v, body->transform().forward()), 10.0f) << "thrown the way he faces";
    EXPECT_GT(v.y, 0.0f);
    EXPECT_FALSE(Game::SuperKick::isInKickState());

    item->Disable();
    EXPECT_FALSE(kick->enabled());
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(HeroKick, OnlyWhatStandsInFrontOfHimIsInReach) {
    // Each row gets its own body, removed before the next. The first row puts it 30 m away, which
    // leaves only the hero's own colliders and the ground as possible wrong targets.
    struct Row {
        const char* what;
        Vec3 at;
        bool inReach;
    };
    const Row rows[] = {
        {"nothing but himself and the ground", {0.0f, 1.0f, 30.0f}, false},
        {"a body just in front", {0.0f, 1.0f, 1.0f}, true},
        {"a body behind him", {0.0f, 1.0f, -1.2f}, false},
        {"a body at his side", {1.5f, 1.0f, 0.5f}, false},
        {"a body two and a half metres ahead", {0.0f, 1.0f, 2.6f}, false},
    };
    item->Enable();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Game::HitEntity& victim = npc(r.at);
        run(0.2f);
        EXPECT_EQ(kick->targetCollider.get() != nullptr, r.inReach);
        if (kick->targetCollider) {
            EXPECT_EQ(&kick->targetCollider->gameObject(), &victim.gameObject());
        }
        EXPECT_EQ(button->activeSelf(), r.inReach);
        // Removed at once and followed by a short run, so the next row does not start with this
        // body as the target.
        world().destroyNow(victim.gameObject());
        run(0.1f);
    }
}

}  // namespace
