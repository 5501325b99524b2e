// Respawners holding a pickup at their place: a taken pickup comes back after
// the delay at the next enable, one retired unlost comes back at once.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/PickUpManager.hpp"
#include "world/props/ObjectRespawner.hpp"

using namespace engine;

namespace {

// By the time a test body runs, the place has been enabled once with its template and delay set,
// so the respawner already holds an active copy of the money.
class Respawners : public testkit::EngineTest {
protected:
    void SetUp() override {
        pools = &object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        manager = &object("PickUps").addComponent<Game::PickUpManager>();
        money = &object("Money");
        money->addComponent<Game::MoneyPickup>();
        money->setActive(false);
        place = &object("Place");
        place->transform().setPosition({3.0f, 0.0f, 4.0f});
        // The place stays off while the respawner is added and filled in. The enable at the end of
        // this method is then the first one the component sees, and it finds both template and
        // delay.
        place->setActive(false);
        respawner = &place->addComponent<Game::ObjectRespawner>();
        respawner->ObjectPrefab = Ref<GameObject>(money);
        respawner->RespawnTime = 10.0f;
        place->setActive(true);
    }

    // Null while nothing is held, which includes the time after the held pickup went back to its
    // pool.
    GameObject* held() const { return respawner->controlledObject.get(); }
    // The sector stash switching the place off and on again.
    void toggle() {
        place->setActive(false);
        place->setActive(true);
    }
    // Time passes in frames of 0.1 s. The added 0.5 rounds to the nearest count, so 5.5 s gives 55
    // frames even if the float division lands just under 55.
    void seconds(float s) { frames(static_cast<int>(s / 0.1f + 0.5f), 0.1f); }

    Game::GlobalComponent::PoolManager* pools = nullptr;
    Game::PickUpManager* manager = nullptr;
    GameObject* money = nullptr;
    GameObject* place = nullptr;
    Game::ObjectRespawner* respawner = nullptr;
};

TEST_F(Respawners, APickupIsHeldAtThePlaceFromTheFirstEnable) {
    ASSERT_NE(held(), nullptr);
    EXPECT_TRUE(held()->activeSelf());
    EXPECT_EQ(held()->transform().position(), Vec3(3.0f, 0.0f, 4.0f));
    // Kept only for comparing addresses: the same object must still be held after the place was
    // off and on.
    const GameObject* first = held();
    toggle();
    EXPECT_EQ(held(), first) << "an enable while holding spawns nothing new";
}

TEST_F(Respawners, ATakenPickupComesBackAfterTheDelayAtTheNextEnable) {
    Game::PickUp& pickup = *held()->get<Game::PickUp>();
    // The loss has to be reported before the pickup goes back to its pool, because this report is
    // what makes the delay apply. The next test leaves it out and gets a new pickup without
    // waiting.
    manager->OnTakedPickup(pickup);
    pools->ReturnToPool(Ref<GameObject>(&pickup.gameObject()));
    EXPECT_EQ(held(), nullptr);

    seconds(5.0f);
    toggle();
    EXPECT_EQ(held(), nullptr) << "still within the delay";
    // 5.0 s and 5.5 s make 10.5 s, just past the delay of 10 s, yet the place was not enabled
    // again since then.
    seconds(5.5f);
    EXPECT_EQ(held(), nullptr) << "the delay alone spawns nothing";
    toggle();
    EXPECT_NE(held(), nullptr);
}

TEST_F(Respawners, APickupRetiredWithoutBeingTakenComesBackAtTheNextEnable) {
    // No taking is reported and no frame passes before the toggle, so a delay of any length would
    // show as an empty place.
    pools->ReturnToPool(Ref<GameObject>(held()));
    EXPECT_EQ(held(), nullptr);
    toggle();
    EXPECT_NE(held(), nullptr);
}

TEST_F(Respawners, ARespawnerWithoutTemplateDoesNothing) {
    GameObject& empty = object("Empty");
    empty.setActive(false);
    Game::ObjectRespawner& r = empty.addComponent<Game::ObjectRespawner>();
    empty.setActive(true);
    EXPECT_EQ(r.controlledObject.get(), nullptr);
    // The respawner did wake, so the empty result comes from the absent template and not from a
    // component that never ran.
    EXPECT_TRUE(r.awaked);
}

}  // namespace

#include "world/props/ControlableObjectRespawner.hpp"

namespace {

TEST_F(Respawners, ASwappedTemplateWithInstantReturnReplacesTheHeldObjectAtOnce) {
    GameObject& place2 = object("Garage");
    place2.setActive(false);
    auto& garage = place2.addComponent<Game::ControlableObjectRespawner>();
    garage.ObjectPrefab = Ref<GameObject>(money);
    place2.setActive(true);
    GameObject* first = garage.GetControlledObject();
    ASSERT_NE(first, nullptr);
    // Lost just now: a plain enable would wait the whole delay.
    manager->OnTakedPickup(*first->get<Game::PickUp>());

    GameObject& other = object("Other");
    other.addComponent<Game::MoneyPickup>();
    other.setActive(false);
    // The last argument asks for the instant return. No frame runs and the place is not toggled,
    // so the old object must go and the new one must appear inside this call, although a loss was
    // reported just before.
    garage.SetNewObject(&other, Game::RespawnedObjectType::None, true);
    EXPECT_FALSE(first->activeSelf()) << "the old object went back";
    ASSERT_NE(garage.GetControlledObject(), nullptr);
    // Position 0 means the name begins with the template's name, which leaves room for a suffix on
    // the copy.
    EXPECT_EQ(garage.GetControlledObject()->name().find("Other"), 0u);
    EXPECT_EQ(garage.ObjectType, Game::RespawnedObjectType::Pickup) << "None keeps the type";
    // The type passed here differs from the current one on purpose: with a null template even a
    // valid type must not be taken over.
    garage.SetNewObject(nullptr, Game::RespawnedObjectType::Entity, true);
    EXPECT_EQ(garage.ObjectType, Game::RespawnedObjectType::Pickup) << "an empty template changes nothing";
}

}  // namespace
