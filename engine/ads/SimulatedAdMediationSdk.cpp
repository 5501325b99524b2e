/*
 * Simulates an ad mediation SDK in memory: loads are answered from scripted fills, and the outcome
 * of each load or show goes to the listener as notices. A successful load stores one ad per format
 * and unit, and a show uses it up. Callbacks and notices are handed to `delivery`, which runs
 * them, while the state they touch is guarded by one mutex. That mutex is never held while the
 * listener is called. The remaining methods record banner state and report what was called.
 */
#include "engine/ads/SimulatedAdMediationSdk.hpp"

namespace engine {
namespace {

const char* formatName(MediationFormat format) {
    switch (format) {
        case MediationFormat::Interstitial: return "INTER";
        case MediationFormat::Rewarded: return "REWARDED";
        case MediationFormat::Banner: return "BANNER";
        case MediationFormat::AppOpen: return "APP_OPEN";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace

void SimulatedAdMediationSdk::script(const std::string& unit, std::vector<Fill> answers) {
    std::lock_guard lock(mutex_);
    // New answers go behind those still waiting, so scripting a unit twice plays the first list to
    // its end before the second.
    std::deque<Fill>& queue = scripts_[unit];
    for (Fill& fill : answers) queue.push_back(std::move(fill));
}

void SimulatedAdMediationSdk::setListener(Listener listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

void SimulatedAdMediationSdk::initialize(const std::string& sdkKey, std::function<void()> onInitialized) {
    {
        std::lock_guard lock(mutex_);
        key_ = sdkKey;
    }
    // With `initializes` off the key is still recorded but the callback never runs, like an SDK
    // that does not get ready. The lock is released first, so the callback does not run under it
    // even if delivery calls it straight away.
    if (initializes && onInitialized) delivery.deliver(std::move(onInitialized));
}

SimulatedAdMediationSdk::Fill SimulatedAdMediationSdk::nextFill(const std::string& unit) {
    std::lock_guard lock(mutex_);
    ++loads_[unit];
    std::deque<Fill>& queue = scripts_[unit];
    // An unscripted unit and one whose answers are used up both get `fallback`. With one failing
    // answer scripted, the first load fails and later ones follow `fallback`.
    if (queue.empty()) return fallback;
    Fill fill = queue.front();
    queue.pop_front();
    return fill;
}

MediationAdInfo SimulatedAdMediationSdk::infoOf(MediationFormat format, double revenue,
                                                const std::string& network) const {
    return MediationAdInfo{placement, formatName(format), revenue, network};
}

void SimulatedAdMediationSdk::notify(MediationFormat format, MediationEvent event, const std::string& unit,
                                     const MediationAdInfo& info, MediationError error) {
    Listener listener;
    {
        std::lock_guard lock(mutex_);
        // The listener is copied under the lock and called outside it, because it may well call
        // load, show or setListener, which take the same lock. Without a listener the notice is
        // dropped.
        listener = listener_;
    }
    if (listener) listener(MediationNotice{format, event, unit, info, std::move(error)});
}

void SimulatedAdMediationSdk::load(MediationFormat format, const std::string& unit) {
    // The answer is taken at the time of the call, so the order of load calls decides who gets
    // which fill, whenever delivery happens.
    const Fill fill = nextFill(unit);
    // The closure holds a plain `this`, so the object must still exist when it runs.
    delivery.deliver([this, format, unit, fill] {
        const MediationAdInfo info = infoOf(format, fill.revenue, fill.network);
        if (fill.fills) {
            {
                std::lock_guard lock(mutex_);
                // Stored before the Loaded notice, so a listener that calls isReady or show at
                // once finds the ad. A second successful load replaces the first, while a failed
                // one leaves an earlier ad in place.
                loaded_[{format, unit}] = fill;
            }
            notify(format, MediationEvent::Loaded, unit, info);
        } else {
            notify(format, MediationEvent::LoadFailed, unit, info, {fill.errorCode, "simulated " + fill.errorCode});
        }
    });
}

bool SimulatedAdMediationSdk::isReady(MediationFormat format, const std::string& unit) const {
    std::lock_guard lock(mutex_);
    return loaded_.count({format, unit}) > 0;
}

void SimulatedAdMediationSdk::show(MediationFormat format, const std::string& unit) {
    std::optional<Fill> fill;
    {
        std::lock_guard lock(mutex_);
        // Counts every attempt, including one with no ad loaded.
        ++shows_[unit];
        auto it = loaded_.find({format, unit});
        if (it != loaded_.end()) {
            fill = it->second;
            // An ad can be shown once: a second show without a new load ends in DisplayFailed. A
            // show set to fail uses the ad up as well.
            loaded_.erase(it);
        }
    }
    // Fixed at the time of the call, so changing `showEnd` before delivery does not alter this
    // show.
    const ShowEnd end = fill ? showEnd : ShowEnd::FailsToDisplay;
    const MediationAdInfo info = infoOf(format, fill ? fill->revenue : 0.0, fill ? fill->network : "");
    delivery.deliver([this, format, unit, info, end] {
        if (end == ShowEnd::FailsToDisplay) {
            notify(format, MediationEvent::DisplayFailed, unit, info, {"DISPLAY_FAILED", "simulated display failure"});
            return;
        }
        notify(format, MediationEvent::Displayed, unit, info);
        notify(format, MediationEvent::RevenuePaid, unit, info);
        // An ad that stays open has displayed and paid but sends no Hidden notice until Hide is
        // called.
        if (end == ShowEnd::StaysOpen) return;
        // The reward comes before Hidden, so a completed rewarded ad reports Displayed,
        // RevenuePaid, RewardReceived, Hidden. Other formats skip the reward even when completed.
        if (end == ShowEnd::Completed && format == MediationFormat::Rewarded)
            notify(format, MediationEvent::RewardReceived, unit, info);
        notify(format, MediationEvent::Hidden, unit, info);
    });
}

void SimulatedAdMediationSdk::Hide(MediationFormat format, const std::string& unit) {
    // Nothing checks that an ad is open. The notice carries zero revenue and no network, since the
    // fill was dropped when the ad was shown.
    delivery.deliver([this, format, unit] { notify(format, MediationEvent::Hidden, unit, infoOf(format, 0.0, "")); });
}

void SimulatedAdMediationSdk::createBanner(const std::string& unit, BannerAnchor anchor) {
    {
        std::lock_guard lock(mutex_);
        banners_[unit] = anchor;
        ++bannersCreated_;
    }
    // Called after the block has released the lock, which load takes for itself. The banner
    // therefore uses the unit's scripted answers and adds to its load count.
    load(MediationFormat::Banner, unit);
}

void SimulatedAdMediationSdk::setBannerExtraParameter(const std::string& unit, const std::string& key,
                                                      const std::string& value) {
    std::lock_guard lock(mutex_);
    bannerExtras_[{unit, key}] = value;
}

void SimulatedAdMediationSdk::showBanner(const std::string& unit) {
    std::lock_guard lock(mutex_);
    // A set, so showing twice is undone by one hide. The unit need not have a banner created.
    bannersShown_.insert(unit);
}

void SimulatedAdMediationSdk::hideBanner(const std::string& unit) {
    std::lock_guard lock(mutex_);
    bannersShown_.erase(unit);
}

std::string SimulatedAdMediationSdk::startedWithKey() const {
    std::lock_guard lock(mutex_);
    return key_;
}

int SimulatedAdMediationSdk::loads(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto it = loads_.find(unit);
    return it == loads_.end() ? 0 : it->second;
}

int SimulatedAdMediationSdk::shows(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto it = shows_.find(unit);
    return it == shows_.end() ? 0 : it->second;
}

std::optional<BannerAnchor> SimulatedAdMediationSdk::bannerAnchor(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    auto it = banners_.find(unit);
    if (it == banners_.end()) return std::nullopt;
    return it->second;
}

std::string SimulatedAdMediationSdk::bannerExtra(const std::string& unit, const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = bannerExtras_.find({unit, key});
    return it == bannerExtras_.end() ? std::string() : it->second;
}

bool SimulatedAdMediationSdk::bannerShown(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    return bannersShown_.count(unit) > 0;
}

int SimulatedAdMediationSdk::bannersCreated() const {
    std::lock_guard lock(mutex_);
    // Counts calls and not units: creating the same banner twice gives 2, although only the latest
    // anchor is kept.
    return bannersCreated_;
}

}  // namespace engine
