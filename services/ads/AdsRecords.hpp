#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/io/JsonFields.hpp"

// The records of the two JSON texts that steer advertising: the network text
// ("dataNetwork": which mediation level runs, with which ad units and floors)
// and the policy text ("ads_config": which formats are on, banner position,
// interstitial pacing per placement, app-open rules).
//
// JSON form: one object per record, member names equal to the field names
// (case-sensitive), nested records as objects, lists as arrays, the banner
// position as its number. Members a record does not know are ignored; a missing
// member keeps the default below, a member of the wrong type is warned about
// and keeps it too. Fields are read through read-only accessors named with a
// capital first letter; FloorStructID, NativeInfor and the policy's interstitial
// list can also be written.

namespace Game {

// Settings of the ad mediation SDK.
class MediationInfor {
public:
    const std::string& MaxSDKKey() const { return maxSDKKey; }
    const std::string& IdOA() const { return idOA; }  // app-open ad unit
    const std::string& IdFA() const { return idFA; }  // interstitial ad unit
    const std::string& IdRW() const { return idRW; }  // rewarded ad unit
    const std::string& IdBN() const { return idBN; }  // banner ad unit

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(MediationInfor, maxSDKKey), ENGINE_FIELD(MediationInfor, idOA),
                          ENGINE_FIELD(MediationInfor, idFA), ENGINE_FIELD(MediationInfor, idRW),
                          ENGINE_FIELD(MediationInfor, idBN)};
    }

private:
    std::string maxSDKKey;
    std::string idOA;
    std::string idFA;
    std::string idRW;
    std::string idBN;
};

// One ad unit of the second ad network with its eCPM floor (US dollars per
// thousand impressions, the scale of one mediation impression's revenue x 1000).
class FloorStructID {
public:
    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    float Value() const { return value; }
    void SetValue(float v) { value = v; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(FloorStructID, id), ENGINE_FIELD(FloorStructID, value)};
    }

private:
    std::string id;
    float value = 0.0f;
};

// Settings of the second ad network SDK: its floor waterfalls and its
// collapsible banner.
class FloorNetworkInfor {
public:
    // In any order; the level that uses them sorts them.
    const std::vector<FloorStructID>& ListInterstitialIds() const { return listInterstitialIds; }
    const std::vector<FloorStructID>& ListRewardIds() const { return listRewardIds; }
    // The collapsible banner walks the high, medium and all units instead of the all unit alone.
    bool IsUseCollapFloor() const { return isUseCollapFloor; }
    const std::string& BannerCollapIdHi() const { return bannerCollapIdHi; }
    const std::string& BannerCollapIdMe() const { return bannerCollapIdMe; }
    const std::string& BannerCollapId() const { return bannerCollapId; }
    // Seconds after which a shown banner is requested anew.
    std::int32_t RefreshCollapTime() const { return refreshCollapTime; }
    // AddedValue is a percentage of the mediation eCPM rather than an absolute eCPM.
    bool IsPercentageAddedValue() const { return isPercentageAddedValue; }
    // Margin by which a second-network ad must beat the mediation ad.
    float AddedValue() const { return addedValue; }
    // How many floors, from the first at or above the target, a waterfall may try.
    std::int32_t MaxJump() const { return maxJump; }
    bool EnableInterstitialFloor() const { return enableInterstitialFloor; }
    bool EnableRewardFloor() const { return enableRewardFloor; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(FloorNetworkInfor, listInterstitialIds),
                          ENGINE_FIELD(FloorNetworkInfor, listRewardIds),
                          ENGINE_FIELD(FloorNetworkInfor, isUseCollapFloor),
                          ENGINE_FIELD(FloorNetworkInfor, bannerCollapIdHi),
                          ENGINE_FIELD(FloorNetworkInfor, bannerCollapIdMe),
                          ENGINE_FIELD(FloorNetworkInfor, bannerCollapId),
                          ENGINE_FIELD(FloorNetworkInfor, refreshCollapTime),
                          ENGINE_FIELD(FloorNetworkInfor, isPercentageAddedValue),
                          ENGINE_FIELD(FloorNetworkInfor, addedValue),
                          ENGINE_FIELD(FloorNetworkInfor, maxJump),
                          ENGINE_FIELD(FloorNetworkInfor, enableInterstitialFloor),
                          ENGINE_FIELD(FloorNetworkInfor, enableRewardFloor)};
    }

private:
    std::vector<FloorStructID> listInterstitialIds;
    std::vector<FloorStructID> listRewardIds;
    bool isUseCollapFloor = false;
    std::string bannerCollapIdHi;
    std::string bannerCollapIdMe;
    std::string bannerCollapId;
    std::int32_t refreshCollapTime = 0;
    bool isPercentageAddedValue = false;
    float addedValue = 0.0f;
    std::int32_t maxJump = 0;
    bool enableInterstitialFloor = false;
    bool enableRewardFloor = false;
};

// One native ad placement: the normal native ad or the native banner.
class NativeInfor {
public:
    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool value) { isEnable = value; }
    // Seconds between refreshes of a shown ad.
    float TimeDestroy() const { return timeDestroy; }
    void SetTimeDestroy(float value) { timeDestroy = value; }
    // Ad units with high, medium and no floor, tried in this order.
    const std::string& HiID() const { return hiID; }
    void SetHiID(std::string value) { hiID = std::move(value); }
    const std::string& MeID() const { return meID; }
    void SetMeID(std::string value) { meID = std::move(value); }
    const std::string& AllID() const { return allID; }
    void SetAllID(std::string value) { allID = std::move(value); }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(NativeInfor, isEnable), ENGINE_FIELD(NativeInfor, timeDestroy),
                          ENGINE_FIELD(NativeInfor, hiID), ENGINE_FIELD(NativeInfor, meID),
                          ENGINE_FIELD(NativeInfor, allID)};
    }

private:
    bool isEnable = false;
    float timeDestroy = 0.0f;
    std::string hiID;
    std::string meID;
    std::string allID;
};

// The network text ("dataNetwork").
class NetworkInfor {
public:
    // 0 mediation level 1, 1 level 2, 2 level 3; any other value runs no ads.
    std::int32_t TypeMediation() const { return typeMediation; }
    const MediationInfor& MaxInforIns() const { return maxInforIns; }
    const FloorNetworkInfor& AdmobInforIns() const { return admobInforIns; }
    const NativeInfor& NativeInforsIns() const { return nativeInforsIns; }
    const NativeInfor& NativeBannerInforsIns() const { return nativeBannerInforsIns; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(NetworkInfor, typeMediation), ENGINE_FIELD(NetworkInfor, maxInforIns),
                          ENGINE_FIELD(NetworkInfor, admobInforIns), ENGINE_FIELD(NetworkInfor, nativeInforsIns),
                          ENGINE_FIELD(NetworkInfor, nativeBannerInforsIns)};
    }

private:
    std::int32_t typeMediation = 0;
    MediationInfor maxInforIns;
    FloorNetworkInfor admobInforIns;
    NativeInfor nativeInforsIns;
    NativeInfor nativeBannerInforsIns;
};

// Where the mediation banner sits. Any number other than TopCenter counts as
// the bottom centre where a banner is placed.
enum class BannerPosition : std::int32_t { TopCenter = 0, BottomCenter = 1 };

class BannerInfor {
public:
    bool IsShow() const { return isShow; }          // a banner is used at all
    bool IsAutoShow() const { return isAutoShow; }  // show the banner once it has loaded
    BannerPosition Pos() const { return pos; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(BannerInfor, isShow), ENGINE_FIELD(BannerInfor, isAutoShow),
                          ENGINE_FIELD(BannerInfor, pos)};
    }

private:
    bool isShow = false;
    bool isAutoShow = false;
    BannerPosition pos = BannerPosition::BottomCenter;
};

class AppOpenInfor {
public:
    // Show an app-open ad when the application returns from the background.
    bool IsShowWhenResume() const { return isShowWhenResume; }
    // Show the mediation app-open ad right after an interstitial or rewarded ad is dismissed.
    bool IsShowAfterFullScreenAds() const { return isShowAfterFullScreenAds; }
    // Show the second network's app-open ad right after the mediation app-open ad is dismissed.
    bool IsShowAfterFullScreenAds2() const { return isShowAfterFullScreenAds2; }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(AppOpenInfor, isShowWhenResume),
                          ENGINE_FIELD(AppOpenInfor, isShowAfterFullScreenAds),
                          ENGINE_FIELD(AppOpenInfor, isShowAfterFullScreenAds2)};
    }

private:
    bool isShowWhenResume = false;
    bool isShowAfterFullScreenAds = false;
    bool isShowAfterFullScreenAds2 = false;
};

// The interstitial policy of one placement. An entry made in code shows
// interstitials with a base interval of 10 seconds.
class InterstitialInfor {
public:
    InterstitialInfor() = default;
    explicit InterstitialInfor(std::string placement) : pos(std::move(placement)) {}

    const std::string& Pos() const { return pos; }  // the placement text it answers to
    bool IsShow() const { return isShow; }
    float TimeShow() const { return timeShow; }  // base interval, seconds

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(InterstitialInfor, pos), ENGINE_FIELD(InterstitialInfor, isShow),
                          ENGINE_FIELD(InterstitialInfor, timeShow)};
    }

private:
    std::string pos;
    bool isShow = true;
    float timeShow = 10.0f;
};

// The policy text ("ads_config"). A default record turns every format off.
class StructAdsConfig {
public:
    const BannerInfor& Banner() const { return banner; }
    const AppOpenInfor& OpenApp() const { return openApp; }
    bool IsEnableInterstitial() const { return isEnableInterstitial; }
    // Lower bound of every pacing interval, seconds.
    float MinTimeInterstitialShow() const { return minTimeInterstitialShow; }
    // Seconds by which each placement's interval shrinks per interstitial ever shown.
    float DecreaseInterTPI() const { return decreaseInterTPI; }
    const std::vector<InterstitialInfor>& Interstitial() const { return interstitial; }
    void SetInterstitial(std::vector<InterstitialInfor> entries) { interstitial = std::move(entries); }
    bool IsEnableNative() const { return isEnableNative; }

    // The first entry whose placement text equals `placement` (exact,
    // case-sensitive), or nullptr.
    const InterstitialInfor* FindInterstitial(std::string_view placement) const {
        for (const InterstitialInfor& entry : interstitial)
            if (entry.Pos() == placement) return &entry;
        return nullptr;
    }

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(StructAdsConfig, banner),
                          ENGINE_FIELD(StructAdsConfig, openApp),
                          ENGINE_FIELD(StructAdsConfig, isEnableInterstitial),
                          ENGINE_FIELD(StructAdsConfig, minTimeInterstitialShow),
                          ENGINE_FIELD(StructAdsConfig, decreaseInterTPI),
                          ENGINE_FIELD(StructAdsConfig, interstitial),
                          ENGINE_FIELD(StructAdsConfig, isEnableNative)};
    }

private:
    BannerInfor banner;
    AppOpenInfor openApp;
    bool isEnableInterstitial = false;
    float minTimeInterstitialShow = 0.0f;
    float decreaseInterTPI = 0.0f;
    std::vector<InterstitialInfor> interstitial;
    bool isEnableNative = false;
};

}  // namespace Game
