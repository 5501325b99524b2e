/*
 * Plays a scripted ad network inside the process. A load takes the next scripted fill for its unit
 * and passes the result to `delivery`, which decides when and on which thread the game hears of
 * it. A filled load makes a one-use ad that reports back through its own events, while banners
 * also keep the live count and visibility up to date. Ads and banners hold a plain reference to
 * the SDK, so it must outlive them. One mutex guards the records and is released before game code
 * runs.
 */
#include "engine/ads/SimulatedSecondAdNetworkSdk.hpp"

#include <utility>

namespace engine {
namespace {

class SimulatedAd final : public SecondNetworkAd, public std::enable_shared_from_this<SimulatedAd> {
public:
    SimulatedAd(SimulatedSecondAdNetworkSdk& sdk, SecondAdFormat format, SimulatedSecondAdNetworkSdk::Fill fill)
        : sdk_(sdk), format_(format), fill_(std::move(fill)) {}

    bool canShow() const override {
        std::lock_guard lock(mutex_);
        return !used_;
    }
    void show(std::function<void()> onReward) override {
        bool usable = false;
        {
            std::lock_guard lock(mutex_);
            usable = !used_;
            // Checked and set under one lock, so of two show() calls only the first can succeed;
            // the second answers with a failure to show.
            used_ = true;
        }
        // Read now, not at delivery: changing showEnd while the answer is held does not alter this
        // show.
        const auto end = usable ? sdk_.showEnd : SimulatedSecondAdNetworkSdk::ShowEnd::FailsToShow;
        // Keeps the ad alive until its answer has run, even if the game drops it meanwhile.
        auto self = shared_from_this();
        sdk_.delivery.deliver([self, end, onReward = std::move(onReward)] {
            using End = SimulatedSecondAdNetworkSdk::ShowEnd;
            const SecondAdEvents& on = self->events;
            if (end == End::FailsToShow) {
                if (on.failedToShow) on.failedToShow("Simulated failure to show.");
                return;
            }
            if (on.opened) on.opened();
            if (on.impression) on.impression();
            if (on.paid) on.paid(self->fill_.valueMicros, self->fill_.currency);
            if (end == End::StaysOpen) {
                // The SDK now shares ownership of the ad, and `closed` waits for closeOpenAd().
                self->sdk_.rememberOpen(self);
                return;
            }
            // The reward comes before `closed`, so a game that settles the result on closing
            // already knows of it.
            if (end == End::Completed && self->format_ == SecondAdFormat::Rewarded && onReward) onReward();
            if (on.closed) on.closed();
        });
    }
    void destroy() override {
        std::lock_guard lock(mutex_);
        // Only stops later shows; an answer already under way still reports its events.
        used_ = true;
    }
    std::string response() const override { return "simulated fill"; }

private:
    SimulatedSecondAdNetworkSdk& sdk_;
    SecondAdFormat format_;
    SimulatedSecondAdNetworkSdk::Fill fill_;
    mutable std::mutex mutex_;
    bool used_ = false;  // shown or destroyed
};

class SimulatedBanner final : public SecondNetworkBanner, public std::enable_shared_from_this<SimulatedBanner> {
public:
    SimulatedBanner(SimulatedSecondAdNetworkSdk& sdk, std::string unit) : sdk_(sdk), unit_(std::move(unit)) {
        // Taken back by destroy(), not by a destructor: a banner dropped without destroy() stays
        // in the live count.
        sdk_.bannerAlive(+1);
    }

    void load(const AdRequestExtras& extras) override {
        sdk_.noteBanner(unit_, extras);
        // Banners draw from the same per-unit script as ad loads, and the fill is chosen at the
        // call, before any holding back.
        const SimulatedSecondAdNetworkSdk::Fill fill = sdk_.nextFill(unit_);
        auto self = shared_from_this();
        sdk_.delivery.deliver([self, fill] {
            if (fill.fills) {
                // A loaded banner view is on screen, as the network shows it.
                if (!self->destroyed_) self->sdk_.bannerVisible(true);
                if (self->events.loaded) self->events.loaded();
            } else if (self->events.failedToLoad) {
                self->events.failedToLoad(fill.error);
            }
        });
    }
    void show() override { sdk_.bannerVisible(true); }
    void hide() override { sdk_.bannerVisible(false); }
    void destroy() override {
        // A second call would take the banner off the live count twice.
        if (destroyed_) return;
        destroyed_ = true;
        sdk_.bannerVisible(false);
        sdk_.bannerAlive(-1);
    }

private:
    SimulatedSecondAdNetworkSdk& sdk_;
    std::string unit_;
    bool destroyed_ = false;
};

}  // namespace

void SimulatedSecondAdNetworkSdk::script(const std::string& unit, std::vector<Fill> answers) {
    std::lock_guard lock(mutex_);
    // Appends to what is left of the unit's script: A and B, then a later call with C, answer A,
    // B, C and then the fallback.
    for (Fill& fill : answers) scripts_[unit].push_back(std::move(fill));
}

SimulatedSecondAdNetworkSdk::Fill SimulatedSecondAdNetworkSdk::nextFill(const std::string& unit) {
    std::lock_guard lock(mutex_);
    std::deque<Fill>& queue = scripts_[unit];
    if (queue.empty()) return fallback;
    Fill fill = queue.front();
    queue.pop_front();
    return fill;
}

void SimulatedSecondAdNetworkSdk::initialize(std::function<void()> onInitialized) {
    // With `initializes` off the callback is dropped, which plays a network that never starts.
    if (initializes && onInitialized) delivery.deliver(std::move(onInitialized));
}

void SimulatedSecondAdNetworkSdk::load(SecondAdFormat format, const std::string& unit, const AdRequestExtras&,
                                       LoadDone done) {
    {
        // The lock ends with this block because nextFill() takes the same mutex, which cannot be
        // locked twice by one thread.
        std::lock_guard lock(mutex_);
        loadedUnits_.push_back(unit);
    }
    const Fill fill = nextFill(unit);
    // The ad is created only when the answer is delivered, so a held load has no ad yet.
    delivery.deliver([this, format, fill, done = std::move(done)] {
        if (!done) return;
        if (fill.fills)
            done(std::make_shared<SimulatedAd>(*this, format, fill), "");
        else
            done(nullptr, fill.error);
    });
}

std::shared_ptr<SecondNetworkBanner> SimulatedSecondAdNetworkSdk::createBanner(const std::string& unit) {
    return std::make_shared<SimulatedBanner>(*this, unit);
}

std::vector<std::string> SimulatedSecondAdNetworkSdk::loadedUnits() const {
    std::lock_guard lock(mutex_);
    return loadedUnits_;
}

std::vector<SimulatedSecondAdNetworkSdk::BannerRequest> SimulatedSecondAdNetworkSdk::bannerRequests() const {
    std::lock_guard lock(mutex_);
    return bannerRequests_;
}

int SimulatedSecondAdNetworkSdk::liveBanners() const {
    std::lock_guard lock(mutex_);
    return liveBanners_;
}

bool SimulatedSecondAdNetworkSdk::bannerShown() const {
    std::lock_guard lock(mutex_);
    return bannerShown_;
}

void SimulatedSecondAdNetworkSdk::noteBanner(const std::string& unit, const AdRequestExtras& extras) {
    std::lock_guard lock(mutex_);
    bannerRequests_.push_back({unit, extras});
}

void SimulatedSecondAdNetworkSdk::bannerAlive(int change) {
    std::lock_guard lock(mutex_);
    liveBanners_ += change;
}

void SimulatedSecondAdNetworkSdk::bannerVisible(bool shown) {
    std::lock_guard lock(mutex_);
    bannerShown_ = shown;
}

void SimulatedSecondAdNetworkSdk::rememberOpen(std::shared_ptr<SecondNetworkAd> ad) {
    std::lock_guard lock(mutex_);
    openAd_ = std::move(ad);
}

void SimulatedSecondAdNetworkSdk::closeOpenAd() {
    std::shared_ptr<SecondNetworkAd> ad;
    {
        std::lock_guard lock(mutex_);
        // Emptied under the lock, so a second call finds nothing to close, and `closed` runs
        // without the lock and may call the SDK.
        ad.swap(openAd_);
    }
    if (!ad) return;
    delivery.deliver([ad] {
        if (ad->events.closed) ad->events.closed();
    });
}

}  // namespace engine
