/*
 * Hands each of the store's offers to the view at the same index, once, when the component is
 * first enabled. The video counts sit in the preferences behind a static getter and setter, so a
 * view can read and write its own count without holding a controller.
 */
#include "economy/rewards/RewardStoreController.hpp"

#include "economy/rewards/RewardStoreView.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"

ENGINE_REGISTER_TYPE(Game::RewardStoreController, "Game.RewardStoreController", engine::Behaviour) {}

namespace Game {

std::string RewardStoreController::WatchedKey(int order) { return "ads_store_watched_" + std::to_string(order); }

int RewardStoreController::GetAdsWatched(int order) {
    return engine::Engine::current().prefs().getInt(WatchedKey(order), 0);
}

void RewardStoreController::SetAdsWatched(int order, int value) {
    engine::Preferences& prefs = engine::Engine::current().prefs();
    prefs.setInt(WatchedKey(order), value);
    prefs.flush();
}

void RewardStoreController::onEnable() {
    if (isInit) return;
    isInit = true;
    if (infors.size() < OfferCount || elements.size() < OfferCount)
        engine::log::error("RewardStoreController: the store needs five offers and five views");
    // Bounded by both lists as well as by OfferCount, so a short list still sets up the pairs it
    // has: three offers and five views set up views 0 to 2.
    for (std::size_t i = 0; i < OfferCount && i < infors.size() && i < elements.size(); ++i)
        if (elements[i]) elements[i]->Setup(infors[i]);
}

void RewardStoreController::remapReferences(const engine::CloneMap& map) {
    for (auto& e : elements) e = map.map(e);
}

}  // namespace Game
