/*
 * Reaches two interface components through their static Instance(), which gives a null pointer
 * until the component has been added to an object.
 */
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.hpp"
#include "ui/game/UIGame.hpp"
#include "ui/gps/GPSManager.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"

namespace {

class InterfaceParts : public engine::testkit::EngineTest {};

TEST_F(InterfaceParts, TheGpsIsLoggedWhenMissingAndKeepsTheQuestPointWhenThere) {
    EXPECT_FALSE(Game::GPSManager::InstanceExist());
    EXPECT_EQ(Game::GPSManager::Instance(), nullptr);
    // The two Instance() calls above return null rather than throw, and leave this error in the
    // log.
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "GPSManager is not initialized"));
    Game::GPSManager& gps = object("GPS").addComponent<Game::GPSManager>();
    EXPECT_EQ(Game::GPSManager::Instance(), &gps);
    gps.SetQwestPointPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(gps.QwestPoint(), engine::Vec3(1.0f, 2.0f, 3.0f));
    gps.DeleteQwestPoint();
    EXPECT_FALSE(gps.QwestPoint().has_value());
}

TEST_F(InterfaceParts, TheGameScreenIsFoundWhileItLives) {
    EXPECT_EQ(Game::UIGame::Instance(), nullptr);
    engine::GameObject& ui = object("UI");
    Game::UIGame& screen = ui.addComponent<Game::UIGame>();
    EXPECT_EQ(Game::UIGame::Instance(), &screen);
    // A frame runs between destroying the object and asking again, so null is expected after that
    // frame, not straight after destroy().
    world().destroy(ui);
    frame();
    EXPECT_EQ(Game::UIGame::Instance(), nullptr);
}

}  // namespace
