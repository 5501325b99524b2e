/*
 * Tests that worn accessories are hidden when a hero enters a vehicle and shown again when he
 * leaves it. A test builds the hero with body(), puts item IDs into the loadout with wear(), and
 * pulls a trigger on the hero's controller with a vehicle as its object. It then compares the
 * active attachment points, read by shown(), with the expected ones. The items and their registry
 * are created in the fixture's constructor, before the test body runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "economy/ItemsManager.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/StuffHelper.hpp"
#include "economy/items/GameItemAccessory.hpp"
#include "economy/items/GameItemClothes.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "player/actions/HideAccessorys.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "player/actions/ShowAccessorys.hpp"
#include "player/actions/SimplePlayerContext.hpp"
#include "vehicles/DrivableMotorcycle.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/VehicleSpecific.hpp"

using namespace engine;
using namespace Game;

namespace {

// This order also fixes the meaning of the arrays shown() returns: index 0 is the hat, 1 the
// glasses, 2 the mask.
constexpr std::array kAccessorySlots{SkinSlot::Hat, SkinSlot::Glass, SkinSlot::Mask};

// A hero body with attachment points for a hat, glasses and a mask, whose
// controller hides the accessories on entering a vehicle and shows them on
// leaving; and an item registry with the accessories the tests wear.
class AccessoryActions : public testkit::EngineTest {
protected:
    // The three accessories cover the cases: the hat hides in vehicles without exception, the mask
    // hides except in a taxi, the glasses do not ask to be hidden. The jacket is an item that is
    // no accessory. Init runs last, when the items exist and have their IDs.
    AccessoryActions() {
        GameObject& items = object("Items");
        registry = &items.addComponent<ItemsManager>();
        hat = &accessory(items, 301, "Cap", true, {});
        mask = &accessory(items, 302, "Taxi mask", true, {VehicleList::Taxi});
        glasses = &accessory(items, 303, "Sunglasses", false, {});
        GameItemClothes& jacket = items.createChild("Jacket").addComponent<GameItemClothes>();
        jacket.ID = 304;
        registry->Init();
    }

    GameItemAccessory& accessory(GameObject& items, int id, std::string name, bool hideInVehicles,
                                 std::vector<VehicleList> except) {
        GameItemAccessory& a = items.createChild(name).addComponent<GameItemAccessory>();
        a.ID = id;
        // Moved only here, because createChild above still needs the name.
        a.ShopVariables.Name = std::move(name);
        a.HideInVehicles = hideInVehicles;
        a.ExceptVehicles = std::move(except);
        return a;
    }

    // Writes to the current loadout, which belongs to the profile and not to one hero, so two
    // bodies in a test wear the same items. The slot must have a key, as the result of Find is
    // dereferenced.
    static void wear(SkinSlot slot, int id) {
        PlayerStoreProfile::CurrentLoadout().Skin[*Loadout::KeyFromSkinSlot().Find(slot)] = id;
    }

    GameObject& body() {
        GameObject& b = object("Hero");
        // The body stays inactive until its references, slots and triggers are set, so that
        // whatever runs on activation finds them in place.
        b.setActive(false);
        StuffHelper& helper = b.addComponent<StuffHelper>();
        GameObject& head = b.createChild("Head");
        // Each point is an object of its own, so one accessory can be switched off without
        // touching the head or the other points.
        helper.HatPlaceholder = &head.createChild("HatPoint").transform();
        helper.GlassPlaceholder = &head.createChild("GlassPoint").transform();
        helper.MaskPlaceholder = &head.createChild("MaskPoint").transform();
        b.addComponent<SimplePlayerContext>().StuffHelper = &helper;

        HideAccessorys& hide = b.addComponent<HideAccessorys>();
        hide.slots.assign(kAccessorySlots.begin(), kAccessorySlots.end());
        ShowAccessorys& show = b.addComponent<ShowAccessorys>();
        show.slots.assign(kAccessorySlots.begin(), kAccessorySlots.end());

        PlayerActionController& controller = b.addComponent<PlayerActionController>();
        PlayerActionTrigger enter;
        enter.triggerType = PlayerActionTriggerTypes::OnVehicleEnterStart;
        enter.actions.emplace_back(&hide);
        PlayerActionTrigger exit;
        exit.triggerType = PlayerActionTriggerTypes::OnVehicleExitEnd;
        exit.actions.emplace_back(&show);
        controller.triggers = {enter, exit};
        b.setActive(true);
        return b;
    }

    template <class Vehicle = DrivableVehicle>
    Vehicle& vehicle(VehicleList model) {
        GameObject& o = object("Vehicle");
        Vehicle& v = o.addComponent<Vehicle>();
        // For None the vehicle keeps no model data at all, which is the case of the last row in
        // the table below.
        if (model != VehicleList::None) {
            GameObject& data = object("Model data");
            data.addComponent<VehicleSpecific>().Name = model;
            v.VehicleSpecificPrefab = data.get<VehicleSpecific>();
        }
        return v;
    }

    // The order of the objects matters: the hiding action takes a vehicle only from the first
    // place.
    static void pull(GameObject& hero, PlayerActionTriggerTypes type, std::vector<engine::Object*> objects) {
        hero.get<PlayerActionController>()->PullActionTrigger(type, objects);
    }
    static void enter(GameObject& hero, DrivableVehicle& v) {
        pull(hero, PlayerActionTriggerTypes::OnVehicleEnterStart, {&v});
    }
    static void leave(GameObject& hero, DrivableVehicle& v) {
        pull(hero, PlayerActionTriggerTypes::OnVehicleExitEnd, {&v});
    }
    // Whether the hat, glass and mask points are shown.
    static std::array<bool, 3> shown(GameObject& hero) {
        // Reads each point's own switch. All three points must be assigned, since the result of
        // GetPlaceholder is dereferenced; the test that removes the hat point keeps a reference to
        // its object instead.
        const StuffHelper& helper = *hero.get<StuffHelper>();
        std::array<bool, 3> out{};
        for (std::size_t i = 0; i < kAccessorySlots.size(); ++i)
            out[i] = helper.GetPlaceholder(kAccessorySlots[i])->gameObject().activeSelf();
        return out;
    }

    static constexpr std::array<bool, 3> kAllShown{true, true, true};

    ItemsManager* registry = nullptr;
    GameItemAccessory* hat = nullptr;
    GameItemAccessory* mask = nullptr;
    GameItemAccessory* glasses = nullptr;
};

// One hero goes through all the rows, so the check after leaving also makes sure that the next row
// starts with everything shown.
TEST_F(AccessoryActions, EnteringHidesOnlyTheAccessoriesThatDoNotFitTheVehicle) {
    struct Row {
        const char* what;
        bool motorbike;
        VehicleList model;
        std::array<bool, 3> hatGlassMask;
    };
    // For the taxi the hat has no exception and hides, the glasses do not ask to hide, and the
    // mask lists the taxi, which gives false, true, true. On motorbikes even the mask stays,
    // though its only exception is the taxi: the kind of vehicle decides there, not the model.
    const Row rows[] = {
        {"a car hides the hat and the mask; the glasses fit", false, VehicleList::F80Guard, {false, true, false}},
        {"a taxi is among the mask's exceptions", false, VehicleList::Taxi, {false, true, true}},
        {"a hat hidden in a car stays visible on a motorbike", true, VehicleList::Bike, {true, true, true}},
        {"a motorbike of a car's model is still a motorbike", true, VehicleList::F80Guard, {true, true, true}},
        {"a car without model data counts as no model", false, VehicleList::None, {false, true, false}},
    };
    GameObject& hero = body();
    wear(SkinSlot::Hat, hat->ID);
    wear(SkinSlot::Glass, glasses->ID);
    wear(SkinSlot::Mask, mask->ID);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both branches give a DrivableVehicle reference, but the object keeps its own class,
        // which the motorbike rows depend on.
        DrivableVehicle& v =
            row.motorbike ? vehicle<DrivableMotorcycle>(row.model) : vehicle<DrivableVehicle>(row.model);
        enter(hero, v);
        EXPECT_EQ(shown(hero), row.hatGlassMask);
        leave(hero, v);
        EXPECT_EQ(shown(hero), kAllShown) << "leaving shows every slot again";
    }
}

// First the trigger's objects are wrong while a hat is worn, then the vehicle is right while the
// slots hold nothing to hide.
TEST_F(AccessoryActions, NothingIsHiddenWithoutAVehicleFirstOrAnAccessoryThatAsksForIt) {
    GameObject& hero = body();
    wear(SkinSlot::Hat, hat->ID);
    DrivableVehicle& car = vehicle(VehicleList::F80Guard);
    GameObject& stranger = object("Stranger");

    // In turn: no objects, the car's game object instead of its component, the car in second
    // place, and a transform that belongs to no vehicle.
    for (std::vector<engine::Object*> objects : std::vector<std::vector<engine::Object*>>{
             {}, {&car.gameObject()}, {&stranger, &car}, {&stranger.transform()}}) {
        pull(hero, PlayerActionTriggerTypes::OnVehicleEnterStart, objects);
        EXPECT_EQ(shown(hero), kAllShown) << objects.size() << " objects";
    }

    // Slots that hold nothing an accessory: an empty slot, clothes, an ID the
    // registry does not know.
    wear(SkinSlot::Hat, 0);
    // The fixture's jacket: a registered ID whose item is not an accessory.
    wear(SkinSlot::Glass, 304);
    wear(SkinSlot::Mask, 999);
    enter(hero, car);
    EXPECT_EQ(shown(hero), kAllShown);
    // None of the three slots led to an accessory, so the action is left holding none.
    EXPECT_EQ(hero.get<HideAccessorys>()->accessoryToCheck, nullptr);
}

TEST_F(AccessoryActions, ShowingActivatesEverySlotWhateverItIsPulledWith) {
    GameObject& hero = body();
    wear(SkinSlot::Hat, hat->ID);
    enter(hero, vehicle(VehicleList::Van));
    // Entering does not hide the glasses, so their point is switched off by hand to stand for a
    // slot hidden by other code.
    hero.get<StuffHelper>()->GetPlaceholder(SkinSlot::Glass)->gameObject().setActive(false);
    // Stops the test if nothing was hidden, as the check after showing would then prove nothing.
    // The mask point is still on because no mask is worn here.
    ASSERT_EQ(shown(hero), (std::array<bool, 3>{false, false, true}));
    pull(hero, PlayerActionTriggerTypes::OnVehicleExitEnd, {});
    EXPECT_EQ(shown(hero), kAllShown) << "even a slot hidden by something else, and with no vehicle";
}

TEST_F(AccessoryActions, ABodyWithoutAttachmentPointsIsLeftAlone) {
    GameObject& hero = body();
    wear(SkinSlot::Hat, hat->ID);
    StuffHelper& helper = *hero.get<StuffHelper>();
    // Taken before the pointer is cleared, since the object can't be reached through the helper
    // afterwards.
    GameObject& hatPoint = helper.HatPlaceholder->gameObject();
    helper.HatPlaceholder = nullptr;
    enter(hero, vehicle(VehicleList::Van));
    EXPECT_TRUE(hatPoint.activeSelf());

    hero.get<SimplePlayerContext>()->StuffHelper = nullptr;
    // Switched off by hand, so that a show action which still found the point would be noticed.
    hatPoint.setActive(false);
    leave(hero, vehicle(VehicleList::Van));
    EXPECT_FALSE(hatPoint.activeSelf()) << "no equipment component, nothing to show";
}

// Both bodies share the loadout and so wear the same hat. Only the references inside the copy,
// which must lead to its own components and points, keep the original's hat visible.
TEST_F(AccessoryActions, ACopiedBodyHidesItsOwnHat) {
    GameObject& original = body();
    wear(SkinSlot::Hat, hat->ID);
    GameObject& copy = world().instantiate(original);
    enter(copy, vehicle(VehicleList::Van));
    EXPECT_EQ(shown(copy), (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(shown(original), kAllShown);
}

}  // namespace
