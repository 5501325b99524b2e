#pragma once
// The game scene's items, as the editor would author them under the item
// registry: the weapons (one item per weapon template but the built-in
// fists), their ammunition, and the abilities (flight, the rope, the super
// kick and wall climbing, with their upgrades: invulnerability to explosions
// or collisions in flight, the rope in flight, the superhero landing and its
// explosion). The flight, rope and kick items show and hide their on-screen
// buttons.
//
// A new game owns nothing and has an empty loadout. The hero of the game
// scene starts out as a superhero all the same: when no loadout is stored,
// the scene gives him the new-game kit (the flight, rope and kick in the
// active ability slots, wall climbing in the first passive slot, the pistol
// in its slot and a stack of its rounds), owned and stored, before the shop
// starts up and equips what the loadout names.
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content::items {

inline constexpr std::string_view kItemsRoot = "Items";

// Item IDs, stable between runs: the stored loadout and owned tables hold them.
struct ItemIds {
    static constexpr int Knife = 101;
    static constexpr int Pistol = 102;
    static constexpr int Rifle = 103;
    static constexpr int Shotgun = 104;
    static constexpr int Lasergun = 105;
    static constexpr int Minigun = 106;
    static constexpr int RocketLauncher = 107;
    static constexpr int GrenadeLauncher = 108;

    static constexpr int Ammo9mm = 201;
    static constexpr int Ammo556 = 202;
    static constexpr int Ammo12 = 203;
    static constexpr int Battery = 204;
    static constexpr int Ammo762 = 205;
    static constexpr int Rockets = 206;
    static constexpr int Grenades = 207;

    static constexpr int Flight = 301;
    static constexpr int Rope = 302;
    static constexpr int SuperKick = 303;
    static constexpr int WallClimb = 304;
    static constexpr int FlightExplosionInvulnerability = 305;
    static constexpr int FlightCollisionInvulnerability = 306;
    static constexpr int RopeInFlight = 307;
    static constexpr int SuperLanding = 308;
    static constexpr int SuperLandingExplosion = 309;
};

// The weapon slot the pistol of the new-game kit goes into (the holder's
// Additional slot), with one stack of 9 mm rounds.
inline constexpr int kKitPistolSlot = 2;

// Builds the registry object "Items" with its items. `controls` is the
// on-foot controls, whose "FlyButton", "RopeButton" and "KickButton" the
// ability items switch.
engine::GameObject& buildGameItems(engine::Scene& scene, engine::GameObject& controls);

// With no loadout stored (a new game): fills a new loadout with the kit,
// stores it, and records the kit's items as owned, all in one save of the
// store (the stored loadout is what marks the game as begun). Does nothing
// when a loadout is stored. `items` is the registry object built above. Returns
// whether the kit was given.
bool giveNewGameKit(engine::GameObject& items);

}  // namespace content::items
