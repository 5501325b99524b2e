/*
 * Parses JSON texts into the two ads records, the network ids and the show policy, and compares
 * the result with expected values through the getters. One pair of tests gives a value to the
 * members it checks, another builds the records without a text to fix the defaults, and a table of
 * faulty texts ties the two together: a member that cannot be read must end up at the same
 * default. Warnings are counted through a log capture that lives only as long as the parse it
 * watches. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/profile/JsonTool.hpp"
#include "services/ads/AdsRecords.hpp"

using namespace engine;
using Game::BannerPosition;
using Game::NetworkInfor;
using Game::StructAdsConfig;
using KX_Library::Common::JsonTool;

namespace {

// Most values differ from one another, so a member read into the wrong field shows up as a
// mismatch. The unknown member at the end of the text must be skipped without disturbing the rest.
TEST(AdsRecords, AFullNetworkTextFillsEveryField) {
    // The record is copied out of the parse result, so the references taken below do not depend on
    // that temporary.
    const auto network = *JsonTool::DeserializeObject<NetworkInfor>(R"({
      "typeMediation": 2,
      "maxInforIns": {"maxSDKKey": "sdk", "idOA": "oa", "idFA": "fa", "idRW": "rw", "idBN": "bn"},
      "admobInforIns": {
        "listInterstitialIds": [{"id": "i-high", "value": 12.5}, {"id": "i-low", "value": 0.75}],
        "listRewardIds": [{"id": "r-1", "value": 3}],
        "isUseCollapFloor": true, "bannerCollapIdHi": "bh", "bannerCollapIdMe": "bm", "bannerCollapId": "ba",
        "refreshCollapTime": 45, "isPercentageAddedValue": true, "addedValue": 0.25, "maxJump": 3,
        "enableInterstitialFloor": true, "enableRewardFloor": true},
      "nativeInforsIns": {"isEnable": true, "timeDestroy": 20.5, "hiID": "nh", "meID": "nm", "allID": "na"},
      "nativeBannerInforsIns": {"isEnable": false, "timeDestroy": 9, "hiID": "bnh", "meID": "bnm", "allID": "bna"},
      "somethingNew": {"ignored": true}
    })");
    EXPECT_EQ(network.TypeMediation(), 2);
    const Game::MediationInfor& max = network.MaxInforIns();
    EXPECT_EQ(max.MaxSDKKey(), "sdk");
    EXPECT_EQ(max.IdOA(), "oa");
    EXPECT_EQ(max.IdFA(), "fa");
    EXPECT_EQ(max.IdRW(), "rw");
    EXPECT_EQ(max.IdBN(), "bn");
    const Game::FloorNetworkInfor& floors = network.AdmobInforIns();
    // The size is asserted, not just expected, because the lines after it index the list and would
    // read past its end if it were short.
    ASSERT_EQ(floors.ListInterstitialIds().size(), 2u);
    EXPECT_EQ(floors.ListInterstitialIds()[0].Id(), "i-high");
    // Exact comparison works here because 12.5, 0.75, 0.25 and 20.5 have exact binary forms, so
    // going from the text to a float loses nothing.
    EXPECT_EQ(floors.ListInterstitialIds()[0].Value(), 12.5f);
    EXPECT_EQ(floors.ListInterstitialIds()[1].Value(), 0.75f);
    ASSERT_EQ(floors.ListRewardIds().size(), 1u);
    EXPECT_EQ(floors.ListRewardIds()[0].Id(), "r-1");
    EXPECT_TRUE(floors.IsUseCollapFloor());
    EXPECT_EQ(floors.BannerCollapIdHi(), "bh");
    EXPECT_EQ(floors.BannerCollapIdMe(), "bm");
    EXPECT_EQ(floors.BannerCollapId(), "ba");
    EXPECT_EQ(floors.RefreshCollapTime(), 45);
    EXPECT_TRUE(floors.IsPercentageAddedValue());
    EXPECT_EQ(floors.AddedValue(), 0.25f);
    EXPECT_EQ(floors.MaxJump(), 3);
    EXPECT_TRUE(floors.EnableInterstitialFloor());
    EXPECT_TRUE(floors.EnableRewardFloor());
    EXPECT_TRUE(network.NativeInforsIns().IsEnable());
    EXPECT_EQ(network.NativeInforsIns().TimeDestroy(), 20.5f);
    EXPECT_EQ(network.NativeInforsIns().HiID(), "nh");
    EXPECT_EQ(network.NativeInforsIns().MeID(), "nm");
    EXPECT_EQ(network.NativeInforsIns().AllID(), "na");
    // A false flag alone would not show that this block was read, so an id from the same block is
    // checked with it.
    EXPECT_FALSE(network.NativeBannerInforsIns().IsEnable());
    EXPECT_EQ(network.NativeBannerInforsIns().AllID(), "bna");
}

TEST(AdsRecords, AFullPolicyTextFillsEveryField) {
    const auto policy = *JsonTool::DeserializeObject<StructAdsConfig>(R"({
      "banner": {"isShow": true, "isAutoShow": true, "pos": 0},
      "openApp": {"isShowWhenResume": true, "isShowAfterFullScreenAds": true, "isShowAfterFullScreenAds2": true},
      "isEnableInterstitial": true, "minTimeInterstitialShow": 30, "decreaseInterTPI": 2.5,
      "interstitial": [{"pos": "menu_play", "isShow": false, "timeShow": 60}, {"pos": "gameplay_die", "isShow": true, "timeShow": 0}],
      "isEnableNative": true
    })");
    EXPECT_TRUE(policy.Banner().IsShow());
    EXPECT_TRUE(policy.Banner().IsAutoShow());
    // Position 0 is the top. The default is the bottom, so this passes only if the member was
    // really read.
    EXPECT_EQ(policy.Banner().Pos(), BannerPosition::TopCenter);
    EXPECT_TRUE(policy.OpenApp().IsShowWhenResume());
    EXPECT_TRUE(policy.OpenApp().IsShowAfterFullScreenAds());
    EXPECT_TRUE(policy.OpenApp().IsShowAfterFullScreenAds2());
    EXPECT_TRUE(policy.IsEnableInterstitial());
    EXPECT_EQ(policy.MinTimeInterstitialShow(), 30.0f);
    EXPECT_EQ(policy.DecreaseInterTPI(), 2.5f);
    ASSERT_EQ(policy.Interstitial().size(), 2u);
    EXPECT_EQ(policy.Interstitial()[0].Pos(), "menu_play");
    EXPECT_FALSE(policy.Interstitial()[0].IsShow());
    EXPECT_EQ(policy.Interstitial()[0].TimeShow(), 60.0f);
    // The addresses are compared: the lookup must hand back the entry inside the policy's own
    // list, not a copy. A caller's pointer is therefore tied to the life of that policy.
    EXPECT_EQ(policy.FindInterstitial("gameplay_die"), &policy.Interstitial()[1]);
    // Placement names match by exact case, and a name without an entry gives null, which callers
    // have to check for.
    EXPECT_EQ(policy.FindInterstitial("Gameplay_die"), nullptr);
    EXPECT_TRUE(policy.IsEnableNative());
}

// These defaults are what remains when a text leaves members out, so changing one changes how
// short configurations behave.
TEST(AdsRecords, DefaultRecordsRunLevelOneWithNothingAndTurnEveryFormatOff) {
    const NetworkInfor network;
    EXPECT_EQ(network.TypeMediation(), 0);
    EXPECT_EQ(network.MaxInforIns().MaxSDKKey(), "");
    EXPECT_EQ(network.MaxInforIns().IdFA(), "");
    EXPECT_TRUE(network.AdmobInforIns().ListInterstitialIds().empty());
    EXPECT_FALSE(network.AdmobInforIns().EnableInterstitialFloor());
    EXPECT_FALSE(network.NativeInforsIns().IsEnable());

    const StructAdsConfig policy;
    EXPECT_FALSE(policy.IsEnableInterstitial());
    EXPECT_FALSE(policy.IsEnableNative());
    EXPECT_FALSE(policy.Banner().IsShow());
    EXPECT_EQ(policy.Banner().Pos(), BannerPosition::BottomCenter);
    EXPECT_FALSE(policy.OpenApp().IsShowWhenResume());
    EXPECT_EQ(policy.MinTimeInterstitialShow(), 0.0f);
    EXPECT_TRUE(policy.Interstitial().empty());

    // An entry is the opposite of the switches above: naming a placement is enough to turn it on,
    // with a time of 10. Leaving out isShow therefore does not disable a placement.
    const Game::InterstitialInfor entry("menu_play");
    EXPECT_EQ(entry.Pos(), "menu_play");
    EXPECT_TRUE(entry.IsShow());
    EXPECT_EQ(entry.TimeShow(), 10.0f);
}

// Members missing from a text, or of the wrong kind, keep the defaults; each
// wrong member is warned about and the rest of the record still loads.
struct MemberCase {
    const char* what;
    const char* text;
    // Exact number of warnings for the whole text; 0 means the text is merely incomplete, which is
    // not worth a warning.
    int warnings;
    bool interstitialsOn;
    float floor;
    std::size_t entries;
    // This and the time below are compared only when the list has an entry; rows without one carry
    // the entry defaults, true and 10, as filler.
    bool firstEntryShows;
    float firstEntryTime;
    // Kept as an int so that a row can name a number without an enumerator, such as 7; the
    // default, bottom centre, is 1.
    int bannerPos;
};

TEST(AdsRecords, MissingOrWrongMembersKeepTheirDefaults) {
    // Damage stays as local as possible. A timeShow of "60" falls back to 10 while isShow false
    // beside it still counts. The list is the exception: one element that is not an object, the 7
    // after a good entry, drops the whole list with one warning. A banner position of 7 is a valid
    // integer and is kept as it is, and 1e300 does not fit a float, so it is treated as a wrong
    // member and leaves 0.
    const std::vector<MemberCase> cases = {
        {"empty object", "{}", 0, false, 0, 0, true, 10, 1},
        {"entry with the placement only", R"({"interstitial":[{"pos":"menu_play"}]})", 0, false, 0, 1, true, 10, 1},
        {"interstitials as text", R"({"isEnableInterstitial":"yes","minTimeInterstitialShow":5})", 1, false, 5, 0, true,
         10, 1},
        {"floor as text", R"({"isEnableInterstitial":true,"minTimeInterstitialShow":"30"})", 1, true, 0, 0, true, 10,
         1},
        {"time of an entry as text", R"({"interstitial":[{"pos":"a","timeShow":"60","isShow":false}]})", 1, false, 0, 1,
         false, 10, 1},
        {"an entry that is not an object drops the list", R"({"interstitial":[{"pos":"a"},7]})", 1, false, 0, 0, true,
         10, 1},
        {"banner as a number", R"({"banner":1,"isEnableInterstitial":true})", 1, true, 0, 0, true, 10, 1},
        {"banner position other than top", R"({"banner":{"pos":7}})", 0, false, 0, 0, true, 10, 7},
        {"banner position as text", R"({"banner":{"pos":"top"}})", 1, false, 0, 0, true, 10, 1},
        {"floor too large for a float", R"({"minTimeInterstitialShow":1e300})", 1, false, 0, 0, true, 10, 1},
    };
    for (const MemberCase& row : cases) {
        SCOPED_TRACE(row.what);
        // A new capture for each row starts the count at zero, so the warnings of one row do not
        // add to the next.
        LogCapture log;
        const auto policy = *JsonTool::DeserializeObject<StructAdsConfig>(row.text);
        EXPECT_EQ(log.count(LogLevel::Warning), static_cast<std::size_t>(row.warnings));
        EXPECT_EQ(policy.IsEnableInterstitial(), row.interstitialsOn);
        EXPECT_EQ(policy.MinTimeInterstitialShow(), row.floor);
        // A wrong size ends the whole test here, so the rows after it are not run either.
        ASSERT_EQ(policy.Interstitial().size(), row.entries);
        if (row.entries > 0) {
            EXPECT_EQ(policy.Interstitial()[0].IsShow(), row.firstEntryShows);
            EXPECT_EQ(policy.Interstitial()[0].TimeShow(), row.firstEntryTime);
        }
        EXPECT_EQ(static_cast<int>(policy.Banner().Pos()), row.bannerPos);
    }

    LogCapture log;
    // Three members are wrong: 1.5 is not an integer, 7 is not text and "3" is not a number. The
    // addedValue of 2 is fine, since an integer is accepted where a float is wanted, and idRW
    // survives next to the bad idFA.
    const auto network = *JsonTool::DeserializeObject<NetworkInfor>(
        R"({"typeMediation":1.5,"maxInforIns":{"idFA":7,"idRW":"rw"},"admobInforIns":{"maxJump":"3","addedValue":2}})");
    EXPECT_EQ(log.count(LogLevel::Warning), 3u);
    EXPECT_EQ(network.TypeMediation(), 0);
    EXPECT_EQ(network.MaxInforIns().IdFA(), "");
    EXPECT_EQ(network.MaxInforIns().IdRW(), "rw");
    EXPECT_EQ(network.AdmobInforIns().MaxJump(), 0);
    EXPECT_EQ(network.AdmobInforIns().AddedValue(), 2.0f);
}

}  // namespace
