/*
 * Runs a promotion strip as a timed cycle of four states. onStart lays out the rectangle, copies
 * the config and enters IsHidden; onUpdate then counts the timer down, lets NextState move on at
 * zero and has place turn the state and its elapsed share into a height. SwitchState sets the
 * state, its full duration and the timer together, so they stay in step. With the default timings
 * one round takes 300 + 1 + 7 + 1 = 309 seconds.
 */
#include "services/promo/CrossPromotionPanel.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "services/promo/CrossPromoConfig.hpp"

ENGINE_REGISTER_TYPE(Game::CrossPromotionPanel, "Game.CrossPromotionPanel", engine::Behaviour) {
    t.method("GoToLink", &Game::CrossPromotionPanel::GoToLink);
    t.method("HidePromo", &Game::CrossPromotionPanel::HidePromo);
}

namespace Game {

using State = CrossPromotionPanel::CrossPromotionPanelState;

void CrossPromotionPanel::onStart() {
    rectTransform = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rectTransform) {
        engine::log::error("Can't find RectTransform", this);
        gameObject().setActive(false);
        return;
    }
    rectTransform->setPivot({0.5f, 0.5f});
    rectTransform->setAnchorMin({0.0f, 1.0f});
    rectTransform->setAnchorMax({1.0f, 1.0f});
    rectTransform->setSizeDelta({0.0f, rectTransform->sizeDelta().y});
    // Read after the anchors and size are set, since the rectangle depends on them. With the
    // centre pivot, a height of 100 gives 50 for hidden and -50 for shown, each putting the whole
    // strip on one side of the edge.
    const float height = rectTransform->rect().height;
    hideYPos = height / 2.0f;
    showYPos = -height / 2.0f;
    // Heights are measured from the top edge the strip is anchored to.
    rectTransform->setAnchoredPosition({0.0f, hideYPos});

    if (!config) {
        engine::log::error("No config file", this);
        gameObject().setActive(false);
        return;
    }
    // ShowPromo is tested first, so a promotion that is switched off logs no missing fields.
    if (!config->ShowPromo || !config->CheckConfigCompleteness()) {
        gameObject().setActive(false);
        return;
    }
    showPromo = config->ShowPromo;
    durabilityOfPromo = config->DurabilityOfPromo;
    frequencyOfPromo = config->FrequencyOfPromoInMinutes * 60.0f;
    promoLink = config->PromoLink;
    // Must follow the copies above: the switch reads frequencyOfPromo to set the first hidden
    // wait.
    if (currentState != State::IsHidden) SwitchState(State::IsHidden);
    if (engine::Image* image = imageComponent.get()) image->sprite = config->GameIconSprite;
    if (engine::Text* text = textComponent.get()) text->text = config->PromotionText;
}

void CrossPromotionPanel::onUpdate() {
    timer -= engine::Engine::current().time().unscaledDelta();
    // At most one step per frame; overshot time is dropped because the switch sets the timer
    // afresh.
    if (timer <= 0.0f) NextState();
    place();
}

float CrossPromotionPanel::durationOf(State state) const {
    switch (state) {
        case State::IsHidden: return frequencyOfPromo;
        case State::IsShown: return durabilityOfPromo;
        case State::IsGoingToShow:
        case State::IsGoingToHide: return animationDuration;
        case State::None: break;
    }
    return timer;
}

void CrossPromotionPanel::SwitchState(State state) {
    if (state == currentState) return;
    currentState = state;
    currentStateFullDuration = durationOf(state);
    timer = currentStateFullDuration;
}

void CrossPromotionPanel::NextState() {
    switch (currentState) {
        case State::IsHidden: SwitchState(State::IsGoingToShow); break;
        case State::IsGoingToShow: SwitchState(State::IsShown); break;
        case State::IsShown: SwitchState(State::IsGoingToHide); break;
        case State::IsGoingToHide: SwitchState(State::IsHidden); break;
        case State::None: break;
    }
}

void CrossPromotionPanel::place() {
    if (!rectTransform) return;
    // The elapsed share of the state: 0.25 s left of 1 s gives 0.75, so a strip sliding in from 50
    // to -50 stands at -25. A zero duration counts as finished, which avoids dividing by zero.
    const float p =
        currentStateFullDuration > 0.0f ? std::clamp(1.0f - timer / currentStateFullDuration, 0.0f, 1.0f) : 1.0f;
    float y = hideYPos;
    switch (currentState) {
        case State::IsGoingToShow: y = hideYPos + p * (showYPos - hideYPos); break;
        case State::IsShown: y = showYPos; break;
        case State::IsGoingToHide: y = showYPos + p * (hideYPos - showYPos); break;
        case State::IsHidden:
        case State::None: break;
    }
    rectTransform->setAnchoredPosition({rectTransform->anchoredPosition().x, y});
}

void CrossPromotionPanel::GoToLink() {
    engine::Engine::current().app().openURL(promoLink);
    HidePromo();
}

void CrossPromotionPanel::HidePromo() {
    // A call during the slide-out does not restart it. The slide leads on to IsHidden, so a strip
    // closed early still waits the full frequencyOfPromo.
    if (currentState != State::IsGoingToHide) SwitchState(State::IsGoingToHide);
}

}  // namespace Game
