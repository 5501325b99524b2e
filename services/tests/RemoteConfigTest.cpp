/*
 * Plays the start-up of RemoteConfig against a scripted service that answers without a network,
 * and checks which texts a run reads, stores, announces and hands to the ads. The fixture joins
 * the ads facade, a recording back-end, the configuration and a subscriber in one scene. A test
 * sets the script and the stored or shipped texts first and runs frames afterwards, because the
 * defaults are already chosen in the first two. Some tests skip the service and pass texts
 * straight to RefrectProperties. The two at the end work without the fixture, on a bare engine and
 * on the shipped settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/Preferences.hpp"
#include "foundation/common/LoadSource.hpp"
#include "services/RemoteConfig.hpp"
#include "services/ads/ConstValue.hpp"
#include "services/analytics/AnalyticsEvents.hpp"
#include "services/config/RemoteConfigServiceSettings.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using Game::AdsManager;
using Game::RemoteConfig;

namespace {

// These differ from the fixture's shipped texts in the values checked: remote-fa against
// shipped-fa, 42 against 7 and temp 1 against 0.
const std::string kNetwork = R"({"typeMediation":0,"maxInforIns":{"idFA":"remote-fa"}})";
const std::string kPolicy = R"({"isEnableInterstitial":true,"minTimeInterstitialShow":42})";
const std::string kCustom = R"({"temp":1})";

// The remote-configuration service as the test plays it: every call answers
// at once (the task is done when the routine first looks, a frame later).
class ScriptedRemoteService final : public Game::RemoteConfigService {
public:
    // Tests change these members before they run frames; the calls below read them at the moment
    // they are made.
    Game::DependencyStatus dependencies = Game::DependencyStatus::Available;
    Game::TaskOutcome fetchOutcome = Game::TaskOutcome::Completed;
    // The first time is the end of a throttling and the second the time of the last fetch. They
    // differ, 12:30:00 and 12:00:05, so a status line that showed the wrong one would be noticed.
    Game::ConfigInfo info{Game::LastFetchStatus::Success, Game::FetchFailureReason::None,
                          DateTime::fromParts(2025, 1, 1, 12, 30, 0, 0, DateKind::Utc),
                          DateTime::fromParts(2025, 1, 1, 12, 0, 5, 0, DateKind::Utc)};
    std::map<std::string, std::string> remote;  // what a fetch brings

    // Calls are noted in the order they arrive, so one comparison checks both which steps ran and
    // their sequence.
    std::vector<std::string> calls;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> active;

    std::shared_ptr<Game::ServiceTask<Game::DependencyStatus>> CheckAndFixDependencies() override {
        calls.push_back("CheckAndFixDependencies");
        auto task = std::make_shared<Game::ServiceTask<Game::DependencyStatus>>();
        // The task completes even when the dependencies are unavailable; the bad news is in its
        // result, not in its outcome.
        task->finish(Game::TaskOutcome::Completed, dependencies);
        return task;
    }
    void SetDefaults(const std::map<std::string, std::string>& values) override {
        calls.push_back("SetDefaults");
        defaults = values;
    }
    std::shared_ptr<Game::ServiceTask<Game::NoResult>> Fetch(double cacheAgeSeconds) override {
        // The age is cut to whole seconds for the log. "Fetch 0" therefore stands for a request
        // that accepts no older cached answer.
        calls.push_back("Fetch " + std::to_string(static_cast<int>(cacheAgeSeconds)));
        auto task = std::make_shared<Game::ServiceTask<Game::NoResult>>();
        task->finish(fetchOutcome);
        return task;
    }
    void Activate() override {
        calls.push_back("Activate");
        // Fetched texts become readable here and not in Fetch, so a run that forgot to activate
        // would still read its defaults. The whole set is replaced: a key the fetch did not bring
        // falls back to its default.
        active = remote;
    }
    Game::ConfigInfo Info() const override { return info; }
    std::string GetValue(std::string_view key) const override {
        // The map is ordered by std::string with the plain comparison, which cannot look up a
        // string_view, so the key is copied first.
        const std::string k(key);
        // Activated values win over defaults, and a key in neither map gives an empty string.
        if (const auto it = active.find(k); it != active.end()) return it->second;
        if (const auto it = defaults.find(k); it != defaults.end()) return it->second;
        return {};
    }
};

// A subscriber as the game's custom configuration holder is one: it reads the
// custom text when the fetch completes.
class CustomConfigReader : public Behaviour {
public:
    std::vector<std::string> seen;
    void onWake() override { RemoteConfig::OnFetchComplete().add(*this, &CustomConfigReader::OnFetched); }
    // The text is read from the instance during the announcement, so an entry also proves that the
    // new text was in place before subscribers were told. One entry is added per announcement.
    void OnFetched() { seen.push_back(RemoteConfig::Ins()->custom_config); }
};

class Remote : public services_test::ServicesTest {
protected:
    Remote() {
        GameObject& root = object("Ads");
        facade = &root.addComponent<AdsManager>();
        backEnd = &root.addComponent<services_test::ScriptedAdsCore>();
        facade->Level1MediationIns = backEnd;
        config = &root.addComponent<RemoteConfig>();
        auto scripted = std::make_shared<ScriptedRemoteService>();
        // The plain pointer is kept for the tests to script and inspect the service; the
        // component's shared pointer keeps the object alive.
        service = scripted.get();
        // The scripted service has to be in place before the first frame runs, as the start-up
        // makes its first call to the service in the early frames.
        config->remoteService = scripted;
        auto memory = std::make_shared<Game::MemoryAnalytics>();
        config->analyticsService = memory;
        config->attributionService = memory;
        // One in-memory object serves as both the analytics and the attribution service, and this
        // pointer lets a test look at the events it received.
        analytics = memory.get();
        reader = &object("GameManagerCustom").addComponent<CustomConfigReader>();
        overlay();
        shipped = Game::NetConfigsSO::Ins();
        // The settings object is overwritten with short texts, so the tests do not depend on the
        // contents of the shipped asset, which has a test of its own below.
        shipped->dataNetworkAndroid = R"({"typeMediation":0,"maxInforIns":{"idFA":"shipped-fa"}})";
        shipped->adsConfigsAndroid = R"({"minTimeInterstitialShow":7})";
        shipped->customConfigsAndroid = R"({"temp":0})";
    }

    // The start-up runs over the first frames; a few more change nothing.
    void start() { frames(6); }
    std::string cached(std::string_view key) { return engine.prefs().getString(key); }

    AdsManager* facade = nullptr;
    services_test::ScriptedAdsCore* backEnd = nullptr;
    RemoteConfig* config = nullptr;
    ScriptedRemoteService* service = nullptr;
    CustomConfigReader* reader = nullptr;
    Game::NetConfigsSO* shipped = nullptr;
};

TEST_F(Remote, TheFirstRunStartsFromTheShippedTextsAndCachesWhatTheFetchBrought) {
    service->remote = {{"dataNetwork", kNetwork}, {"ads_config", kPolicy}, {"custom_config", kCustom}};
    // The instance is known as soon as the component has been added, while the services count as
    // initialised after frames have run.
    EXPECT_EQ(RemoteConfig::Ins(), config);
    EXPECT_FALSE(config->isServicesInitialized);
    start();

    // The defaults are handed over before the fetch starts, so the service has an answer for each
    // key however the fetch ends, and activation follows a successful fetch.
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"CheckAndFixDependencies", "SetDefaults", "Fetch 0", "Activate"}));
    EXPECT_EQ(service->defaults,
              (std::map<std::string, std::string>{{"dataNetwork", shipped->dataNetworkAndroid},
                                                  {"ads_config", shipped->adsConfigsAndroid},
                                                  {"custom_config", shipped->customConfigsAndroid}}));
    EXPECT_EQ(config->dependencyStatus, Game::DependencyStatus::Available);
    EXPECT_TRUE(config->isServicesInitialized);
    EXPECT_TRUE(config->isDataFetched);
    EXPECT_EQ(config->data_network, kNetwork);
    EXPECT_EQ(config->ads_config, kPolicy);
    EXPECT_EQ(config->custom_config, kCustom);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{kCustom})) << "announced once";
    // The stored texts are what the next run uses as its defaults.
    EXPECT_EQ(cached("dataNetwork"), kNetwork);
    EXPECT_EQ(cached("ads_config"), kPolicy);
    EXPECT_EQ(cached("custom_config"), kCustom);
    EXPECT_EQ(remoteStatusLine(),
              "REMOTE STT: Remote data loaded and ready (last fetch time 2025-01-01T12:00:05.0000000Z).");

    // The facade was started once, with the network and policy texts.
    EXPECT_EQ(backEnd->calls, (std::vector<std::string>{"Init"}));
    ASSERT_TRUE(backEnd->initWith);
    EXPECT_EQ(backEnd->initWith->MaxInforIns().IdFA(), "remote-fa");
    EXPECT_EQ(facade->AdsConfig().MinTimeInterstitialShow(), 42.0f);
}

// A fetch that does not succeed leaves the defaults in place; the run still
// announces the end of the fetch once and starts the ads with the defaults.
struct FetchEndCase {
    const char* what;
    // A fetch can fail at two levels: the task itself may be cancelled or faulted, or it may
    // complete while the service's info reports a status that is not a success.
    Game::TaskOutcome outcome;
    Game::LastFetchStatus status;
    Game::FetchFailureReason reason;
    std::string statusLine;
};

void PrintTo(const FetchEndCase& row, std::ostream* os) { *os << row.what; }

class FetchEnd : public Remote, public ::testing::WithParamInterface<FetchEndCase> {};

TEST_P(FetchEnd, TheRunGoesOnWithTheDefaults) {
    const FetchEndCase& row = GetParam();
    // The scripted service does hold new texts, so a run that activated them by mistake would be
    // seen in the values below.
    service->remote = {{"dataNetwork", kNetwork}, {"ads_config", kPolicy}, {"custom_config", kCustom}};
    service->fetchOutcome = row.outcome;
    service->info.lastFetchStatus = row.status;
    service->info.lastFetchFailureReason = row.reason;
    start();

    EXPECT_EQ(remoteStatusLine(), "REMOTE STT: " + row.statusLine);
    EXPECT_EQ(service->calls, (std::vector<std::string>{"CheckAndFixDependencies", "SetDefaults", "Fetch 0"}))
        << "nothing fetched is activated";
    // Subscribers are told even after a failed fetch, and by then the custom text is the default
    // one.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{shipped->customConfigsAndroid}));
    EXPECT_EQ(config->data_network, shipped->dataNetworkAndroid);
    // The shipped text used as a fallback is stored like a fetched one.
    EXPECT_EQ(cached("ads_config"), shipped->adsConfigsAndroid);
    ASSERT_TRUE(backEnd->initWith);
    EXPECT_EQ(backEnd->initWith->MaxInforIns().IdFA(), "shipped-fa");
    EXPECT_EQ(facade->AdsConfig().MinTimeInterstitialShow(), 7.0f);
}

// In the first two rows the info says Success and yet the line reads "Fetch canceled", so the
// task's outcome is looked at before the status. In the failure rows the reason decides: Throttled
// names the end time, another reason gives the general text.
INSTANTIATE_TEST_SUITE_P(
    Remote, FetchEnd,
    ::testing::Values(FetchEndCase{"Cancelled", Game::TaskOutcome::Cancelled, Game::LastFetchStatus::Success,
                                   Game::FetchFailureReason::None, "Fetch canceled"},
                      FetchEndCase{"Faulted", Game::TaskOutcome::Faulted, Game::LastFetchStatus::Success,
                                   Game::FetchFailureReason::None, "Fetch canceled"},
                      FetchEndCase{"Pending", Game::TaskOutcome::Completed, Game::LastFetchStatus::Pending,
                                   Game::FetchFailureReason::None, "Latest Fetch call still pending."},
                      FetchEndCase{"Throttled", Game::TaskOutcome::Completed, Game::LastFetchStatus::Failure,
                                   Game::FetchFailureReason::Throttled,
                                   "Fetch throttled until 2025-01-01T12:30:00.0000000Z"},
                      FetchEndCase{"Failed", Game::TaskOutcome::Completed, Game::LastFetchStatus::Failure,
                                   Game::FetchFailureReason::Error, "Fetch failed for unknown reason"}),
    [](const ::testing::TestParamInfo<FetchEndCase>& info) { return std::string(info.param.what); });

TEST_F(Remote, UnavailableDependenciesStopTheStartAndAnalyticsStaysSilent) {
    service->dependencies = Game::DependencyStatus::UnavailableMissing;
    start();
    EXPECT_TRUE(
        log.has(LogLevel::Error, "RemoteConfig: resolving the services' dependencies failed: UnavailableMissing"));
    // The routine ends after the first call: no defaults are set, nothing is fetched, and
    // subscribers hear nothing because no attempt was completed.
    EXPECT_EQ(service->calls, (std::vector<std::string>{"CheckAndFixDependencies"}));
    EXPECT_EQ(config->dependencyStatus, Game::DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(config->isServicesInitialized);
    EXPECT_FALSE(config->isDataFetched);
    EXPECT_TRUE(reader->seen.empty());
    EXPECT_TRUE(backEnd->calls.empty()) << "no ads in this run";
    // Not even the shipped texts are stored, so a later run does not mistake them for the result
    // of an earlier one.
    EXPECT_FALSE(engine.prefs().has("dataNetwork"));
    // With the services not initialised, the event is dropped before it reaches the analytics
    // service.
    Game::AnalyticsEvents::LogEvent("show_fa_menu_play");
    EXPECT_TRUE(analytics->events.empty());
}

// Which default each key gets, and what the status line says of the cache.
struct CacheCase {
    const char* what;
    std::map<std::string, std::string> cache;  // stored by an earlier run
    // The word "shipped" is a marker for the key's shipped text. The table is built before a
    // fixture exists, so the test puts the real text in later.
    std::map<std::string, std::string> defaults;
    const char* statusLine;
    int warnings;
};

void PrintTo(const CacheCase& row, std::ostream* os) { *os << row.what; }

class CachedDefaults : public Remote, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CachedDefaults, AreTheLastGoodRunsTextsElseTheShippedOnes) {
    const CacheCase& row = GetParam();
    // The store is filled before the first frame, because the defaults are chosen within the two
    // frames that follow.
    for (const auto& [key, text] : row.cache) engine.prefs().setString(key, text);
    // A pending status keeps the scripted fetch from bringing anything, so the defaults can still
    // be seen once the start-up is over.
    service->info.lastFetchStatus = Game::LastFetchStatus::Pending;
    frames(2);  // up to the defaults
    EXPECT_EQ(remoteStatusLine(), std::string("REMOTE STT: ") + row.statusLine);
    std::map<std::string, std::string> expected = row.defaults;
    // The marker is replaced according to the key; texts written out in the row stay as they are.
    for (auto& [key, text] : expected)
        if (text == "shipped")
            text = key == "dataNetwork"  ? shipped->dataNetworkAndroid
                   : key == "ads_config" ? shipped->adsConfigsAndroid
                                         : shipped->customConfigsAndroid;
    EXPECT_EQ(service->defaults, expected);
    EXPECT_TRUE(config->isServicesInitialized);
    EXPECT_EQ(log.count(LogLevel::Warning), static_cast<std::size_t>(row.warnings));
    start();
    // After the remaining frames the run still reads the default, since nothing was activated.
    EXPECT_EQ(config->data_network, expected.at("dataNetwork"));
}

// Each key is decided on its own: with just the policy stored, that text is used while the other
// two are the shipped ones, and the line still says "cache: False". In the last row a cut-off text
// and an array are both rejected, with one warning each, whereas the absent ads_config is no cause
// for a warning.
INSTANTIATE_TEST_SUITE_P(
    Remote, CachedDefaults,
    ::testing::Values(CacheCase{"NothingCached",
                                {},
                                {{"dataNetwork", "shipped"}, {"ads_config", "shipped"}, {"custom_config", "shipped"}},
                                "RemoteConfig configured and ready, cache: False",
                                0},
                      CacheCase{"AllCached",
                                {{"dataNetwork", kNetwork}, {"ads_config", kPolicy}, {"custom_config", kCustom}},
                                {{"dataNetwork", kNetwork}, {"ads_config", kPolicy}, {"custom_config", kCustom}},
                                "RemoteConfig configured and ready, cache: True",
                                0},
                      CacheCase{"PolicyCachedNetworkNot",
                                {{"ads_config", kPolicy}},
                                {{"dataNetwork", "shipped"}, {"ads_config", kPolicy}, {"custom_config", "shipped"}},
                                "RemoteConfig configured and ready, cache: False",
                                0},
                      CacheCase{"MalformedCachedTexts",
                                {{"dataNetwork", R"({"typeMediation":)"}, {"custom_config", "[1]"}},
                                {{"dataNetwork", "shipped"}, {"ads_config", "shipped"}, {"custom_config", "shipped"}},
                                "RemoteConfig configured and ready, cache: False",
                                2}),
    [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.what); });

TEST_F(Remote, AMalformedTextIsNeverCached) {
    // The fetch brings no custom text in this test, so the broken shipped one is what the service
    // returns for that key.
    shipped->customConfigsAndroid = "{broken";
    engine.prefs().setString("ads_config", kPolicy);
    // One text is not JSON; the other is valid JSON but an array, and a text has to be an object
    // to be stored.
    service->remote = {{"ads_config", "not json at all"}, {"dataNetwork", "[]"}};
    start();
    EXPECT_EQ(config->custom_config, "{broken") << "the run reads what the service holds";
    EXPECT_FALSE(engine.prefs().has("custom_config"));
    // The run itself reads the bad fetched policy, but the store keeps the earlier one, so the
    // next run can start from a readable text.
    EXPECT_EQ(cached("ads_config"), kPolicy) << "the last good text stays";
    EXPECT_FALSE(engine.prefs().has("dataNetwork"));
    EXPECT_EQ(reader->seen.size(), 1u);
    EXPECT_EQ(facade->AdsCoreIns(), nullptr) << "unreadable texts leave the run without ads";
}

TEST_F(Remote, AThrowingSubscriberNeitherStopsTheOthersNorTheAds) {
    // The exception must end up in the log and not leave RefrectProperties, or the steps after the
    // announcement would be lost.
    const ListenerId bad = RemoteConfig::OnFetchComplete().add([] { throw Error("Invalid JSON: bad custom text"); });
    // The texts are passed in the order network, policy, custom, without the service taking part.
    // The custom one is malformed, so it reaches the subscriber as it stands but is not stored.
    config->RefrectProperties({kNetwork, kPolicy, "not json"});
    RemoteConfig::OnFetchComplete().remove(bad);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"not json"}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Exception, "bad custom text"));
    // The ads need the network and policy texts, so neither the bad custom text nor the exception
    // holds them back.
    EXPECT_EQ(backEnd->calls, (std::vector<std::string>{"Init"}));
    EXPECT_EQ(cached("dataNetwork"), kNetwork);
    EXPECT_FALSE(engine.prefs().has("custom_config"));
}

TEST_F(Remote, EveryCompletedAttemptIsAnnounced) {
    config->RefrectProperties({kNetwork, kPolicy, kCustom});
    // An empty object is still a JSON object, so it is stored and replaces the fuller text of the
    // first call.
    config->RefrectProperties({"{}", "{}", "{}"});
    EXPECT_EQ(reader->seen, (std::vector<std::string>{kCustom, "{}"}));
    EXPECT_EQ(cached("custom_config"), "{}");
}

TEST(RemoteConfigOutsideAnEngineRun, NothingIsCachedBeforeTheFirstFetch) {
    FixedWallClock clock;
    Engine host(services_test::servicesOptions(clock, false));
    // A missing entry is reported as nullopt, which keeps "nothing stored" apart from a stored
    // text.
    EXPECT_EQ(RemoteConfig::CachedText("custom_config"), std::nullopt);
    EXPECT_EQ(RemoteConfig::Ins(), nullptr) << "the instance of an earlier test went with its engine";
}

TEST(ShippedServicesSettings, TheTextsAreCompleteRecordsAndTheServiceHasNoAddress) {
    FixedWallClock clock;
    Engine host(services_test::servicesOptions(clock, false));
    // The capture is set up before the settings are loaded, so that a warning about a member of
    // the wrong type is counted further down.
    LogCapture log;
    const Game::NetConfigsSO* settings = Game::NetConfigsSO::Ins();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(RemoteConfig::IsJsonObjectText(settings->DataNetworkDefault()));
    EXPECT_TRUE(RemoteConfig::IsJsonObjectText(settings->AdsConfigsDefault()));
    EXPECT_TRUE(RemoteConfig::IsJsonObjectText(settings->CustomConfigsDefault()));
    EXPECT_TRUE(settings->isUseCollapByDefault);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "every member of the asset has its field's type";

    // Every member of the shipped texts is a field of its record, and every
    // placement has its entry.
    const Json network = parseJson(settings->DataNetworkDefault());
    EXPECT_EQ(network.at("typeMediation"), 0);
    for (const char* key : {"maxInforIns", "admobInforIns", "nativeInforsIns", "nativeBannerInforsIns"})
        EXPECT_TRUE(network.contains(key)) << key;
    const Json policy = parseJson(settings->AdsConfigsDefault());
    for (const char* key : {"banner", "openApp", "isEnableInterstitial", "minTimeInterstitialShow", "decreaseInterTPI",
                            "interstitial", "isEnableNative"})
        EXPECT_TRUE(policy.contains(key)) << key;
    std::vector<std::string> placements;
    for (const Json& entry : policy.at("interstitial")) placements.push_back(entry.at("pos").get<std::string>());
    // The loop goes through the placement values from 0 to PositionAdsCount - 1 and expects each
    // name exactly once, so a new placement without an entry fails here, and so does a doubled
    // entry. Entries with other names are not looked at.
    for (int i = 0; i < Game::ConstValue::PositionAdsCount; ++i) {
        const std::string name(Game::ConstValue::PositionAdsName(static_cast<Game::ConstValue::PositionAds>(i)));
        EXPECT_EQ(std::count(placements.begin(), placements.end(), name), 1) << name;
    }
    EXPECT_EQ(parseJson(settings->CustomConfigsDefault()).at("temp"), 1) << "the developer payout ships switched off";

    const auto* service = KX_Library::Common::LoadSource::LoadObject<Game::RemoteConfigServiceSettings>(
        Game::RemoteConfigServiceSettings::AssetName);
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Url, "");
    // A timeout of zero in the asset would fail here, even though no address is set for the
    // timeout to apply to.
    EXPECT_GT(service->FetchTimeout, 0.0);
}

}  // namespace
