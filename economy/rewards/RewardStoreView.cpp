/*
 * Shows one offer, counts the rewarded videos watched for it and pays its gems when the count is
 * full. Setup has to come first, since it supplies the offer, the storage order and the saved
 * count; a click then requests a video, and its callback raises the count, pays when due and
 * redraws the progress.
 */
#include "economy/rewards/RewardStoreView.hpp"

#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "economy/ReceiveResourcePanel.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/ui/Text.hpp"
#include "services/ads/AdsManager.hpp"

ENGINE_REGISTER_TYPE(Game::RewardStoreView, "Game.RewardStoreView", engine::Behaviour) {
    t.method("Callback_ClickAds", &Game::RewardStoreView::Callback_ClickAds);
}

namespace Game {

void RewardStoreView::Setup(const RewardStoreController::ElementInfor& offer) {
    infor = offer;
    // The sibling index picks the preference key, so a view moved among its siblings reads a
    // different count.
    order = static_cast<int>(transform().siblingIndex());
    watched = RewardStoreController::GetAdsWatched(order);
    sample = infor.adsCount;
    // A saved 3 for an offer that now needs 2 restarts at 0, without a payment.
    if (watched >= sample) watched = 0;
    if (watched < 0) watched = 0;
    if (valueText) valueText->text = "Free +" + std::to_string(infor.gemValue);
    ShowProgress();
}

void RewardStoreView::Callback_ClickAds() {
    engine::Ref<RewardStoreView> self(this);
    AdsManager::ShowRewardVideo("", [self] {
        if (self) self->OnVideoWatched();
    });
}

void RewardStoreView::OnVideoWatched() {
    engine::Preferences::Batch together(engine::Engine::current().prefs());
    watched += 1;
    // With sample at 3, a count of 1 becomes 2 and pays nothing; a count of 2 becomes 3, pays, and
    // is stored as 0.
    const bool pays = watched >= sample;
    if (pays) watched = 0;
    // The count is stored before the gems are paid, so a stop in between
    // never lets the same videos pay twice.
    RewardStoreController::SetAdsWatched(order, watched);
    if (pays) {
        if (PlayerInfoManager* counters = PlayerInfoManager::Instance()) {
            counters->ChangeInfoValue(PlayerInfoType::Gems, infor.gemValue, false);
            counters->SaveAllInfoValues();
        }
        if (ReceiveResourcePanel* popup = ReceiveResourcePanel::Ins())
            popup->OpenMoneyPanel(static_cast<float>(infor.gemValue), false);
    }
    ShowProgress();
}

void RewardStoreView::ShowProgress() {
    if (adsText) adsText->text = std::to_string(watched) + "/" + std::to_string(sample);
}

void RewardStoreView::remapReferences(const engine::CloneMap& map) {
    valueText = map.map(valueText);
    adsText = map.map(adsText);
}

}  // namespace Game
