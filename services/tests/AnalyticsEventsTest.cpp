/*
 * Checks what leaves the game when analytics are sent, first against a sink in memory and then
 * against the store that writes JSON lines to disk. A shared helper makes the same five sends in
 * each setting, so the tests differ only in what stands behind the facade and whether the services
 * count as initialised. That readiness flag on the remote configuration decides whether a send is
 * delivered or lost. The file tests read the lines back and rely on their order matching the order
 * of the calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.hpp"
#include "engine/io/Json.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/analytics/AnalyticsEvents.hpp"
#include "services/analytics/LocalAnalytics.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using Game::AnalyticsEvents;
using Game::AnalyticsParameter;
using Game::MemoryAnalytics;
using Game::RemoteConfig;

namespace {

using Event = MemoryAnalytics::Event;

// The sink is not set up here; a test asks for it with readyAnalytics, which lets one test send
// before any configuration exists.
class Analytics : public services_test::ServicesTest {
protected:
    // Every kind of send the services library makes, once.
    static void sendOneOfEach() {
        AnalyticsEvents::LogEvent("show_fa_max");
        AnalyticsEvents::LogEvent("show_reward_admob", AnalyticsParameter("value", 12.5));
        // Mixes a fractional and an integer value in one event, so both kinds of number pass
        // through each sink.
        AnalyticsEvents::LogEvent("load_fa_admob_fail",
                                  {AnalyticsParameter("value", 3.25), AnalyticsParameter("admob_order", 2)});
        // One call with two results: an ad_impression event and a separate revenue record for
        // attribution. The five calls here thus give five events and one revenue record.
        AnalyticsEvents::LogEventAdsImpression("applovin_max_sdk", "unit-7", "gameplay_pause", "INTER", 0.0125, "USD",
                                               "AppLovin");
        AnalyticsEvents::TrackScene("Main Menu");
    }
};

TEST_F(Analytics, EachSendGoesOutWithItsExactNameAndParametersInOrder) {
    MemoryAnalytics& sink = readyAnalytics();
    sendOneOfEach();
    const std::vector<Event> expected = {
        {"show_fa_max", {}},
        {"show_reward_admob", {{"value", 12.5}}},
        {"load_fa_admob_fail", {{"value", 3.25}, {"admob_order", 2}}},
        {"ad_impression",
         {{"ad_platform", "applovin_max_sdk"},
          {"ad_unit_name", "unit-7"},
          {"ad_format", "INTER"},
          {"value", 0.0125},
          {"currency", "USD"},
          {"ad_source", "AppLovin"}}},
        {"screen_view", {{"screen_name", "main_menu"}, {"screen_class", "GameActivity"}}},
    };
    // Events compare as a whole, so a renamed event, a missing parameter or a changed parameter
    // order fails here. The scene name arrives converted, "Main Menu" as "main_menu", and
    // screen_class is added by the facade.
    EXPECT_EQ(sink.events, expected);
    // The placement goes to attribution only.
    EXPECT_EQ(
        sink.revenues,
        (std::vector<Game::AdRevenue>{{"applovin_max_sdk", 0.0125, "USD", "AppLovin", "unit-7", "gameplay_pause"}}));
}

// An interstitial request is reported only if it passes the policy, while a rewarded request is
// reported whatever its placement.
TEST_F(Analytics, TheFacadeReportsEveryPassedInterstitialAndEveryRewardedRequest) {
    MemoryAnalytics& sink = readyAnalytics();
    GameObject& root = object("Ads");
    Game::AdsManager& ads = root.addComponent<Game::AdsManager>();
    services_test::ScriptedAdsCore& core = root.addComponent<services_test::ScriptedAdsCore>();
    // The scripted core is put in place before Init, so the requests below reach it and not a real
    // ad network.
    ads.Level1MediationIns = &core;
    // The first text, for the network, is left empty; only the policy matters here. A timeShow of
    // 0 makes the first placement due at once, while 100 keeps the second from being due in a test
    // where no time passes.
    Game::AdsManager::Init("{}",
                           R"({"isEnableInterstitial":true,"interstitial":[{"pos":"gameplay_inout_car","timeShow":0},
                                                                                {"pos":"menu_play","timeShow":100}]})");
    Game::AdsManager::ShowInterstitial("gameplay_inout_car", [] {});
    Game::AdsManager::ShowInterstitial("menu_play", [] {});           // not due: not reported
    Game::AdsManager::ShowInterstitial("shop_clickCategory", [] {});  // no entry: not reported
    // The placement is appended as given, so an empty one still yields an event, "show_rw_" with
    // nothing after it.
    for (const char* placement : {"", "money", "gems"}) Game::AdsManager::ShowRewardVideo(placement, [] {});
    EXPECT_EQ(sink.eventNames(),
              (std::vector<std::string>{"show_fa_gameplay_inout_car", "show_rw_", "show_rw_money", "show_rw_gems"}));
    for (const Event& e : sink.events) EXPECT_TRUE(e.parameters.empty()) << e.name;
}

// Covers two early states: no remote configuration at all, and one that exists with its flag still
// off. The first must also get through without a sink to talk to.
TEST_F(Analytics, SendsBeforeTheServicesAreInitialisedAreDroppedNotQueued) {
    sendOneOfEach();  // no remote configuration at all
    MemoryAnalytics& sink = readyAnalytics();
    // The flag is turned off again after the sink was made ready, so an empty sink can only mean
    // that the sends were dropped.
    RemoteConfig::Ins()->isServicesInitialized = false;
    sendOneOfEach();
    EXPECT_TRUE(sink.events.empty());
    EXPECT_TRUE(sink.revenues.empty()) << "the attribution record of an early impression is lost too";

    // A user property needs no readiness.
    AnalyticsEvents::SetUserProperty("vip_level", "3");
    EXPECT_EQ(sink.userProperties, (std::vector<std::pair<std::string, std::string>>{{"vip_level", "3"}}));

    RemoteConfig::Ins()->isServicesInitialized = true;
    AnalyticsEvents::LogEvent("show_fa_menu_play");
    // Comparing the full list of names proves two things at once: the new event arrived, and none
    // of the ten earlier calls were replayed.
    EXPECT_EQ(sink.eventNames(), (std::vector<std::string>{"show_fa_menu_play"})) << "nothing held back arrives late";
}

// Each blank turns into its own underscore. Nothing is trimmed or merged, so two leading blanks
// give two leading underscores, and an empty name stays empty.
TEST(AnalyticsScreenName, IsTheSceneNameInLowerCaseWithUnderscoresForBlanks) {
    EXPECT_EQ(AnalyticsEvents::ScreenName("Main Menu"), "main_menu");
    EXPECT_EQ(AnalyticsEvents::ScreenName("Game"), "game");
    EXPECT_EQ(AnalyticsEvents::ScreenName("Performance Detecting Scene"), "performance_detecting_scene");
    EXPECT_EQ(AnalyticsEvents::ScreenName("  Two  Blanks"), "__two__blanks");
    EXPECT_EQ(AnalyticsEvents::ScreenName(""), "");
}

TEST_F(Analytics, WithAnalyticsDebuggableEachSendIsAlsoLogged) {
    // The returned sink is not needed, but the services have to be ready for the sends to go
    // through.
    readyAnalytics();
    Game::NetConfigsSO::Ins()->analyticsDebuggable = true;
    AnalyticsEvents::LogEvent("show_rw_money");
    AnalyticsEvents::TrackScene("Game");
    // The log shows the scene name as it was passed, "Game", not the lower-case form that is sent.
    EXPECT_TRUE(log.has(LogLevel::Info, "<color=blue>Analytics</color> event: show_rw_money"));
    EXPECT_TRUE(log.has(LogLevel::Info, "<color=blue>Analytics</color> scene: Game"));
    Game::NetConfigsSO::Ins()->analyticsDebuggable = false;
    // Without this the entries logged above would still be there and the check for an empty log
    // would fail.
    log.clear();
    AnalyticsEvents::LogEvent("show_rw_money");
    EXPECT_TRUE(log.entries().empty());
}

// Parses each line on its own, since the file as a whole is a sequence of JSON values and not one
// JSON document. The result keeps the order of the file.
std::vector<Json> fileLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(parseJson(line));
    return lines;
}

TEST_F(Analytics, TheGameKeepsEverySendAsAJsonLineInItsDataFolder) {
    // A remote configuration without services given makes the local store.
    RemoteConfig& config = object("Remote").addComponent<RemoteConfig>();
    // A remote service is supplied but no analytics service, so only the analytics side falls back
    // to the local store. Both members are set before the frame below runs.
    config.remoteService = std::make_shared<services_test::SilentRemoteService>();
    config.isServicesInitialized = true;
    frame();
    sendOneOfEach();
    AnalyticsEvents::SetUserProperty("vip_level", "3");

    const std::filesystem::path file = engine.files().persistentDataPath() / "analytics.jsonl";
    const std::vector<Json> lines = fileLines(file);
    // Five events, one attribution line and one user property make seven. The attribution line
    // follows its ad_impression directly, at index 4 after index 3, which pushes screen_view to 5.
    ASSERT_EQ(lines.size(), 7u);
    // The test clock stands still, so lines written at different points of the test carry the same
    // time.
    const std::string time = "2025-01-01T12:00:00.0000000Z";
    EXPECT_EQ(
        lines[0],
        (Json{{"service", "analytics"}, {"event", "show_fa_max"}, {"parameters", Json::array()}, {"time", time}}));
    // Parameters are stored as an array of name and value pairs, because an object would not
    // promise to keep their order.
    EXPECT_EQ(lines[2].at("parameters"),
              Json::parse(R"([{"name":"value","value":3.25},{"name":"admob_order","value":2}])"));
    std::vector<std::string> impressionNames;
    for (const Json& p : lines[3].at("parameters")) impressionNames.push_back(p.at("name").get<std::string>());
    EXPECT_EQ(impressionNames,
              (std::vector<std::string>{"ad_platform", "ad_unit_name", "ad_format", "value", "currency", "ad_source"}));
    EXPECT_EQ(lines[4], (Json{{"service", "attribution"},
                              {"source", "applovin_max_sdk"},
                              {"revenue", 0.0125},
                              {"currency", "USD"},
                              {"network", "AppLovin"},
                              {"unit", "unit-7"},
                              {"placement", "gameplay_pause"},
                              {"time", time}}));
    EXPECT_EQ(lines[5].at("event"), "screen_view");
    // A user property line has no event member; its name and value take that place, and the value
    // stays text.
    EXPECT_EQ(lines[6],
              (Json{{"service", "analytics"}, {"name", "vip_level"}, {"user_property", "3"}, {"time", time}}));
}

TEST_F(Analytics, ALocalStoreThatCannotWriteSaysSoOnceAndDropsTheLines) {
    // The parent folder does not exist, which is what makes each write fail.
    const std::filesystem::path folder = engine.files().persistentDataPath() / "no-such-folder" / "analytics.jsonl";
    Game::LocalAnalytics store(folder, wallClock);
    const std::vector<AnalyticsParameter> none;
    store.LogEvent("show_fa_max", none);
    store.LogEvent("show_fa_max", none);
    store.TrackAdRevenue({});
    // Three sends give a single error, so a broken disk does not flood the log during play.
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // The store must not create the missing folder on its own either.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(Analytics, ALocalStoreAppendsToWhatEarlierRunsWrote) {
    const std::filesystem::path file = engine.files().persistentDataPath() / "analytics.jsonl";
    const std::vector<AnalyticsParameter> none;
    {
        // The inner scope destroys the first store before the second opens the same file, as
        // happens between two runs of the game.
        Game::LocalAnalytics first(file, wallClock);
        first.LogEvent("first_run", none);
    }
    Game::LocalAnalytics second(file, wallClock);
    second.LogEvent("second_run", none);
    const std::vector<Json> lines = fileLines(file);
    // One line would mean that opening the store had cut off what the first one wrote.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("event"), "first_run");
    EXPECT_EQ(lines[1].at("event"), "second_run");
}

}  // namespace
