// The city's pickups taken by the hero from his template, with real physics:
// on foot and in a car of his faction, their effects, their spin, their way
// back to the pool, and the loot a dying NPC leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/items/GameItems.hpp"
#include "content/npc/NpcTemplates.hpp"
#include "content/pickups/PickupTemplates.hpp"
#include "content/scenes/GamePointSounds.hpp"
#include "content/tests/HeroFixture.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "city/FactionsManager.hpp"
#include "city/npc/HumanoidStatusNPC.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/damage/BodyArmorManager.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "vehicles/VehicleStatus.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/PickUpManager.hpp"

using engine::GameObject;
using engine::Vec3;
using Game::PickUpManager;
using HealthPackType = Game::PickUpManager::HealthPackType;

namespace {

// The hero from his template with the economy, armour, log and items that pickups act on. The
// pickup manager is added last because it is given the items object, and the hero and pool have to
// exist before that.
class Pickups : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        spawn();
        run(0.3f);
        pools = Game::GlobalComponent::PoolManager::InstanceOrNull();
        ASSERT_NE(pools, nullptr);

        GameObject& economy = object("Economy");
        economy.addComponent<Game::PlayerInfoManager>();
        armor = &economy.addComponent<Game::BodyArmorManager>();
        buildLog();
        content::addGamePointSounds(*scene);

        GameObject& items = object("Items");
        pistol = &items.createChild("Pistol").addComponent<Game::GameItemWeapon>();
        pistol->ID = content::items::ItemIds::Pistol;
        pistol->ShopVariables.Name = "Pistol";
        // Init is called once the pistol stands under Items with its ID and name set.
        items.addComponent<Game::ItemsManager>().Init();
        manager = &content::pickups::addPickUpManager(*scene, items);
        frame();
    }

    void buildLog() {
        GameObject& root = scene->createObject("Log", true);
        // The log is built switched off and turned on at the end, so the manager has its sample,
        // panel and start position before it first becomes active.
        root.setActive(false);
        GameObject& sample = root.createChild("LineSample", true);
        sample.addComponent<engine::Text>();
        sample.setActive(false);
        GameObject& panel = root.createChild("Panel", true);
        GameObject& start = panel.createChild("Start", true);
        log = &root.addComponent<Game::InGameLogManager>();
        log->TextSample = engine::Ref<engine::Text>(sample.get<engine::Text>());
        log->StartedShowTime = 0.1f;
        // Longer than any test here runs, so lines do not expire before logLines reads them.
        log->MessageLifeTime = 100.0f;
        log->InGameLogPanel = engine::Ref<GameObject>(&panel);
        log->StartTextPosition = engine::Ref<engine::RectTransform>(&static_cast<engine::RectTransform&>(start.transform()));
        root.setActive(true);
    }

    // Every line written to the on-screen log so far, shown or waiting.
    std::vector<std::string> logLines() const {
        // Shown lines come before waiting ones, so back() is a waiting line whenever the queue is
        // not empty.
        std::vector<std::string> texts;
        for (const auto& line : log->ShownLines()) texts.push_back(line->text);
        for (const auto& line : log->QueuedLines()) texts.push_back(line->text);
        return texts;
    }

    Vec3 feet() const { return player->transform().position(); }
    // The newest dropped pickup.
    Game::PickUp& lastDrop() const { return *manager->dropedPickup.back().pickup.get(); }
    static int stock(int id) { return Game::Shop::ShopManager::GetBIValue(id, false); }

    Game::GlobalComponent::PoolManager* pools = nullptr;
    Game::BodyArmorManager* armor = nullptr;
    Game::InGameLogManager* log = nullptr;
    Game::GameItemWeapon* pistol = nullptr;
    PickUpManager* manager = nullptr;
};

TEST_F(Pickups, MoneyTouchedOnFootPaysEightyToOneHundredTwentyRaisedByTheVipBonus) {
    Game::PlayerInfoManager::SetVipLevel(2);  // +20 %
    // The amount varies from one pickup to the next, so eight are taken to sample the range. With
    // the bonus, 80 becomes 96 and 120 becomes 144.
    for (int i = 0; i < 8; ++i) {
        const int before = Game::PlayerInfoManager::Money();
        manager->GenerateMoneyOnPoint(feet());
        // The reference is taken before time runs, because a taken pickup leaves the dropped list
        // and lastDrop could no longer find it. The object itself lives on in the pool and can
        // still be asked about.
        Game::PickUp& money = lastDrop();
        run(0.1f);
        const int paid = Game::PlayerInfoManager::Money() - before;
        EXPECT_GE(paid, 96);
        EXPECT_LE(paid, 144);
        EXPECT_FALSE(money.gameObject().activeSelf()) << "a taken pickup goes back to its pool";
        EXPECT_TRUE(manager->PickupWasTaked(money));
    }
    EXPECT_TRUE(manager->dropedPickup.empty()) << "taken drops leave the dropped list";
    ASSERT_FALSE(logLines().empty());
    EXPECT_NE(logLines().front().find("money"), std::string::npos) << logLines().front();
}

TEST_F(Pickups, EveryHealthPackSizeGivesExactlyOneKitAndArmourShowsTheBarSpendingOnePlate) {
    // The size has no effect on the stock: small, medium and large each add one.
    for (HealthPackType size : {HealthPackType::Small, HealthPackType::Medium, HealthPackType::Large}) {
        const int before = stock(content::pickups::kHealthKitItemId);
        manager->GenerateHealthPackOnPoint(feet(), size);
        run(0.1f);
        EXPECT_EQ(stock(content::pickups::kHealthKitItemId), before + 1) << static_cast<int>(size);
    }

    // The hidden bar is the starting condition for the next step: the first plate is added and
    // spent at once, 0 + 1 - 1 = 0, while the second stays in stock.
    ASSERT_FALSE(armor->SliderShown());
    manager->GenerateBodyArmorOnPoint(feet());
    run(0.1f);
    EXPECT_TRUE(armor->SliderShown());
    EXPECT_EQ(stock(content::pickups::kBodyArmorItemId), 0) << "the hidden bar took the plate to fill itself";
    EXPECT_FLOAT_EQ(armor->BodyArmor.Current, armor->BodyArmor.Max);
    manager->GenerateBodyArmorOnPoint(feet());
    run(0.1f);
    EXPECT_EQ(stock(content::pickups::kBodyArmorItemId), 1) << "with the bar shown a plate only adds to the stock";
}

TEST_F(Pickups, EnergyIsAddedToTheCurrentStaminaUpToItsMaximum) {
    Game::CharacterStat& stamina = player->stats.stamina;
    stamina.Max = 100.0f;
    stamina.RegenPerSecond = 0.0f;  // only the pickup changes it here
    stamina.Set(50.0f);
    manager->GenerateEnergyOnPoint(feet());
    run(0.05f);
    // The pickup adds 35: 50 becomes 85, and below 80 would become 115 but is cut to the maximum
    // of 100.
    EXPECT_NEAR(stamina.Current, 85.0f, 1.0f);
    stamina.Set(80.0f);
    manager->GenerateEnergyOnPoint(feet());
    run(0.05f);
    EXPECT_FLOAT_EQ(stamina.Current, 100.0f);
}

TEST_F(Pickups, AWeaponIsGivenTheFirstTimeAndItsNameWritten) {
    ASSERT_FALSE(Game::Shop::ShopManager::BoughtAlredy(*pistol));
    // The template is found by the weapon's ID, the same one SetUp gave the pistol, so the pickup
    // and the shop item belong together.
    GameObject* weapon = engine.world().templateObject(content::pickups::WeaponPickupName(pistol->ID));
    ASSERT_NE(weapon, nullptr);
    // Taken straight from the pool and not through the pickup manager, so this pickup is not
    // looked up with lastDrop.
    pools->GetFromPool(*weapon, feet(), engine::Quat::identity());
    run(0.1f);
    EXPECT_TRUE(Game::Shop::ShopManager::BoughtAlredy(*pistol));
    const std::vector<std::string> lines = logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Pistol"), std::string::npos) << lines.back();
}

TEST_F(Pickups, TwoPickupsTouchedInOneStepAreBothTakenOnce) {
    // Exactly two more shows both that neither pickup was missed and that neither was counted
    // twice. The half second leaves time for a second take to show up.
    const int kits = stock(content::pickups::kHealthKitItemId);
    manager->GenerateHealthPackOnPoint(feet(), HealthPackType::Small);
    manager->GenerateHealthPackOnPoint(feet() + Vec3{0.2f, 0.0f, 0.0f}, HealthPackType::Small);
    run(0.5f);
    EXPECT_EQ(stock(content::pickups::kHealthKitItemId), kits + 2);
    EXPECT_TRUE(manager->dropedPickup.empty());
}

TEST_F(Pickups, APlayerCarTakesAPickupAndAnotherFactionsCarLeavesIt) {
    struct Case {
        Game::Faction faction;
        bool taken;
    };
    // Out of the hero's reach: if he could touch the money here, the Police row would fail.
    const Vec3 at{12.0f, 0.0f, 12.0f};
    for (const Case& c : {Case{Game::Faction::Police, false}, Case{Game::Faction::Player, true}}) {
        GameObject& car = object("Car");
        car.transform().setPosition(at + Vec3{0.0f, 0.8f, 0.0f});
        engine::Rigidbody& body = car.addComponent<engine::Rigidbody>();
        // Kinematic, so the car stays where it is put. Its box is 1.4 m high around y = 0.8 and
        // spans 0.1 to 1.5 above the ground.
        body.setIsKinematic(true);
        car.addComponent<engine::BoxCollider>().setSize({1.8f, 1.4f, 4.0f});
        car.addComponent<Game::VehicleStatus>().Faction = c.faction;
        manager->GenerateMoneyOnPoint(at);
        Game::PickUp& money = lastDrop();
        run(0.2f);
        EXPECT_EQ(!money.gameObject().activeSelf(), c.taken) << static_cast<int>(c.faction);
        // Both rows use the same spot, so the car is removed at once and money left lying goes
        // back to the pool. Otherwise the second car would meet the first row's pickup as well.
        engine.world().destroyNow(car);
        if (money.gameObject().activeSelf()) pools->ReturnToPool(engine::Ref<GameObject>(&money.gameObject()));
    }
}

TEST_F(Pickups, APickupSpinsOneDegreeAFrameUntilTaken) {
    // Six metres away, so the hero does not take it while it is being watched.
    manager->GenerateMoneyOnPoint(feet() + Vec3{6.0f, 0.0f, 0.0f});
    Game::PickUp& money = lastDrop();
    const engine::Transform& center = *money.RotateCenter.get();
    const engine::Quat start = center.rotation();
    // Thirty frames at one degree give 30, well below 180, where the angle between two rotations
    // stops growing. The tolerance allows for one frame more or less.
    frames(30);
    const float turned = engine::angle(start, center.rotation());
    EXPECT_NEAR(turned, 30.0f, 1.5f);
}

TEST_F(Pickups, APickupOutsideTheActiveSectorsGoesBackToItsPoolAndKeepsItsDroppedPlace) {
    GameObject& gridObject = object("Sectors");
    // Kept inactive until its centre is set, so the grid first becomes active with the hero to
    // follow.
    gridObject.setActive(false);
    auto& grid = gridObject.addComponent<Game::GlobalComponent::SectorManager>();
    grid.dynamicWorldCenter = engine::Ref<engine::Transform>(&player->transform());
    gridObject.setActive(true);
    // Gives the grid time to activate the sectors round the hero; the drops are made after this is
    // confirmed.
    run(2.5f);
    ASSERT_FALSE(grid.ActiveSectors().empty());

    manager->GenerateMoneyOnPoint({5000.0f, 0.0f, 5000.0f});
    Game::PickUp& far = lastDrop();
    // The counterpart to the far drop: too far from the hero to be taken, yet inside his active
    // sectors, so it must survive the same wait.
    manager->GenerateMoneyOnPoint(feet() + Vec3{6.0f, 0.0f, 0.0f});
    Game::PickUp& near = lastDrop();
    run(2.5f);
    EXPECT_FALSE(far.gameObject().activeSelf()) << "retired with its sector";
    EXPECT_TRUE(near.gameObject().activeSelf());
    EXPECT_FALSE(manager->PickupWasTaked(far)) << "a retired pickup was not taken";
    // Both drops are still listed. A retired pickup is inactive just like a taken one, but being
    // taken is what removes it from the list.
    EXPECT_EQ(manager->dropedPickup.size(), 2u);
}

TEST_F(Pickups, ADyingNpcLeavesItsMoneyWhereItFell) {
    object("Factions").addComponent<Game::FactionsManager>();
    GameObject* t = engine.world().templateObject(content::npc::kPedestrianMale);
    ASSERT_NE(t, nullptr);
    GameObject& npc = pools->GetFromPool(*t, {4.0f, 0.0f, 4.0f}, engine::Quat::identity());
    frame();
    Game::HumanoidStatusNPC& status = *npc.get<Game::HumanoidStatusNPC>();
    // Far more damage than the pedestrian can survive. No frame runs between the hit and the
    // checks, so the money has to be dropped during the hit itself.
    status.OnHit(Game::DamageType::Bullet, nullptr, 1000.0f, Vec3::zero(), {0, 0, 1}, 0.0f);
    ASSERT_TRUE(status.Dead);
    // Checked first because lastDrop reads the end of the list, which must not be empty.
    ASSERT_FALSE(manager->dropedPickup.empty());
    Game::PickUp& drop = lastDrop();
    EXPECT_NE(dynamic_cast<Game::MoneyPickup*>(&drop), nullptr);
    EXPECT_TRUE(drop.gameObject().activeSelf());
    // The drop may land a little beside the body, so it is checked within a radius and not at the
    // exact point.
    EXPECT_LT((drop.transform().position() - Vec3{4.0f, 0.0f, 4.0f}).magnitude(), 1.6f);
}

}  // namespace
