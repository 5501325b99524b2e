#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/GameItem.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/pickups/BulletsPickup.hpp"
#include "world/pickups/HealthPickup.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/PickUpManager.hpp"

using namespace engine;
using Game::PickUpManager;

namespace {

class PickUps : public testkit::EngineTest {};

TEST_F(PickUps, AManagerThatWokeIsTheInstanceAndALaterOneReplacesIt) {
    EXPECT_FALSE(PickUpManager::Exists());
    PickUpManager& first = object("First").addComponent<PickUpManager>();
    EXPECT_EQ(&PickUpManager::Instance(), &first);
    PickUpManager& second = object("Second").addComponent<PickUpManager>();
    EXPECT_EQ(&PickUpManager::Instance(), &second);
}

TEST_F(PickUps, ReadingWithoutAManagerMakesABareOne) {
    PickUpManager& bare = PickUpManager::Instance();
    EXPECT_TRUE(PickUpManager::Exists());
    EXPECT_EQ(bare.HealthKitGameItem.get(), nullptr);
    EXPECT_EQ(bare.BodyArmorGameItem.get(), nullptr);
    EXPECT_EQ(&PickUpManager::Instance(), &bare) << "made once";
}

}  // namespace

// Dropped pickups placed from inactive templates in a scene with pools.
namespace drops {

using Game::BulletsPickup;
using Game::HealthPickup;
using Game::MoneyPickup;
using HealthPackType = PickUpManager::HealthPackType;

class Drops : public testkit::EngineTest {
protected:
    void SetUp() override {
        pools = &object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        GameObject& holder = object("PickUps");
        holder.setActive(false);
        manager = &holder.addComponent<PickUpManager>();
        money = &prefab<MoneyPickup>("Money");
        rounds = &prefab<BulletsPickup>("Rounds9");
        rounds->get<BulletsPickup>()->BulletType = Game::AmmoTypes::mm9;
        small = &prefab<HealthPickup>("SmallPack");
        large = &prefab<HealthPickup>("LargePack");
        large->get<HealthPickup>()->HealthPackType = HealthPackType::Large;
        for (GameObject* p : {money, rounds, small, large}) manager->Pickups.emplace_back(p);
        holder.setActive(true);
    }

    template <class Kind>
    GameObject& prefab(const char* name) {
        GameObject& o = object(name);
        o.addComponent<Kind>();
        o.setActive(false);
        return o;
    }

    Game::PickUp& last() const { return *manager->dropedPickup.back().pickup.get(); }

    Game::GlobalComponent::PoolManager* pools = nullptr;
    PickUpManager* manager = nullptr;
    GameObject* money = nullptr;
    GameObject* rounds = nullptr;
    GameObject* small = nullptr;
    GameObject* large = nullptr;
};

TEST_F(Drops, TemplatesAreSortedByKindAndPlacedUprightAtThePoint) {
    EXPECT_EQ(manager->moneyPickupPrefabs.size(), 1u);
    EXPECT_EQ(manager->bulletsPickupPrefabs.size(), 1u);
    ASSERT_EQ(manager->healthPackPrefabs.size(), 2u);
    EXPECT_EQ(manager->healthPackPrefabs[1].prefab.get(), large) << "in the order of the templates";
    EXPECT_TRUE(manager->energyPackPrefabs.empty());

    manager->GenerateHealthPackOnPoint({1.0f, 2.0f, 3.0f}, HealthPackType::Large);
    Game::PickUp& pack = last();
    EXPECT_EQ(pack.gameObject().name().find("LargePack"), 0u);
    EXPECT_EQ(pack.transform().position(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(pack.gameObject().activeSelf());
}

TEST_F(Drops, AMissingTemplateRaisesItsKindsErrorAndPlacesNothing) {
    struct Case {
        std::function<void()> place;
        std::string message;
    };
    const Case cases[] = {
        {[&] { manager->GenerateEnergyOnPoint({}); }, "Energy prefab not assigned!"},
        {[&] { manager->GenerateBodyArmorOnPoint({}); }, "Pickup BodyArmor not assigned!"},
        {[&] { manager->GenerateBulletsOnPoint({}, Game::AmmoTypes::Rocket); },
         "Pickup bullets for weapon Rocket not assigned!"},
        {[&] { manager->GenerateHealthPackOnPoint({}, HealthPackType::Medium); },
         "Pickup for Helathpack type of Medium not assigned!"},
    };
    for (const Case& c : cases) {
        try {
            c.place();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const engine::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(manager->dropedPickup.empty());
}

TEST_F(Drops, TheTwentyFirstDropSendsTheOldestBackAndTheListHoldsTwenty) {
    for (int i = 0; i < PickUpManager::MaxPlacedPickups; ++i) manager->GenerateMoneyOnPoint({float(i), 0.0f, 0.0f});
    Game::PickUp& oldest = *manager->dropedPickup.front().pickup.get();
    manager->GenerateMoneyOnPoint({99.0f, 0.0f, 0.0f});
    EXPECT_EQ(manager->dropedPickup.size(), 20u);
    EXPECT_FALSE(oldest.gameObject().activeSelf());
    EXPECT_TRUE(manager->PickupWasTaked(oldest)) << "capped out counts as taken";
}

TEST_F(Drops, TheCapNeverTakesBackAnObjectThatNowServesAnotherUse) {
    manager->GenerateMoneyOnPoint({0.0f, 0.0f, 0.0f});
    Game::PickUp& first = last();
    // Retired with its sector: back in the pool, its entry kept.
    pools->ReturnToPool(engine::Ref<GameObject>(&first.gameObject()));
    EXPECT_EQ(manager->dropedPickup.size(), 1u);
    // The pool hands the same object to someone else (a respawner).
    GameObject& reused = pools->GetFromPool(*money);
    ASSERT_EQ(reused.get<Game::PickUp>(), &first);
    EXPECT_FALSE(manager->PickupWasTaked(first));

    for (int i = 1; i <= PickUpManager::MaxPlacedPickups; ++i) manager->GenerateMoneyOnPoint({float(i), 0.0f, 0.0f});
    EXPECT_TRUE(reused.activeSelf()) << "the stale entry went without taking the object back";
    EXPECT_FALSE(manager->PickupWasTaked(first));
    EXPECT_EQ(manager->dropedPickup.size(), 20u);
}

TEST_F(Drops, ARedroppedObjectIsListedOnceAndComesOffTheTakenRecord) {
    manager->GenerateMoneyOnPoint({});
    Game::PickUp& pickup = last();
    manager->OnTakedPickup(pickup);
    EXPECT_TRUE(manager->PickupWasTaked(pickup));
    EXPECT_TRUE(manager->dropedPickup.empty());
    manager->RegisterPickup(pickup);
    manager->RegisterPickup(pickup);
    EXPECT_EQ(manager->dropedPickup.size(), 1u);
    EXPECT_FALSE(manager->PickupWasTaked(pickup));
}

TEST_F(Drops, ARandomHealthPackIsOneOfTheSizesThereAre) {
    // Only Small and Large exist here: a Medium draw raises the error naming "Random".
    int placed = 0;
    int missing = 0;
    for (int i = 0; i < 30; ++i) {
        try {
            manager->GenerateHealthPackOnPoint({}, HealthPackType::Random);
            ++placed;
        } catch (const engine::Error& e) {
            EXPECT_EQ(std::string(e.what()), "Pickup for Helathpack type of Random not assigned!");
            ++missing;
        }
    }
    EXPECT_GT(placed, 0);
    EXPECT_GT(missing, 0);
}

}  // namespace drops
