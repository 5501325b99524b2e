#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// The second ad network's SDK: full-screen ads (interstitial, rewarded,
// app-open) loaded by ad unit identifier with a completion, each loaded ad an
// object of its own with its notifications, and an adaptive banner view.
// Completions and notifications may come on any thread.
enum class SecondAdFormat { Interstitial, Rewarded, AppOpen };

// Extra parameters of an ad request (the banner's "collapsible" and its id).
using AdRequestExtras = std::map<std::string, std::string>;

// Notifications of one ad; set the ones wanted before showing it.
struct SecondAdEvents {
    std::function<void(std::int64_t valueMicros, const std::string& currency)> paid;
    std::function<void()> impression;
    std::function<void()> clicked;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToShow;
};

class SecondNetworkAd {
public:
    virtual ~SecondNetworkAd() = default;
    virtual bool canShow() const = 0;
    // Shows the ad; `onReward` (rewarded ads) runs when the reward is earned.
    virtual void show(std::function<void()> onReward = nullptr) = 0;
    virtual void destroy() = 0;
    // The SDK's description of the fill, for diagnostic lines.
    virtual std::string response() const = 0;

    SecondAdEvents events;
};

// Events of a banner view.
struct SecondBannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(std::int64_t valueMicros, const std::string& currency)> paid;
};

// An anchored adaptive banner across the full screen width at the bottom.
class SecondNetworkBanner {
public:
    virtual ~SecondNetworkBanner() = default;
    virtual void load(const AdRequestExtras& extras) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;

    SecondBannerEvents events;
};

class SecondAdNetworkSdk {
public:
    using LoadDone = std::function<void(std::shared_ptr<SecondNetworkAd> ad, const std::string& error)>;

    virtual ~SecondAdNetworkSdk() = default;
    virtual void initialize(std::function<void()> onInitialized) = 0;
    // Loads an ad; `done` gets the ad, or none and the error.
    virtual void load(SecondAdFormat format, const std::string& unit, const AdRequestExtras& extras, LoadDone done) = 0;
    // A banner view for `unit`, portrait full-width adaptive size, bottom of the screen.
    virtual std::shared_ptr<SecondNetworkBanner> createBanner(const std::string& unit) = 0;
};

}  // namespace engine
