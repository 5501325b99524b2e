/*
 * Builds the tree of items the shop sells and, for a new game, hands out the starting kit. Weapons
 * and ammunition come from two constant tables, one item per row, while abilities are written out
 * one by one because they set different fields. A shared helper makes each item's child object and
 * fills its shop fields. The kit step walks the finished tree and picks items by ID, so the tree
 * has to be built first; it also rewrites the shared current loadout.
 */
#include "content/items/GameItems.hpp"

#include <string>

#include "content/weapons/WeaponTemplates.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/ShopManager.hpp"
#include "economy/items/GameItemAmmo.hpp"
#include "economy/items/GameItemFly.hpp"
#include "economy/items/GameItemRope.hpp"
#include "economy/items/GameItemSuperKick.hpp"
#include "economy/items/GameItemSuperLanding.hpp"
#include "economy/items/GameItemWallClimb.hpp"
#include "economy/items/GameItemWeapon.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "weapons/AmmoTypes.hpp"
#include "weapons/Weapon.hpp"

namespace content::items {
namespace {

using engine::GameObject;

// The shop side of an item: its kind, price (in money unless in gems) and name.
template <class Item>
Item& item(GameObject& parent, int id, Game::ItemsTypes kind, const char* name, int price, bool gems = false) {
    // Each item sits on its own child object, so the tree can be searched for items by component.
    // The typed reference goes back to the caller, which fills the fields that only that item
    // class has.
    GameObject& o = parent.createChild(name);
    Item& i = o.addComponent<Item>();
    i.ID = id;
    i.Type = kind;
    i.ShopVariables.Name = name;
    i.ShopVariables.price = price;
    i.ShopVariables.gemPrice = gems;
    return i;
}

// `templ` is the key under which the world keeps the weapon's template, and `level` ends up as the
// player level in the shop fields. Prices are in money, since addWeapons leaves the gem flag at
// false.
struct WeaponRow {
    int id;
    std::string_view templ;
    const char* name;
    int price;
    int level;
};
// One row makes one item: the rifle's gives ID 103, a price of 6000 and player level 3.
constexpr WeaponRow kWeapons[] = {
    {ItemIds::Knife, weapons::kKnife, "Knife", 500, 1},
    {ItemIds::Pistol, weapons::kPistol, "Pistol", 1000, 1},
    {ItemIds::Rifle, weapons::kRifle, "Assault rifle", 6000, 3},
    {ItemIds::Shotgun, weapons::kShotgun, "Shotgun", 4500, 2},
    {ItemIds::Lasergun, weapons::kLaser, "Laser gun", 12000, 6},
    {ItemIds::Minigun, weapons::kMinigun, "Minigun", 20000, 8},
    {ItemIds::RocketLauncher, weapons::kRocketLauncher, "Rocket launcher", 25000, 10},
    {ItemIds::GrenadeLauncher, weapons::kGrenadeLauncher, "Grenade launcher", 18000, 7},
};

struct AmmoRow {
    int id;
    Game::AmmoTypes type;
    const char* name;
    int price;
    int stack;
};
constexpr AmmoRow kAmmo[] = {
    {ItemIds::Ammo9mm, Game::AmmoTypes::mm9, "9 mm rounds", 100, 24},
    {ItemIds::Ammo556, Game::AmmoTypes::NATO556mm, "5.56 mm rounds", 200, 60},
    {ItemIds::Ammo12, Game::AmmoTypes::cal12, "12 gauge shells", 150, 12},
    {ItemIds::Battery, Game::AmmoTypes::Battery, "Laser cells", 300, 20},
    {ItemIds::Ammo762, Game::AmmoTypes::mm762, "7.62 mm belt", 400, 200},
    {ItemIds::Rockets, Game::AmmoTypes::Rocket, "Rockets", 500, 3},
    {ItemIds::Grenades, Game::AmmoTypes::Grenade, "Grenades", 400, 4},
};

// Ammunition is sold in stacks, each adding its rounds to the shared reserve.
constexpr int kAmmoMaxAmount = 0;  // no limit

// The weapon templates must be in the current engine's world before this runs, because they are
// looked up here, once.
void addWeapons(GameObject& root) {
    GameObject& weapons = root.createChild("Weapons");
    engine::World& world = engine::Engine::current().world();
    for (const WeaponRow& row : kWeapons) {
        auto& i = item<Game::GameItemWeapon>(weapons, row.id, Game::ItemsTypes::Weapon, row.name, row.price);
        i.ShopVariables.playerLvl = row.level;
        GameObject* t = world.templateObject(row.templ);
        Game::Weapon* w = t ? t->get<Game::Weapon>() : nullptr;
        // An absent template and one without a Weapon component both end here. The loop goes on
        // after the error, so the item still exists with its price and level, but its weapon
        // reference is empty.
        if (!w) engine::log::error("Items: no weapon template " + std::string(row.templ) + " for " + row.name);
        i.Weapon = engine::Ref<Game::Weapon>(w);
    }
    GameObject& ammo = root.createChild("Ammunition");
    for (const AmmoRow& row : kAmmo) {
        auto& i = item<Game::GameItemAmmo>(ammo, row.id, Game::ItemsTypes::PatronContainer, row.name, row.price);
        i.AmmoType = row.type;
        i.ShopVariables.MaxAmount = kAmmoMaxAmount;
        i.ShopVariables.PerStackAmount = row.stack;
    }
}

// One class can serve several items, told apart by the fields set here: GameItemFly is flight
// itself (301) with its button, blast protection (305) and crash protection (306). Prices are in
// gems throughout.
void addAbilities(GameObject& root, GameObject& controls) {
    GameObject& abilities = root.createChild("Abilities");
    // The buttons are resolved now, so the controls must already hold objects under these paths.
    const auto button = [&controls](const char* path) { return engine::Ref<GameObject>(controls.findPath(path)); };
    constexpr auto kAbility = Game::ItemsTypes::Ability;

    // The powers with a button are active abilities; the others are passive.
    auto& fly = item<Game::GameItemFly>(abilities, ItemIds::Flight, kAbility, "Flight", 50, true);
    fly.IsActive = true;
    fly.FlyButton = button("FlyButton");
    auto& rope = item<Game::GameItemRope>(abilities, ItemIds::Rope, kAbility, "Rope", 30, true);
    rope.IsActive = true;
    rope.ShotRopeButton = button("RopeButton");
    auto& kick = item<Game::GameItemSuperKick>(abilities, ItemIds::SuperKick, kAbility, "Super kick", 40, true);
    kick.IsActive = true;
    kick.SuperKickButton = button("KickButton");
    item<Game::GameItemWallClimb>(abilities, ItemIds::WallClimb, kAbility, "Wall climbing", 20, true);

    auto& explosions = item<Game::GameItemFly>(abilities, ItemIds::FlightExplosionInvulnerability, kAbility,
                                               "Blast-proof flight", 60, true);
    explosions.ExplosionInvulnerInFly = true;
    auto& collisions = item<Game::GameItemFly>(abilities, ItemIds::FlightCollisionInvulnerability, kAbility,
                                               "Crash-proof flight", 60, true);
    collisions.CollisionInvulnerInFly = true;
    auto& ropeInFlight =
        item<Game::GameItemRope>(abilities, ItemIds::RopeInFlight, kAbility, "Rope in flight", 40, true);
    ropeInFlight.UseInFly = true;
    item<Game::GameItemSuperLanding>(abilities, ItemIds::SuperLanding, kAbility, "Superhero landing", 30, true);
    auto& blast = item<Game::GameItemSuperLanding>(abilities, ItemIds::SuperLandingExplosion, kAbility,
                                                   "Explosive landing", 70, true);
    blast.SuperLandingExplosion = true;
}

}  // namespace

GameObject& buildGameItems(engine::Scene& scene, GameObject& controls) {
    GameObject& root = scene.createObject(std::string(kItemsRoot));
    root.addComponent<Game::ItemsManager>();
    addWeapons(root);
    addAbilities(root, controls);
    return root;
}

bool giveNewGameKit(GameObject& items) {
    if (Game::BaseProfile::HasKey(Game::PlayerStoreProfile::loadoutSavingKey)) return false;
    // The stored loadout marks the game as begun, and a begun game gets no kit: the
    // loadout and the kit's items reach the file in one transaction, whole or not at all.
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    // This is a reference to the shared loadout, so the assignment below empties it in place and
    // nothing chosen earlier in the same run slips into the kit.
    Game::Loadout& loadout = Game::PlayerStoreProfile::CurrentLoadout();
    loadout = Game::Loadout();
    loadout.ActiveSuperpowers = {ItemIds::Flight, ItemIds::Rope, ItemIds::SuperKick};
    loadout.PasiveSuperpowers[0] = ItemIds::WallClimb;
    loadout.Weapons.InsertOrAssign(Game::Loadout::KeyFromWeaponSlot(kKitPistolSlot), ItemIds::Pistol);
    // Saving writes the key tested at the top, so a second call returns false before it touches
    // anything.
    Game::PlayerStoreProfile::SaveLoadout();

    for (Game::GameItem* i : items.getAllInChildren<Game::GameItem>(true)) {
        // These cases must match the IDs put in the loadout above, or a power would be equipped
        // without being recorded as owned. The 9 mm rounds are the one extra: they take no loadout
        // slot, and their item carries a stack of 24.
        switch (i->ID) {
            case ItemIds::Flight:
            case ItemIds::Rope:
            case ItemIds::SuperKick:
            case ItemIds::WallClimb:
            case ItemIds::Pistol:
            case ItemIds::Ammo9mm: Game::Shop::ShopManager::Give(*i, false); break;
            default: break;
        }
    }
    return true;
}

}  // namespace content::items
