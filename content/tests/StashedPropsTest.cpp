// A city prop and a pickup respawner under the sector stash, with the hero's
// real template and real physics: a car freeing the prop, the speed limit,
// and both put back when their sector sleeps and wakes again.
#include <gtest/gtest.h>

#include <memory>

#include "content/tests/HeroFixture.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/PickUpManager.hpp"
#include "world/props/ObjectRespawner.hpp"
#include "world/props/PDOManager.hpp"
#include "world/props/PseudoDynamicObject.hpp"
#include "world/props/StashManager.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

// Puts one bench and one money respawner under a single stash and sector grid centred on the hero.
// Objects with references to fill are switched off, given their components and fields, and only
// then switched on, so that they start with complete data.
class StashedProps : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        run(0.3f);
        config = std::make_shared<Game::PdoConfiguration>();
        config->BodyMass = 20.0f;
        config->StayImpulse = 100.0f;
        config->MaxVelocity = 8.0f;
        // Called by hand because make_shared runs only the constructor. It comes after the three
        // values are set, so it sees the final ones.
        config->onEnable();
        object("Props").addComponent<Game::PDOManager>().m_PdoConfigs.push_back(config);
        object("PickUps").addComponent<Game::PickUpManager>();

        gridObject = &object("Sectors");
        gridObject->setActive(false);
        grid = &gridObject->addComponent<Game::GlobalComponent::SectorManager>();
        grid->dynamicWorldCenter = engine::Ref<engine::Transform>(&player->transform());

        // A bench beside the hero and a money respawner next to it.
        bench = &object("Bench");
        bench->setActive(false);
        bench->transform().setPosition(benchPlace);
        bench->addComponent<engine::BoxCollider>().setSize({1.5f, 0.8f, 0.5f});
        prop = &bench->addComponent<Game::PseudoDynamicObject>();
        prop->m_Config = config;
        bench->setActive(true);
        money = &object("Money");
        money->addComponent<Game::MoneyPickup>();
        // The template itself stays inactive. The tests reach the respawner's pickup through
        // controlledObject.
        money->setActive(false);
        spot = &object("MoneySpot");
        spot->setActive(false);
        spot->transform().setPosition(benchPlace + Vec3{2.0f, 0.0f, 0.0f});
        respawner = &spot->addComponent<Game::ObjectRespawner>();
        respawner->ObjectPrefab = engine::Ref<GameObject>(money);

        GameObject& stashObject = object("Stash");
        stashObject.setActive(false);
        stash = &stashObject.addComponent<Game::StashManager>();
        stash->ObjectsToManage = {engine::Ref<GameObject>(bench), engine::Ref<GameObject>(spot)};
        // The grid is switched on before the stash, so the sectors exist by the time the stash
        // starts to manage its objects.
        gridObject->setActive(true);
        stashObject.setActive(true);
        // Gives the stash time to take over. Both tests rely on the bench and the respawner being
        // enabled after this.
        run(2.5f);
    }

    const Vec3 benchPlace{6.0f, 0.4f, 0.0f};
    std::shared_ptr<Game::PdoConfiguration> config;
    GameObject* gridObject = nullptr;
    Game::GlobalComponent::SectorManager* grid = nullptr;
    GameObject* bench = nullptr;
    Game::PseudoDynamicObject* prop = nullptr;
    GameObject* money = nullptr;
    GameObject* spot = nullptr;
    Game::ObjectRespawner* respawner = nullptr;
    Game::StashManager* stash = nullptr;
};

TEST_F(StashedProps, AHitPropTurnsPhysicalIsSlowedAndComesBackStaticWhenItsSectorSleeps) {
    ASSERT_TRUE(bench->activeSelf()) << "its sector is active around the hero";
    ASSERT_NE(respawner->controlledObject.get(), nullptr) << "the stash enabled the respawner";
    EXPECT_EQ(bench->get<engine::Rigidbody>(), nullptr) << "a plain collider until hit";

    // A heavy box rams the bench.
    GameObject& ram = object("Ram");
    // The boxes' near faces start 4 - 0.5 - 0.25 = 3.25 m apart. At 20 m/s they meet after about
    // 0.16 s, well within the 0.3 s run below.
    ram.transform().setPosition(benchPlace + Vec3{0.0f, 0.0f, -4.0f});
    ram.addComponent<engine::BoxCollider>().setSize({1.0f, 0.6f, 1.0f});
    engine::Rigidbody& ramBody = ram.addComponent<engine::Rigidbody>();
    // At 75 times the bench's mass the ram is hardly slowed by the hit, and without gravity it
    // keeps its height on the way.
    ramBody.setMass(1500.0f);
    ramBody.setUseGravity(false);
    ramBody.setVelocity({0.0f, 0.0f, 20.0f});
    run(0.3f);
    ASSERT_TRUE(prop->alreadyDynamic);
    engine::Rigidbody* body = prop->ownRigidbody.get();
    ASSERT_NE(body, nullptr);
    // Taken while the ram is still there, before the next frame applies the limit, so the two
    // speeds can be compared.
    const float rammed = body->velocity().magnitude();
    // Once the ram is gone, the next step's limit holds the flung bench to
    // the class's speed (gravity adds at most one step's worth).
    engine.world().destroyNow(ram);
    frame();
    EXPECT_GT(rammed, config->MaxVelocity) << "the ram flung it faster than the limit";
    EXPECT_LE(body->velocity().magnitude(), config->MaxVelocity + 0.3f) << "the class's speed limit";
    run(1.0f);
    // The bench must really have moved, or the check for its return at the end would prove
    // nothing.
    ASSERT_GT((bench->transform().position() - benchPlace).magnitude(), 0.5f);

    // The sector sleeps and wakes again.
    const int sector = grid->GetSector(benchPlace);
    const int sectors[] = {sector};
    // Sleep and wake are called directly, so the hero need not walk away and come back.
    stash->SectorsToStash(sectors);
    EXPECT_FALSE(bench->activeSelf());
    stash->SectorsToUnstash(sectors);
    EXPECT_TRUE(bench->activeSelf());
    // One frame passes before the body is checked, which gives the removal time to take effect.
    frame();
    EXPECT_FALSE(prop->alreadyDynamic);
    EXPECT_EQ(bench->get<engine::Rigidbody>(), nullptr);
    EXPECT_LT((bench->transform().position() - benchPlace).magnitude(), 1e-3f) << "back at its place";
}

TEST_F(StashedProps, ATakenPickupIsBroughtBackWhenItsSectorWakesAfterTheDelay) {
    // Shortened to one second, so that the first wake falls inside the delay and the second, after
    // 1.2 s, falls outside it.
    respawner->RespawnTime = 1.0f;
    GameObject* first = respawner->controlledObject.get();
    ASSERT_NE(first, nullptr);
    // Stands in for the hero taking the pickup: it is reported as taken, then handed back to the
    // pool. After both steps the respawner must hold nothing.
    Game::PickUpManager::Instance().OnTakedPickup(*first->get<Game::PickUp>());
    Game::GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<GameObject>(first));
    ASSERT_EQ(respawner->controlledObject.get(), nullptr);

    const int sectors[] = {grid->GetSector(spot->transform().position())};
    // This sleep and wake follow at once with no time between, so the respawner has to stay empty.
    stash->SectorsToStash(sectors);
    stash->SectorsToUnstash(sectors);
    EXPECT_EQ(respawner->controlledObject.get(), nullptr) << "within the delay";
    run(1.2f);
    stash->SectorsToStash(sectors);
    stash->SectorsToUnstash(sectors);
    ASSERT_NE(respawner->controlledObject.get(), nullptr);
    EXPECT_TRUE(respawner->controlledObject->activeInHierarchy());
}

}  // namespace
