#pragma once
// The templates of the city's pickups, each pooled by its name, and the game
// scene's pickup manager that holds them.
//
// Every pickup is a trigger sphere (radius kPickupRadius, centred
// kPickupHeight above its foot point) with a spinning child "RotateCenter"
// and its kind's component: money, a box of rounds per ammunition kind, the
// three sizes of health pack, energy, body armour, a weapon per weapon item,
// an item of each of the three collections, and a quest item per quest item
// kind.
#include <string>
#include <string_view>

#include "weapons/AmmoTypes.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/pickups/PickUpManager.hpp"
#include "world/pickups/QwestPickupType.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content::city {
struct DistrictLayout;
}

namespace content::pickups {

inline constexpr float kPickupRadius = 0.6f;
inline constexpr float kPickupHeight = 0.6f;

inline constexpr std::string_view kMoneyPickup = "PickupMoney";
inline constexpr std::string_view kEnergyPickup = "PickupEnergy";
inline constexpr std::string_view kBodyArmorPickup = "PickupBodyArmor";

// Item IDs of the two stocks the health and armour pickups fill.
inline constexpr int kHealthKitItemId = 401;
inline constexpr int kBodyArmorItemId = 402;

// "PickupBullets_<ammunition>", "PickupHealth_<size>", "PickupWeapon_<item ID>",
// "PickupCollection_<set>", "QuestItem_<kind>".
std::string BulletsPickupName(Game::AmmoTypes type);
std::string HealthPickupName(Game::PickUpManager::HealthPackType size);
std::string WeaponPickupName(int weaponItemId);
std::string CollectionPickupName(Game::CollectionPickUpsManager::CollectionTypes set);
std::string QuestItemName(Game::GlobalComponent::Qwest::QwestPickupType kind);

// The game scene's pickup manager, "PickUps", with every pickup template but
// the quest items (the quest hub scatters those), stand-in pickup clips and
// the health-kit and body-armour items under `items` (the item registry).
Game::PickUpManager& addPickUpManager(engine::Scene& scene, engine::GameObject& items);

// The items of each collection per set, one on a sidewalk corner of a block each.
inline constexpr int kItemsPerCollection = 3;

// The collections of the game scene: the container "CollectionItems" with a
// respawner per item (the sets in turn, block by block) and the manager
// "Collections" that keeps their flags. Needs the scene's pools.
Game::CollectionPickUpsManager& addCollections(engine::Scene& scene, const city::DistrictLayout& layout);

}  // namespace content::pickups
