// The privacy consent scene, the menu's privacy view, the rating prompt and
// the ad device gate.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/web/Device.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/time/TimeManager.hpp"
#include "services/consent/DevicesRestrictor.hpp"
#include "services/consent/PrivacyPolicyManager.hpp"
#include "services/consent/PrivacyViewController.hpp"
#include "services/consent/RateGamePanel.hpp"
#include "services/tests/ServicesFixture.hpp"
#include "world/sound/SoundManager.hpp"

using namespace engine;
using Game::BaseProfile;

namespace {

// Registered by name during static initialisation, so that a test can load it. Its only object
// carries the consent component, which startOnConsent finds again by type.
const bool consentSceneRegistered = SceneBuilders::add("ConsentTestScene", [](Scene& scene) {
    scene.createObject("Privacy").addComponent<Game::PrivacyPolicyManager>();
});

class Consent : public ::testing::Test {
protected:
    Consent() : engine(testkit::testOptions(wallClock, {"ConsentTestScene", "Menu"})) {}

    // With no active scene the result is an empty string, so a comparison with a scene name simply
    // fails instead of following a null pointer.
    std::string active() const {
        const Scene* s = engine.scenes().activeScene();
        return s ? std::string(s->name()) : "";
    }
    // One start of the game on the consent scene.
    Game::PrivacyPolicyManager* startOnConsent() {
        engine.scenes().load("ConsentTestScene");
        // Two frames pass before the active scene is read, so a consent screen that forwards to
        // the menu on its own has already done so. The result is then null, which the tests read
        // as "did not wait".
        engine.step(0.02f);
        engine.step(0.02f);
        return active() == "ConsentTestScene" ? engine.world().findFirst<Game::PrivacyPolicyManager>() : nullptr;
    }
    // The default of -1 tells "nothing stored" from a stored 0 or 1. The test that stores -1
    // itself judges by the active scene instead.
    int stored() const { return engine.prefs().getInt("PrivacyPolicyAcceptedKey", -1); }

    // The order of these members matters: the engine is built from wallClock and so has to follow
    // it. Destruction runs in reverse, so the clock and the log capture outlive the engine.
    LogCapture log;
    FixedWallClock wallClock;
    Engine engine;
};

TEST_F(Consent, TheFirstStartWaitsForAcceptanceWhichIsStoredAndTheNextStartGoesStraightToTheMenu) {
    Game::PrivacyPolicyManager* consent = startOnConsent();
    ASSERT_NE(consent, nullptr);
    consent->ShowPrivatePolicyClicked();
    EXPECT_EQ(engine.app().openedURLs(), std::vector<std::string>{"https://vantrel.com/privacy-policy/"});
    // Reading the policy does not count as accepting it, so a frame later the consent scene is
    // still active.
    engine.step(0.02f);
    EXPECT_EQ(active(), "ConsentTestScene");

    consent->AcceptButtonClicked();
    // The acceptance is stored within the call itself, while the change to the menu shows after a
    // further step.
    EXPECT_EQ(stored(), 1);
    engine.step(0.02f);
    EXPECT_EQ(active(), "Menu");

    // The same engine keeps its preferences, so loading the consent scene again stands for the
    // next start of the game.
    EXPECT_EQ(startOnConsent(), nullptr);
    EXPECT_EQ(active(), "Menu");
}

TEST_F(Consent, OnlyAStoredOneCountsAsAccepted) {
    // The empty case has to come first: the passes share one set of preferences, and later ones
    // overwrite the key but never remove it.
    for (const std::optional<int> value : {std::optional<int>(), std::optional<int>(0), std::optional<int>(2),
                                          std::optional<int>(-1), std::optional<int>(1)}) {
        SCOPED_TRACE(value ? std::to_string(*value) : "none");
        if (value) engine.prefs().setInt("PrivacyPolicyAcceptedKey", *value);
        const bool waits = startOnConsent() != nullptr;
        // An empty optional compares unequal to 1, so the case with nothing stored expects waiting
        // like the values 0, 2 and -1.
        EXPECT_EQ(waits, value != 1);
    }
}

TEST_F(Consent, TheCloseButtonSendsTheGameBackOnNewSystemsAndQuitsOnOldOnes) {
    Device& device = *Device::find();
    Game::PrivacyPolicyManager* consent = startOnConsent();
    ASSERT_NE(consent, nullptr);
    // 26 and 25 sit on either side of the limit: at 26 the task is moved to the back, at 25 the
    // engine is asked to quit.
    device.setApiLevel(26);
    consent->CloseButtonClicked();
    EXPECT_EQ(device.moveTaskToBackCount(), 1);
    EXPECT_FALSE(engine.quitRequested());
    engine.step(0.02f);
    EXPECT_EQ(active(), "ConsentTestScene");
    // Closing stores no refusal, so the next start asks again.
    EXPECT_EQ(stored(), -1);

    device.setApiLevel(25);
    consent->CloseButtonClicked();
    // The count is cumulative, so a value still at 1 shows that the quitting path did not also
    // move the task back.
    EXPECT_EQ(device.moveTaskToBackCount(), 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(ConsentWithoutPlatform, TheCloseButtonWithoutThePlatformBridgeIsLoggedAndTheGameStays) {
    LogCapture log;
    FixedWallClock wallClock;
    // This test builds its own engine instead of using the fixture, because the default modules
    // are switched off through the options given at construction.
    Engine engine(testkit::testOptions(wallClock, {"ConsentTestScene"}, /*defaultModules=*/false));
    engine.scenes().load("ConsentTestScene");
    engine.step(0.02f);
    Game::PrivacyPolicyManager* consent = engine.world().findFirst<Game::PrivacyPolicyManager>();
    ASSERT_NE(consent, nullptr);
    consent->CloseButtonClicked();
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "Can't leave the privacy policy screen: the platform bridge is not available"));
    EXPECT_FALSE(engine.quitRequested());
}

class ServicesScreens : public services_test::ServicesTest {
protected:
    Game::PrivacyViewController& privacyView() {
        // Set up inactive, as a scene is built before it wakes.
        GameObject& root = object("PrivacyView");
        root.setActive(false);
        Game::PrivacyViewController& view = root.addComponent<Game::PrivacyViewController>();
        view.m_CanvasGroup = &root.addComponent<CanvasGroup>();
        view.m_Link = "https://vantrel.com/privacy-policy/";
        // The confirm test counts its frames against this length of half a second.
        view.m_AcceptSound = AudioClip::create("accept", 0.5f);
        root.setActive(true);
        return view;
    }
    // The link is left unset here, so the address the tests compare is the one the panel supplies
    // itself.
    Game::RateGamePanel& ratePanel() {
        GameObject& root = object("RateGame");
        root.setActive(false);
        Game::RateGamePanel& panel = root.addComponent<Game::RateGamePanel>();
        panel.canvasGroup = &root.addComponent<CanvasGroup>();
        root.setActive(true);
        return panel;
    }
    void firstGameHoursAgo(double hours) {
        // The flag is static and keeps its value between calls, so it is put back to false before
        // each new date is saved.
        Game::TimeManager::dateTimeOfTheFirstGameLoaded = false;
        // Hours become seconds to subtract: 25.0 goes back 90000 s, while 24.99 goes back 89964 s
        // and stays just short of the 25th hour.
        Game::TimeManager::SaveDateOfTheFirstGame(wallClock.localNow().addSeconds(-hours * 3600.0));
    }
    static bool musicMuted() { return Game::SoundManager::instance().MusicMuted(); }
};

TEST_F(ServicesScreens, ThePrivacyViewNeverShowsBeforeTheBenchmarkHasStoredItsFlag) {
    Game::PrivacyViewController& view = privacyView();
    frame();
    // PerformanceDetected was not stored, so the view switches its own object off and leaves the
    // music alone.
    EXPECT_FALSE(view.gameObject().activeSelf());
    EXPECT_EQ(view.m_CanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(musicMuted());
}

TEST_F(ServicesScreens, ThePrivacyViewAsksWithTheMusicMutedAndGivesItBackAfterTheAcceptSound) {
    // The flag has to be stored before the view wakes, since by the end of the first frame the
    // view has already decided whether to ask.
    BaseProfile::StoreValue(true, "PerformanceDetected");
    Game::PrivacyViewController& view = privacyView();
    frame();
    ASSERT_TRUE(view.gameObject().activeSelf());
    EXPECT_EQ(view.m_CanvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(view.m_CanvasGroup->interactable);
    EXPECT_TRUE(musicMuted());

    view.OpenLink();
    EXPECT_EQ(engine.app().openedURLs(), std::vector<std::string>{"https://vantrel.com/privacy-policy/"});

    view.Confirm();
    // The confirmation is stored at the press, not at the end of the sound, so leaving during the
    // sound does not lose it.
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("PPConfirmed", false));
    EXPECT_EQ(view.m_CanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(view.m_CanvasGroup->interactable);
    frames(20);  // 0.4 s of the 0.5 s sound
    EXPECT_TRUE(musicMuted());
    // The view is already invisible and takes no input, but its object stays active until the
    // sound is over and the music is given back.
    EXPECT_TRUE(view.gameObject().activeSelf());
    // Ten more frames of 0.02 s bring the total to 0.6 s, past the end of the 0.5 s sound.
    frames(10);
    EXPECT_FALSE(musicMuted());
    EXPECT_FALSE(view.gameObject().activeSelf());

    // Confirmed: the next start shows nothing.
    Game::PrivacyViewController& again = privacyView();
    frame();
    EXPECT_FALSE(again.gameObject().activeSelf());
}

TEST_F(ServicesScreens, LeavingThePrivacyViewGivesBackOnlyTheMuteItMade) {
    BaseProfile::StoreValue(true, "PerformanceDetected");
    Game::PrivacyViewController& view = privacyView();
    frame();
    ASSERT_TRUE(musicMuted());
    world().destroy(view.gameObject());
    // The frame lets the destruction take effect before the mute is checked.
    frame();
    EXPECT_FALSE(musicMuted());

    // Music that was muted before the view came stays muted after it.
    Game::SoundManager::instance().SetMusicMuted(true);
    // Nothing was confirmed in this test, so the second view asks as well. It finds the music
    // already muted and has no mute of its own to give back.
    Game::PrivacyViewController& second = privacyView();
    frame();
    world().destroy(second.gameObject());
    frame();
    EXPECT_TRUE(musicMuted());
}

TEST_F(ServicesScreens, TheRatingPromptShowsFromThe25thWholeHourUntilAnswered) {
    struct Case {
        double hours;
        bool alreadyAnswered;
        bool shows;
    };
    // 24.99 hours count as 24 whole hours and stay below the limit, 25.0 just reaches it, and 400
    // shows that the prompt does not expire. The last case shows that an answer outweighs the
    // elapsed time.
    const Case cases[] = {{24.99, false, false}, {25.0, false, true}, {400.0, false, true}, {400.0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + (c.alreadyAnswered ? " answered" : ""));
        // Stored on each pass, also when false, because the passes share one profile.
        BaseProfile::StoreValue(c.alreadyAnswered, "RateGamePanelShown");
        firstGameHoursAgo(c.hours);
        Game::RateGamePanel& panel = ratePanel();
        frame();
        EXPECT_EQ(panel.gameObject().activeSelf(), c.shows);
        EXPECT_EQ(panel.canvasGroup->alpha(), c.shows ? 1.0f : 0.0f);
        EXPECT_EQ(panel.link, "market://details?id=com.superherocity.game");
    }
}

TEST_F(ServicesScreens, FollowingOrClosingTheRatingPromptIsRemembered) {
    firstGameHoursAgo(30.0);
    Game::RateGamePanel& follow = ratePanel();
    frame();
    follow.OpenLink();
    EXPECT_EQ(engine.app().openedURLs(), std::vector<std::string>{"market://details?id=com.superherocity.game"});
    EXPECT_FALSE(follow.gameObject().activeSelf());
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("RateGamePanelShown", false));

    // Following the link has set the flag, which would keep the second panel hidden, so it is
    // cleared first.
    BaseProfile::StoreValue(false, "RateGamePanelShown");
    Game::RateGamePanel& close = ratePanel();
    frame();
    ASSERT_TRUE(close.gameObject().activeSelf());
    close.HidePanel();
    EXPECT_FALSE(close.gameObject().activeSelf());
    EXPECT_TRUE(BaseProfile::ResolveValue<bool>("RateGamePanelShown", false));
    // Still the single address from the first panel: closing the prompt opens nothing.
    EXPECT_EQ(engine.app().openedURLs().size(), 1u);
}

TEST_F(ServicesScreens, TheInGameAdObjectIsSwitchedOnOnlyWithEnoughMemoryAndCores) {
    struct Case {
        int memory, cores;
        bool on;
    };
    // 2048 MB and 4 cores are the lowest values that pass. 2047 MB and 3 cores each fail with the
    // other value in order, so both limits have to be met.
    const Case cases[] = {{2048, 4, true}, {2047, 4, false}, {2048, 3, false}, {8192, 8, true}};
    Device& device = *Device::find();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.memory) + " MB, " + std::to_string(c.cores) + " cores");
        device.setSystemMemorySize(c.memory);
        device.setProcessorCount(c.cores);
        GameObject& ad = object("InGameAd");
        ad.setActive(false);
        // The gate gets its object before the frame in which it decides, and that object starts
        // inactive so that switching it on can be seen.
        object("Gate").addComponent<Game::DevicesRestrictor>().inGameAdObject = &ad;
        frame();
        EXPECT_EQ(ad.activeSelf(), c.on);
    }
    // A small device leaves an object the scene has on as it is.
    device.setSystemMemorySize(1024);
    GameObject& ad = object("InGameAd");
    object("Gate").addComponent<Game::DevicesRestrictor>().inGameAdObject = &ad;
    frame();
    EXPECT_TRUE(ad.activeSelf());
}

}  // namespace
