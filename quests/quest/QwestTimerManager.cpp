/*
 * Runs the countdown of one time quest and shows it on the screen. StartCountdown sets the time
 * and the quest, each physics step takes the elapsed time off, and the step that finds no time
 * left fails the quest through the hub and ends the countdown. The quest is held weakly, so the
 * timer does not keep it alive.
 */
#include "quests/quest/QwestTimerManager.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/Error.hpp"
#include "engine/math/Integers.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/quest/Qwest.hpp"
#include "ui/log/InGameLogManager.hpp"

namespace Game {

engine::Ref<QwestTimerManager> QwestTimerManager::instance;

QwestTimerManager& QwestTimerManager::Instance() {
    if (QwestTimerManager* timer = instance.get()) return *timer;
    throw engine::Error("Qwest Timer Manager not found!");
}

QwestTimerManager* QwestTimerManager::InstanceOrNull() { return instance.get(); }

void QwestTimerManager::onWake() { instance = engine::Ref<QwestTimerManager>(this); }

void QwestTimerManager::onDestroy() {
    // Only the manager that holds the reference clears it; a later one may have replaced it.
    if (instance.get() == this) instance = engine::Ref<QwestTimerManager>();
}

void QwestTimerManager::remapReferences(const engine::CloneMap& map) { TimerText = map.map(TimerText); }

void QwestTimerManager::StartCountdown(float timerValue, const std::shared_ptr<GlobalComponent::Qwest::Qwest>& qwest) {
    currentTimerValue = timerValue;
    maxTimerValue = timerValue;
    countdown = true;
    currentQwest = qwest;
    // The text is written before its object is shown, so no old content appears.
    UpdateDisplay();
    ShowText(true);
}

void QwestTimerManager::EndCountdown() {
    countdown = false;
    if (TimerText) TimerText->setText("");
    currentTimerValue = 0.0f;
    currentQwest.reset();
    displayedMin = 0.0f;
    displayedSec = 0.0f;
    ShowText(false);
}

void QwestTimerManager::AddAdditionalTimeOfProcentMaxTime(float share) {
    // The share is taken from the starting time, not the time left: 0.25 of a 120 second countdown
    // adds 30 seconds. maxTimerValue stays 120, so a second call adds the same again.
    const float added = maxTimerValue * share;
    currentTimerValue += added;
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::AddQuestTime,
                                                        std::to_string(engine::toInt(added)));
}

void QwestTimerManager::QwestCanceled(const std::shared_ptr<GlobalComponent::Qwest::Qwest>& qwest) {
    // An idle timer holds no quest, and its empty reference would equal a null argument; the
    // countdown test rules that out.
    if (countdown && currentQwest.lock() == qwest) EndCountdown();
}

void QwestTimerManager::onPhysicsStep() {
    if (!countdown) return;
    // Failure comes one step after the time runs out: with 0.01 left and a step of 0.02 the value
    // becomes -0.01, and the next step fails the quest unless time was added in between.
    if (currentTimerValue > 0.0f) {
        currentTimerValue -= gameObject().world().time().delta();
        UpdateDisplay();
        return;
    }
    const std::shared_ptr<GlobalComponent::Qwest::Qwest> qwest = currentQwest.lock();
    if (GameEventManager* hub = GameEventManager::Instance(); hub && qwest) hub->QwestFailed(qwest);
    // Also runs without a hub or quest, so a spent countdown stops.
    EndCountdown();
}

void QwestTimerManager::UpdateDisplay() {
    // The last step before the failure may pass zero; the display stops at 00:00.
    const float left = currentTimerValue > 0.0f ? currentTimerValue : 0.0f;
    // 125.7 seconds give 2 minutes and 5 seconds, shown as "02:05".
    const float minutes = std::floor(left / 60.0f);
    const float seconds = std::floor(std::fmod(left, 60.0f));
    // Rewrites the text only when a shown digit changes. The empty-text test covers a countdown
    // that starts below one second, whose 0 and 0 equal the reset values.
    if (minutes == displayedMin && seconds == displayedSec && TimerText && !TimerText->text.empty()) return;
    displayedMin = minutes;
    displayedSec = seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", engine::toInt(minutes), engine::toInt(seconds));
    if (TimerText) TimerText->setText(text);
}

void QwestTimerManager::ShowText(bool visible) {
    if (TimerText) TimerText->gameObject().setActive(visible);
}

}  // namespace Game
