#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace Game {

class RewardStoreView;

// The reward store: five gem offers, each paying its gems after a number of
// rewarded videos. Each offer's count of videos is kept on the device under
// "ads_store_watched_{n}", n being the offer's place among the store's views.
class RewardStoreController : public engine::Behaviour {
    ENGINE_TYPE(RewardStoreController)

    static constexpr int OfferCount = 5;

    // One offer's terms.
    struct ElementInfor {
        int adsCount = 1;  // videos needed
        int gemValue = 0;  // gems paid
        int AdsCount() const { return adsCount; }
        int GemValue() const { return gemValue; }
    };

    std::vector<ElementInfor> infors;
    std::vector<engine::Ref<RewardStoreView>> elements;
    bool isInit = false;

    // The preference key of an offer's count.
    static std::string WatchedKey(int order);
    static int GetAdsWatched(int order);
    // Writes and saves the count at once.
    static void SetAdsWatched(int order, int value);

    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;
};

}  // namespace Game
