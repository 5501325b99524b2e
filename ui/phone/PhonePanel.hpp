#pragma once
#include <functional>

#include "engine/scene/Behaviour.hpp"

namespace Game {

// The ringing phone of the spontaneous quests: a panel that shows an incoming
// call for a while. Answering runs the answer action (the offered quest
// starts); declining or letting it ring out drops it. Answering and declining
// first ask for an interstitial advert.
class PhonePanel : public engine::Behaviour {
public:
    // How long the quest hub lets it ring, in seconds.
    static constexpr float DefaultCallTime = 10.0f;

    // Shows the panel ringing for `ringingTime` seconds with the answer action.
    void Call(std::function<void()> answer, float ringingTime);
    // The answer button: after the advert, the answer action, then the panel hides.
    void AnswerCall();
    // The decline button: after the advert, the panel hides and forgets the action.
    void CancelCall();
    // Hides the panel and forgets the action, without an advert.
    void CancelCallNoAds();
    void ClosePanel();

    bool Ringing() const;
    float TimeLeft() const { return timer; }

    void onUpdate() override;

private:
    std::function<void()> answerAction;
    float timer = 0.0f;
};

}  // namespace Game
