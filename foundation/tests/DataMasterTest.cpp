/*
 * Checks how DataMaster asks a web service for the time and records it in the profile under a
 * property name. SavePurchaseTime sends a request, and the answer arrives some frames later, is
 * turned into a local DateTime and stored, and the name joins a saved list. Replies come from a
 * fake transport, so the tests decide content, delay and failure. Address and token are static and
 * shared by all recorders, so the tests set and clear them around their work.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Preferences.hpp"
#include "engine/io/Resources.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/tests/OnlineTest.hpp"
#include "foundation/time/DataMaster.hpp"
#include "foundation/time/TimeServiceSettings.hpp"

using namespace engine;
using Game::DataMaster;
using Profile = Game::BaseProfile;

namespace {

constexpr const char* kUrl = "https://time.test/getTime_1_0";
constexpr const char* kToken = "0123456789abcdef0123456789abcdef01234567";
// 2024-01-01T00:00:00Z in Unix milliseconds.
constexpr std::int64_t kNewYear2024 = 1'704'067'200'000;

// Builds the reply body the service gives on success; message holds Unix milliseconds.
std::string answer(std::int64_t ms) { return "{\"code\":200,\"message\":" + std::to_string(ms) + "}"; }

class DataMasterTest : public Game::testing::OnlineTest {
protected:
    DataMasterTest() {
        DataMaster::Url = kUrl;
        DataMaster::AuthToken = kToken;
        // Local time is UTC+3 throughout, so midnight UTC reads as 03:00.
        wallClock.setOffsetMinutes(180);
    }
    ~DataMasterTest() override {
        // The statics outlive the fixture, and a value left here would carry into the next test.
        DataMaster::Url.clear();
        DataMaster::AuthToken.clear();
    }

    // Creates the recorder on first use, so a test that never calls this runs with no recorder in
    // the scene.
    DataMaster& master() {
        if (!master_) master_ = &object("Properties").addComponent<DataMaster>();
        return *master_;
    }
    // The names a freshly woken recorder reads back from the profile.
    std::vector<std::string> storedNames() { return object("Reader").addComponent<DataMaster>()._listOfProperty; }
    void expectNoSecretLogged() {
        for (const LogEntry& e : log.entries()) EXPECT_EQ(e.text.find(kToken), std::string::npos) << e.text;
    }

    DataMaster* master_ = nullptr;
};

// Follows one record from request to profile. The stored number is the UTC instant,
// 638396640000000000 ticks, minus 2^63, which gives -8584975396854775808. Reading it back turns
// the instant into local time, hence hour 3.
TEST_F(DataMasterTest, ThePurchaseTimeComesFromTheServiceAndIsStoredUnderThePropertyName) {
    fake->reply(kUrl, FakeWebReply::ok(answer(kNewYear2024)));
    master().SavePurchaseTime("Bank");
    EXPECT_EQ(master()._propertyName, "Bank");

    const FakeWebTransport::Sent* sent = fake->last();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->request.method, WebMethod::Get);
    EXPECT_EQ(sent->request.url, kUrl);
    ASSERT_EQ(sent->request.headers.size(), 2u);
    EXPECT_EQ(sent->request.headers[0].name, "Content-Type");
    EXPECT_EQ(sent->request.headers[0].value, "application/x-www-form-urlencoded");
    EXPECT_EQ(sent->request.headers[1].name, "Auth-Token");
    EXPECT_EQ(sent->request.headers[1].value, kToken);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sent->request.body));

    // The request is sent, but its answer is handled in a later frame, so nothing may be stored
    // yet.
    EXPECT_FALSE(Profile::HasKey("Bank"));
    frame();
    // The instant in 100 ns ticks with the local-time bit set: a negative number.
    EXPECT_EQ(engine.prefs().getString("v1_3_Bank"),
              "{\"$content\":\"-8584975396854775808\",\"$type\":\"System.String\"}");
    const std::optional<DateTime> recorded = DataMaster::LoadRecordedTime("Bank");
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->kind, DateKind::Local);
    EXPECT_EQ(recorded->hour(), 3);  // UTC+3
    EXPECT_EQ(wallClock.toUtc(*recorded), DateTime::fromParts(2024, 1, 1, 0, 0, 0, 0, DateKind::Utc));
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Bank"});
    expectNoSecretLogged();
}

// The second call replaces _propertyName while Bank's answer is still pending, so an answer has to
// carry its own name; using the latest one would file Bank's time under Hotel. Names are listed in
// the order the answers arrive, and a repeated Hotel updates its time without a second entry.
TEST_F(DataMasterTest, EachPendingAnswerIsRecordedUnderItsOwnPropertyAndNamesOnce) {
    // Replies are handed out in the order they are set up, one request each. This one goes to
    // Bank: 3,600,000 ms past midnight UTC, read below as hour 1.
    fake->reply(kUrl, FakeWebReply::ok(answer(kNewYear2024 + 3'600'000)).afterFrames(3), 1);
    fake->reply(kUrl, FakeWebReply::ok(answer(kNewYear2024)).afterFrames(1), 1);
    fake->reply(kUrl, FakeWebReply::ok(answer(kNewYear2024 + 7'200'000)).afterFrames(1), 1);
    master().SavePurchaseTime("Bank");   // answered last
    master().SavePurchaseTime("Hotel");  // answered first
    frames(3);
    master().SavePurchaseTime("Hotel");  // collected again
    frame();
    EXPECT_EQ(wallClock.toUtc(*DataMaster::LoadRecordedTime("Bank")).hour(), 1);
    EXPECT_EQ(wallClock.toUtc(*DataMaster::LoadRecordedTime("Hotel")).hour(), 2);
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Hotel", "Bank"}));
}

// Zero is a valid time and must not be taken for a missing message. The code member is 0 here as
// well, and the answer is still recorded.
TEST_F(DataMasterTest, MessageZeroIsTheStartOfUnixTimeInLocalTime) {
    fake->reply(kUrl, FakeWebReply::ok("{\"code\":0,\"message\":0}"));
    master().SavePurchaseTime("Bank");
    frame();
    const std::optional<DateTime> recorded = DataMaster::LoadRecordedTime("Bank");
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(*recorded, DateTime::fromParts(1970, 1, 1, 3, 0, 0, 0, DateKind::Local));
    EXPECT_EQ(DataMaster::UnixTimeStampToDateTime(0.0), recorded);
    EXPECT_EQ(DataMaster::UnixTimeStampToDateTime(1.5)->millisecond(), 2);  // half away from zero
}

// Several replies differ from a good one in a single point: the server error carries a valid body,
// the text message holds the right number in quotes, and the last is the largest signed 64-bit
// integer, which parses but lies outside the dates DateTime can hold.
TEST_F(DataMasterTest, AFailedOrUnreadableAnswerStoresNothingAndIsLogged) {
    struct Case {
        const char* label;
        FakeWebReply reply;
    };
    // Keeps the reply that never comes from holding up the test; the frames run for each case have
    // to cover this half second.
    web->setDefaultTimeout(0.5);
    const std::vector<Case> cases = {
        {"server error", FakeWebReply::status(500, answer(kNewYear2024))},
        {"unreachable", FakeWebReply::connectionError()},
        {"time-out", FakeWebReply::never()},
        {"empty", FakeWebReply::ok("")},
        {"not json", FakeWebReply::ok("<html>")},
        {"array", FakeWebReply::ok("[1,2]")},
        {"no message", FakeWebReply::ok("{\"code\":200}")},
        {"text message", FakeWebReply::ok("{\"message\":\"1704067200000\"}")},
        {"fraction", FakeWebReply::ok("{\"message\":1.5}")},
        {"beyond the calendar", FakeWebReply::ok("{\"message\":9223372036854775807}")},
    };
    for (const Case& c : cases) {
        // Rules and log are emptied per case, so an earlier reply cannot answer and the count of
        // one warning belongs to this case alone.
        fake->clearRules();
        fake->reply(kUrl, c.reply);
        log.clear();
        master().SavePurchaseTime("Bank");
        frames(30);
        EXPECT_FALSE(Profile::HasKey("Bank")) << c.label;
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << c.label;
        expectNoSecretLogged();
    }
    EXPECT_TRUE(master()._listOfProperty.empty());
    EXPECT_FALSE(Profile::HasKey("SavedPropertyArrayLength"));
}

// A refusal shows as a null return with nothing handed to the transport, which the empty request
// list confirms for both attempts.
TEST_F(DataMasterTest, TheRequestIsOnlySentOverTlsWithAnAddressAndAToken) {
    DataMaster::Url = "http://time.test/getTime_1_0";
    EXPECT_EQ(DataMaster::SendTimeRequest(), nullptr);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "must use https"));
    DataMaster::Url = kUrl;
    DataMaster::AuthToken.clear();
    EXPECT_EQ(DataMaster::SendTimeRequest(), nullptr);  // the shipped settings hold no token
    EXPECT_TRUE(fake->requests().empty());
    expectNoSecretLogged();
}

// Reads the real asset from the resources folder without starting an engine, and fails if a host
// or token has been filled in there.
TEST(DataMasterSettings, TheShippedSettingsHoldNoAddressAndNoToken) {
    // Beside this file in the repository, else under the folder the tests run in
    // (a build that records source paths relative to the build folder).
    std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "../../resources";
    if (!std::filesystem::is_directory(folder)) folder = "resources";
    Resources resources(folder);
    auto* settings = resources.load<Game::TimeServiceSettings>(Game::TimeServiceSettings::AssetName);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Host, "");
    EXPECT_EQ(settings->AuthToken, "");
}

TEST(DataMasterSettings, TheAddressAndTokenComeFromTheSettingsAsset) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("time-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Time service settings.json")
        << "{\"Host\":\"https://time.example.com/\",\"AuthToken\":\"" << kToken << "\"}";
    {
        // Declared before the engine, which is given its address, and so destroyed after it.
        FixedWallClock clock;
        EngineOptions options;
        options.wallClock = &clock;
        options.resourcesFolder = folder;
        Engine engine(std::move(options));
        auto transport = std::make_unique<FakeWebTransport>();
        // Taken before the transport is moved into the Web module; the pointer stays good as long
        // as the engine lives.
        FakeWebTransport* fake = transport.get();
        engine.addModule(std::make_unique<Web>(std::move(transport)));
        // With no address set by the test, the request has to fetch it from the asset. The host
        // there ends in a slash, and the joined address must contain just one before the path.
        ASSERT_NE(DataMaster::SendTimeRequest(), nullptr);
        EXPECT_EQ(DataMaster::Url, "https://time.example.com/getTime_1_0");
        EXPECT_EQ(fake->last()->request.headers.back().value, kToken);
        DataMaster::Url.clear();
        DataMaster::AuthToken.clear();
    }
    // Comes after the inner block, so the engine using the folder is already gone.
    std::filesystem::remove_all(folder);
}

// Only names that went through SavePurchaseTime are deleted. "Other" was stored directly in the
// profile, is not on the list and survives.
TEST_F(DataMasterTest, DeletingAllPropertiesClearsTheirTimesAndTheList) {
    fake->reply(kUrl, FakeWebReply::ok(answer(kNewYear2024)));
    Profile::StoreValue(std::string("kept"), "Other");
    master().SavePurchaseTime("Bank");
    master().SavePurchaseTime("Hotel");
    frame();
    ASSERT_TRUE(Profile::HasKey("Bank"));
    DataMaster::Instance();  // caches the recorder
    DataMaster::DeleteAllPropertys();
    EXPECT_FALSE(Profile::HasKey("Bank"));
    EXPECT_FALSE(Profile::HasKey("Hotel"));
    EXPECT_TRUE(Profile::HasKey("Other"));
    EXPECT_TRUE(storedNames().empty());
    // The live recorder forgot the names too, so a new record lists only itself.
    master().SavePurchaseTime("Shop");
    frame();
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Shop"});
}

// No recorder exists here. The call must cope with that and must not write even a length of zero.
TEST_F(DataMasterTest, DeletingWithNothingRecordedChangesNothing) {
    DataMaster::DeleteAllPropertys();
    EXPECT_FALSE(Profile::HasKey("SavedPropertyArrayLength"));
    EXPECT_FALSE(Profile::HasKey("SavedPropertyArray0"));
}

// The cached recorder can be destroyed under the cache. The next call must notice this and search
// again instead of returning the dead one.
TEST_F(DataMasterTest, TheInstanceIsTheFirstInTheScenesAndIsCached) {
    EXPECT_EQ(DataMaster::Instance(), nullptr);
    DataMaster& first = master();
    object("Second").addComponent<DataMaster>();
    EXPECT_EQ(DataMaster::Instance(), &first);
    world().destroyNow(first.gameObject());
    DataMaster* next = DataMaster::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject().name(), "Second");
}

// A local time gives a negative number because its marker is the sign bit. A UTC time comes back
// as local: 09:30 UTC equals 12:30 at UTC+3. Stored text that is no number gives no time and a
// warning, and a name never stored also gives no time.
TEST_F(DataMasterTest, BinaryDatesRoundTripAndBadStoredTextIsLogged) {
    const DateTime local = DateTime::fromParts(2030, 6, 15, 12, 30, 0, 0, DateKind::Local);
    const std::int64_t binary = DataMaster::ToBinary(local);
    EXPECT_LT(binary, 0);
    EXPECT_EQ(DataMaster::FromBinary(binary), local);
    const DateTime utc = DateTime::fromParts(2030, 6, 15, 9, 30, 0, 0, DateKind::Utc);
    EXPECT_EQ(DataMaster::FromBinary(DataMaster::ToBinary(utc)), wallClock.toLocal(utc));

    Profile::StoreValue(std::string("yesterday"), "Bank");
    EXPECT_EQ(DataMaster::LoadRecordedTime("Bank"), std::nullopt);
    EXPECT_TRUE(log.has(LogLevel::Warning, "DataMaster: the time stored for 'Bank' is not a date"));
    EXPECT_EQ(DataMaster::LoadRecordedTime("Never"), std::nullopt);
}

}  // namespace
