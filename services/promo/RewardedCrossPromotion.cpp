#include "services/promo/RewardedCrossPromotion.hpp"

#include <memory>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/io/Json.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/web/Device.hpp"
#include "engine/web/Web.hpp"
#include "engine/web/WebOperation.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "services/config/WebRemoteConfigService.hpp"

ENGINE_REGISTER_TYPE(Game::RewardedCrossPromotion, "Game.RewardedCrossPromotion", engine::Behaviour) {
    t.method("ShowButton", &Game::RewardedCrossPromotion::ShowButton);
    t.method("ShowBanner", &Game::RewardedCrossPromotion::ShowBanner);
}

namespace Game {
namespace {

// Only a page of the web or of the platform's store may be opened from what
// the server sends.
bool IsSafeStoreUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("https://") || startsWith("market://");
}

}  // namespace

void RewardedCrossPromotion::onStart() {
    advId = BaseProfile::ResolveValue<std::string>(AdvIdKey, "");
    if (advId.empty()) {
        advId = GetAdvertisingIdentifier();
        BaseProfile::StoreValue(advId, AdvIdKey);
    }
    androidDeviceId = BaseProfile::ResolveValue<std::string>(AndroidDeviceIdKey, "");
    if (androidDeviceId.empty()) {
        androidDeviceId = GetAndroidDeviceIdentifier();
        BaseProfile::StoreValue(androidDeviceId, AndroidDeviceIdKey);
    }
    currentState = BaseProfile::ResolveValue<std::string>(CurrentStateKey, "");
    init = true;
    requestUnlessClosed();
}

void RewardedCrossPromotion::onAppFocus(bool focused) {
    if (focused && init) requestUnlessClosed();
}

void RewardedCrossPromotion::requestUnlessClosed() {
    if (currentState == "closed") return;
    startRoutine(DoPostRequestLegacy(offerServer, gameName, std::string(OfferState), advId, androidDeviceId),
                 "DoPostRequestLegacy");
}

std::string RewardedCrossPromotion::GetAdvertisingIdentifier() {
    engine::Device* device = engine::Device::find();
    if (!device) return {};
    auto delivered = std::make_shared<std::string>();
    device->requestAdvertisingIdentifier(
        [delivered](const std::string& id, bool, const std::string&) { *delivered = id; });
    return *delivered;
}

std::string RewardedCrossPromotion::GetAndroidDeviceIdentifier() {
    engine::Device* device = engine::Device::find();
    return device ? device->deviceUniqueIdentifier() : std::string();
}

engine::Routine RewardedCrossPromotion::DoPostRequestLegacy(std::string baseAddress, std::string game,
                                                            std::string offerKind, std::string advertisingId,
                                                            std::string deviceId) {
    while (!baseAddress.empty() && baseAddress.back() == '/') baseAddress.pop_back();
    const std::string url = baseAddress + "/Vantrel/" + game + "/" + offerKind;
    const std::string refused = WebRemoteConfigService::RefusedAddress(baseAddress);
    engine::Web* web = engine::Web::find();
    if (!refused.empty() || !web) {
        engine::log::error("Offer request not sent: " + (web ? refused : std::string("no web module")), this);
        co_return;
    }
    std::vector<engine::WebFormField> form;
    if (!advertisingId.empty()) form.push_back({"adv_id", advertisingId});
    form.push_back({"android_device_id", deviceId});
    engine::WebRequest request = engine::WebRequest::post(url, std::move(form));
    request.header("Content-Type", "application/x-www-form-urlencoded", true);
    const std::shared_ptr<engine::WebOperation> answer = web->send(std::move(request));
    co_await answer;
    if (!answer->succeeded()) {
        engine::log::error(answer->error().empty() ? "Offer request failed with status " +
                                                         std::to_string(answer->responseCode())
                                                   : answer->error(),
                           this);
        co_return;
    }
    const std::optional<RewardedCrossPromotionResponse> parsed = ParseJson(answer->text());
    if (!parsed) co_return;
    CheckReward(*parsed);
}

std::optional<RewardedCrossPromotionResponse> RewardedCrossPromotion::ParseJson(std::string_view text) {
    const engine::JsonParseResult parsed = engine::tryParseJson(text);
    if (!parsed || !parsed.value->is_object()) {
        engine::log::error("The offer answer is not a JSON object");
        return std::nullopt;
    }
    const engine::Json& object = *parsed.value;
    auto textOf = [&](const char* name) {
        const auto member = object.find(name);
        return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
    };
    return RewardedCrossPromotionResponse{textOf("state"), textOf("store_url")};
}

// By the answer's state:
//   "open"                the offer button shows; a safe store_url is kept
//   "done"                the button hides, the banner too
//   "closed" after "done" the button hides, the gems are paid, the
//                         congratulation banner shows with the game paused
//   "closed" otherwise    the button and the banner hide
//   anything else         the button and the banner hide; nothing is stored
void RewardedCrossPromotion::CheckReward(const RewardedCrossPromotionResponse& answer) {
    const std::string& state = answer.GetState();
    if (state == "open") {
        ShowButton(true);
        if (IsSafeStoreUrl(answer.GetStoreUrl())) storeUrl = answer.GetStoreUrl();
        else if (!answer.GetStoreUrl().empty())
            engine::log::warning("The offer's store link is neither https nor the store's: it is ignored", this);
    } else if (state == "done") {
        ShowButton(false);
        ShowBanner(false);
    } else if (state == "closed") {
        ShowButton(false);
        if (currentState == "done") {
            // Paid before "closed" is stored: a payment that fails leaves the
            // offer done, to be paid at the next answer.
            ApplyReward();
            ShowBanner(true);
            if (engine::GameObject* shown = congratulations.get()) shown->setActive(true);
        } else {
            ShowBanner(false);
        }
    } else {
        ShowButton(false);
        ShowBanner(false);
        return;
    }
    currentState = state;
    BaseProfile::StoreValue(currentState, CurrentStateKey);
}

void RewardedCrossPromotion::ApplyReward() {
    PlayerInfoManager::SetGems(static_cast<int>(
        std::min<long long>(static_cast<long long>(PlayerInfoManager::Gems()) + rewardCount, 2'147'483'647LL)));
    // "closed" is stored right after: the gems must be stored first, or a
    // crash before the next save would lose a reward that is never paid again.
    if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) counters->SaveAllInfoValues();
}

void RewardedCrossPromotion::ShowButton(bool value) {
    if (engine::GameObject* shown = button.get()) shown->setActive(value);
}

void RewardedCrossPromotion::ShowBanner(bool value) {
    if (engine::GameObject* shown = banner.get()) shown->setActive(value);
    // The banner resumes only a pause it made, so it never starts a game that
    // another screen stopped.
    if (value && !pausedByBanner_) {
        GameplayUtils::PauseGame();
        pausedByBanner_ = true;
    } else if (!value && pausedByBanner_) {
        GameplayUtils::ResumeGame();
        pausedByBanner_ = false;
    }
}

}  // namespace Game
