#pragma once
#include <string>

namespace Game {

// The offer server's answer: the offer's state ("open", "done" or "closed")
// and the store page of the promoted game. Members the answer lacks, or that
// are not texts, read as empty.
struct RewardedCrossPromotionResponse {
    std::string state;
    std::string store_url;

    const std::string& GetState() const { return state; }
    const std::string& GetStoreUrl() const { return store_url; }
};

}  // namespace Game
