// The debug overlay and its ad panels: what a developer sees in a
// development build, and that a release build shows nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Toggle.hpp"
#include "services/RemoteConfig.hpp"
#include "services/config/NetConfigsSO.hpp"
#include "services/debug/DebugBannerManager.hpp"
#include "services/debug/DebugFullScreenAdsManager.hpp"
#include "services/debug/DebugManager.hpp"
#include "services/debug/DebugNativeManager.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using Game::DebugBannerManager;
using Game::DebugFullScreenAdsManager;
using Game::DebugManager;
using Game::DebugNativeManager;

namespace {

// Every line of a row or panel gets a text of its own.
struct Lines {
    GameObject* owner;
    // Names may repeat under one owner: each row adds its own "Status" child, and rows are told
    // apart by the references they keep, not by name.
    Ref<Text> make(const char* name) { return &owner->createChild(name).addComponent<Text>(); }
};

// Also takes DebugUnit1 rows through their base; their additional impressionText is left for the
// caller to fill.
void fillRow(Game::DebugUnit0& row, Lines lines) {
    row.statusText = lines.make("Status");
    row.subText = lines.make("Sub");
    row.infoText = lines.make("Info");
    row.totalRevText = lines.make("TotalRev");
}

// Fits panels whose rows are DebugUnit0, as in the banner and native panels. The full-screen panel
// has another row type and a further debug text, so fullScreenPanel wires it by hand.
template <class Panel>
void fillRowsPanel(Panel& panel, GameObject& owner) {
    Lines lines{&owner};
    panel.sourceText = lines.make("Source");
    panel.impressionText = lines.make("Impressions");
    panel.revText = lines.make("Revenue");
    panel.infoText = lines.make("Info");
    for (Game::DebugUnit0& row : panel.unit) fillRow(row, lines);
}

class DebugOverlay : public services_test::ServicesTest {
protected:
    // The default argument lets the test framework construct the fixture without arguments, while
    // the release fixture derives from it and passes false.
    explicit DebugOverlay(bool developmentBuild = true) : ServicesTest(developmentBuild) {}

    DebugFullScreenAdsManager& fullScreenPanel(const char* name) {
        GameObject& o = object(name);
        DebugFullScreenAdsManager& panel = o.addComponent<DebugFullScreenAdsManager>();
        Lines lines{&o};
        panel.sourceText = lines.make("Source");
        panel.revText = lines.make("Revenue");
        panel.infoText = lines.make("Info");
        panel.impressionText = lines.make("Impressions");
        panel.debugText = lines.make("Debug");
        for (Game::DebugUnit1& row : panel.unit) {
            fillRow(row, lines);
            row.impressionText = lines.make("RowImpressions");
        }
        return panel;
    }
    // The whole overlay, built inactive and then woken, as a scene is.
    DebugManager& fullOverlay(bool canvasOn = false) {
        GameObject& root = object("Debug");
        root.setActive(false);
        DebugManager& debug = root.addComponent<DebugManager>();
        Lines lines{&root};
        debug.versionText = lines.make("Version");
        debug.remoteStatusText = lines.make("Remote");
        debug.adsConfigText = lines.make("AdsConfig");
        debug.customConfigText = lines.make("CustomConfig");
        debug.dataNetworkText = lines.make("DataNetwork");
        debug.localNetText = lines.make("LocalNet");
        debug.debugCanvas = &object("Canvas");
        debug.openDebugBtn = &object("OpenButton");
        debug.debugPanel = &object("Panel");
        GameObject& bannerObject = object("Banner");
        debug.banner = &bannerObject.addComponent<DebugBannerManager>();
        fillRowsPanel(*debug.banner, bannerObject);
        // Only the first banner row gets a toggle, so a test can address one row with a toggle and
        // one without.
        debug.banner->unit[0].checkToggle = &bannerObject.addComponent<Toggle>();
        GameObject& nativeObject = object("Native");
        debug.native = &nativeObject.addComponent<DebugNativeManager>();
        fillRowsPanel(*debug.native, nativeObject);
        debug.interstitial = &fullScreenPanel("Interstitial");
        debug.reward = &fullScreenPanel("Reward");
        debug.appOpen = &fullScreenPanel("AppOpen");
        // The starting states are chosen so that a change can be seen: development tests start
        // with the canvas and the button off and expect them on, while the release test starts
        // with the canvas on and expects it off.
        debug.debugCanvas->setActive(canvasOn);
        debug.openDebugBtn->setActive(false);
        // Waking the root runs the set-up at once. The tests read the default texts without a
        // frame in between, so each reference has to be wired before this line.
        root.setActive(true);
        return debug;
    }
    static std::string text(const Ref<Text>& line) { return line->text; }
};

TEST_F(DebugOverlay, ADevelopmentBuildShowsTheOverlayWithItsDefaultsAndThenTheFetchedTexts) {
    Game::NetConfigsSO* settings = Game::NetConfigsSO::Ins();
    ASSERT_NE(settings, nullptr);
    // The settings are shared through Ins() and are changed before the overlay is built, because
    // its text about them is composed when it wakes.
    settings->useAppOpenAd = true;
    settings->waitAppOpenTimer = 2.5f;
    settings->appOpenIdAndroid = "app-open-unit";
    Game::RemoteConfig& config = object("Remote").addComponent<Game::RemoteConfig>();
    config.remoteService = std::make_shared<services_test::SilentRemoteService>();

    DebugManager& debug = fullOverlay();
    EXPECT_TRUE(DebugManager::IsDebug());
    EXPECT_TRUE(debug.debugCanvas->activeSelf());
    EXPECT_TRUE(debug.openDebugBtn->activeSelf());
    EXPECT_FALSE(debug.debugPanel->activeSelf());
    EXPECT_EQ(text(debug.versionText), "VER: 1.0.0");
    EXPECT_EQ(text(debug.adsConfigText), "LOADING ...");
    EXPECT_EQ(text(debug.dataNetworkText), "LOADING ...");
    EXPECT_EQ(text(debug.localNetText), "APP OPEN\n\nEnable: True\nWait time: 2.5\napp-open-unit");
    EXPECT_EQ(text(debug.banner->revText), "Total revenue: 0$");
    EXPECT_EQ(text(debug.banner->sourceText), "----");
    EXPECT_EQ(text(debug.banner->unit[2].statusText), "----");
    EXPECT_EQ(text(debug.interstitial->impressionText), "----");
    EXPECT_EQ(text(debug.appOpen->unit[1].impressionText), "----");
    EXPECT_EQ(text(debug.native->infoText), "----");

    debug.ShowDebugPanel(true);
    EXPECT_TRUE(debug.debugPanel->activeSelf());

    config.ads_config = R"({"minTimeInterstitialShow":7})";
    config.custom_config = R"({"temp":0})";
    config.data_network = "not json";
    // Raised by hand in place of a finished fetch. The three fields are filled first, so the new
    // texts are there when the overlay handles the event.
    Game::RemoteConfig::OnFetchComplete().raise();
    // Valid JSON is laid out again with four spaces per level, while text that doesn't parse is
    // shown as it came.
    EXPECT_EQ(text(debug.adsConfigText), "{\n    \"minTimeInterstitialShow\": 7\n}");
    EXPECT_EQ(text(debug.customConfigText), "{\n    \"temp\": 0\n}");
    EXPECT_EQ(text(debug.dataNetworkText), "not json");

    debug.UpdateRemoteStatusText("Fetched");
    EXPECT_EQ(text(debug.remoteStatusText), "REMOTE STT: Fetched");
}

class ReleaseDebugOverlay : public DebugOverlay {
protected:
    ReleaseDebugOverlay() : DebugOverlay(false) {}
};

TEST_F(ReleaseDebugOverlay, AReleaseBuildHidesTheOverlayAndChangesNothingInIt) {
    DebugManager& debug = fullOverlay(/*canvasOn=*/true);
    EXPECT_FALSE(debug.debugCanvas->activeSelf());
    EXPECT_FALSE(DebugManager::IsDebug());
    EXPECT_TRUE(log.has(LogLevel::Info, "NET debug: False"));
    debug.UpdateRemoteStatusText("Fetched");
    // Empty rather than "----": in a release build neither the set-up nor this call writes to the
    // line, so it still holds what the text was created with.
    EXPECT_EQ(text(debug.remoteStatusText), "");
    EXPECT_EQ(text(debug.versionText), "");
    EXPECT_EQ(text(debug.banner->revText), "");
}

TEST_F(DebugOverlay, ANativeBannerShownAfterALoadShowsItsSourceAndUnitAndHidingEmptiesTheRow) {
    // The component belongs to the scene, so the reference stays valid after the call that built
    // the overlay.
    DebugBannerManager& banner = *fullOverlay().banner;
    using F = DebugBannerManager::FORMAT;
    // In the banner panel BN_MEDIATION is row 0, NA_NETWORK2 row 1 and CO_NETWORK2 row 2.
    banner.Load(F::NA_NETWORK2, "loading", "floor 1");
    EXPECT_EQ(text(banner.unit[1].statusText), "LOADING");
    EXPECT_EQ(text(banner.unit[1].infoText), "floor 1");
    banner.Loaded(F::NA_NETWORK2, "Level eCPM: 3.5", "loaded");
    EXPECT_EQ(text(banner.unit[1].statusText), "LOADED");
    EXPECT_EQ(text(banner.unit[1].subText), "Level eCPM: 3.5");
    // Show is given no eCPM. The panel's info line repeats what Loaded left in the row's sub line,
    // so this result depends on Loaded having come first.
    banner.Show(F::NA_NETWORK2, "on screen");
    EXPECT_EQ(text(banner.sourceText), "NA_NETWORK2");
    EXPECT_EQ(text(banner.infoText), "Level eCPM: 3.5");
    EXPECT_EQ(text(banner.unit[1].statusText), "SHOWING");
    EXPECT_EQ(text(banner.unit[1].subText), "Level eCPM: 3.5");
    EXPECT_EQ(text(banner.unit[1].infoText), "on screen");
    // The other rows are left alone.
    EXPECT_EQ(text(banner.unit[0].statusText), "----");

    banner.Hide(F::NA_NETWORK2);
    EXPECT_EQ(text(banner.unit[1].statusText), "HIDE");
    // Hiding leaves empty lines, not the "----" written by the set-up.
    EXPECT_EQ(text(banner.unit[1].subText), "");
    EXPECT_EQ(text(banner.unit[1].infoText), "");

    banner.LoadFail(F::BN_MEDIATION, "no fill", "code 204");
    EXPECT_EQ(text(banner.unit[0].statusText), "LOADFAIL");
    EXPECT_EQ(text(banner.unit[0].subText), "no fill");
    banner.SetCheckToggle(F::BN_MEDIATION, true);
    EXPECT_TRUE(banner.unit[0].checkToggle->isOn());
    // Nothing is asserted after this call: the test passes if it returns although row 2 has no
    // toggle to set.
    banner.SetCheckToggle(F::CO_NETWORK2, true);  // a row without a toggle
}

TEST_F(DebugOverlay, PaidRevenueAddsUpPerPanelAndPerRow) {
    DebugManager& debug = fullOverlay();
    DebugNativeManager& native = *debug.native;
    // The same format name is row 0 here but row 1 in the banner panel, as each panel has a FORMAT
    // of its own.
    native.UpdateRev(DebugNativeManager::FORMAT::NA_NETWORK2, 0.01, "USD");
    native.UpdateRev(DebugNativeManager::FORMAT::NA_NETWORK2, 0.01, "USD");
    EXPECT_EQ(native.impression, 2);
    EXPECT_DOUBLE_EQ(native.totalRev, 0.02);
    EXPECT_EQ(text(native.revText), "Total revenue: 0.02USD");
    EXPECT_EQ(text(native.impressionText), "Paid rev count: 2");
    EXPECT_EQ(text(native.unit[0].totalRevText), "Total revenue: 0.02USD | Count: 2");

    DebugBannerManager& banner = *debug.banner;
    banner.UpdateRev(DebugBannerManager::FORMAT::BN_MEDIATION, 0.5, "USD");
    banner.UpdateRev(DebugBannerManager::FORMAT::CO_NETWORK2, 0.25, "EUR");
    // The panel's total covers all its rows, 0.5 + 0.25 = 0.75, and its count of 2 covers one
    // payment in each of two rows.
    EXPECT_EQ(text(banner.revText), "Total revenue: 0.75$");
    EXPECT_EQ(text(banner.impressionText), "Paid rev count: 2");
    EXPECT_EQ(text(banner.unit[0].totalRevText), "Total revenue: 0.5USD | Count: 1");
    EXPECT_EQ(text(banner.unit[2].totalRevText), "Total revenue: 0.25EUR | Count: 1");

    DebugFullScreenAdsManager& rewarded = *debug.reward;
    using F = DebugFullScreenAdsManager::FORMAT;
    // Loaded comes first so that the row has a sub line, which has to survive the revenue report
    // that follows.
    rewarded.Loaded(F::NETWORK2, "Level eCPM: 8", "ok");
    rewarded.UpdateRev(F::NETWORK2, 0.125, "USD");
    rewarded.UpdateRev(F::MEDIATION, 0.25, "USD");
    // The source line names the format that paid last, while the totals cover both: 0.125 + 0.25 =
    // 0.375.
    EXPECT_EQ(text(rewarded.sourceText), "MEDIATION");
    EXPECT_EQ(text(rewarded.impressionText), "Paid rev count: 2");
    EXPECT_EQ(text(rewarded.revText), "Total revenue: 0.375USD");
    // A revenue report also moves its row on to DISPLAYED; no separate call is made for that.
    EXPECT_EQ(text(rewarded.unit[1].statusText), "DISPLAYED");
    EXPECT_EQ(text(rewarded.unit[1].subText), "Level eCPM: 8");
    EXPECT_EQ(text(rewarded.unit[1].impressionText), "Paid rev count: 1");
    EXPECT_EQ(text(rewarded.unit[1].totalRevText), "Total revenue: 0.125$");
    // Totals start again with each run of the overlay's set-up.
    rewarded.Init();
    // Running Init on the panel alone is enough to bring the count back to zero and the row texts
    // back to "----".
    EXPECT_EQ(rewarded.impression, 0);
    EXPECT_EQ(text(rewarded.unit[1].totalRevText), "----");
}

TEST_F(DebugOverlay, AFullScreenRowShowsEachStepOfItsUnit) {
    DebugFullScreenAdsManager& panel = *fullOverlay().interstitial;
    using F = DebugFullScreenAdsManager::FORMAT;
    struct Step {
        // The functions capture the panel by reference and run only in the loop below, one after
        // another on the same row.
        std::function<void()> report;
        const char *status, *sub, *info;
    };
    // The order of the steps matters, because Load and TimeOut leave the info line as it is. After
    // Load it still shows "----" from the set-up, and after TimeOut it still shows "by player"
    // from Dismissed. TimeOut also reports the status DISMISSED and has no name of its own.
    const Step steps[] = {
        {[&] { panel.Load(F::MEDIATION, "unit-fa"); }, "LOADING", "unit-fa", "----"},
        {[&] { panel.Loaded(F::MEDIATION, "Level eCPM: 2", "ready"); }, "LOADED", "Level eCPM: 2", "ready"},
        {[&] { panel.DisplayFail(F::MEDIATION, "busy", "code 3"); }, "DISPLAYFAIL", "busy", "code 3"},
        {[&] { panel.Dismissed(F::MEDIATION, "closed", "by player"); }, "DISMISSED", "closed", "by player"},
        {[&] { panel.TimeOut(F::MEDIATION, "timed out"); }, "DISMISSED", "timed out", "by player"},
        {[&] { panel.LoadFail(F::MEDIATION, "no fill", "code 204"); }, "LOADFAIL", "no fill", "code 204"},
    };
    for (const Step& step : steps) {
        step.report();
        SCOPED_TRACE(step.status);
        EXPECT_EQ(text(panel.unit[0].statusText), step.status);
        EXPECT_EQ(text(panel.unit[0].subText), step.sub);
        EXPECT_EQ(text(panel.unit[0].infoText), step.info);
        // Each step is reported for MEDIATION, which is row 0, so the neighbouring row has to keep
        // its default text throughout.
        EXPECT_EQ(text(panel.unit[1].statusText), "----");
    }
}

}  // namespace
