/*
 * Tests the static AdsManager calls and the facade component behind them against a scripted
 * back-end that records the calls it gets. A test feeds network and policy JSON texts to
 * AdsManager::Init, moves play time on with half-second frames, makes a request, and then compares
 * back-end calls, analytics events, the debug line or the log. The fixture's journal holds
 * continuations and back-end calls in one list, so their order can be checked too. A request
 * reaches a back-end only after Init has chosen one, and play time counts only from the facade's
 * first frame, which is why many tests begin with frame() and then init().
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/Preferences.hpp"
#include "engine/time/Time.hpp"
#include "services/ads/AdsManager.hpp"
#include "services/ads/ConstValue.hpp"
#include "services/ads/Level3AdMediation.hpp"
#include "services/native/NativeManager.hpp"
#include "services/tests/ScriptedAdsCore.hpp"
#include "services/tests/ServicesFixture.hpp"

using namespace engine;
using Game::AdsManager;
using Game::ConstValue;
using services_test::ScriptedAdsCore;

namespace {

// A policy with interstitials on: "menu_play" paced by 10 s, "gameplay_pause"
// always due, "menu_reset" listed but off.
const char* kPolicy = R"({
  "banner": {"isShow": true, "isAutoShow": false, "pos": 1},
  "openApp": {"isShowWhenResume": true},
  "isEnableInterstitial": true, "minTimeInterstitialShow": 0, "decreaseInterTPI": 0,
  "interstitial": [
    {"pos": "menu_play", "isShow": true, "timeShow": 10},
    {"pos": "gameplay_pause", "isShow": true, "timeShow": 0},
    {"pos": "menu_reset", "isShow": false, "timeShow": 0},
    {"pos": "menu_play", "isShow": true, "timeShow": 999}
  ],
  "isEnableNative": true
})";

// The interstitial id carries the level: network(2) holds typeMediation 2 and idFA "fa-2", so a
// test can tell which record a back-end was started with. The level is written as given, also when
// no back-end exists for it, as with 3 or -1.
std::string network(int level) {
    return R"({"typeMediation":)" + std::to_string(level) + R"(,"maxInforIns":{"maxSDKKey":"key","idFA":"fa-)" +
           std::to_string(level) +
           R"("},"nativeInforsIns":{"isEnable":true,"timeDestroy":15,"hiID":"n-hi","meID":"n-me","allID":"n-all"},)"
           R"("nativeBannerInforsIns":{"isEnable":true,"hiID":"b-hi","meID":"b-me","allID":"b-all"}})";
}

// Builds a facade with one scripted back-end in the level 1 slot. The slots of levels 2 and 3 and
// the two native managers are left for the tests that need them, and so is Init, which lets a test
// look at the state before the ads start.
class Facade : public services_test::ServicesTest {
protected:
    Facade() {
        GameObject& root = object("Ads");
        ads = &root.addComponent<AdsManager>();
        // On its own object, so that it outlives a destroyed facade.
        level1 = &object("Level 1").addComponent<ScriptedAdsCore>();
        ads->Level1MediationIns = level1;
        // The back-end writes into the same list as the continuations from counted(), which is
        // what makes their order comparable.
        level1->journal = &journal;
        readyAnalytics();
        overlay();
    }

    // The remote configuration's start of the ads, with these texts.
    void init(const std::string& networkText = network(0), const std::string& policyText = kPolicy) {
        AdsManager::Init(networkText, policyText);
    }
    // Frames of half a second: each adds 0.5 s of play time once the facade runs.
    void play(float seconds) { frames(static_cast<int>(seconds / 0.5f), 0.5f); }
    // A continuation that counts its runs and notes them in the journal.
    AdsManager::Continuation counted(int& runs) {
        // The lambda keeps a reference to runs, so the caller's counter has to outlive every frame
        // in which the continuation can still run.
        return [this, &runs] {
            ++runs;
            journal.push_back("continuation");
        };
    }

    AdsManager* ads = nullptr;
    ScriptedAdsCore* level1 = nullptr;
    std::vector<std::string> journal;
};

TEST(Placements, EachValueNamesItsPlacementText) {
    const std::vector<std::string> expected = {"menu_settings",
                                               "menu_achievement",
                                               "menu_music",
                                               "menu_reset",
                                               "menu_button",
                                               "menu_play",
                                               "shop_clickCategory",
                                               "shop_clickitem",
                                               "gameplay_dailyreward",
                                               "gameplay_luckyspin_button",
                                               "gameplay_exchange_gem_button",
                                               "gameplay_pause",
                                               "gameplay_kick_button",
                                               "gameplay_minimap",
                                               "gameplay_shop",
                                               "gameplay_chooseweapon",
                                               "gameplay_popupquest",
                                               "gameplay_inout_car",
                                               "gameplay_missioncomplete",
                                               "gameplay_die"};
    // Stops here on a size mismatch, because the loop below uses the enum's count to index this
    // list.
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(ConstValue::PositionAdsCount));
    for (int i = 0; i < ConstValue::PositionAdsCount; ++i)
        EXPECT_EQ(ConstValue::PositionAdsName(static_cast<ConstValue::PositionAds>(i)), expected[i]) << i;
    EXPECT_EQ(ConstValue::PositionAdsName(ConstValue::PositionAds::gameplay_die), "gameplay_die");
    // The last value is 19, so 20 and -1 lie just outside the range on either side. Both give an
    // empty text and not a read beyond the table.
    EXPECT_EQ(ConstValue::PositionAdsName(static_cast<ConstValue::PositionAds>(20)), "");
    EXPECT_EQ(ConstValue::PositionAdsName(static_cast<ConstValue::PositionAds>(-1)), "");
}

// What an interstitial request does in each situation: the continuation runs
// once whatever happens, before any ad; only a due placement reaches the
// back-end and analytics.
struct InterstitialCase {
    // Used both as the printed parameter and, stripped to letters and digits, as the test's name,
    // so it has to stay unique after stripping.
    const char* what;
    std::string placement;
    bool initialised;  // the remote configuration has started the ads
    bool ignoreAds;
    bool interstitialsOn;
    // Counted from the facade's first frame and cut down to whole half seconds by play(): 9.5
    // gives 19 frames.
    float playSeconds;
    std::string debugLine;  // the interstitial debug panel's line afterwards
    bool shown;
};

// GoogleTest finds this overload by argument lookup and prints the row's description in its
// messages in place of the struct's bytes.
void PrintTo(const InterstitialCase& row, std::ostream* os) { *os << row.what; }

class InterstitialRequest : public Facade, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(InterstitialRequest, RunsItsContinuationOnceAndShowsOnlyWhenDue) {
    const InterstitialCase& row = GetParam();
    frame();  // the facade's first frame starts its play time
    if (row.initialised)
        init(network(0), row.interstitialsOn
                             ? std::string(kPolicy)
                             : R"({"isEnableInterstitial":false,"interstitial":[{"pos":"menu_play","timeShow":0}]})");
    // Set after init(), because Init does nothing while ads are ignored and the row would then
    // test a missing back-end instead.
    AdsManager::IgnoreAds = row.ignoreAds;
    play(row.playSeconds);
    journal.clear();
    int runs = 0;
    AdsManager::ShowInterstitial(row.placement, counted(runs));

    EXPECT_EQ(runs, 1);
    // In the row "not due yet" 9.5 s have passed against the 10 s of the first menu_play entry, so
    // the line ends in "Delta time: 9.5 < Interval: 10". If the second entry with its 999 s were
    // used, the row with 10 s of play would be held back too.
    EXPECT_EQ(interstitialLine(), row.debugLine);
    const std::vector<std::string> expected =
        row.shown ? std::vector<std::string>{"continuation", "ShowForceAds"} : std::vector<std::string>{"continuation"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(analytics->eventNames(),
              row.shown ? std::vector<std::string>{"show_fa_" + row.placement} : std::vector<std::string>{});
}

// The rows that expect no ad, apart from "not due yet", play for 20 s, which is past the 10 s wait
// of menu_play. They are therefore stopped by their own condition and not by pacing.
INSTANTIATE_TEST_SUITE_P(Facade, InterstitialRequest,
                         ::testing::Values(InterstitialCase{"before the ads start", "menu_play", false, false, true, 20,
                                                            "Request menu_play => Ignore", false},
                                           InterstitialCase{"ads ignored", "menu_play", true, true, true, 20,
                                                            "Request menu_play => Ignore", false},
                                           InterstitialCase{"interstitials off", "menu_play", true, false, false, 20,
                                                            "Request menu_play => Ignore", false},
                                           InterstitialCase{"unlisted placement", "menu_music", true, false, true, 20,
                                                            "Request menu_music => Struct ads ignore", false},
                                           InterstitialCase{"empty placement", "", true, false, true, 20,
                                                            "Request  => Struct ads ignore", false},
                                           InterstitialCase{"case differs", "Menu_Play", true, false, true, 20,
                                                            "Request Menu_Play => Struct ads ignore", false},
                                           InterstitialCase{"entry switched off", "menu_reset", true, false, true, 20,
                                                            "Request menu_reset => Struct ads ignore", false},
                                           InterstitialCase{"not due yet", "menu_play", true, false, true, 9.5f,
                                                            "Request menu_play => Delta time: 9.5 < Interval: 10",
                                                            false},
                                           InterstitialCase{"due, the first entry counts", "menu_play", true, false,
                                                            true, 10, "Request menu_play => Success request", true},
                                           InterstitialCase{"always due", "gameplay_pause", true, false, true, 0,
                                                            "Request gameplay_pause => Success request", true}),
                         [](const ::testing::TestParamInfo<InterstitialCase>& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so blanks and the comma are left out: "due, the first entry
                             // counts" becomes "duethefirstentrycounts". The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name.push_back(*c);
                             return name;
                         });

// Once the facade is gone, an interstitial's continuation still runs, so the game's flow does not
// wait for an ad that cannot come, while a rewarded continuation does not run, since no reward was
// earned. Both use the same counter, so runs staying at 1 proves the two at once.
TEST_F(Facade, AnInterstitialRequestWithoutAFacadeOrContinuationIsServedAsWithNoBackEnd) {
    AdsManager::ShowInterstitial("gameplay_die");  // no continuation: accepted
    world().destroy(ads->gameObject());
    // Lets the destruction take effect before Ins() is checked.
    frame();
    ASSERT_EQ(AdsManager::Ins(), nullptr);
    int runs = 0;
    AdsManager::ShowInterstitial("gameplay_pause", counted(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    EXPECT_FALSE(AdsManager::IsOpenAppReady());
    AdsManager::ShowRewardVideo("money", counted(runs));
    AdsManager::ShowBanner();
    AdsManager::ShowOpenApp();
    frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(level1->calls.empty());
}

TEST_F(Facade, PacingShrinksWithEveryInterstitialEverShownDownToTheFloor) {
    frame();
    init(network(0), R"({"isEnableInterstitial":true,"minTimeInterstitialShow":30,"decreaseInterTPI":2,
                         "interstitial":[{"pos":"menu_play","timeShow":60}]})");
    const Game::InterstitialInfor& entry = ads->AdsConfig().Interstitial().front();
    // The interval is the entry's timeShow less decreaseInterTPI for each interstitial counted,
    // but not below minTimeInterstitialShow. With 60, 2 and 30, a count of 10 gives 60 - 20 = 40,
    // a count of 15 just reaches 30, and a count of 20 would give 20 and is raised to 30.
    const std::vector<std::pair<int, float>> intervals = {{0, 60}, {1, 58}, {10, 40}, {15, 30}, {20, 30}, {1000, 30}};
    for (const auto& [count, interval] : intervals) {
        engine.prefs().setInt("Interstitial count", count);
        EXPECT_EQ(ads->InterstitialInterval(entry), interval) << count;
    }

    // After ten interstitials the wait is 40 s of play time from the start of the run.
    engine.prefs().setInt("Interstitial count", 10);
    play(39.5f);
    EXPECT_FALSE(ads->IsAbleInterstitial(entry));
    AdsManager::ShowInterstitial("menu_play");
    EXPECT_EQ(interstitialLine(), "Request menu_play => Delta time: 39.5 < Interval: 40");
    play(0.5f);
    EXPECT_TRUE(ads->IsAbleInterstitial(entry));
    AdsManager::ShowInterstitial("menu_play");
    // Two requests but one ShowForceAds: the request at 39.5 s was stopped before it reached the
    // back-end.
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"Init", "ShowForceAds"}));
}

TEST_F(Facade, ADismissedAdRestartsTheWaitOfEveryPlacementAndAnUnfilledRequestDoesNot) {
    frame();
    // Floor and base interval are both 5 s, so the counter raised halfway through cannot change
    // the wait.
    init(network(0), R"({"isEnableInterstitial":true,"minTimeInterstitialShow":5,
                         "interstitial":[{"pos":"menu_play","timeShow":5},{"pos":"gameplay_shop","timeShow":5}]})");
    play(5);
    // Nothing loaded: the request passes pacing, shows nothing, moves nothing.
    AdsManager::ShowInterstitial("menu_play");
    AdsManager::ShowInterstitial("gameplay_shop");
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"show_fa_menu_play", "show_fa_gameplay_shop"}));

    // A loaded one is displayed (counted) and dismissed at 5 s of play.
    level1->interstitialLoaded = true;
    AdsManager::ShowInterstitial("menu_play");
    // Closing the ad sets lastTime to the current play time, 5 s, and both placements measure from
    // it. At 9.5 s gameplay_shop has waited 4.5 s and is refused; at 10 s it has waited 5 s and
    // passes, although menu_play was the placement shown.
    level1->dismiss();
    EXPECT_EQ(ads->GetInterstitialCount(), 1);
    EXPECT_EQ(ads->lastTime, 5.0f);
    play(4.5f);
    AdsManager::ShowInterstitial("gameplay_shop");
    EXPECT_EQ(interstitialLine(), "Request gameplay_shop => Delta time: 4.5 < Interval: 5");
    play(0.5f);
    AdsManager::ShowInterstitial("gameplay_shop");
    EXPECT_EQ(interstitialLine(), "Request gameplay_shop => Success request");
}

TEST_F(Facade, WithNoFloorAndNoBaseIntervalEveryRequestIsDue) {
    frame();
    init(network(0), R"({"isEnableInterstitial":true,"interstitial":[{"pos":"menu_button","timeShow":0}]})");
    // No play time passes between these requests. A wait of 0 s is not below an interval of 0 s,
    // so each of them is due.
    for (int i = 0; i < 3; ++i) AdsManager::ShowInterstitial("menu_button");
    EXPECT_EQ(analytics->eventNames().size(), 3u);
}

TEST_F(Facade, TheCountersAreStoredRaisedByOneAndNeverReset) {
    engine.prefs().setInt("Interstitial count", 41);
    // Neither Init nor a frame is needed, because the counters live in the preferences and not in
    // the facade: the 41 stored beforehand becomes 42.
    ads->SetInterstitialCount();
    ads->SetRewardCount();
    ads->SetRewardCount();
    EXPECT_EQ(engine.prefs().getInt("Interstitial count"), 42);
    EXPECT_EQ(engine.prefs().getInt("Reward count"), 2);
    EXPECT_EQ(ads->GetInterstitialCount(), 42);
    EXPECT_EQ(ads->GetRewardCount(), 2);
    // Raising a counter also saves the preferences, so the count does not depend on a later save
    // when the run ends.
    EXPECT_FALSE(engine.prefs().hasUnsavedChanges());

    // One more than INT_MAX would overflow a signed int, which is undefined behaviour in C++, so
    // the raise has to stop at the top value.
    engine.prefs().setInt("Reward count", INT_MAX);
    ads->SetRewardCount();
    EXPECT_EQ(ads->GetRewardCount(), INT_MAX) << "a counter at its top stays there";
}

// How a rewarded ad ends, and how often the reward continuation runs.
struct RewardCase {
    const char* what;
    ScriptedAdsCore::Reward answer;
    int runs;
};

TEST_F(Facade, ARewardRunsOnTheMainThreadOnceAndOnlyWhenGranted) {
    const std::vector<RewardCase> cases = {
        {"granted", ScriptedAdsCore::Reward::Granted, 1},
        {"granted twice", ScriptedAdsCore::Reward::GrantedTwice, 1},
        {"granted from another thread", ScriptedAdsCore::Reward::GrantedOnWorker, 1},
        {"closed early", ScriptedAdsCore::Reward::ClosedEarly, 0},
        {"failed to show", ScriptedAdsCore::Reward::FailedToShow, 0},
        {"never answers", ScriptedAdsCore::Reward::Never, 0},
    };
    frame();
    init();
    const std::thread::id mainThread = std::this_thread::get_id();
    for (const RewardCase& row : cases) {
        SCOPED_TRACE(row.what);
        level1->reward = row.answer;
        int runs = 0;
        std::thread::id ranOn;
        AdsManager::ShowRewardVideo("money", [&] {
            ++runs;
            ranOn = std::this_thread::get_id();
        });
        EXPECT_EQ(runs, 0) << "nothing runs inside the request";
        // A grant only marks the reward, and the facade runs the continuation in a later frame.
        // That is also how a grant from a worker thread ends up on the main thread. Three frames
        // leave room for a second grant to show itself.
        frames(3);
        EXPECT_EQ(runs, row.runs);
        if (runs > 0) {
            EXPECT_EQ(ranOn, mainThread);
            // A delivered reward is spent: a grant that comes later is dropped.
            ads->isGetReward = true;
            frame();
            EXPECT_EQ(runs, row.runs);
        }
        // Clear what a never-answered request left pending.
        level1->reward = ScriptedAdsCore::Reward::Never;
        // The null continuation takes the place of one that refers to this round's runs and ranOn.
        // Those variables end with the loop body, so a grant handled in a later round would
        // otherwise write to variables that no longer exist.
        AdsManager::ShowRewardVideo("", nullptr);
        frame();
    }
    EXPECT_EQ(analytics->eventNames().front(), "show_rw_money");
}

TEST_F(Facade, ALaterRewardedRequestReplacesThePendingContinuation) {
    frame();
    init();
    int first = 0;
    int second = 0;
    AdsManager::ShowRewardVideo("gems", [&] { ++first; });
    AdsManager::ShowRewardVideo("", [&] { ++second; });
    // Setting the flag by hand acts as the back-end's grant. There is one flag and one pending
    // continuation, so the grant pays the newest request and the continuation for "gems" never
    // runs.
    ads->isGetReward = true;
    frames(2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(analytics->eventNames(), (std::vector<std::string>{"show_rw_gems", "show_rw_"}));
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"Init", "ShowRewarded", "ShowRewarded"}));
}

TEST_F(Facade, ARewardedRequestWithIgnoredAdsPaysAtOnceAndWithoutABackEndDoesNothing) {
    frame();
    int runs = 0;
    AdsManager::ShowRewardVideo("money", [&] { ++runs; });  // no back-end yet
    // Without a back-end the request leaves nothing pending, so even a grant flagged by hand runs
    // no continuation.
    ads->isGetReward = true;
    frames(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(analytics->events.empty());

    init();
    AdsManager::IgnoreAds = true;
    AdsManager::ShowRewardVideo("money", [&] { ++runs; });
    // No frame passes between the request and this check: with ads ignored the reward is paid
    // inside the call itself, without an analytics event or a back-end call.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"Init"}));
}

TEST_F(Facade, QueuedCallbacksRunOnePerFrameOldestFirstAndAFailureFailsAlone) {
    frame();
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            // The failing callback goes in just before number 2, so the queue holds 0, 1, the
            // failure, 2, 3, 4.
            if (i == 2) AdsManager::AdsEnqueueCallback([] { throw std::runtime_error("SDK callback failed"); });
            AdsManager::AdsEnqueueCallback([&ran, i] { ran.push_back(i); });
        }
        AdsManager::AdsEnqueueCallback(nullptr);  // ignored
    });
    // Joining first puts all the callbacks in the queue before any frame runs, which makes the
    // count after each frame exact. The list ran needs no lock, since it is written only from
    // frames on this thread.
    worker.join();
    for (int f = 1; f <= 6; ++f) {
        frame();
        // The failure uses up frame 3 without adding a number, so the sizes after frames 1 to 6
        // are 1, 2, 2, 3, 4, 5.
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(f <= 2 ? f : f - 1)) << "after frame " << f;
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(log.hasContaining(LogLevel::Exception, "SDK callback failed"));
    frame();
    EXPECT_EQ(ran.size(), 5u);
}

TEST_F(Facade, TheRewardIsDeliveredBeforeTheFramesQueuedCallback) {
    frame();
    init();
    AdsManager::ShowRewardVideo("money", [this] { journal.push_back("reward"); });
    AdsManager::AdsEnqueueCallback([this] { journal.push_back("queued"); });
    // The grant arrives after the callback was queued, so the order found below comes from the
    // frame's own steps and not from the order of arrival.
    ads->isGetReward = true;
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"reward", "queued"}));
}

// Which back-end calls the banner, app-open and readiness operations reach.
TEST_F(Facade, BannerAppOpenAndReadinessFollowTheBackEndThePolicyAndTheIgnoreSwitch) {
    frame();
    // No back-end yet.
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::ShowOpenApp();
    EXPECT_FALSE(AdsManager::IsRewardedReady());
    EXPECT_FALSE(AdsManager::IsOpenAppReady());
    EXPECT_TRUE(level1->calls.empty());

    init(network(0), R"({"banner":{"isShow":false}})");
    // Init can run again in the same run and is noted in calls each time, so the list is emptied
    // to leave only what the banner calls add.
    level1->calls.clear();
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    EXPECT_TRUE(level1->calls.empty()) << "the policy uses no banner";

    init();
    level1->calls.clear();
    level1->rewardedReady = true;
    level1->openAppReady = true;
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::ShowOpenApp();
    EXPECT_TRUE(AdsManager::IsRewardedReady());
    EXPECT_TRUE(AdsManager::IsOpenAppReady());
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"ShowBanner", "HiddenBanner", "ShowOpenApp", "IsRewardedReady",
                                                       "IsOpenAppReady"}));
    level1->rewardedReady = false;
    EXPECT_FALSE(AdsManager::IsRewardedReady());

    // At this point the back-end says that no reward is ready but still reports a ready app-open
    // ad. Both answers below are the opposite, so they can only come from the ignore switch.
    AdsManager::IgnoreAds = true;
    level1->calls.clear();
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    AdsManager::ShowOpenApp();
    EXPECT_TRUE(AdsManager::IsRewardedReady()) << "ignored ads count as a ready reward";
    EXPECT_FALSE(AdsManager::IsOpenAppReady());
    EXPECT_TRUE(level1->calls.empty());
}

TEST_F(Facade, TheMediationLevelChoosesTheBackEndAndStartsItWithTheNetworkRecord) {
    GameObject& root = ads->gameObject();
    ScriptedAdsCore& level2 = root.addComponent<ScriptedAdsCore>();
    ScriptedAdsCore& level3 = root.addComponent<ScriptedAdsCore>();
    ads->Level2MediationIns = &level2;
    ads->Level3MediationIns = &level3;
    const std::vector<ScriptedAdsCore*> levels = {level1, &level2, &level3};
    for (int level = 0; level <= 2; ++level) {
        SCOPED_TRACE(level);
        // Clears the records of the previous round, so that a value found afterwards was put there
        // by this Init.
        for (ScriptedAdsCore* core : levels) core->initWith.reset();
        init(network(level));
        // typeMediation counts from 0 and the slots from 1: 0 starts Level1MediationIns and 2
        // starts Level3MediationIns.
        EXPECT_EQ(ads->AdsCoreIns(), levels[static_cast<std::size_t>(level)]);
        for (int other = 0; other <= 2; ++other)
            EXPECT_EQ(levels[static_cast<std::size_t>(other)]->initWith.has_value(), other == level);
        ASSERT_TRUE(levels[static_cast<std::size_t>(level)]->initWith);
        EXPECT_EQ(levels[static_cast<std::size_t>(level)]->initWith->MaxInforIns().IdFA(),
                  "fa-" + std::to_string(level));
        EXPECT_EQ(ads->NetInfor().TypeMediation(), level);
        // All four entries of kPolicy are kept, including the switched-off menu_reset and the
        // second menu_play. Choosing among them is left to the request.
        EXPECT_EQ(ads->AdsConfig().Interstitial().size(), 4u);
    }
}

// A level-3 back-end that serves nothing: the collapsible flag is all it holds.
class QuietLevel3 : public Game::Level3AdMediation {
public:
    void Init(const Game::NetworkInfor&) override {}
    void ShowForceAds() override {}
    void ShowRewarded() override {}
    bool IsRewardedReady() override { return false; }
    void ShowBanner() override {}
    void HiddenBanner() override {}
    bool IsOpenAppReady() override { return false; }
    void ShowOpenApp() override {}
};

TEST_F(Facade, TheCollapsibleBannerSwitchIsTheLevelThreeFlagWhicheverLevelRuns) {
    EXPECT_FALSE(AdsManager::IsActiveCollapBanner());
    AdsManager::SetIsActiveCollapBanner(true);
    EXPECT_FALSE(AdsManager::IsActiveCollapBanner()) << "no level-3 back-end: writes are ignored";

    // The slot takes any back-end, so a filled slot is not enough: the flag exists only on a
    // Level3AdMediation, and with another type reads give false and writes are dropped.
    ads->Level3MediationIns = level1;
    AdsManager::SetIsActiveCollapBanner(true);
    EXPECT_FALSE(AdsManager::IsActiveCollapBanner()) << "a back-end of another level has no such flag";

    QuietLevel3& level3 = object("Level 3").addComponent<QuietLevel3>();
    ads->Level3MediationIns = &level3;
    init(network(0));  // the run chose level 1; the switch still reaches level 3
    AdsManager::SetIsActiveCollapBanner(true);
    EXPECT_TRUE(level3.IsCollapBanner);
    EXPECT_TRUE(AdsManager::IsActiveCollapBanner());

    AdsManager::IgnoreAds = true;
    // level3.IsCollapBanner is still true here, so the false answer comes from the ignore switch
    // alone.
    EXPECT_FALSE(AdsManager::IsActiveCollapBanner());
    AdsManager::SetIsActiveCollapBanner(false);
    EXPECT_TRUE(level3.IsCollapBanner) << "ignored while ads are ignored";
    AdsManager::IgnoreAds = false;
    AdsManager::SetIsActiveCollapBanner(false);
    EXPECT_FALSE(AdsManager::IsActiveCollapBanner());
}

// Network and policy texts that leave the run without ads, and what is logged.
struct NoAdsCase {
    const char* what;
    std::string networkText;
    std::string policyText;
    LogLevel logged;
};

void PrintTo(const NoAdsCase& row, std::ostream* os) { *os << row.what; }

class NoAds : public Facade, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(NoAds, TheRunGoesOnWithoutABackEnd) {
    const NoAdsCase& row = GetParam();
    init(row.networkText, row.policyText);
    // level1 sits in its slot in every row, and the two policy rows carry a usable level 0 network
    // text. Their policy text alone therefore keeps the back-end from being chosen: a text that
    // cannot be read does not fall back to the default record.
    EXPECT_EQ(ads->AdsCoreIns(), nullptr);
    EXPECT_EQ(log.count(row.logged), 1u);
    EXPECT_TRUE(level1->calls.empty());
    int runs = 0;
    AdsManager::ShowInterstitial("gameplay_pause", counted(runs));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(AdsManager::IsRewardedReady());
}

// A level that has no back-end is logged as a warning, and a text that cannot be read as a JSON
// object as an error. "[1,2]" is valid JSON but still belongs to the second kind.
INSTANTIATE_TEST_SUITE_P(Facade, NoAds,
                         ::testing::Values(NoAdsCase{"level3", network(3), kPolicy, LogLevel::Warning},
                                           NoAdsCase{"levelMinus1", network(-1), kPolicy, LogLevel::Warning},
                                           NoAdsCase{"networkTextCutShort", R"({"typeMediation":0,)", kPolicy,
                                                     LogLevel::Error},
                                           NoAdsCase{"policyTextNotAnObject", network(0), "[1,2]", LogLevel::Error},
                                           NoAdsCase{"policyTextIsWords", network(0), "ads please", LogLevel::Error}),
                         [](const ::testing::TestParamInfo<NoAdsCase>& info) { return std::string(info.param.what); });

TEST_F(Facade, ABlankTextGivesTheDefaultRecordsAndAMissingBackEndIsReported) {
    init("", "null");
    EXPECT_EQ(ads->AdsCoreIns(), level1) << "the default network record runs level 1";
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    EXPECT_FALSE(ads->AdsConfig().IsEnableInterstitial());
    EXPECT_FALSE(ads->AdsConfig().Banner().IsShow());
    EXPECT_FALSE(ads->AdsConfig().IsEnableNative());
    ASSERT_TRUE(level1->initWith);
    EXPECT_EQ(level1->initWith->MaxInforIns().MaxSDKKey(), "");

    init(network(1), kPolicy);  // level 2 has no component on this object
    // The back-end chosen by the first Init is not kept when the second one finds its slot empty.
    // The number in the log is the text's typeMediation, so "mediation level 1" means the
    // Level2MediationIns slot.
    EXPECT_EQ(ads->AdsCoreIns(), nullptr);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "mediation level 1"));
}

TEST_F(Facade, InitLogsTheTextsAndTheLevelWhenDebuggable) {
    // Init looks at this flag while it runs, so it has to be set beforehand.
    ads->debuggable = true;
    init(network(0), kPolicy);
    EXPECT_TRUE(log.has(LogLevel::Info, network(0)));
    EXPECT_TRUE(log.has(LogLevel::Info, kPolicy));
    EXPECT_TRUE(log.has(LogLevel::Info, "Start init mediation 0"));
}

TEST_F(Facade, InitDoesNothingWhileAdsAreIgnored) {
    AdsManager::IgnoreAds = true;
    init();
    // Ignoring ads before Init leaves the run with no back-end at all, whereas setting the switch
    // after Init leaves the chosen one in place but uncalled.
    EXPECT_EQ(ads->AdsCoreIns(), nullptr);
    EXPECT_TRUE(level1->calls.empty());
}

TEST_F(Facade, TheEnabledNativeManagersStartWithTheirRecordsAndServeOnlyWhenThePolicyAllows) {
    GameObject& root = ads->gameObject();
    Game::NativeManager& normal = root.addComponent<Game::NativeManager>();
    GameObject& bannerObject = object("Native banner");
    Game::NativeManager& banner = bannerObject.addComponent<Game::NativeManager>();
    // Has to come before init(): the text enables nativeBannerInforsIns, so the disabled component
    // is the one reason the banner manager gets no record.
    banner.setEnabled(false);
    ads->NativeNormalManagerIns = &normal;
    ads->NativeBannerManagerIns = &banner;
    init();
    EXPECT_TRUE(normal.isEnableAd);
    EXPECT_EQ(normal.hiId, "n-hi");
    EXPECT_EQ(normal.allId, "n-all");
    EXPECT_EQ(normal.timeDestroy, 15.0f);
    EXPECT_TRUE(normal._isLoadingNativeAds) << "a started manager asks for its first ad";
    EXPECT_EQ(normal._currentId, "n-hi");
    EXPECT_FALSE(banner.isEnableAd) << "a disabled manager is not started";
    EXPECT_EQ(banner.hiId, "");

    // The banner manager, switched on by hand, asks for an ad only while the
    // policy has native ads on.
    GameObject& viewObject = object("Native view");
    Game::NativeUIManager& view = viewObject.addComponent<Game::NativeUIManager>();
    // Filled in by hand because the skipped start left both unset. The component itself stays
    // disabled, so the two Init calls below do not start it either, and a load can only come from
    // ShowBannerNative.
    banner.isEnableAd = true;
    banner.hiId = "b-hi";
    init(network(0), R"({"isEnableNative":false})");
    AdsManager::ShowBannerNative(view);
    EXPECT_FALSE(banner._isLoadingNativeAds);
    init();
    AdsManager::ShowBannerNative(view);
    EXPECT_TRUE(banner._isLoadingNativeAds);
    EXPECT_EQ(banner._currentId, "b-hi");
}

TEST_F(Facade, PlayTimeCountsHalfSecondsOfRealTimeAlsoWhileTheGameIsPaused) {
    EXPECT_EQ(AdsManager::PlayTime(), 0.0f);
    frame(0.5f);  // first frame: the count starts
    EXPECT_EQ(AdsManager::PlayTime(), 0.0f);
    frames(4, 0.5f);
    EXPECT_EQ(AdsManager::PlayTime(), 2.0f);
    // At scale 0 game time stands still, so the step from 2 s to 4 s shows that play time is fed
    // by real time. Pacing of interstitials therefore goes on during a pause menu.
    engine.time().setScale(0.0f);
    frames(4, 0.5f);
    EXPECT_EQ(AdsManager::PlayTime(), 4.0f);
    frames(10, 0.02f);  // 0.2 s: not yet another half second
    EXPECT_EQ(AdsManager::PlayTime(), 4.0f);

    // The next run's facade counts from 0 again.
    world().destroy(ads->gameObject());
    frame();
    object("Ads").addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::PlayTime(), 0.0f);
}

TEST_F(Facade, OnlyResumesAfterTheFirstShowAnAppOpenAdAndOnlyWhenThePolicySaysSo) {
    ads->debuggable = true;
    frame();
    init();
    engine.pause(true);
    engine.pause(false);  // the first resume after start
    // The first resume is passed over even though the policy allows app-open ads on resume; the
    // second one reaches the back-end.
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"Init"}));
    engine.pause(true);
    engine.pause(false);
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"Init", "ShowOpenApp"}));
    EXPECT_TRUE(log.has(LogLevel::Info, "Show open ads when resume True"));

    init(network(0), R"({"openApp":{"isShowWhenResume":false}})");
    // A resume without a pause before it is handled as well. The logged False shows that the
    // policy was asked and held the ad back, and the only new call is the one from Init.
    engine.pause(false);
    EXPECT_EQ(level1->calls, (std::vector<std::string>{"Init", "ShowOpenApp", "Init"}));
    EXPECT_TRUE(log.has(LogLevel::Info, "Show open ads when resume False"));
}

TEST_F(Facade, TheFirstFacadeStaysAndALaterOneRemovesItsObject) {
    GameObject& later = object("Ads copy");
    later.addComponent<AdsManager>();
    // The first facade is still the instance straight after the second was added. The later one's
    // whole object is gone after the next frame, so anything else placed on that object would go
    // with it.
    EXPECT_EQ(AdsManager::Ins(), ads);
    frame();
    EXPECT_EQ(scene->findRoot("Ads copy"), nullptr);
    EXPECT_EQ(AdsManager::Ins(), ads);
}

TEST_F(Facade, AQuietSettingsAssetSwitchesTheWholeLogOff) {
    Game::NetConfigsSO* settings = Game::NetConfigsSO::Ins();
    ASSERT_NE(settings, nullptr);
    settings->debuggable = false;
    // The facade applies the asset's setting during a frame, so the asset has to be changed before
    // this one.
    frame();
    EXPECT_FALSE(log::enabled());
}

TEST_F(Facade, ADebuggableSettingsAssetSwitchesTheLogOn) {
    Game::NetConfigsSO::Ins()->debuggable = true;
    // Switched off first, so that an enabled log afterwards can only be the facade's doing.
    log::setEnabled(false);
    frame();
    EXPECT_TRUE(log::enabled());
}

}  // namespace
