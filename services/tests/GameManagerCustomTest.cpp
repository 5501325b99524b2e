#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/GameManagerCustom.hpp"
#include "services/RemoteConfig.hpp"

using namespace engine;
using Game::GameManagerCustom;
using Game::RemoteConfig;

namespace {

// A later scene that brings its own holder, as every gameplay scene may.
const bool kRegistered = SceneBuilders::add("CustomConfigLaterScene", [](Scene& scene) {
    scene.createObject("GameManagerCustom").addComponent<GameManagerCustom>();
});

// A subscriber that joins the fetch after the holder: it must hear every
// completion, whatever the custom text holds.
class LaterSubscriber : public Behaviour {
public:
    int calls = 0;
    void onWake() override { RemoteConfig::OnFetchComplete().add(*this, &LaterSubscriber::OnFetched); }
    void OnFetched() { ++calls; }
};

class CustomConfigHolder : public testkit::EngineTest {
protected:
    CustomConfigHolder() : EngineTest({"CustomConfigLaterScene"}) {}

    // The service lives on a kept object, as the game's persistent services do.
    RemoteConfig& service = keptService();

    RemoteConfig& keptService() {
        GameObject& services = object("Services");
        RemoteConfig& config = services.addComponent<RemoteConfig>();
        world().markPersistent(services);
        return config;
    }
    GameManagerCustom& holder(const char* name = "GameManagerCustom") {
        return object(name).addComponent<GameManagerCustom>();
    }
    // Ends a fetch attempt with this custom text, as the service does.
    void fetch(const std::string& customText) { service.RefrectProperties({"{}", "{}", customText}); }
    static std::optional<int> temp(const GameManagerCustom& h) {
        return h.remoteCustomConfig ? std::optional<int>(h.remoteCustomConfig->temp) : std::nullopt;
    }
};

TEST_F(CustomConfigHolder, TheConfigurationIsAbsentUntilTheFirstFetchAndReplacedByEachOne) {
    EXPECT_EQ(GameManagerCustom::Ins(), nullptr) << "the holder of an earlier test went with its engine";
    GameManagerCustom& h = holder();
    EXPECT_EQ(GameManagerCustom::Ins(), &h);
    EXPECT_EQ(temp(h), std::nullopt);
    frame();  // the service's own start-up takes more frames than this to fetch
    EXPECT_EQ(temp(h), std::nullopt) << "nothing but a completed fetch fills it";

    fetch(R"({"temp":1})");
    EXPECT_EQ(temp(h), 1);
    fetch("{}");
    EXPECT_EQ(temp(h), 0) << "a member missing from a new text takes the default, not the old value";
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

// What a fetch does to a holder that already holds {"temp":1}. `expected` is
// the temp afterwards; `kept` rows must leave the old value and log an error;
// `warns` rows are read but one member is refused with a warning.
struct TextCase {
    const char* what;
    std::string text;
    int expected;
    bool kept;
    bool warns;
};

std::string nested(int depth) {
    return R"({"temp":0,"deep":)" + std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']') + "}";
}

const std::vector<TextCase> kTexts = {
    // good and partial texts
    {"switch on", R"({"temp":1})", 1, false, false},
    {"switch off", R"({"temp":0})", 0, false, false},
    {"another number", R"({"temp":-7})", -7, false, false},
    {"empty object", "{}", 0, false, false},
    {"unknown members ignored", R"({"other":[1,2],"temp":5,"nested":{"temp":9}})", 5, false, false},
    {"white space around", " \n\t{ \"temp\" : 2 }\r\n", 2, false, false},
    {"whole float", R"({"temp":3.0})", 3, false, false},
    {"the largest int", R"({"temp":2147483647})", 2147483647, false, false},
    // members of the wrong kind: the record is read, that field keeps its default
    {"temp as text", R"({"temp":"1"})", 0, false, true},
    {"temp as bool", R"({"temp":true})", 0, false, true},
    {"temp null", R"({"temp":null})", 0, false, true},
    {"fractional temp", R"({"temp":1.5})", 0, false, true},
    {"temp past 32 bits", R"({"temp":2147483648})", 0, false, true},
    {"temp as object", R"({"temp":{"value":1}})", 0, false, true},
    // texts that are not a JSON object: the previous configuration stays
    {"empty text", "", 1, true, false},
    {"plain words", "not json", 1, true, false},
    {"cut short", R"({"temp":0)", 1, true, false},
    {"trailing comma", R"({"temp":0,})", 1, true, false},
    {"comment", "{\"temp\":0 // off\n}", 1, true, false},
    {"two documents", R"({"temp":0} {"temp":0})", 1, true, false},
    {"array", R"([{"temp":0}])", 1, true, false},
    {"number", "0", 1, true, false},
    {"null", "null", 1, true, false},
    {"quoted object", R"("{\"temp\":0}")", 1, true, false},
    {"invalid UTF-8", "{\"temp\":0,\"s\":\"\xff\xfe\"}", 1, true, false},
    {"NUL inside a text", std::string("{\"temp\":0,\"s\":\"a\0b\"}", 20), 1, true, false},
    {"number beyond double", R"({"temp":1e400})", 1, true, false},
    {"nested too deep", nested(600), 1, true, false},
};

TEST_F(CustomConfigHolder, EachFetchedTextGivesItsResultAndNeverStopsTheOtherSubscribers) {
    GameManagerCustom& h = holder();
    LaterSubscriber& later = object("Later").addComponent<LaterSubscriber>();
    for (const TextCase& row : kTexts) {
        SCOPED_TRACE(row.what);
        fetch(R"({"temp":1})");
        log.clear();
        const int callsBefore = later.calls;

        fetch(row.text);

        EXPECT_EQ(temp(h), row.expected);
        EXPECT_EQ(later.calls, callsBefore + 1);
        EXPECT_EQ(service.custom_config, row.text) << "the service keeps what it fetched";
        EXPECT_EQ(log.count(LogLevel::Exception), 0u) << "nothing escapes the handler";
        if (row.kept) {
            ASSERT_EQ(log.count(LogLevel::Error), 1u);
            const std::string line = log.texts(LogLevel::Error).front();
            EXPECT_NE(line.find("\"custom_config\""), std::string::npos) << line;
            EXPECT_NE(line.find("unchanged"), std::string::npos) << line;
        } else {
            EXPECT_EQ(log.count(LogLevel::Error), 0u);
        }
        EXPECT_EQ(log.count(LogLevel::Warning), row.warns ? 1u : 0u);
        if (row.warns) {
            EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "'temp'"));
        }
    }
}

TEST_F(CustomConfigHolder, AnUnreadableFirstFetchLeavesTheConfigurationAbsent) {
    GameManagerCustom& h = holder();
    fetch("{\"temp\":1");
    EXPECT_EQ(temp(h), std::nullopt);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "GameManagerCustom"));
}

TEST_F(CustomConfigHolder, AHugeUnterminatedTextGivesAShortLogLine) {
    holder();
    fetch(R"({"temp":")" + std::string(100'000, 'a'));
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_LT(log.texts(LogLevel::Error).front().size(), 400u);
}

TEST_F(CustomConfigHolder, TheHolderIsKeptAcrossLoadsAndALaterOneDestroysItselfAndUnsubscribes) {
    const std::size_t listenersBefore = RemoteConfig::OnFetchComplete().count();
    GameManagerCustom& first = holder();
    EXPECT_EQ(first.gameObject().scene(), &world().persistentScene());
    EXPECT_EQ(RemoteConfig::OnFetchComplete().count(), listenersBefore + 1);
    fetch(R"({"temp":1})");

    engine.scenes().load("CustomConfigLaterScene");
    frame();  // the load applies at the end of the frame; the newcomer wakes in it
    EXPECT_EQ(GameManagerCustom::Ins(), &first);
    EXPECT_EQ(RemoteConfig::OnFetchComplete().count(), listenersBefore + 2)
        << "the newcomer subscribes before its destruction completes";
    frame();  // its destruction completes at this frame's flush
    EXPECT_EQ(RemoteConfig::OnFetchComplete().count(), listenersBefore + 1);
    EXPECT_EQ(world().findAll<GameManagerCustom>(true).size(), 1u);
    EXPECT_EQ(temp(first), 1) << "the first keeps its configuration";

    fetch(R"({"temp":4})");
    EXPECT_EQ(temp(first), 4);
}

TEST_F(CustomConfigHolder, ADestroyedHolderLeavesTheFetchAndTheInstance) {
    const std::size_t listenersBefore = RemoteConfig::OnFetchComplete().count();
    GameManagerCustom& h = holder();
    world().destroy(h.gameObject());
    frame();
    EXPECT_EQ(GameManagerCustom::Ins(), nullptr);
    EXPECT_EQ(RemoteConfig::OnFetchComplete().count(), listenersBefore);
    fetch(R"({"temp":1})");  // must not reach the freed holder
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);

    GameManagerCustom& next = holder("Next");
    EXPECT_EQ(GameManagerCustom::Ins(), &next) << "a new holder takes over once the old one is gone";
}

TEST_F(CustomConfigHolder, AHolderOnAChildObjectIsNotKeptAndSaysSo) {
    GameObject& parent = object("Managers");
    GameObject& child = parent.createChild("GameManagerCustom");
    GameManagerCustom& h = child.addComponent<GameManagerCustom>();
    EXPECT_EQ(GameManagerCustom::Ins(), &h);
    EXPECT_EQ(h.gameObject().scene(), scene);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(CustomConfigHolder, AFetchWithTheServiceGoneIsLoggedAndChangesNothing) {
    GameManagerCustom& h = holder();
    fetch(R"({"temp":1})");
    world().destroy(service);
    frame();
    RemoteConfig::OnFetchComplete().raise();
    EXPECT_EQ(temp(h), 1);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "no remote-configuration service"));
}

}  // namespace
