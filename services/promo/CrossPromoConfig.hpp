#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/io/JsonFields.hpp"
#include "engine/io/SettingsAsset.hpp"

namespace engine {
class Sprite;
}

namespace Game {

// The settings of the cross-promotion strip: whether it is used, the promoted
// game's icon, line and link, and its timing. The icon is set by the scene
// that uses the asset; the rest is read from the asset's JSON.
class CrossPromoConfig : public engine::SettingsAsset {
public:
    bool ShowPromo = false;
    std::shared_ptr<engine::Sprite> GameIconSprite;
    std::string PromotionText = "Try our new game";
    float DurabilityOfPromo = 7.0f;           // seconds the strip stays down
    float FrequencyOfPromoInMinutes = 5.0f;  // hidden time between two appearances
    std::string PromoLink;

    // True when the icon, the line and the link are all there; logs
    // "GameIconSprite is missing", "PromotionText is missing" or
    // "PromoLink is missing" as an error for each one that is not.
    bool CheckConfigCompleteness() const;

    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(CrossPromoConfig, ShowPromo), ENGINE_FIELD(CrossPromoConfig, PromotionText),
                          ENGINE_FIELD(CrossPromoConfig, DurabilityOfPromo),
                          ENGINE_FIELD(CrossPromoConfig, FrequencyOfPromoInMinutes),
                          ENGINE_FIELD(CrossPromoConfig, PromoLink)};
    }
};

}  // namespace Game
