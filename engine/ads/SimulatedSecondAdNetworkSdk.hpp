#pragma once
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/ads/SecondAdNetworkSdk.hpp"
#include "engine/ads/SimulatedDelivery.hpp"

namespace engine {

// A second ad network that plays ads without a network: loads fill or fail as
// scripted per ad unit, a shown ad opens, records its impression, pays,
// grants its reward (rewarded ads) and closes, or ends as scripted; banner
// views load the same way. Answers come as `delivery` says. It records the
// loads and banner requests the game made.
class SimulatedSecondAdNetworkSdk final : public SecondAdNetworkSdk {
public:
    struct Fill {
        bool fills = true;
        std::int64_t valueMicros = 1000;  // paid per impression, in millionths of the currency
        std::string currency = "USD";
        std::string error = "No fill.";
    };
    enum class ShowEnd { Completed, ClosedEarly, FailsToShow, StaysOpen };

    // One banner request as the network saw it.
    struct BannerRequest {
        std::string unit;
        AdRequestExtras extras;
    };

    SimulatedDelivery delivery;
    bool initializes = true;
    Fill fallback;
    ShowEnd showEnd = ShowEnd::Completed;

    void script(const std::string& unit, std::vector<Fill> answers);

    void initialize(std::function<void()> onInitialized) override;
    void load(SecondAdFormat format, const std::string& unit, const AdRequestExtras& extras, LoadDone done) override;
    std::shared_ptr<SecondNetworkBanner> createBanner(const std::string& unit) override;

    // The units loaded, in order; the banner requests, in order.
    std::vector<std::string> loadedUnits() const;
    std::vector<BannerRequest> bannerRequests() const;
    // Banner views alive (created and not destroyed), and whether one is shown.
    int liveBanners() const;
    bool bannerShown() const;
    // Closes the ad left open by ShowEnd::StaysOpen.
    void closeOpenAd();

    // Internal to the simulation: a fill of `unit` (advances its script).
    Fill nextFill(const std::string& unit);
    void noteBanner(const std::string& unit, const AdRequestExtras& extras);
    void bannerAlive(int change);
    void bannerVisible(bool shown);
    void rememberOpen(std::shared_ptr<SecondNetworkAd> ad);

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<Fill>> scripts_;
    std::vector<std::string> loadedUnits_;
    std::vector<BannerRequest> bannerRequests_;
    int liveBanners_ = 0;
    bool bannerShown_ = false;
    std::shared_ptr<SecondNetworkAd> openAd_;
};

}  // namespace engine
