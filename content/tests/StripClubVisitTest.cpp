/*
 * Sends the hero through the club's door and back by calling the exterior and the locations
 * manager directly, then lets time run while they fade, load and move him. The fixture wires the
 * manager to a black screen, two interface roots and a traffic manager, whose states the test
 * reads at each stage. The interior is loaded beside the city scene, which stays the active one,
 * and is gone again after the exit.
 */
#include <gtest/gtest.h>

#include "camera/panels/ControlsType.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "content/tests/HeroFixture.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "world/locations/LocationInfo.hpp"
#include "world/locations/LocationsManager.hpp"
#include "world/locations/StripClub.hpp"
#include "world/locations/StripClubExterior.hpp"

using engine::Vec3;

namespace {

// The hero walks into the strip club and out again: the shipped interior
// scene on top of a small city with the club's door outside.
class StripClubVisit : public herotest::HeroTest {
protected:
    StripClubVisit() : HeroTest({"StripClub"}) {}

    void SetUp() override {
        HeroTest::SetUp();
        spawn(Vec3{0.0f, 0.0f, 0.0f});
        engine::GameObject& holder = object("Locations");
        // Off until its references are filled, so the manager does not start without its screen
        // and interface roots.
        holder.setActive(false);
        locations = &holder.addComponent<Game::LocationsManager>();
        engine::GameObject& black = object("Black");
        black.setActive(false);
        screen = &black.addComponent<engine::Image>();
        locations->blackScreen = engine::Ref<engine::Image>(screen);
        uiGame = &object("UIGame");
        uiMain = &object("UIMain");
        locations->uiGame = engine::Ref<engine::GameObject>(uiGame);
        locations->uiMain = engine::Ref<engine::GameObject>(uiMain);
        holder.setActive(true);
        traffic = &object("Traffic").addComponent<Game::TrafficManager>();

        info.locationSceneName = "StripClub";
        engine::GameObject& door = object("ClubDoor");
        engine::GameObject& outside = object("ClubExit");
        outside.transform().setPosition({-10.0f, 0.1f, 5.0f});
        exterior = &door.addComponent<Game::StripClubExterior>();
        exterior->exitPoint = engine::Ref<engine::Transform>(&outside.transform());
        // Only the address is stored, so the info has to live as long as the exterior uses it. As
        // a fixture member it does.
        exterior->locationInfo = &info;
    }

    Vec3 heroAt() const { return player->transform().position(); }

    Game::LocationsManager* locations = nullptr;
    engine::Image* screen = nullptr;
    engine::GameObject* uiGame = nullptr;
    engine::GameObject* uiMain = nullptr;
    Game::TrafficManager* traffic = nullptr;
    Game::StripClubExterior* exterior = nullptr;
    Game::LocationInfo info;
};

TEST_F(StripClubVisit, WalkingInPutsTheHeroInsideTheLoadedClubAndWalkingOutRestoresTheStreet) {
    exterior->OnPlayerEnter();
    // Short enough to catch the fade under way. The 2 s that follow cover the rest of the entry.
    run(0.3f);
    EXPECT_FALSE(traffic->trafficSpawnEnabled);
    EXPECT_FALSE(uiGame->activeSelf()) << "the game screen hides behind the fade";
    run(2.0f);
    ASSERT_TRUE(locations->PlayerIsInlocation());
    engine::Scene* club = engine.scenes().sceneByName("StripClub");
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(engine.scenes().activeScene(), scene) << "the city stays active under the interior";
    // The entry point lies about 2 km from the city's origin, so this position cannot be mistaken
    // for the street.
    EXPECT_NEAR(heroAt().x, 2000.0f, 0.5f) << "at the club's entry point";
    EXPECT_NEAR(heroAt().z, -10.0f, 0.5f);
    EXPECT_TRUE(uiGame->activeSelf());
    EXPECT_FALSE(uiMain->activeSelf()) << "the indoor controls replace the main HUD";
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "faded in";

    locations->PlayerTryExitLocation();
    run(2.5f);
    EXPECT_FALSE(locations->PlayerIsInlocation());
    // The scene is unloaded by now, so the club pointer from above must not be used past this
    // point.
    EXPECT_EQ(engine.scenes().sceneByName("StripClub"), nullptr);
    // The hero was spawned at x = 0, so -10 shows that he was put at the exit point and not back
    // where he began.
    EXPECT_NEAR(heroAt().x, -10.0f, 0.5f) << "at the door outside";
    EXPECT_TRUE(traffic->trafficSpawnEnabled);
    EXPECT_TRUE(uiGame->activeSelf());
    EXPECT_TRUE(uiMain->activeSelf());
    EXPECT_EQ(locations->lastLocationInfo, nullptr);
}

}  // namespace
