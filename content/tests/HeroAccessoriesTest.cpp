// The hero from his template hides a worn hat that does not fit when he
// starts to enter a car, and shows it again once he is out.
#include <gtest/gtest.h>

#include <array>

#include "content/tests/HeroFixture.hpp"
#include "economy/ItemsManager.hpp"
#include "economy/PlayerStoreProfile.hpp"
#include "economy/StuffHelper.hpp"
#include "economy/items/GameItemAccessory.hpp"
#include "player/actions/PlayerActionController.hpp"
#include "vehicles/DrivableMotorcycle.hpp"
#include "vehicles/DrivableVehicle.hpp"

using Game::PlayerActionTriggerTypes;
using Game::SkinSlot;

namespace {

class HeroAccessories : public herotest::HeroTest {};

TEST_F(HeroAccessories, TheHerosHatIsHiddenInACarAndShownWhenHeIsOut) {
    spawn();
    engine::GameObject& items = object("Items");
    Game::ItemsManager& registry = items.addComponent<Game::ItemsManager>();
    Game::GameItemAccessory& hat = items.createChild("Cap").addComponent<Game::GameItemAccessory>();
    hat.ID = 501;
    hat.HideInVehicles = true;
    // Called once the cap is a child of the registry's object and has its ID, so that the ID in
    // the loadout can be resolved to this item.
    registry.Init();
    // The loadout names the worn hat by its item ID. No hat model is made: the test watches the
    // body's hat point, which is what gets hidden.
    Game::PlayerStoreProfile::CurrentLoadout().Skin["HatID"] = hat.ID;

    Game::StuffHelper* helper = body->get<Game::StuffHelper>();
    ASSERT_NE(helper, nullptr);
    // Checks each point before the lines below dereference the ones for hat and glasses.
    for (SkinSlot slot : {SkinSlot::Hat, SkinSlot::Glass, SkinSlot::Mask, SkinSlot::LeftBracelet,
                          SkinSlot::RightBracelet, SkinSlot::LeftHuckle, SkinSlot::RightHuckle, SkinSlot::LeftPalm,
                          SkinSlot::RightPalm, SkinSlot::LeftToe, SkinSlot::RightToe})
        ASSERT_NE(helper->GetPlaceholder(slot), nullptr) << "the body has a point for slot " << int(slot);
    engine::GameObject& hatPoint = helper->GetPlaceholder(SkinSlot::Hat)->gameObject();
    EXPECT_NE(hatPoint.parent()->name().find("Head"), std::string_view::npos);

    Game::PlayerActionController& actions = *manager->CurrentActionController;
    Game::DrivableVehicle& car = object("Car").addComponent<Game::DrivableVehicle>();
    // A trigger takes its arguments as a list of objects, here just the vehicle.
    std::array<engine::Object*, 1> withCar{&car};
    actions.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, withCar);
    EXPECT_FALSE(hatPoint.activeSelf());
    // The glasses' point must stay shown, so hiding goes by slot and does not clear the whole
    // head.
    EXPECT_TRUE(helper->GetPlaceholder(SkinSlot::Glass)->gameObject().activeSelf());
    actions.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleExitEnd, withCar);
    EXPECT_TRUE(hatPoint.activeSelf());

    // The hat is shown again at this point, and trigger and hat are the same as before. Only the
    // kind of vehicle differs, so the result below depends on that alone.
    Game::DrivableMotorcycle& bike = object("Bike").addComponent<Game::DrivableMotorcycle>();
    std::array<engine::Object*, 1> withBike{&bike};
    actions.PullActionTrigger(PlayerActionTriggerTypes::OnVehicleEnterStart, withBike);
    EXPECT_TRUE(hatPoint.activeSelf()) << "the hat stays on a motorbike";
}

}  // namespace
