/*
 * Checks that clearing the garage removes the value stored as MainVehicle but spares a key that
 * merely starts with the same text.
 */
#include <gtest/gtest.h>

#include "engine/io/Preferences.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "vehicles/GarageManager.hpp"

using Game::BaseProfile;

namespace {

class Garage : public engine::testkit::EngineTest {};

TEST_F(Garage, ClearingTheGarageForgetsTheMainVehicleOnly) {
    BaseProfile::StoreValue(55, "MainVehicle");
    BaseProfile::StoreValue(56, "MainVehicle2");
    Game::GarageManager::ClearGarageInfo();
    // Looks at the raw store, where the key carries a prefix.
    EXPECT_FALSE(engine.prefs().has("v1_3_MainVehicle"));
    EXPECT_EQ(BaseProfile::ResolveValue("MainVehicle", 0), 0);
    EXPECT_EQ(BaseProfile::ResolveValue("MainVehicle2", 0), 56);
}

}  // namespace
