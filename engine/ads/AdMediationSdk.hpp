#pragma once
#include <functional>
#include <string>

namespace engine {

// The ad mediation SDK as the game sees it: one SDK key, then interstitial,
// rewarded, app-open and banner ads addressed by ad unit identifier. What the
// ads did comes back as notices through one listener; a real SDK may raise
// them on any thread.
enum class MediationFormat { Interstitial, Rewarded, Banner, AppOpen };

enum class MediationEvent { Loaded, LoadFailed, Displayed, DisplayFailed, Hidden, Clicked, RevenuePaid, RewardReceived };

// What the SDK tells of an ad: its placement, format, the revenue of the
// impression in US dollars and the network that filled it.
struct MediationAdInfo {
    std::string placement;
    std::string adFormat;
    double revenue = 0.0;
    std::string networkName;
};

// A failure: the error code's name and the SDK's description.
struct MediationError {
    std::string code;
    std::string message;
};

struct MediationNotice {
    MediationFormat format = MediationFormat::Interstitial;
    MediationEvent event = MediationEvent::Loaded;
    std::string unit;
    MediationAdInfo info;
    MediationError error;
};

enum class BannerAnchor { TopCenter, BottomCenter };

class AdMediationSdk {
public:
    using Listener = std::function<void(const MediationNotice&)>;

    virtual ~AdMediationSdk() = default;

    // Receives every notice from now on (one listener; a new one replaces it).
    virtual void setListener(Listener listener) = 0;
    // Starts the SDK; `onInitialized` runs once it is ready.
    virtual void initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
    virtual void load(MediationFormat format, const std::string& unit) = 0;
    virtual bool isReady(MediationFormat format, const std::string& unit) const = 0;
    // Shows a loaded full-screen ad; an ad that is not loaded fails to display.
    virtual void show(MediationFormat format, const std::string& unit) = 0;
    // Creates (and loads) the banner of `unit` at the anchor; hidden until shown.
    virtual void createBanner(const std::string& unit, BannerAnchor anchor) = 0;
    virtual void setBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    virtual void showBanner(const std::string& unit) = 0;
    virtual void hideBanner(const std::string& unit) = 0;
};

}  // namespace engine
