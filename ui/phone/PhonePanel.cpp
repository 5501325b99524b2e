/*
 * Runs an incoming call as a countdown on an active panel: Call arms it, and an answer, a refusal
 * or the timeout ends it in ClosePanel. The two buttons act only in the advert's continuation.
 */
#include "ui/phone/PhonePanel.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "services/ads/AdsManager.hpp"

namespace Game {

namespace {
constexpr const char* kCallPlacement = "gameplay_popupquest";
}  // namespace

void PhonePanel::Call(std::function<void()> answer, float ringingTime) {
    answerAction = std::move(answer);
    gameObject().setActive(true);
    timer = ringingTime;
}

bool PhonePanel::Ringing() const { return gameObject().activeInHierarchy(); }

void PhonePanel::onUpdate() {
    // Tested before the subtraction, so closing comes one update after the time runs out: 0.01
    // less a delta of 0.02 leaves -0.01, and the next update closes.
    if (timer <= 0.0f) {
        timer = 0.0f;
        CancelCallNoAds();
        return;
    }
    timer -= engine::Engine::current().time().delta();
}

// The advert's continuation may come after the panel is gone: it checks first.
void PhonePanel::AnswerCall() {
    AdsManager::ShowInterstitial(kCallPlacement, [self = engine::Ref<PhonePanel>(this)] {
        PhonePanel* panel = self.get();
        if (!panel) return;
        // Runs a copy, because the action may replace answerAction or destroy the panel while it
        // is still running.
        std::function<void()> answer = panel->answerAction;
        if (answer) answer();
        if (PhonePanel* still = self.get()) still->ClosePanel();
    });
}

void PhonePanel::CancelCall() {
    AdsManager::ShowInterstitial(kCallPlacement, [self = engine::Ref<PhonePanel>(this)] {
        if (PhonePanel* panel = self.get()) panel->CancelCallNoAds();
    });
}

void PhonePanel::CancelCallNoAds() {
    answerAction = nullptr;
    ClosePanel();
}

void PhonePanel::ClosePanel() { gameObject().setActive(false); }

}  // namespace Game
