/*
 * Starts the CheatCoin component under different conditions and checks the four player counters it
 * pays into, both in the live counter service and in the stored profile. A payout depends on the
 * custom configuration text received through the remote service and kept by a holder object; a
 * table of such texts covers when it is switched off. Other tests cover repeated starts, counters
 * near their limits and a missing counter service. The counter service has to exist before
 * CheatCoin starts, so tests create it first unless its absence is the point.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "economy/CheatCoin.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/app/GameManagerCustom.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "services/RemoteConfig.hpp"

using namespace engine;
using Game::BaseProfile;
using Game::CheatCoin;
using Game::GameManagerCustom;
using Game::PlayerInfoManager;
using Game::PlayerInfoType;
using Game::RemoteConfig;

namespace {

// Registration runs as the initialiser of a constant, so the scene is known before a test asks for
// it by name.
const bool kRegistered = SceneBuilders::add(
    "CheatCoinScene", [](Scene& scene) { scene.createObject("CheatCoin").addComponent<CheatCoin>(); });

// The member order matters: the constants and the helpers below fill it by position as money,
// gems, VIP, experience.
struct Counters {
    int money = 0;
    int gems = 0;
    int vip = 0;
    int experience = 0;
    bool operator==(const Counters&) const = default;
};

// GoogleTest finds this by its name and prints the counters with it when a comparison fails, in
// place of raw bytes.
void PrintTo(const Counters& c, std::ostream* os) {
    *os << "{money " << c.money << ", gems " << c.gems << ", vip " << c.vip << ", experience " << c.experience << "}";
}

// One payout on a fresh profile: money in full, gems and experience at their
// 1,000,000 cap, VIP at its cap of 5.
const Counters kPaid{99'999'999, 1'000'000, 5, 1'000'000};
const Counters kUnpaid{0, 0, 0, 0};

class CheatCoinFixture : public testkit::EngineTest {
protected:
    CheatCoinFixture() : EngineTest({"CheatCoinScene"}) {}

    // Creates the service on first use and returns the same one afterwards. Tests can thus store
    // profile values before it exists, or leave it out altogether. Note that live() goes through
    // here and would create it.
    PlayerInfoManager& counters() {
        if (!counterService) counterService = &object("PlayerInfoManager").addComponent<PlayerInfoManager>();
        return *counterService;
    }
    Counters live() {
        const PlayerInfoManager& c = counters();
        return {c.GetInfoValue(PlayerInfoType::Money), c.GetInfoValue(PlayerInfoType::Gems),
                c.GetInfoValue(PlayerInfoType::VipLvL), c.GetInfoValue(PlayerInfoType::Experience)};
    }
    // The fallback of -1 tells a counter that was not stored from one stored as 0, so an unpaid
    // profile still has to hold real zeros.
    static int stored(PlayerInfoType type) {
        return BaseProfile::ResolveValue<std::int32_t>(PlayerInfoManager::InfoKey(type), -1);
    }
    static Counters storedCounters() {
        return {stored(PlayerInfoType::Money), stored(PlayerInfoType::Gems), stored(PlayerInfoType::VipLvL),
                stored(PlayerInfoType::Experience)};
    }
    void startCheatCoin() {
        object("CheatCoin").addComponent<CheatCoin>();
        // Adding the component is not enough; the payout happens when its start runs in this
        // frame.
        frame();
    }

    PlayerInfoManager* counterService = nullptr;
};

// What the holder has when the scene with CheatCoin starts.
struct HolderCase {
    const char* what;
    bool holder;
    // Delivered one after another in this order, so a row can show how a later text acts on an
    // earlier one.
    std::vector<std::string> fetchedTexts;  // custom texts of the fetches so far
    bool pays;
};

class CheatCoinPayout : public CheatCoinFixture, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(CheatCoinPayout, PaysUnlessTheReceivedConfigurationSwitchesItOff) {
    const HolderCase& row = GetParam();
    // Called for its effect: without the service CheatCoin would pay nothing and the paying rows
    // would fail.
    counters();
    RemoteConfig& service = object("Services").addComponent<RemoteConfig>();
    if (row.holder) object("GameManagerCustom").addComponent<GameManagerCustom>();
    // The custom text is the third of the three; the other two are empty objects because they play
    // no part here. The holder is created before this loop, so it is there when the texts arrive.
    for (const std::string& text : row.fetchedTexts) service.RefrectProperties({"{}", "{}", text});

    startCheatCoin();

    EXPECT_EQ(live(), row.pays ? kPaid : kUnpaid);
    EXPECT_EQ(storedCounters(), row.pays ? kPaid : kUnpaid) << "the counters are stored in the profile";
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);
}

// Only a received temp equal to the number 1 stops the payout; the text "1", other numbers and a
// missing holder do not. An unreadable text leaves the last good one in force, so temp 1 followed
// by a broken text still blocks, while a broken first text leaves the default, which pays.
INSTANTIATE_TEST_SUITE_P(
    Holders, CheatCoinPayout,
    ::testing::Values(HolderCase{"no holder at all", false, {R"({"temp":1})"}, true},
                      HolderCase{"nothing fetched yet", true, {}, true},
                      HolderCase{"temp 0", true, {R"({"temp":0})"}, true},
                      HolderCase{"temp 2", true, {R"({"temp":2})"}, true},
                      HolderCase{"temp as text", true, {R"({"temp":"1"})"}, true},
                      HolderCase{"temp 1", true, {R"({"temp":1})"}, false},
                      HolderCase{"temp 1 then an unreadable text", true, {R"({"temp":1})", "{temp:0"}, false},
                      HolderCase{"temp 1 then temp 0", true, {R"({"temp":1})", R"({"temp":0})"}, true},
                      HolderCase{"an unreadable first text", true, {"<html>"}, true}),
    [](const ::testing::TestParamInfo<HolderCase>& info) {
        // Test names may not contain blanks, so only letters and digits are kept: "temp 1 then
        // temp 0" becomes "temp1thentemp0". Labels must stay distinct after this, since names have
        // to be unique within the suite.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name.push_back(*c);
        return name;
    });

// Nothing remembers an earlier payout. Money doubles to 2 x 99,999,999 = 199,999,998, while the
// other three are already at their caps and do not move.
TEST_F(CheatCoinFixture, ItPaysEachTimeASceneHoldingItStarts) {
    counters();
    startCheatCoin();
    engine.scenes().load("CheatCoinScene");
    frames(2);  // the load applies at the end of a frame; starts run in the next
    EXPECT_EQ(live(), (Counters{199'999'998, 1'000'000, 5, 1'000'000}));
    EXPECT_EQ(stored(PlayerInfoType::Money), 199'999'998);
}

TEST_F(CheatCoinFixture, ACounterNearTheTopOfItsRangeSaturatesInsteadOfWrapping) {
    // Stored before counters() creates the service, so that it begins with these values. Adding
    // 99,999,999 to this gives 2,246,998,999, more than the 2,147,483,647 a 32-bit integer can
    // hold, so a plain addition would overflow.
    BaseProfile::StoreValue(std::int32_t{2'146'999'000}, PlayerInfoManager::InfoKey(PlayerInfoType::Money));
    BaseProfile::StoreValue(std::int32_t{999'999}, PlayerInfoManager::InfoKey(PlayerInfoType::Gems));
    BaseProfile::StoreValue(std::int32_t{3}, PlayerInfoManager::InfoKey(PlayerInfoType::VipLvL));
    counters();
    startCheatCoin();
    EXPECT_EQ(live(), (Counters{PlayerInfoManager::MoneyMaxValue, 1'000'000, 5, 1'000'000}));
    EXPECT_EQ(stored(PlayerInfoType::Money), PlayerInfoManager::MoneyMaxValue);
}

// counters() is deliberately not called, and neither is live(), which would create the service.
TEST_F(CheatCoinFixture, WithoutTheCounterServiceItLogsAndPaysNothing) {
    startCheatCoin();
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "PlayerInfoManager is not initialized"));
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);
    // The check is for the key itself: not even a zero may have been written to the profile.
    EXPECT_FALSE(BaseProfile::HasKey(PlayerInfoManager::InfoKey(PlayerInfoType::Money)));
}

}  // namespace
