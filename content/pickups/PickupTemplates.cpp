/*
 * Registers a builder under a name for each kind of pickup at start-up, and later fills the game
 * scene with the two managers that use those templates. Every builder gets its common parts from
 * buildPickup and then sets any field its variant needs. The name functions tie the two halves
 * together: a variant is stored and looked up through the same function, so a changed prefix
 * reaches both sides. addPickUpManager and addCollections read the templates back from the scene's
 * world, so registration has to come before either call.
 */
#include "content/pickups/PickupTemplates.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include "content/city/DistrictLayout.hpp"
#include "content/items/GameItems.hpp"
#include "economy/GameItem.hpp"
#include "economy/ItemsTypes.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/common/EnumDescription.hpp"
#include "world/pickups/BodyArmorPickUp.hpp"
#include "world/pickups/BulletsPickup.hpp"
#include "world/pickups/CollectionPickup.hpp"
#include "world/pickups/EnergyPickup.hpp"
#include "world/pickups/HealthPickup.hpp"
#include "world/pickups/MoneyPickup.hpp"
#include "world/pickups/QuestPickUp.hpp"
#include "world/pickups/WeaponPickup.hpp"
#include "world/props/ObjectRespawner.hpp"

namespace content::pickups {

namespace {

using engine::GameObject;
using Game::GlobalComponent::EnumName;
using HealthPackType = Game::PickUpManager::HealthPackType;
using CollectionTypes = Game::CollectionPickUpsManager::CollectionTypes;
using QwestPickupType = Game::GlobalComponent::Qwest::QwestPickupType;

// The ammunition kinds a box of rounds exists for: those the shop sells.
constexpr Game::AmmoTypes kBulletKinds[] = {Game::AmmoTypes::mm9,    Game::AmmoTypes::NATO556mm,
                                            Game::AmmoTypes::cal12,  Game::AmmoTypes::Battery,
                                            Game::AmmoTypes::mm762,  Game::AmmoTypes::Rocket,
                                            Game::AmmoTypes::Grenade};
// Walked twice, by registerTemplates and by addPickUpManager, so a size added here gets both its
// template and its entry in the manager's list.
constexpr HealthPackType kHealthSizes[] = {HealthPackType::Small, HealthPackType::Medium, HealthPackType::Large};
// Each ID goes into the component and into the template's name, so a repeated ID would make two
// templates claim one name.
constexpr int kWeaponItems[] = {items::ItemIds::Knife,    items::ItemIds::Pistol,         items::ItemIds::Rifle,
                                items::ItemIds::Shotgun,  items::ItemIds::Lasergun,       items::ItemIds::Minigun,
                                items::ItemIds::RocketLauncher, items::ItemIds::GrenadeLauncher};

// The trigger sphere and the spinning child every pickup has.
template <class Kind>
Kind& buildPickup(GameObject& root) {
    // The centre sits as high as the radius, 0.6 each, so the sphere just touches the foot point
    // (0.6 - 0.6 = 0) and reaches up to 1.2. Change one constant alone and the trigger floats
    // above that point or sinks below it.
    engine::SphereCollider& trigger = root.addComponent<engine::SphereCollider>();
    trigger.setIsTrigger(true);
    trigger.setRadius(kPickupRadius);
    trigger.setCenter(engine::Vec3::up() * kPickupHeight);
    // Placed at the sphere's centre, so whatever hangs under this child turns about the middle of
    // the trigger and not about the foot point.
    GameObject& center = root.createChild("RotateCenter");
    center.transform().setLocalPosition(engine::Vec3::up() * kPickupHeight);
    // Returned to the builder, which sets its variant on the new component. A type used as Kind
    // needs a RotateCenter member that can refer to a transform.
    Kind& kind = root.addComponent<Kind>();
    kind.RotateCenter = engine::Ref<engine::Transform>(&center.transform());
    return kind;
}

bool registerTemplates() {
    engine::Templates::add(std::string(kMoneyPickup), [](GameObject& root) { buildPickup<Game::MoneyPickup>(root); });
    engine::Templates::add(std::string(kEnergyPickup), [](GameObject& root) { buildPickup<Game::EnergyPickup>(root); });
    engine::Templates::add(std::string(kBodyArmorPickup),
                           [](GameObject& root) { buildPickup<Game::BodyArmorPickUp>(root); });
    // The loop variable is captured by value because the builder can outlive the loop; a captured
    // reference would then read a variable that is gone.
    for (Game::AmmoTypes type : kBulletKinds)
        engine::Templates::add(BulletsPickupName(type), [type](GameObject& root) {
            buildPickup<Game::BulletsPickup>(root).BulletType = type;
        });
    for (HealthPackType size : kHealthSizes)
        engine::Templates::add(HealthPickupName(size), [size](GameObject& root) {
            buildPickup<Game::HealthPickup>(root).HealthPackType = size;
        });
    for (int id : kWeaponItems)
        engine::Templates::add(WeaponPickupName(id), [id](GameObject& root) {
            buildPickup<Game::WeaponPickup>(root).GameItemWeaponId = id;
        });
    // addCollections takes its sets from the same AllTypes, so each name it asks for is one stored
    // here.
    for (CollectionTypes set : Game::CollectionPickUpsManager::AllTypes)
        engine::Templates::add(CollectionPickupName(set), [set](GameObject& root) {
            Game::CollectionPickup& item = buildPickup<Game::CollectionPickup>(root);
            item.CollectionType = set;
            item.collectionPickupSound = engine::AudioClip::create("CollectionItemFound", 1.0f);
        });
    // Walks the enum's own description and not a hand-kept list, so a quest item kind gets its
    // template as soon as the description names it.
    for (const auto& member : DescribeEnum(QwestPickupType{}).members) {
        const QwestPickupType kind = member.value;
        engine::Templates::add(QuestItemName(kind), [kind](GameObject& root) {
            buildPickup<Game::QuestPickUp>(root).type = kind;
        });
    }
    return true;
}

// Initialising this constant is what runs registerTemplates, once, during static initialisation.
// The value is always true and carries no result; addPickUpManager mentions it only to mark it as
// used.
const bool registered = registerTemplates();

// Item has to derive from Game::GameItem, as the new component is returned through that base. The
// name serves as both the child object's name and the shop name.
template <class Item>
Game::GameItem& stockItem(GameObject& items, const char* name, int id, Game::ItemsTypes type) {
    Game::GameItem& item = items.createChild(name).addComponent<Item>();
    item.ID = id;
    item.Type = type;
    item.ShopVariables.Name = name;
    item.ShopVariables.HideInShop = true;
    item.ShopVariables.MaxAmount = 0;
    return item;
}

}  // namespace

std::string BulletsPickupName(Game::AmmoTypes type) { return "PickupBullets_" + std::string(Game::AmmoTypeName(type)); }
// The suffix is the enum's described name, so changing that renames the template too, and code
// that spells the name out by hand has to follow.
std::string HealthPickupName(HealthPackType size) { return "PickupHealth_" + std::string(EnumName(size)); }
// The ID is printed without padding: 12 gives "PickupWeapon_12".
std::string WeaponPickupName(int weaponItemId) { return "PickupWeapon_" + std::to_string(weaponItemId); }
std::string CollectionPickupName(CollectionTypes set) { return "PickupCollection_" + std::string(EnumName(set)); }
std::string QuestItemName(QwestPickupType kind) { return "QuestItem_" + std::string(EnumName(kind)); }

Game::PickUpManager& addPickUpManager(engine::Scene& scene, GameObject& items) {
    (void)registered;
    GameObject& root = scene.createObject("PickUps");
    // Kept inactive while the list, sounds and stock items are filled in, so the manager goes
    // active with its fields already set.
    root.setActive(false);
    Game::PickUpManager& manager = root.addComponent<Game::PickUpManager>();
    engine::World& world = root.world();
    // A name without a template in this world is skipped silently, so the list can be shorter than
    // the calls below suggest. The view may point into a temporary std::string that dies when the
    // call ends, so the name must not be kept.
    auto add = [&](std::string_view name) {
        if (GameObject* prefab = world.templateObject(name)) manager.Pickups.emplace_back(prefab);
    };
    // The calls fix the list's order. With every template found, money is at index 0, the seven
    // boxes of rounds at 1 to 7 and the health packs at 8 to 10.
    add(kMoneyPickup);
    for (Game::AmmoTypes type : kBulletKinds) add(BulletsPickupName(type));
    for (HealthPackType size : kHealthSizes) add(HealthPickupName(size));
    add(kEnergyPickup);
    add(kBodyArmorPickup);
    for (int id : kWeaponItems) add(WeaponPickupName(id));
    for (CollectionTypes set : Game::CollectionPickUpsManager::AllTypes) add(CollectionPickupName(set));
    manager.MoneyPickupSound = engine::AudioClip::create("MoneyPickup", 0.5f);
    manager.BulletsPickupSound = engine::AudioClip::create("BulletsPickup", 0.5f);
    manager.HealthPackPickupSound = engine::AudioClip::create("HealthPackPickup", 0.5f);
    manager.QuestItemPickupSound = engine::AudioClip::create("QuestItemPickup", 0.5f);
    manager.WeaponItemPickupSound = engine::AudioClip::create("WeaponItemPickup", 0.5f);
    manager.CollectionItemPickupSound = engine::AudioClip::create("CollectionItemPickup", 0.5f);
    manager.HealthKitGameItem =
        engine::Ref<Game::GameItem>(&stockItem<Game::GameItemHealth>(items, "HealthKit", kHealthKitItemId, Game::ItemsTypes::HealthKit));
    manager.BodyArmorGameItem =
        engine::Ref<Game::GameItem>(&stockItem<Game::GameItemBodyArmor>(items, "BodyArmor", kBodyArmorItemId, Game::ItemsTypes::BodyArmor));
    root.setActive(true);
    return manager;
}

Game::CollectionPickUpsManager& addCollections(engine::Scene& scene, const city::DistrictLayout& layout) {
    GameObject& container = scene.createObject("CollectionItems");
    container.setActive(false);
    engine::World& world = container.world();
    const std::size_t sets = std::size(Game::CollectionPickUpsManager::AllTypes);
    // Caps the items at kItemsPerCollection per set and at one per block. With three sets the cap
    // is 9; a layout of 5 blocks gives 5 items, two each for the first two sets and one for the
    // last. An empty layout gives none.
    const std::size_t count = std::min(layout.blocks.size(), sets * kItemsPerCollection);
    for (std::size_t i = 0; i < count; ++i) {
        // Deals the sets out in turn: with three sets, i = 0, 3 and 6 take the first and i = 4
        // takes the second.
        const CollectionTypes set = Game::CollectionPickUpsManager::AllTypes[i % sets];
        const city::Plan& plan = layout.blocks[i].plan;
        GameObject& place = container.createChild(CollectionPickupName(set) + "_" + std::to_string(i));
        // One unit in from the block's lowest x and z: minX 40 and minZ -20 give (41, 0, -19).
        place.transform().setPosition({plan.minX + 1.0f, 0.0f, plan.minZ + 1.0f});
        Game::ObjectRespawner& respawner = place.addComponent<Game::ObjectRespawner>();
        respawner.ObjectPrefab = engine::Ref<GameObject>(world.templateObject(CollectionPickupName(set)));
    }
    // The container is filled and switched on before the manager is made, so the manager finds
    // every place already there when its own holder goes active.
    container.setActive(true);
    GameObject& holder = scene.createObject("Collections");
    holder.setActive(false);
    Game::CollectionPickUpsManager& manager = holder.addComponent<Game::CollectionPickUpsManager>();
    manager.collectionsContainer = engine::Ref<GameObject>(&container);
    holder.setActive(true);
    return manager;
}

}  // namespace content::pickups
