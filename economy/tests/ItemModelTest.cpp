/*
 * Exercises shop item components directly, without a shop around them: the bar scales, the
 * purchase rule of bonuses, the match against search keys, the buttons of abilities and the
 * references inside a copied hierarchy. The tests create items through the fixture, fill their
 * public fields and only then call Init, Enable or a query, because those calls work from the
 * fields as they stand. The bar scales are read through static functions but belong to the running
 * engine host, so they build up over the items of one test and start again with a new host.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <vector>

#include "economy/GameItem.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "economy/items/GameItemAccessory.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "economy/items/GameItemBonus.hpp"
#include "economy/items/GameItemClothes.hpp"
#include "economy/items/GameItemFly.hpp"
#include "economy/items/GameItemPack.hpp"
#include "economy/items/GameItemRope.hpp"
#include "economy/items/GameItemSuperKick.hpp"
#include "economy/items/GameItemVehicle.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/core/Error.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "weapons/Weapon.hpp"

using namespace engine;
using namespace Game;

namespace {

// GoogleTest builds a new fixture object for each test, so registry starts null and no test sees
// the items of another.
class Items : public testkit::EngineTest {
protected:
    // An item of kind T on its own object below the registry's object.
    template <class T>
    T& item(int id) {
        // The parent is made by the first call and reused by later ones, so all items of a test
        // are siblings below one object.
        if (!registry) registry = &object("Items");
        GameObject& o = registry->createChild("Item " + std::to_string(id));
        T& it = o.addComponent<T>();
        // IDs are not checked here. Some tests pass the same ID repeatedly, and each call still
        // gives a new object with its own component.
        it.ID = id;
        return it;
    }
    Game::Weapon& weapon(float damage, float attackDelay) {
        Game::Weapon& w = object("Weapon").addComponent<Game::Weapon>();
        w.Damage = damage;
        w.AttackDelay = attackDelay;
        return w;
    }
    // Returns the object and not the component, because VehiclePrefab refers to a GameObject and
    // Init looks for the DrivableVehicle on it.
    GameObject& vehicleTemplate(float maxSpeed, float acceleration) {
        GameObject& o = object("Car");
        DrivableVehicle& v = o.addComponent<DrivableVehicle>();
        v.MaxSpeed = maxSpeed;
        v.Acceleration = acceleration;
        return o;
    }
    // Brings up the live manager. The static setters for money and VIP level need one, so a test
    // calls this before it uses them.
    PlayerInfoManager& counters() { return object("Counters").addComponent<PlayerInfoManager>(); }

    GameObject* registry = nullptr;
};

TEST_F(Items, WeaponItemsSetTheBarScalesToTheLargestDamageAndTheShortestDelay) {
    // Both extremes sit in the middle row, so a scale that merely kept the first or the last
    // weapon would fail.
    const struct { float damage, delay; } weapons[] = {{120.0f, 0.5f}, {450.0f, 0.2f}, {80.0f, 1.0f}};
    for (int i = 0; i < 3; ++i) {
        GameItemWeapon& w = item<GameItemWeapon>(10 + i);
        w.Weapon = Ref<Game::Weapon>(&weapon(weapons[i].damage, weapons[i].delay));
        // Init comes after the weapon is set, since it reads the damage and the delay from that
        // weapon.
        w.Init();
    }
    EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage(), 300.0f) << "450 is capped at the limit";
    EXPECT_FLOAT_EQ(GameItemWeapon::minAttackDelay(), 0.2f);
}

// With delays 0, 0.4 and 0.7 the scale stays 0 after the first item. The second replaces it
// although 0.4 is larger, because 0 means unset, and 0.7 is then longer than 0.4 and changes
// nothing.
TEST_F(Items, AWeaponWithoutADelayLeavesTheDelayScaleUnset) {
    const float delays[] = {0.0f, 0.4f, 0.7f};
    for (float d : delays) {
        GameItemWeapon& w = item<GameItemWeapon>(1);
        w.Weapon = Ref<Game::Weapon>(&weapon(10.0f, d));
        w.Init();
    }
    EXPECT_FLOAT_EQ(GameItemWeapon::minAttackDelay(), 0.4f) << "0 counts as not yet set";
    EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage(), 10.0f);
    // An item with no weapon gets a warning that names its ID, and it leaves the scales as they
    // were, so the largest damage is still 10.
    GameItemWeapon& empty = item<GameItemWeapon>(99);
    empty.Init();
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "the item 99 has no weapon"));
    EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage(), 10.0f);
}

TEST_F(Items, TheBarScalesBelongToTheRunningHost) {
    GameItemWeapon& w = item<GameItemWeapon>(1);
    w.Weapon = Ref<Game::Weapon>(&weapon(120.0f, 0.5f));
    w.Init();
    ASSERT_FLOAT_EQ(GameItemWeapon::maxDamage(), 120.0f);
    {
        // Declared before the engine so that it is destroyed after it: the options hold only a
        // pointer to the clock.
        FixedWallClock clock;
        EngineOptions options;
        options.wallClock = &clock;
        // While this second host lives, the static functions answer from it and not from the
        // fixture's engine, which is why 120 gives way to 0.
        Engine other(std::move(options));
        EXPECT_FLOAT_EQ(GameItemWeapon::maxDamage(), 0.0f) << "a new run starts from 0";
        EXPECT_FLOAT_EQ(GameItemVehicle::maxSpeed(), 0.0f);
    }
}

TEST_F(Items, VehicleItemsReadTheirTemplatesFiguresAndRaiseTheMaxima) {
    GameItemVehicle& slow = item<GameItemVehicle>(1);
    slow.VehiclePrefab = Ref<GameObject>(&vehicleTemplate(80.0f, 2.5f));
    GameItemVehicle& fast = item<GameItemVehicle>(2);
    fast.VehiclePrefab = Ref<GameObject>(&vehicleTemplate(180.0f, 1.5f));
    slow.Init();
    fast.Init();
    EXPECT_FLOAT_EQ(slow.Speed, 80.0f);
    EXPECT_FLOAT_EQ(slow.Accelation, 2.5f);
    // Each maximum is kept by itself: the speed of 180 comes from the fast vehicle and the
    // acceleration of 2.5 from the slow one.
    EXPECT_FLOAT_EQ(GameItemVehicle::maxSpeed(), 180.0f);
    EXPECT_FLOAT_EQ(GameItemVehicle::maxAcceleration(), 2.5f);

    GameItemVehicle& bare = item<GameItemVehicle>(3);
    // A template lacking the component and a missing template lead to different warnings. Neither
    // stops the test or moves the maximum of 180.
    bare.VehiclePrefab = Ref<GameObject>(&object("Not a car"));
    bare.Init();
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "without a DrivableVehicle"));
    GameItemVehicle& none = item<GameItemVehicle>(4);
    none.Init();
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "the item 4 has no vehicle template"));
    EXPECT_FLOAT_EQ(GameItemVehicle::maxSpeed(), 180.0f);
}

TEST_F(Items, BonusesCanBeBoughtWhileTheyStillGiveSomething) {
    counters();
    struct Row {
        BonusTypes type;
        int value;
        int money;
        int vip;
        bool canBuy;
    };
    // The money maximum is 2,147,000,000, so 500 more fits from 2,146,999,500 but not from one
    // above it. In the third row the sum is 4,000,000,000, which in 32 bits would turn negative
    // and wrongly look as if it fitted. A VIP bonus of 3 is worth buying at level 2 and gives
    // nothing at level 3. The last two rows show kinds that neither a high VIP level nor full
    // money holds back.
    const Row rows[] = {
        {BonusTypes::Money, 500, 2'146'999'500, 0, true},             // exactly reaches the maximum
        {BonusTypes::Money, 500, 2'146'999'501, 0, false},            // within 500 of it
        {BonusTypes::Money, 2'000'000'000, 2'000'000'000, 0, false},  // the sum passes the int range
        {BonusTypes::VIP, 3, 0, 2, true},
        {BonusTypes::VIP, 3, 0, 3, false},
        {BonusTypes::EXP, 100, 0, 5, true},
        {BonusTypes::WeaponSlot, 1, PlayerInfoManager::MoneyMaxValue, 5, true},
    };
    for (const Row& r : rows) {
        PlayerInfoManager::SetMoney(r.money);
        PlayerInfoManager::SetVipLevel(r.vip);
        GameItemBonus& bonus = item<GameItemBonus>(1);
        bonus.BonusType = r.type;
        bonus.BonusValue = r.value;
        // The kind is cast to int so that a failing row can be told apart by number in the output.
        EXPECT_EQ(bonus.CanBeBought(), r.canBuy) << static_cast<int>(r.type) << " " << r.value << " " << r.money;
    }
}

// Only the money bonus has to know the current amount, so without a manager it throws, while the
// same item switched to EXP answers at once.
TEST_F(Items, AMoneyBonusCannotBeJudgedWithoutTheCounters) {
    GameItemBonus& bonus = item<GameItemBonus>(1);
    bonus.BonusType = BonusTypes::Money;
    EXPECT_THROW((void)bonus.CanBeBought(), Error);
    bonus.BonusType = BonusTypes::EXP;
    EXPECT_TRUE(bonus.CanBeBought());
}

TEST_F(Items, ItemsMatchTheSearchKeysOfTheirKind) {
    Game::Weapon& pistol = weapon(20.0f, 0.3f);
    // No item carries the rifle. It exists only as a wrong key of the right type.
    Game::Weapon& rifle = weapon(30.0f, 0.1f);
    GameItemWeapon& pistolItem = item<GameItemWeapon>(1);
    pistolItem.Weapon = Ref<Game::Weapon>(&pistol);
    GameItemAmmo& rounds = item<GameItemAmmo>(2);
    rounds.AmmoType = AmmoTypes::mm9;
    GameItemBonus& money = item<GameItemBonus>(3);
    money.BonusType = BonusTypes::Money;
    money.BonusValue = 500;
    GameObject& hatModel = object("Hat");
    GameItemAccessory& hat = item<GameItemAccessory>(4);
    hat.ModelPrefab = Ref<GameObject>(&hatModel);
    GameItemPack& pack = item<GameItemPack>(5);
    GameItemPack& otherPack = item<GameItemPack>(6);
    GameItemFly& fly = item<GameItemFly>(7);
    GameItemHealth& kit = item<GameItemHealth>(8);
    GameItemClothes& shirt = item<GameItemClothes>(9);
    GameObject& carTemplate = vehicleTemplate(100.0f, 1.0f);
    GameItemVehicle& car = item<GameItemVehicle>(10);
    car.VehiclePrefab = Ref<GameObject>(&carTemplate);

    using Keys = std::vector<std::any>;
    // Its pointer type differs from that of the pack's own list, which holds Ref handles, so the
    // std::any built from it contains a type the pack does not accept.
    const std::vector<GameItem*>* noItems = nullptr;
    struct Row {
        // The rows hold base pointers, so the one call in the loop reaches the matching rule of
        // each kind of item.
        const GameItem* item;
        Keys keys;
        bool match;
        const char* what;
    };
    // A std::any remembers the exact type put in, so a raw pointer and a Ref to the same weapon
    // are two separate cases, and both must match. The bonus takes one key or two, and fails with
    // none or three. Both packs have empty lists, so only a comparison by address can tell them
    // apart.
    const Row rows[] = {
        {&pistolItem, {&pistol}, true, "its weapon"},
        {&pistolItem, {Ref<Game::Weapon>(&pistol)}, true, "its weapon by handle"},
        {&pistolItem, {&rifle}, false, "another weapon"},
        {&pistolItem, {}, false, "no key"},
        {&pistolItem, {AmmoTypes::mm9}, false, "a key of another type"},
        {&rounds, {AmmoTypes::mm9}, true, "its ammunition"},
        {&rounds, {AmmoTypes::cal12}, false, "other ammunition"},
        {&money, {BonusTypes::Money}, true, "its bonus kind"},
        {&money, {BonusTypes::Money, 500}, true, "its kind and value"},
        {&money, {BonusTypes::Money, 400}, false, "another value"},
        {&money, {BonusTypes::EXP}, false, "another kind"},
        {&money, {BonusTypes::Money, 500, 1}, false, "three keys"},
        {&money, {}, false, "no key"},
        {&hat, {&hatModel}, true, "its model"},
        {&hat, {&carTemplate}, false, "another model"},
        {&car, {&carTemplate}, true, "its template"},
        {&pack, {&pack.PackedItems}, true, "its very list"},
        {&pack, {&otherPack.PackedItems}, false, "an equal but other list"},
        {&pack, {noItems}, false, "another type of list"},
        {&fly, {}, true, "an ability matches anything"},
        {&kit, {42}, true, "a health kit matches anything"},
        {&shirt, {&hatModel}, false, "clothes match nothing"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.item->SameParametrWithOther(r.keys), r.match) << r.what;
}

TEST_F(Items, AbilitiesShowAndHideTheButtonOfThePowerTheyGive) {
    GameObject& flyButton = object("FlyButton");
    GameObject& ropeButton = object("RopeButton");
    GameObject& kickButton = object("KickButton");
    // The buttons start hidden, so a visible one later can only be the work of an Enable.
    for (GameObject* b : {&flyButton, &ropeButton, &kickButton}) b->setActive(false);

    GameItemFly& flight = item<GameItemFly>(1);
    flight.FlyButton = Ref<GameObject>(&flyButton);
    GameItemFly& armour = item<GameItemFly>(2);
    armour.FlyButton = Ref<GameObject>(&flyButton);
    // This flag turns the item into an upgrade of flight. It is given the same button as the plain
    // item, so only the flag can make the difference.
    armour.ExplosionInvulnerInFly = true;
    GameItemRope& rope = item<GameItemRope>(3);
    rope.ShotRopeButton = Ref<GameObject>(&ropeButton);
    GameItemRope& ropeInFlight = item<GameItemRope>(4);
    ropeInFlight.ShotRopeButton = Ref<GameObject>(&ropeButton);
    ropeInFlight.UseInFly = true;
    GameItemSuperKick& kick = item<GameItemSuperKick>(5);
    kick.SuperKickButton = Ref<GameObject>(&kickButton);

    // The upgrades are enabled first, while the buttons are still hidden. After flight and rope
    // are on, a button wrongly shown by an upgrade would go unnoticed.
    armour.Enable();
    ropeInFlight.Enable();
    EXPECT_FALSE(flyButton.activeSelf()) << "an upgrade of flight shows no button";
    EXPECT_FALSE(ropeButton.activeSelf()) << "the rope in flight shows no button";
    flight.Enable();
    rope.Enable();
    kick.Enable();
    EXPECT_TRUE(flyButton.activeSelf());
    EXPECT_TRUE(ropeButton.activeSelf());
    EXPECT_TRUE(kickButton.activeSelf());
    // Now the buttons are visible, so an upgrade that hid its button on Disable would be caught
    // here, before the powers themselves are taken off.
    armour.Disable();
    ropeInFlight.Disable();
    EXPECT_TRUE(flyButton.activeSelf()) << "taking off an upgrade keeps the power's button";
    EXPECT_TRUE(ropeButton.activeSelf());
    flight.Disable();
    rope.Disable();
    kick.Disable();
    EXPECT_FALSE(flyButton.activeSelf());
    EXPECT_FALSE(ropeButton.activeSelf());
    EXPECT_FALSE(kickButton.activeSelf());
}

TEST_F(Items, ACopiedItemHierarchyPointsAtItsOwnCopies) {
    GameObject& root = object("Shop items");
    GameItemPack& pack = root.addComponent<GameItemPack>();
    GameObject& packedObject = root.createChild("Packed");
    GameItemClothes& shirt = packedObject.addComponent<GameItemClothes>();
    GameItemAccessory& cap = root.createChild("Cap").addComponent<GameItemAccessory>();
    GameItemFly& fly = root.createChild("Fly").addComponent<GameItemFly>();
    GameObject& button = root.createChild("FlyButton");
    // Lies outside the copied tree, so a reference to it must be kept as it is and not be
    // redirected.
    GameObject& outside = object("Outside template");
    pack.PackedItems = {Ref<GameItem>(&shirt), Ref<GameItem>(&cap)};
    shirt.RelatedAccesories = {Ref<GameItemAccessory>(&cap)};
    shirt.RelatedAbilitys = {Ref<GameItemAbility>(&fly)};
    // Closes a circle, shirt to ability and back to shirt. No order of copying can have both ends
    // ready, so references must be redirected in a way that does not depend on it.
    fly.RelatedSkins = {Ref<GameItemSkin>(&shirt)};
    fly.FlyButton = Ref<GameObject>(&button);
    pack.PreviewVariables.PreviewModel = Ref<GameObject>(&outside);

    GameObject& copy = world().instantiate(root);
    GameItemPack& packCopy = *copy.get<GameItemPack>();
    ASSERT_EQ(packCopy.PackedItems.size(), 2u);
    // The list holds base handles, so a cast is needed to reach the fields of clothes. It gives
    // null for another type, which the next check stops before it is used.
    GameItemClothes* shirtCopy = dynamic_cast<GameItemClothes*>(packCopy.PackedItems[0].get());
    ASSERT_NE(shirtCopy, nullptr);
    EXPECT_NE(shirtCopy, &shirt);
    EXPECT_EQ(&shirtCopy->gameObject().transform().parent()->gameObject(), &copy);
    ASSERT_EQ(shirtCopy->RelatedAccesories.size(), 1u);
    // The copied cap is reached by two paths, from the shirt and from the pack, and both must end
    // at one and the same object.
    EXPECT_EQ(shirtCopy->RelatedAccesories[0].get(), packCopy.PackedItems[1].get());
    GameItemFly* flyCopy = shirtCopy->RelatedAbilitys[0].as<GameItemFly>().get();
    ASSERT_NE(flyCopy, nullptr);
    EXPECT_NE(flyCopy, &fly);
    EXPECT_EQ(flyCopy->RelatedSkins[0].get(), shirtCopy);
    EXPECT_NE(flyCopy->FlyButton.get(), &button);
    // Together with the check above, the name shows that the reference leads to the counterpart of
    // the button and not to some other object.
    EXPECT_EQ(flyCopy->FlyButton->name(), "FlyButton");
    EXPECT_EQ(packCopy.PreviewVariables.PreviewModel.get(), &outside) << "a template outside stays";
}

}  // namespace
