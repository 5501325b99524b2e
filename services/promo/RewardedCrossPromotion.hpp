#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "services/promo/RewardedCrossPromotionResponse.hpp"

namespace engine {
class GameObject;
}

namespace Game {

// Pays gems for installing and playing another game of ours. It asks the
// offer server whether this device has an offer; while the offer is open an
// offer button shows, and once the server has reported it done and then
// closed, the gems are paid once and a congratulation banner shows (with the
// game paused). Once "closed" is stored no request is sent again.
//
// The request is an HTTPS POST (certificates checked by the web layer) of
// "adv_id" (only when known) and "android_device_id" to
// offerServer + "/Vantrel/" + gameName + "/offer_state".
class RewardedCrossPromotion : public engine::Behaviour {
    ENGINE_TYPE(RewardedCrossPromotion)
public:
    static constexpr std::string_view OfferState = "offer_state";
    static constexpr std::string_view OfferApply = "offer_apply";  // a request kind the server knows; never sent
    static constexpr std::string_view AdvIdKey = "prefsAdvId";
    static constexpr std::string_view AndroidDeviceIdKey = "prefsAndroidDeviceId";
    static constexpr std::string_view CurrentStateKey = "prefsCurrentState";

    // Scheme and host of the offer server; plain http is refused except on
    // this machine's loopback address.
    std::string offerServer = "https://offers.vantrel.com";
    std::string gameName = "SuperheroCity";  // this game's name on the offer server
    int rewardCount = 0;                     // gems paid for a completed offer
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> congratulations;

    bool init = false;
    std::string currentState;
    std::string advId;
    std::string androidDeviceId;
    std::string storeUrl;  // the store page of an open offer (https or the store's own scheme only)

    void ShowButton(bool value);
    // Shows or hides the banner; showing pauses the game, hiding resumes it
    // (only when the banner paused it).
    void ShowBanner(bool value);
    // Applies the server's answer (see the .cpp's table) and stores the new state.
    void CheckReward(const RewardedCrossPromotionResponse& answer);
    // Adds rewardCount gems.
    void ApplyReward();
    // The answer read from the server's JSON object; nullopt (logged) when the
    // text is not a JSON object.
    static std::optional<RewardedCrossPromotionResponse> ParseJson(std::string_view text);
    // The identifier the platform has delivered by the time the call returns
    // (the answer is asynchronous, so often none: empty).
    std::string GetAdvertisingIdentifier();
    std::string GetAndroidDeviceIdentifier();
    // Sends the offer request and applies its answer; a failure is logged and
    // changes nothing.
    engine::Routine DoPostRequestLegacy(std::string baseAddress, std::string game, std::string offerKind,
                                        std::string advertisingId, std::string deviceId);

    // Reads the identifiers and the stored state, then asks unless closed.
    void onStart() override;
    // Asks again whenever the game regains focus, unless closed.
    void onAppFocus(bool focused) override;

private:
    void requestUnlessClosed();

    bool pausedByBanner_ = false;
};

}  // namespace Game
