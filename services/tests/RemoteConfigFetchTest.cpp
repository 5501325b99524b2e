// The remote configuration fetched over the real web layer from servers on
// the loopback interface.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/io/Json.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/web/Web.hpp"
#include "foundation/common/LoadSource.hpp"
#include "foundation/profile/JsonTool.hpp"
#include "services/RemoteConfig.hpp"
#include "services/config/RemoteConfigServiceSettings.hpp"
#include "services/config/WebRemoteConfigService.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using namespace std::chrono_literals;
using Game::AdsManager;
using Game::RemoteConfig;

namespace {

// The three sets of texts a run can end with.
struct Texts {
    // The members stand for the keys dataNetwork, ads_config and custom_config, in that order.
    std::string network, policy, custom;
};
// The shipped, cached and remote texts differ in each of the values compared, for instance 7, 11
// and 42 seconds between interstitials, so a failed check shows which set a run really used.
const Texts kShipped{R"({"typeMediation":0,"maxInforIns":{"idFA":"shipped-fa"}})", R"({"minTimeInterstitialShow":7})",
                     R"({"temp":0})"};
const Texts kCached{R"({"typeMediation":0,"maxInforIns":{"idFA":"cached-fa"}})", R"({"minTimeInterstitialShow":11})",
                    R"({"temp":2})"};

// The configuration server: answers GET /config as it is told, on 127.0.0.1.
class ConfigServer {
public:
    ConfigServer() {
        // The handler runs on a thread of the server, not on the test's thread, which is why the
        // members it shares with the test are atomic or guarded by the mutex.
        server_.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            // The request is counted on arrival, before the delay, so one that the client gives up
            // on is counted too.
            ++requests;
            Answer answer;
            {
                // The answer is copied under the lock and the lock is released before the wait.
                // Holding it through a delay of 3000 ms would block a test that calls answer() in
                // the meantime.
                std::lock_guard lock(mutex_);
                answer = answer_;
            }
            // The delay is slept in steps of 5 ms so that the destructor can cut it short through
            // stopping_; otherwise the timed-out case would have to sit out the full three seconds
            // at its end.
            const auto end = std::chrono::steady_clock::now() + answer.delay;
            while (std::chrono::steady_clock::now() < end && !stopping_) std::this_thread::sleep_for(5ms);
            res.status = answer.status;
            for (const auto& [name, value] : answer.headers) res.set_header(name, value);
            res.set_content(answer.body, "application/json");
        });
        // One request per connection: a client that keeps its connection open
        // must not hold the server's shutdown.
        server_.set_keep_alive_max_count(1);
        // The system picks a free port, so tests running side by side do not collide. The port is
        // known before the listening thread starts, and the constructor returns after the server
        // reports that it is running, so url() can be used at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~ConfigServer() {
        // The flag goes first so that a handler still waiting out its delay returns; then the
        // server stops listening, and the join makes sure that the thread has ended before the
        // members it uses are destroyed.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::chrono::milliseconds delay{0};
    };
    // The new answer holds for requests that arrive from now on, which lets one server play a good
    // run followed by a failing one.
    void answer(Answer a) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(a);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

    std::atomic<int> requests{0};

private:
    httplib::Server server_;
    std::mutex mutex_;
    Answer answer_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

// An address on the loopback interface where nothing listens.
std::string refusingUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The port stays zero from the initialisation, which asks bind for a free one. getsockname
    // then reads back the number that was given, and closing the socket without ever listening
    // leaves a port that refuses connections.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config";
}

// When the server sends a member as a nested object, its text is the compact print of that object
// and not the bytes that were sent, so expected texts go through the same printing.
std::string compact(const std::string& text) { return compactJson(parseJson(text)); }

// One run of the game's start-up: the ads object (facade, a back-end, the
// remote configuration) with the real web layer, the shipped texts above and
// the fetch address given.
class StartUp {
public:
    StartUp(Engine& engine, Scene& scene, const std::string& url, double timeout) : engine_(engine) {
        engine.addModule(std::make_unique<Web>());  // the real transport
        auto* settings = KX_Library::Common::LoadSource::LoadObject<Game::RemoteConfigServiceSettings>(
            Game::RemoteConfigServiceSettings::AssetName);
        // The address, the timeout and the shipped texts are written before the RemoteConfig
        // component is added and before a frame runs, so they are in place whenever the start-up
        // reads them.
        settings->Url = url;
        settings->FetchTimeout = timeout;
        Game::NetConfigsSO* shipped = Game::NetConfigsSO::Ins();
        shipped->dataNetworkAndroid = kShipped.network;
        shipped->adsConfigsAndroid = kShipped.policy;
        shipped->customConfigsAndroid = kShipped.custom;

        GameObject& root = scene.createObject("Ads");
        facade = &root.addComponent<AdsManager>();
        backEnd = &root.addComponent<services_test::ScriptedAdsCore>();
        facade->Level1MediationIns = backEnd;
        config = &root.addComponent<RemoteConfig>();
        auto memory = std::make_shared<Game::MemoryAnalytics>();
        config->analyticsService = memory;
        config->attributionService = memory;
        // The event is reached through the class and not through this component, so the id is kept
        // to take the listener off again.
        announcement = RemoteConfig::OnFetchComplete().add([this] { ++announcements; });
    }
    // The listener holds a pointer to this object; left in place, a later announcement would write
    // to a counter that no longer exists.
    ~StartUp() { RemoteConfig::OnFetchComplete().remove(announcement); }

    // Runs frames until the fetch has ended (or 10 s of real time passed).
    bool run() {
        // The fetch goes over a real socket and needs real time, whereas each step moves the game
        // on by a fixed 0.02 s. The limit therefore counts on the steady clock, and the short
        // sleep in the loop gives the transport time to work.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            engine_.step(0.02f);
            // The flag is also set when a fetch fails, so the loop ends early in the failing cases
            // as well; false from run() means that the ten seconds passed.
            if (config->isDataFetched) break;
            std::this_thread::sleep_for(2ms);
        }
        // The extra frames give a second announcement or a second start of the ads the chance to
        // show up in the counters.
        engine_.runFrames(3, 0.02f);  // nothing more happens afterwards
        return config->isDataFetched;
    }

    AdsManager* facade = nullptr;
    services_test::ScriptedAdsCore* backEnd = nullptr;
    RemoteConfig* config = nullptr;
    int announcements = 0;

private:
    Engine& engine_;
    ListenerId announcement;
};

// A fetch's answer and the texts the run ends with. `remote` members are the
// fetched text of a key, or empty when the key keeps its default.
struct FetchCase {
    // This becomes the first part of the test's name, so it has to be unique and made of letters
    // and digits.
    const char* what;
    ConfigServer::Answer answer;
    // When set, the run gets an address where nothing listens, and the answer of the row is not
    // used.
    bool refused;
    Texts remote;
    std::string statusLine;  // "" : not checked
    // The number is compared exactly, so an extra warning fails the row just as a lacking one
    // does.
    int warnings;
};

const std::string kRemoteNetwork = R"({"typeMediation":0,"maxInforIns":{"idFA":"remote-fa","idRW":"rw"}})";
const std::string kRemotePolicy = R"({"minTimeInterstitialShow":42,"isEnableInterstitial":true})";

std::vector<FetchCase> fetchCases() {
    // The good answer mixes both forms in which a value may arrive: dataNetwork and custom_config
    // as nested objects, ads_config as a string that itself holds JSON (dump() adds the quotes and
    // escapes). A key the game does not know is added and must do no harm.
    const std::string good = R"({"dataNetwork":)" + kRemoteNetwork + R"(,"ads_config":)" + Json(kRemotePolicy).dump() +
                             R"(,"custom_config":{"temp":3},"other_key":{"x":1}})";
    // ServerError sends the complete good text with status 500, which shows that the status alone
    // is enough to reject it. Throttled adds the 120 seconds of Retry-After to the clock's
    // 12:00:00 and so expects 12:02:00. TimedOut waits 3000 ms against a timeout of 0.5 s. In
    // SuccessWithBadMembers the fetch as a whole succeeds, but two members are not JSON objects:
    // each costs one warning and keeps its default, while the third is taken over.
    return {
        {"Success",
         {200, good, {}, 0ms},
         false,
         {compact(kRemoteNetwork), kRemotePolicy, R"({"temp":3})"},
         "Remote data loaded and ready (last fetch time 2025-01-01T12:00:00.0000000Z).",
         0},
        {"SuccessWithBadMembers",
         {200, R"({"dataNetwork":"not json","ads_config":[1,2],"custom_config":"{\"temp\":3}"})", {}, 0ms},
         false,
         {"", "", R"({"temp":3})"},
         "",
         2},
        {"NotFound", {404, "no such thing", {}, 0ms}, false, {}, "Fetch failed for unknown reason", 1},
        {"ServerError", {500, good, {}, 0ms}, false, {}, "Fetch failed for unknown reason", 1},
        {"Throttled",
         {429, "", {{"Retry-After", "120"}}, 0ms},
         false,
         {},
         "Fetch throttled until 2025-01-01T12:02:00.0000000Z",
         1},
        {"Refused", {}, true, {}, "Fetch failed for unknown reason", 1},
        {"TimedOut", {200, good, {}, 3000ms}, false, {}, "Fetch failed for unknown reason", 1},
        {"Garbage",
         {200, "<html><body>Bad gateway</body></html>", {}, 0ms},
         false,
         {},
         "Fetch failed for unknown reason",
         1},
        {"Truncated", {200, good.substr(0, good.size() / 2), {}, 0ms}, false, {}, "Fetch failed for unknown reason", 1},
        {"NotAnObject", {200, R"(["dataNetwork"])", {}, 0ms}, false, {}, "Fetch failed for unknown reason", 1},
    };
}

// GoogleTest finds this function by argument lookup and prints the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const FetchCase& row, std::ostream* os) { *os << row.what; }

class RemoteFetch : public services_test::ServicesTest,
                    public ::testing::WithParamInterface<std::tuple<FetchCase, bool>> {};

TEST_P(RemoteFetch, EndsWithTheFetchedOrTheLastGoodTextsAnnouncesOnceAndStartsTheAds) {
    const auto& [row, cachedRun] = GetParam();
    ConfigServer server;
    server.answer(row.answer);
    overlay();
    // The texts have to be stored before the start-up runs, since it chooses its defaults in its
    // first frames.
    if (cachedRun) {
        engine.prefs().setString("dataNetwork", kCached.network);
        engine.prefs().setString("ads_config", kCached.policy);
        engine.prefs().setString("custom_config", kCached.custom);
    }
    StartUp run(engine, *scene, row.refused ? refusingUrl() : server.url(), 0.5);
    ASSERT_TRUE(run.run());

    const Texts& fallback = cachedRun ? kCached : kShipped;
    // The choice is made key by key. In SuccessWithBadMembers after a good run, the network and
    // policy texts are the cached ones while the custom text is the fetched {"temp":3}.
    const Texts expected{row.remote.network.empty() ? fallback.network : row.remote.network,
                         row.remote.policy.empty() ? fallback.policy : row.remote.policy,
                         row.remote.custom.empty() ? fallback.custom : row.remote.custom};
    EXPECT_EQ(run.config->data_network, expected.network);
    EXPECT_EQ(run.config->ads_config, expected.policy);
    EXPECT_EQ(run.config->custom_config, expected.custom);
    // The texts a run ends with are stored even when nothing was fetched, so after a failed first
    // run the shipped texts are in the preferences.
    EXPECT_EQ(engine.prefs().getString("dataNetwork"), expected.network);
    EXPECT_EQ(engine.prefs().getString("ads_config"), expected.policy);
    EXPECT_EQ(engine.prefs().getString("custom_config"), expected.custom);
    EXPECT_EQ(run.announcements, 1);
    if (!row.statusLine.empty()) {
        EXPECT_EQ(remoteStatusLine(), "REMOTE STT: " + row.statusLine);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), static_cast<std::size_t>(row.warnings));
    EXPECT_EQ(log.count(LogLevel::Error), 0u);

    // The ads started once, with the network and policy texts the run ended with.
    EXPECT_EQ(run.backEnd->calls, (std::vector<std::string>{"Init"}));
    ASSERT_TRUE(run.backEnd->initWith);
    // The ads receive parsed records, so the expected text is parsed in the same way and the
    // comparison is made on one telling member.
    const Game::NetworkInfor network =
        KX_Library::Common::JsonTool::DeserializeObject<Game::NetworkInfor>(expected.network).value();
    EXPECT_EQ(run.backEnd->initWith->MaxInforIns().IdFA(), network.MaxInforIns().IdFA());
    EXPECT_EQ(run.facade->AdsConfig().MinTimeInterstitialShow(),
              KX_Library::Common::JsonTool::DeserializeObject<Game::StructAdsConfig>(expected.policy)
                  .value()
                  .MinTimeInterstitialShow());
    if (!row.refused) {
        // This holds for the timed-out and failing answers too: a run does not ask a second time.
        EXPECT_EQ(server.requests.load(), 1) << "one fresh fetch per run";
    }
}

// Ten answers, each with and without an earlier good run, make twenty tests, named for example
// ThrottledAfterAGoodRun and ThrottledOnTheFirstRun.
INSTANTIATE_TEST_SUITE_P(Answers, RemoteFetch, ::testing::Combine(::testing::ValuesIn(fetchCases()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<FetchCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).what) +
                                    (std::get<1>(info.param) ? "AfterAGoodRun" : "OnTheFirstRun");
                         });

// Two runs on one device: the second, without network, starts from what the
// first one cached, and its status line says so.
TEST(RemoteConfigRuns, ASecondRunWithoutNetworkUsesTheFirstRunsTexts) {
    // The process id keeps test programs that run at the same time from sharing one preferences
    // file.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("remote-runs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path prefs = folder / "prefs.db";
    ConfigServer server;
    // Here ads_config is sent as a nested object, unlike in the table above, so its expected text
    // is the compact print as well.
    server.answer({200,
                   R"({"dataNetwork":)" + kRemoteNetwork + R"(,"ads_config":)" + kRemotePolicy +
                       R"(,"custom_config":{"temp":3}})",
                   {},
                   0ms});
    const Texts fetched{compact(kRemoteNetwork), compact(kRemotePolicy), R"({"temp":3})"};

    LogCapture log;
    FixedWallClock clock;
    {
        // The engine lives just in this block. It is gone before the second one opens the same
        // preferences file, so what the second run knows of the first must have come through that
        // file.
        Engine device(services_test::servicesOptions(clock, true, prefs));
        Scene& scene = device.world().createScene("Run", -1, {});
        device.world().setActiveScene(&scene);
        StartUp first(device, scene, server.url(), 2.0);
        ASSERT_TRUE(first.run());
        EXPECT_EQ(first.config->data_network, fetched.network);
    }
    server.answer({500, "down for maintenance", {}, 0ms});
    {
        Engine device(services_test::servicesOptions(clock, true, prefs));
        Scene& scene = device.world().createScene("Run", -1, {});
        device.world().setActiveScene(&scene);
        // This test has no fixture, so it builds the object that shows the status line itself,
        // before the frames that write to it.
        GameObject& debugObject = scene.createObject("Debug");
        Game::DebugManager& debug = debugObject.addComponent<Game::DebugManager>();
        debug.remoteStatusText = &debugObject.addComponent<Text>();
        StartUp second(device, scene, server.url(), 2.0);
        device.runFrames(2, 0.02f);  // up to the defaults; the fetch is on its way
        EXPECT_EQ(debug.remoteStatusText->text, "REMOTE STT: RemoteConfig configured and ready, cache: True");
        ASSERT_TRUE(second.run());
        EXPECT_EQ(debug.remoteStatusText->text, "REMOTE STT: Fetch failed for unknown reason");
        EXPECT_EQ(second.config->data_network, fetched.network);
        EXPECT_EQ(second.config->ads_config, fetched.policy);
        EXPECT_EQ(second.config->custom_config, fetched.custom);
        ASSERT_TRUE(second.backEnd->initWith);
        // The second fetch was answered with 500, so this value can have come from the first run
        // alone; the shipped text would have given shipped-fa.
        EXPECT_EQ(second.backEnd->initWith->MaxInforIns().IdFA(), "remote-fa");
    }
    EXPECT_EQ(server.requests.load(), 2);
    log::setEnabled(true);
    std::filesystem::remove_all(folder);
}

TEST(RemoteConfigAddress, OnlyHttpsOrTheLoopbackHostIsFetchedFrom) {
    using Game::WebRemoteConfigService;
    // The function answers with the reason for a refusal, and an empty string means that the
    // address is accepted. The scheme is compared without regard to case, and plain http passes
    // for the loopback host in its three spellings, with or without a port.
    EXPECT_EQ(WebRemoteConfigService::RefusedAddress("https://config.example.com/v1"), "");
    EXPECT_EQ(WebRemoteConfigService::RefusedAddress("HTTPS://config.example.com"), "");
    EXPECT_EQ(WebRemoteConfigService::RefusedAddress("http://127.0.0.1:8080/config"), "");
    EXPECT_EQ(WebRemoteConfigService::RefusedAddress("http://localhost/config"), "");
    EXPECT_EQ(WebRemoteConfigService::RefusedAddress("http://[::1]:99/c"), "");
    EXPECT_EQ(WebRemoteConfigService::RefusedAddress(""), "no address is set");
    for (const char* refused :
         {"http://config.example.com/v1", "http://127.0.0.1.example.com/", "http://127.0.0.1@example.com/",
          "http://localhost.example.com/", "ftp://127.0.0.1/", "config.example.com"})
        EXPECT_EQ(WebRemoteConfigService::RefusedAddress(refused), "the address must be https") << refused;
}

}  // namespace
