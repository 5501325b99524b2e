/*
 * Covers the way from an item ID to an item: a registry collects the active items below its own
 * object, and the skin slot queries take an ID from the current loadout and look it up there.
 * Items need their place in the hierarchy and their IDs before the registry's Init, which builds
 * the collection and initialises the items. The loadout belongs to the engine host and not to the
 * registry, so it can be read when no registry exists. The attachment points of a body are tested
 * separately, without a registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ItemsManager.hpp"
#include "economy/Loadout.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/StuffHelper.hpp"
#include "economy/StuffManager.hpp"
#include "economy/items/GameItemAccessory.hpp"
#include "economy/items/GameItemClothes.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"

using namespace engine;
using namespace Game;

namespace {

// An item that counts the registry's calls of its Init.
class CountedItem : public GameItemClothes {
public:
    int inits = 0;
    // Does not call the inherited Init, so counting is its only effect.
    void Init() override { ++inits; }
};

class ItemRegistry : public testkit::EngineTest {
protected:
    CountedItem& item(GameObject& parent, int id, std::string name) {
        CountedItem& it = parent.createChild(name).addComponent<CountedItem>();
        it.ID = id;
        // The name is moved from only here, after createChild has used it for the object.
        it.ShopVariables.Name = std::move(name);
        return it;
    }
};

TEST_F(ItemRegistry, AssemblesTheActiveItemsOfItsSubtreeInHierarchyOrder) {
    GameObject& root = object("Items");
    ItemsManager& registry = root.addComponent<ItemsManager>();
    CountedItem& jacket = item(root, 5, "Jacket");
    CountedItem& hidden = item(root, 6, "Hidden");
    hidden.gameObject().setActive(false);
    // Placed below the jacket, not below the root. The expected order 5, 7, 3 therefore shows a
    // walk that goes into children before the next sibling, and that entries are not sorted by ID.
    CountedItem& nested = item(jacket.gameObject(), 7, "Nested");
    CountedItem& last = item(root, 3, "Last");
    // Active and valid, but not below the registry's object, so it must not be found.
    item(object("Elsewhere"), 8, "Outside");

    registry.Init();
    EXPECT_TRUE(registry.inited);
    EXPECT_EQ(ItemsManager::Instance(), &registry);
    std::vector<int> ids;
    for (const auto& [id, entry] : registry.Items()) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{5, 7, 3}));
    EXPECT_EQ(registry.GetItem(7), &nested);
    EXPECT_EQ(registry.GetItem(6), nullptr) << "an item on an inactive object is not registered";
    EXPECT_EQ(registry.GetItem(8), nullptr);
    EXPECT_EQ(registry.GetItem(0), nullptr);
    EXPECT_EQ(hidden.inits, 0);

    registry.Init();
    EXPECT_EQ(last.inits, 1) << "Init assembles once";
    registry.AssembleGameitems();
    EXPECT_EQ(last.inits, 2) << "assembling again initialises every item again";
    // The second assembly replaces the entries. Had the old ones stayed, the items would have
    // clashed with their own IDs.
    EXPECT_EQ(registry.Items().size(), 3u);

    world().destroy(last.gameObject());
    // Run before the lookup so that the destruction has taken effect.
    frame();
    EXPECT_EQ(registry.GetItem(3), nullptr) << "a destroyed item is no item";
}

TEST_F(ItemRegistry, ADuplicateIdGetsARunTimeIdAndASecondClashLeavesTheItemOut) {
    GameObject& root = object("Items");
    ItemsManager& registry = root.addComponent<ItemsManager>();
    // Set before Init, because the lines checked below are logged during it, and only with this
    // flag on.
    registry.ShowDebug = true;
    CountedItem& first = item(root, 17, "First");
    CountedItem& second = item(root, 17, "Second");
    // Holds the ID that a third clashing item will be given at run time.
    CountedItem& squatter = item(root, 0, "Squatter");
    CountedItem& third = item(root, 17, "Third");
    // Possible only now that the third object exists and has an instance ID. The squatter still
    // comes earlier in the hierarchy, so it is registered first. The third item then clashes on
    // 17, changes to its instance ID and finds that taken too.
    squatter.ID = third.gameObject().instanceId();

    registry.Init();
    EXPECT_EQ(first.ID, 17);
    EXPECT_EQ(second.ID, second.gameObject().instanceId());
    EXPECT_EQ(registry.GetItem(17), &first);
    EXPECT_EQ(registry.GetItem(second.ID), &second);
    EXPECT_TRUE(log.has(LogLevel::Warning, "Second - предмет с таким ID уже сеществует. Пытаюсь переполучить ID."));
    EXPECT_TRUE(log.has(LogLevel::Info, std::to_string(second.ID) + " Added item name : Second"));

    EXPECT_EQ(registry.GetItem(third.ID), &squatter) << "the third item is left out";
    EXPECT_TRUE(log.has(LogLevel::Error, "Third не добавлен. Предмет с таким ID уже сеществует."));
    EXPECT_EQ(third.inits, 1) << "an item left out is still initialised";
    // First, Second and Squatter are in.
    EXPECT_EQ(registry.Items().size(), 3u);
}

TEST_F(ItemRegistry, TheRegistryLogsOnlyWhenAskedTo) {
    GameObject& root = object("Items");
    ItemsManager& registry = root.addComponent<ItemsManager>();
    item(root, 4, "Boots");
    // A clash that would be reported with ShowDebug on, so the empty log proves more than a
    // registration without trouble would.
    item(root, 4, "Boots again");
    registry.Init();
    registry.GetItem(4);
    EXPECT_TRUE(log.entries().empty());

    // Switched on after Init, which shows that lookups consult the flag at the time of the call.
    registry.ShowDebug = true;
    EXPECT_NE(registry.GetItem(4), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Info, "4 Boots False"));
}

TEST_F(ItemRegistry, ANewLoadoutHasEverySkinSlotEmptyInSlotKeyOrder) {
    const Loadout loadout;
    std::vector<std::string> keys;
    for (const auto& [key, id] : loadout.Skin) {
        keys.push_back(key);
        EXPECT_EQ(id, 0) << key;
    }
    // Comparing whole vectors checks the order as well as the names, so a key that is added, lost
    // or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"HeadID",         "FaceID",
                                              "BodyID",         "ArmsID",
                                              "ForearmsID",     "HandsID",
                                              "UpperLegsID",    "LowerLegsID",
                                              "FootsID",        "HatID",
                                              "GlassID",        "MaskID",
                                              "LeftBraceletID", "RightBraceletID",
                                              "LeftHuckleID",   "RightHuckleID",
                                              "LeftPalmID",     "RightPalmID",
                                              "LeftToeID",      "RightToeID",
                                              "ExternalBodyID", "ExternalForearmsID",
                                              "ExternalFootsID"}));
    // The key cannot be formed from the name of the slot: Thighs is stored under UpperLegsID. Code
    // that needs a key has to use this table.
    EXPECT_EQ(*Loadout::KeyFromSkinSlot().Find(SkinSlot::Thighs), "UpperLegsID");
    EXPECT_EQ(*Loadout::KeyFromSkinSlot().Find(SkinSlot::ExternalFoots), "ExternalFootsID");
}

TEST_F(ItemRegistry, TheSkinSlotReadsLookTheCurrentLoadoutUpInTheRegistry) {
    GameObject& root = object("Items");
    ItemsManager& registry = root.addComponent<ItemsManager>();
    CountedItem& shirt = item(root, 40, "Shirt");
    registry.Init();

    // Taken by reference, so the changes below reach the loadout that the queries read.
    Loadout& current = PlayerStoreProfile::CurrentLoadout();
    current.Skin["BodyID"] = 40;
    current.Skin["HatID"] = 41;    // not in the registry
    current.Skin.Erase("MaskID");  // a stored loadout that lacks a key

    struct Row {
        SkinSlot slot;
        int id;
        GameItem* item;
    };
    // Slot and item are judged separately. Hat holds 41, so it is not empty although no item is
    // found for it. The erased Mask key, the untouched Face and the cast value 55 all read as ID 0
    // without an error.
    for (const Row& row :
         {Row{SkinSlot::Body, 40, &shirt}, Row{SkinSlot::Hat, 41, nullptr}, Row{SkinSlot::Mask, 0, nullptr},
          Row{SkinSlot::Face, 0, nullptr}, Row{static_cast<SkinSlot>(55), 0, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(row.slot));
        EXPECT_EQ(StuffManager::IDInSkinSlot(row.slot), row.id);
        EXPECT_EQ(StuffManager::SkinSlotIsEmpty(row.slot), row.id == 0);
        EXPECT_EQ(StuffManager::ItemInSkinSlot(row.slot), row.item);
    }

    // The registry goes with its object. Afterwards the ID can still be read, since it comes from
    // the loadout, and only the step to the item fails.
    world().destroy(root);
    frame();
    EXPECT_EQ(StuffManager::ItemInSkinSlot(SkinSlot::Body), nullptr) << "no registry, no item";
    EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Body), 40);
}

TEST_F(ItemRegistry, TheCurrentLoadoutBelongsToItsHost) {
    PlayerStoreProfile::CurrentLoadout().Skin["HatID"] = 9;
    EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Hat), 9);
    {
        // Must outlive the engine that is built with it, so it is declared first.
        FixedWallClock otherClock;
        Engine other(testkit::testOptions(otherClock, {}));
        EXPECT_EQ(StuffManager::IDInSkinSlot(SkinSlot::Hat), 0) << "a new host starts with a new loadout";
    }
}

TEST_F(ItemRegistry, TheAttachmentPointsServeTheAccessorySlotsOnly) {
    GameObject& body = object("Body");
    StuffHelper& helper = body.addComponent<StuffHelper>();
    // Pairs each slot with the address of the field that should serve it, so one table drives both
    // the filling and the checking.
    const std::vector<std::pair<SkinSlot, Ref<Transform>*>> points{
        {SkinSlot::Hat, &helper.HatPlaceholder},
        {SkinSlot::Glass, &helper.GlassPlaceholder},
        {SkinSlot::Mask, &helper.MaskPlaceholder},
        {SkinSlot::LeftBracelet, &helper.LeftBraceletPlaceholder},
        {SkinSlot::RightBracelet, &helper.RightBraceletPlaceholder},
        {SkinSlot::LeftHuckle, &helper.LeftHucklePlaceholder},
        {SkinSlot::RightHuckle, &helper.RightHucklePlaceholder},
        {SkinSlot::LeftPalm, &helper.LeftPalmPlaceholder},
        {SkinSlot::RightPalm, &helper.RightPalmPlaceholder},
        {SkinSlot::LeftToe, &helper.LeftToePlaceholder},
        {SkinSlot::RightToe, &helper.RightToePlaceholder},
    };
    // Every field gets a child object of its own. With a shared one, two mixed-up slots would
    // still pass.
    for (const auto& [slot, field] : points)
        *field = &body.createChild("Point" + std::to_string(static_cast<int>(slot))).transform();

    for (const auto& [slot, field] : points) EXPECT_EQ(helper.GetPlaceholder(slot), field->get()) << int(slot);
    // Samples of slots that hold body parts or outer clothes, for which the helper answers null
    // instead of some default point.
    for (SkinSlot slot : {SkinSlot::Head, SkinSlot::Body, SkinSlot::ExternalFoots, SkinSlot::ExternalForearms})
        EXPECT_EQ(helper.GetPlaceholder(slot), nullptr) << int(slot);

    // The reference to the hat point must be redirected into the copy. Otherwise a hat put on the
    // copied body would hang on the original.
    GameObject& copy = world().instantiate(body);
    Transform* copiedHat = copy.get<StuffHelper>()->GetPlaceholder(SkinSlot::Hat);
    ASSERT_NE(copiedHat, nullptr);
    EXPECT_EQ(copiedHat->gameObject().parent(), &copy) << "a copied body attaches to its own points";
}

}  // namespace
