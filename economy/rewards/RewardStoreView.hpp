#pragma once
#include "economy/rewards/RewardStoreController.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Text;
}

namespace Game {

// One offer of the reward store: "Free +{gems}" and its progress "{watched}/{needed}".
class RewardStoreView : public engine::Behaviour {
    ENGINE_TYPE(RewardStoreView)

    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> adsText;
    int watched = 0;
    int sample = 1;
    int order = 0;
    RewardStoreController::ElementInfor infor;

    void Setup(const RewardStoreController::ElementInfor& offer);
    // Asks for a rewarded video; an earned one counts, and the last one
    // needed pays the gems and starts the count again.
    void Callback_ClickAds();

    void remapReferences(const engine::CloneMap& map) override;

private:
    void OnVideoWatched();
    void ShowProgress();
};

}  // namespace Game
