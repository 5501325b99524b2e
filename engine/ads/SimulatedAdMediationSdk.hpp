#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdMediationSdk.hpp"
#include "engine/ads/SimulatedDelivery.hpp"

namespace engine {

// A mediation SDK that plays ads without a network: each load fills or fails
// as scripted per ad unit (with the fill's revenue and network), and a shown
// ad displays, pays, grants its reward and closes, or ends as scripted.
// Answers come as `delivery` says. It also records what was asked of it.
class SimulatedAdMediationSdk final : public AdMediationSdk {
public:
    // The answer to one load.
    struct Fill {
        bool fills = true;
        double revenue = 0.001;  // US dollars for one impression
        std::string network = "Simulated";
        std::string errorCode = "NO_FILL";
    };
    enum class ShowEnd {
        Completed,    // displayed, paid, rewarded (rewarded ads), hidden
        ClosedEarly,  // displayed, paid, hidden without a reward
        FailsToDisplay,
        StaysOpen,    // displayed and paid; Hide() closes it later
    };

    SimulatedDelivery delivery;
    bool initializes = true;
    Fill fallback;                       // the answer of loads with no script left
    ShowEnd showEnd = ShowEnd::Completed;
    std::string placement = "Simulated";

    // The next loads of `unit` answer these, in order, then `fallback`.
    void script(const std::string& unit, std::vector<Fill> answers);

    void setListener(Listener listener) override;
    void initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    void load(MediationFormat format, const std::string& unit) override;
    bool isReady(MediationFormat format, const std::string& unit) const override;
    void show(MediationFormat format, const std::string& unit) override;
    void createBanner(const std::string& unit, BannerAnchor anchor) override;
    void setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;

    // Closes an ad left open by ShowEnd::StaysOpen.
    void Hide(MediationFormat format, const std::string& unit);

    // What the game asked: the key it started with, the loads per unit, the
    // shows, and the banners' anchors, extras and visibility.
    std::string startedWithKey() const;
    int loads(const std::string& unit) const;
    int shows(const std::string& unit) const;
    std::optional<BannerAnchor> bannerAnchor(const std::string& unit) const;
    std::string bannerExtra(const std::string& unit, const std::string& key) const;
    bool bannerShown(const std::string& unit) const;
    int bannersCreated() const;

private:
    Fill nextFill(const std::string& unit);
    void notify(MediationFormat format, MediationEvent event, const std::string& unit, const MediationAdInfo& info,
                MediationError error = {});
    MediationAdInfo infoOf(MediationFormat format, double revenue, const std::string& network) const;

    mutable std::mutex mutex_;
    Listener listener_;
    std::string key_;
    std::map<std::string, std::deque<Fill>> scripts_;
    std::map<std::pair<MediationFormat, std::string>, Fill> loaded_;
    std::map<std::string, int> loads_;
    std::map<std::string, int> shows_;
    std::map<std::string, BannerAnchor> banners_;
    std::map<std::pair<std::string, std::string>, std::string> bannerExtras_;
    std::set<std::string> bannersShown_;
    int bannersCreated_ = 0;
};

}  // namespace engine
