/*
 * Decides whether a cross promotion has all it needs to be shown.
 */
#include "services/promo/CrossPromoConfig.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"

namespace Game {

bool CrossPromoConfig::CheckConfigCompleteness() const {
    // A flag rather than an early return, so one call logs every gap at once.
    bool complete = true;
    if (!GameIconSprite) {
        engine::log::error("GameIconSprite is missing", this);
        complete = false;
    }
    if (PromotionText.empty()) {
        engine::log::error("PromotionText is missing", this);
        complete = false;
    }
    if (PromoLink.empty()) {
        engine::log::error("PromoLink is missing", this);
        complete = false;
    }
    return complete;
}

}  // namespace Game
