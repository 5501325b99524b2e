#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/ui/Text.hpp"

namespace Game {

namespace GlobalComponent::Qwest {
class Qwest;
}

// The countdown of the running time quest, one component of the in-game
// screen. It counts down in game time every physics step, shows minutes and
// seconds as "mm:ss" (rounded down) in TimerText, whose object is visible only
// while it runs, and fails the quest through the game event hub at zero.
class QwestTimerManager : public engine::Behaviour {
public:
    engine::Ref<engine::Text> TimerText;
    bool countdown = false;
    float currentTimerValue = 0.0f;  // seconds left; tasks add to it directly
    float maxTimerValue = 0.0f;

    // The manager; raises engine::Error "Qwest Timer Manager not found!" when there is none.
    static QwestTimerManager& Instance();
    // The manager, or nullptr.
    static QwestTimerManager* InstanceOrNull();

    void StartCountdown(float timerValue, const std::shared_ptr<GlobalComponent::Qwest::Qwest>& qwest);
    // Stops, empties and hides the display; no quest.
    void EndCountdown();
    void AddAdditionalTime(float seconds) { currentTimerValue += seconds; }
    // Adds that share of the starting time and logs it (whole seconds) as AddQuestTime.
    void AddAdditionalTimeOfProcentMaxTime(float share);
    // Ends the countdown when it belongs to `qwest`.
    void QwestCanceled(const std::shared_ptr<GlobalComponent::Qwest::Qwest>& qwest);
    // The quest counting down, or null.
    std::shared_ptr<GlobalComponent::Qwest::Qwest> CurrentQwest() const { return currentQwest.lock(); }

    void onWake() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void UpdateDisplay();
    void ShowText(bool visible);

    std::weak_ptr<GlobalComponent::Qwest::Qwest> currentQwest;
    float displayedMin = 0.0f;
    float displayedSec = 0.0f;

    static engine::Ref<QwestTimerManager> instance;
};

}  // namespace Game
