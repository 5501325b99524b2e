/*
 * Follows a player's passage from the street into an interior scene: the screen dims, the interior
 * loads next to the city, and a failure or a death brings the street back. The fixture builds the
 * interface objects, the traffic manager and a club exterior that points at a shared location
 * record. A test names the scene in that record, calls OnPlayerEnter() and lets frames run. No
 * player object exists here, so a passage gets as far as the teleport and no further.
 */
#include <gtest/gtest.h>

#include "city/traffic/TrafficManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "world/locations/LocationInfo.hpp"
#include "world/locations/LocationsManager.hpp"
#include "world/locations/StripClub.hpp"
#include "world/locations/StripClubExterior.hpp"

using namespace engine;
using Game::LocationsManager;

namespace {

// An interior scene holding only the club's inside and its entry point.
const bool interiorRegistered = SceneBuilders::add("TestClubInterior", [](Scene& scene) {
    // Runs when the scene is loaded by name, not at registration, so each load builds fresh
    // objects.
    GameObject& club = scene.createObject("Club");
    GameObject& entry = club.createChild("Entry");
    entry.transform().setPosition({0.0f, -50.0f, 0.0f});
    club.addComponent<Game::StripClub>().enterPoint = Ref<Transform>(&entry.transform());
});

class Interiors : public testkit::EngineTest {
protected:
    Interiors() : EngineTest({"TestClubInterior"}) {
        GameObject& holder = object("Locations");
        // The holder stays off until its references and dimming time are set, so the manager does
        // not become active half wired.
        holder.setActive(false);
        manager = &holder.addComponent<LocationsManager>();
        GameObject& black = object("Black");
        black.setActive(false);
        screenImage = &black.addComponent<Image>();
        spinner = &object("Spinner");
        spinner->setActive(false);
        game = &object("UIGame");
        main = &object("UIMain");
        manager->blackScreen = Ref<Image>(screenImage);
        manager->spinner = Ref<GameObject>(spinner);
        manager->uiGame = Ref<GameObject>(game);
        manager->uiMain = Ref<GameObject>(main);
        manager->timeForDimming = 0.5f;
        holder.setActive(true);
        traffic = &object("Traffic").addComponent<Game::TrafficManager>();
        GameObject& outside = object("ClubOutside");
        exterior = &outside.addComponent<Game::StripClubExterior>();
        // Keeps a pointer to the fixture's own record, so a test may fill in the scene name
        // afterwards, as long as it does so before entering.
        exterior->locationInfo = &info;
    }

    LocationsManager* manager = nullptr;
    Image* screenImage = nullptr;
    GameObject* spinner = nullptr;
    GameObject* game = nullptr;
    GameObject* main = nullptr;
    Game::TrafficManager* traffic = nullptr;
    Game::StripClubExterior* exterior = nullptr;
    Game::LocationInfo info;
};

TEST_F(Interiors, TheFadeStopsTrafficShowsTheSpinnerOnlyNearBlackAndLoadsTheInteriorOnTop) {
    info.locationSceneName = "TestClubInterior";
    exterior->OnPlayerEnter();
    frame();
    EXPECT_FALSE(traffic->trafficSpawnEnabled);
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(screenImage->gameObject().activeSelf());
    frames(20);  // 0.4 s of 0.5: alpha 0.8
    // One frame more or less shifts alpha by 0.02 / 0.5 = 0.04, which the tolerance of 0.05 allows
    // for.
    EXPECT_NEAR(screenImage->color().a, 0.8f, 0.05f);
    EXPECT_FALSE(spinner->activeSelf());
    // 26 frames since the entry make 0.52 s, past the 0.5 s of dimming.
    frames(5);
    EXPECT_TRUE(spinner->activeSelf());
    frames(3);
    ASSERT_NE(engine.scenes().sceneByName("TestClubInterior"), nullptr) << "loaded on top of the city";
    EXPECT_EQ(engine.scenes().activeScene(), scene) << "the city stays the active scene";
}

TEST_F(Interiors, ARefusedTeleportIsLoggedOnceAndRetriedSoThePassageNeverStopsOnBlack) {
    info.locationSceneName = "TestClubInterior";
    exterior->OnPlayerEnter();
    // 1.2 s covers the dimming, the load and many retries of the teleport, yet only one error may
    // be logged.
    frames(60);
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.has(LogLevel::Error, "Teleport failed"));
    EXPECT_FALSE(manager->playerIsInLocation) << "still waiting for a player to move";
    // Entering again while the first passage still waits must not start a second one, which would
    // log its own error.
    exterior->OnPlayerEnter();
    frames(60);
    EXPECT_EQ(log.count(LogLevel::Error), 1u) << "one passage at a time, one log line";
}

TEST_F(Interiors, AnInteriorThatDoesNotLoadLeavesThePlayerInTheCityAsHeWas) {
    // No builder is registered under this name, so the load has nothing to build.
    info.locationSceneName = "NoSuchInterior";
    exterior->OnPlayerEnter();
    // 1.6 s leaves time for the dimming, the failed load and the way back to a clear screen.
    frames(80);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "did not load"));
    EXPECT_FALSE(manager->playerIsInLocation);
    EXPECT_TRUE(traffic->trafficSpawnEnabled);
    EXPECT_TRUE(game->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(screenImage->gameObject().activeSelf()) << "faded in again";
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_EQ(manager->lastLocationInfo, nullptr);
}

TEST_F(Interiors, DyingInsideUnloadsTheInteriorAtOnceAndRestoresTheStreet) {
    // The state of being inside is put together by hand, since without a player the teleport that
    // leads to it cannot succeed: interior loaded, its name noted, traffic stopped and main
    // interface off.
    engine.scenes().load("TestClubInterior", LoadMode::Additive);
    frame();
    manager->currentLocationScene = "TestClubInterior";
    manager->playerIsInLocation = true;
    traffic->EnableTrafficSpawn(false);
    main->setActive(false);
    manager->PlayerDieEvent();
    // A single frame is enough: unlike a normal passage, a death does not wait for a fade.
    frame();
    EXPECT_EQ(engine.scenes().sceneByName("TestClubInterior"), nullptr);
    EXPECT_FALSE(manager->playerIsInLocation);
    EXPECT_TRUE(traffic->trafficSpawnEnabled);
    EXPECT_TRUE(main->activeSelf());
}

}  // namespace
