// A quest item taken by touch: its log line's kind and the event the quest
// hub hands to the item's task.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/IEvent.hpp"
#include "vehicles/CharacterSensor.hpp"
#include "world/pickups/PickUpManager.hpp"
#include "world/pickups/QuestPickUp.hpp"

using namespace engine;
using Game::GlobalComponent::Qwest::QwestPickupType;

namespace {

// Records the quest items the hub is told about; every other event is ignored.
class PickedItems : public Game::IEvent {
public:
    // One reported pick-up, with the arguments just as the hub passed them.
    struct Picked {
        Vec3 position;
        QwestPickupType type;
        BaseTask* task;
    };
    // A reference, because the hub takes ownership of the recorder; the test goes on reading its
    // own vector.
    std::vector<Picked>& picked;
    explicit PickedItems(std::vector<Picked>& out) : picked(out) {}
    void PickedQwestItemEvent(Vec3 position, QwestPickupType type, BaseTask* task) override {
        picked.push_back({position, type, task});
    }
    void PlayerDeadEvent(Game::DethType) override {}
    void NpcKilledEvent(Vec3, Game::Faction, Game::HitEntity*, Game::HitEntity*) override {}
    void PointReachedEvent(Vec3, BaseTask*) override {}
    void PointReachedByVehicleEvent(Vec3, BaseTask*, Game::DrivableVehicle*) override {}
    void GetIntoVehicleEvent(Game::DrivableVehicle*) override {}
    void GetOutVehicleEvent(Game::DrivableVehicle*) override {}
    void PickUpCollectionEvent(const std::string&) override {}
    void GetLevelEvent(int) override {}
    void GetShopEvent() override {}
    void VehicleDrawingEvent(Game::DrivableVehicle*) override {}
    void BuyItemEvent(Game::GameItem*) override {}
    void ToFarFromQuestTargetEvent() override {}
    void QuestTimerEvent() override {}
    void QuestAreaPlayerPresenceEvent(bool) override {}
};

class QuestItems : public testkit::EngineTest {};

TEST_F(QuestItems, TouchingAQuestItemTellsTheHubItsKindPlaceAndTaskOnce) {
    // The item comes out of this pool, so the pool has to exist before GetFromPool is called
    // below.
    auto& pools = object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    object("PickUps").addComponent<Game::PickUpManager>();
    GameObject& hubObject = object("Hub");
    hubObject.setActive(false);
    Game::GameEventManager& hub = hubObject.addComponent<Game::GameEventManager>();
    hubObject.setActive(true);
    std::vector<PickedItems::Picked> picked;
    // Put in after the hub has woken, so nothing the hub does while waking can replace the
    // recorder.
    hub.Event = std::make_unique<PickedItems>(picked);

    GameObject& prefab = object("Hamster");
    prefab.addComponent<SphereCollider>().setIsTrigger(true);
    prefab.addComponent<Game::QuestPickUp>().type = QwestPickupType::Hamster;
    // With the prefab hidden, its copy from the pool is the only quest item the hero can touch.
    prefab.setActive(false);
    GameObject& item = pools.GetFromPool(prefab, {2.0f, 1.0f, 0.0f}, Quat::identity());
    auto* task = reinterpret_cast<Game::GlobalComponent::Qwest::BaseTask*>(&hub);  // only compared, never used
    // The task is set on the copy and not on the prefab, so the event must carry the field of the
    // very item that was touched.
    item.get<Game::QuestPickUp>()->RelatedTask = task;

    // The hero's sensor: a trigger on a body, walked onto the item.
    GameObject& hero = object("Hero");
    // 18 m from the item, so the first frames run without contact and show that nothing is
    // reported before a touch.
    hero.transform().setPosition({20.0f, 1.0f, 0.0f});
    Rigidbody& body = hero.addComponent<Rigidbody>();
    // A kinematic body is not pulled down by gravity and stays where the test puts it.
    body.setIsKinematic(true);
    GameObject& sensor = hero.createChild("CharacterSensor");
    sensor.addComponent<SphereCollider>().setIsTrigger(true);
    sensor.addComponent<Game::CharacterSensor>();
    frames(2);
    EXPECT_TRUE(picked.empty());
    hero.transform().setPosition({2.0f, 1.0f, 0.0f});
    // The hero stands on the item for several frames, yet the list must hold a single entry: the
    // item is taken once and not again in each step.
    frames(3);

    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].type, QwestPickupType::Hamster);
    EXPECT_EQ(picked[0].task, task);
    // The place reported is the item's, and the hero was moved to the same point.
    EXPECT_EQ(picked[0].position, Vec3(2.0f, 1.0f, 0.0f));
    // Being taken also switches the item off.
    EXPECT_FALSE(item.activeSelf());
}

}  // namespace
