#pragma once
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Game {

class GameItem;

// The one-time offer: right after a quest moment, one gem-priced item not yet
// owned is offered at a fixed discount, when the player's gems cover the
// discounted price. The player takes it or lets it go.
class OneTimeOffer : public engine::Behaviour {
    ENGINE_TYPE(OneTimeOffer)

    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::Image> itemImage;
    int discountPercentage = 15;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<GameItem> currentItem;

    // The offer panel of the scene, set when it is created; nullptr when there is none.
    static OneTimeOffer* Instance();
    // The discounted price shown: (100 - discount) x price / 100, truncated.
    static int OfferPrice(int price, int discountPercentage);

    void OfferItem(GameItem* item);
    void Buy();
    void MissOut();
    void EnablePanel(bool value);

    void onWake() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<OneTimeOffer> instance;
};

}  // namespace Game
