/*
 * Exercises the manager that places pickups in the world. On waking it sorts its listed templates
 * by kind; each drop then takes a copy of the fitting template from the pools and joins a list
 * that runs from oldest to newest and holds at most 20. The templates must therefore be complete
 * before the manager wakes, and the tests that drop something create a pool manager first. A drop
 * without a template throws, and the shared instance is the manager that woke last or, if there is
 * none, a bare one made on reading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameItem.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/testing/MathAssertions.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/pickups/BulletsPickup.hpp"
#include "world/pickups/HealthPickup.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/PickUpManager.hpp"

using namespace engine;
using Game::PickUpManager;

namespace {

class PickUps : public testkit::EngineTest {
protected:
    // An inactive template of a pickup kind, listed in the manager's Pickups.
    template <class Kind>
    Kind& pickup(const std::string& name, std::vector<Ref<GameObject>>& list) {
        GameObject& o = object(name);
        o.setActive(false);
        list.emplace_back(&o);
        // Returning the component lets the caller set the ammunition or pack size before the
        // manager sorts the templates.
        return o.addComponent<Kind>();
    }
    // The manager over the templates, woken after they are listed.
    PickUpManager& manager(std::vector<Ref<GameObject>> templates) {
        GameObject& o = object("PickUpManager");
        o.setActive(false);
        PickUpManager& m = o.addComponent<PickUpManager>();
        m.Pickups = std::move(templates);
        // The lists per kind are filled when this returns; the size checks in the first test run
        // without a frame in between.
        o.setActive(true);
        return m;
    }
    // Needs at least one drop, because back() on an empty list is undefined. The newest drop is
    // the last entry.
    GameObject& lastDrop(PickUpManager& m) { return m.dropedPickup.back()->gameObject(); }
};

TEST_F(PickUps, DropsTakeTheirKindsTemplateFromThePoolAtThePointUnrotated) {
    object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    std::vector<Ref<GameObject>> list;
    pickup<Game::BulletsPickup>("Rounds9mm", list).BulletType = Game::AmmoTypes::mm9;
    pickup<Game::BulletsPickup>("Shells", list).BulletType = Game::AmmoTypes::cal12;
    pickup<Game::MoneyPickup>("Money", list);
    pickup<Game::HealthPickup>("Small", list).HealthPackType = PickUpManager::HealthPackType::Small;
    pickup<Game::HealthPickup>("Medium", list).HealthPackType = PickUpManager::HealthPackType::Medium;
    pickup<Game::HealthPickup>("Large", list).HealthPackType = PickUpManager::HealthPackType::Large;
    PickUpManager& m = manager(list);
    EXPECT_EQ(m.bulletsPickupPrefabs.size(), 2u);
    EXPECT_EQ(m.moneyPickupPrefabs.size(), 1u);
    EXPECT_EQ(m.healthPackPrefabs.size(), 3u);

    m.GenerateMoneyOnPoint({1, 0, 2});
    EXPECT_NE(lastDrop(m).get<Game::MoneyPickup>(), nullptr);
    EXPECT_TRUE(lastDrop(m).activeSelf());
    EXPECT_TRUE(testkit::nearVec(lastDrop(m).transform().position(), {1, 0, 2}, 1e-6f));
    EXPECT_TRUE(testkit::nearVec(lastDrop(m).transform().eulerAngles(), Vec3::zero(), 1e-4f));
    m.GenerateBulletsOnPoint({0, 0, 5}, Game::AmmoTypes::cal12);
    EXPECT_EQ(lastDrop(m).get<Game::BulletsPickup>()->BulletType, Game::AmmoTypes::cal12);
    m.GenerateHealthPackOnPoint({0, 0, 6}, PickUpManager::HealthPackType::Large);
    EXPECT_EQ(lastDrop(m).get<Game::HealthPickup>()->HealthPackType, PickUpManager::HealthPackType::Large);
    // A random size may differ from call to call, so several tries are made, and each must find a
    // template.
    for (int i = 0; i < 12; ++i) {
        m.GenerateHealthPackOnPoint({0, 0, 7}, PickUpManager::HealthPackType::Random);
        EXPECT_NE(lastDrop(m).get<Game::HealthPickup>(), nullptr) << "a random size is one of the three";
    }
    // One money, one bullets, one large pack and twelve random ones make 15. That is below the
    // cap, so none has been sent back.
    EXPECT_EQ(m.dropedPickup.size(), 15u);

    // A kind without a template places nothing and says which.
    try {
        m.GenerateBulletsOnPoint({0, 0, 0}, Game::AmmoTypes::Rocket);
        // Reached only if the call did not throw; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "no rocket template";
    } catch (const Error& e) {
        // The whole text is compared, so the manager's message and this string have to change
        // together.
        EXPECT_STREQ(e.what(), "Pickup bullets for weapon Rocket not assigned!");
    }
    PickUpManager& bare = manager({});
    try {
        bare.GenerateMoneyOnPoint({0, 0, 0});
        ADD_FAILURE() << "no money template";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Pickup Money not assigned!");
    }
    try {
        bare.GenerateHealthPackOnPoint({0, 0, 0}, PickUpManager::HealthPackType::Random);
        ADD_FAILURE() << "no health template";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Pickup for Helathpack type of Random not assigned!");
    }
    // A failed drop must not leave an entry behind.
    EXPECT_TRUE(bare.dropedPickup.empty());
}

TEST_F(PickUps, TheTwentyFirstDropSendsTheOldestBackToItsPool) {
    object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    std::vector<Ref<GameObject>> list;
    pickup<Game::MoneyPickup>("Money", list);
    PickUpManager& m = manager(list);
    for (int i = 0; i < PickUpManager::MaxPlacedPickups; ++i) m.GenerateMoneyOnPoint({static_cast<float>(i), 0, 0});
    // These are copies of the references, not references into the list, because the next drop
    // removes the front entry and shifts the others.
    const Ref<Game::PickUp> oldest = m.dropedPickup.front();
    const Ref<Game::PickUp> second = m.dropedPickup[1];
    m.GenerateMoneyOnPoint({30, 0, 0});
    EXPECT_EQ(m.dropedPickup.size(), 20u);
    EXPECT_FALSE(oldest->gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(m.dropedPickup.front(), second);

    // A drop already back in its pool is only forgotten by the cap; one
    // dropped again is listed once, as the newest.
    Game::GlobalComponent::PoolManager::Instance().ReturnToPool(*second.get());
    // The second drop is back in its pool but still listed at the front, so the third one stands
    // at index 1.
    const Ref<Game::PickUp> third = m.dropedPickup[1];
    // Registering a listed pickup moves it from index 1 to the back, and the count stays at 20.
    m.RegisterPickup(*third.get());
    EXPECT_EQ(m.dropedPickup.size(), 20u);
    EXPECT_EQ(m.dropedPickup.back(), third);
    // Before this call the list has nineteen drops still lying and the inactive second one. The
    // second one's old entry has to give way, or an active pickup would vanish.
    m.GenerateMoneyOnPoint({31, 0, 0});
    EXPECT_EQ(m.dropedPickup.size(), 20u);
    for (const Ref<Game::PickUp>& drop : m.dropedPickup)
        EXPECT_TRUE(drop->gameObject().activeSelf()) << "no pickup still lying was sent back";
}

TEST_F(PickUps, AManagerThatWokeIsTheInstanceAndALaterOneReplacesIt) {
    // Asking whether a manager exists must not create one, unlike reading the instance.
    EXPECT_FALSE(PickUpManager::Exists());
    // The object is active, so the component wakes as it is added and becomes the instance without
    // a frame.
    PickUpManager& first = object("First").addComponent<PickUpManager>();
    EXPECT_EQ(&PickUpManager::Instance(), &first);
    PickUpManager& second = object("Second").addComponent<PickUpManager>();
    EXPECT_EQ(&PickUpManager::Instance(), &second);
}

TEST_F(PickUps, ReadingWithoutAManagerMakesABareOne) {
    PickUpManager& bare = PickUpManager::Instance();
    EXPECT_TRUE(PickUpManager::Exists());
    // A manager made this way has no game items assigned, so whoever reads them has to expect
    // null.
    EXPECT_EQ(bare.HealthKitGameItem.get(), nullptr);
    EXPECT_EQ(bare.BodyArmorGameItem.get(), nullptr);
    EXPECT_EQ(&PickUpManager::Instance(), &bare) << "made once";
}

}  // namespace
