#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "services/RemoteConfig.hpp"

using namespace engine;
using Game::RemoteConfig;

namespace {

// A subscriber as the game's custom configuration holder is one: it reads the
// custom text when the fetch completes.
class CustomConfigReader : public Behaviour {
public:
    std::vector<std::string> seen;
    void onWake() override { RemoteConfig::OnFetchComplete().add(*this, &CustomConfigReader::OnFetched); }
    void OnFetched() { seen.push_back(RemoteConfig::Ins()->custom_config); }
};

class Remote : public testkit::EngineTest {};

TEST_F(Remote, ACompletedFetchCachesTheTextsAndTellsSubscribers) {
    RemoteConfig& config = object("Ads").addComponent<RemoteConfig>();
    EXPECT_EQ(RemoteConfig::Ins(), &config);
    CustomConfigReader& reader = object("GameManagerCustom").addComponent<CustomConfigReader>();
    EXPECT_FALSE(config.isDataFetched);

    config.RefrectProperties({R"({"networks":[]})", R"({"interstitial":true})", R"({"temp":1})"});
    EXPECT_TRUE(config.isDataFetched);
    EXPECT_EQ(reader.seen, (std::vector<std::string>{R"({"temp":1})"}));
    EXPECT_EQ(engine.prefs().getString("custom_config"), R"({"temp":1})");
    EXPECT_EQ(RemoteConfig::CachedText("ads_config"), std::optional<std::string>(R"({"interstitial":true})"));
    EXPECT_EQ(RemoteConfig::CachedText("dataNetwork"), std::optional<std::string>(R"({"networks":[]})"));

    // Every completed attempt is announced, also with the defaults only.
    config.RefrectProperties({"{}", "{}", "{}"});
    EXPECT_EQ(reader.seen.size(), 2u);
    EXPECT_EQ(config.custom_config, "{}");
}

TEST_F(Remote, AThrowingSubscriberDoesNotStopTheOthers) {
    RemoteConfig& config = object("Ads").addComponent<RemoteConfig>();
    const ListenerId bad = RemoteConfig::OnFetchComplete().add([] { throw Error("Invalid JSON: bad custom text"); });
    CustomConfigReader& reader = object("Reader").addComponent<CustomConfigReader>();
    config.RefrectProperties({"{}", "{}", "not json"});
    EXPECT_EQ(reader.seen.size(), 1u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Exception, "bad custom text"));
    RemoteConfig::OnFetchComplete().remove(bad);
}

TEST_F(Remote, NothingIsCachedBeforeTheFirstFetch) {
    EXPECT_EQ(RemoteConfig::CachedText("custom_config"), std::nullopt);
    EXPECT_EQ(RemoteConfig::Ins(), nullptr) << "the instance of an earlier test went with its engine";
}

}  // namespace
