/*
 * Shows short on-screen messages one after another. RegisterNewMessage prepares a pooled line and
 * queues it hidden; onUpdate reveals queued lines at a minimum interval and starts a removal timer
 * for each. Lines leave when their timer ends or when too many are visible, and both ways go
 * through RemoveMessageImmediate, which returns the object to the pool.
 */
#include "ui/log/InGameLogManager.hpp"

#include <algorithm>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "ui/localization/LocalizationManager.hpp"

namespace Game {

engine::Ref<InGameLogManager> InGameLogManager::instance;

// Throws when no manager is awake, so callers that can run without one should ask InstanceExist
// first.
InGameLogManager& InGameLogManager::Instance() {
    if (InGameLogManager* log = instance.get()) return *log;
    throw engine::Error("InGameLogManager is not initialized");
}

bool InGameLogManager::InstanceExist() { return instance.alive(); }

void InGameLogManager::onWake() { instance = engine::Ref<InGameLogManager>(this); }

void InGameLogManager::onDestroy() {
    // If another manager has woken since, it owns the reference and must keep it.
    if (instance.get() == this) instance = engine::Ref<InGameLogManager>();
}

// Uses the same interval test as onUpdate and ignores the queue. With a last message at 10 and
// StartedShowTime 0.5, it turns true just after 10.5.
bool InGameLogManager::LogFree() const {
    return gameObject().world().time().now() > lastMessageShowedTime + StartedShowTime;
}

void InGameLogManager::RegisterNewMessage(MessageType type, std::string_view specificString) {
    const auto index = static_cast<std::size_t>(type);
    // A negative type becomes a huge unsigned index, so this one test rejects it as well.
    if (index >= kMessagePresets.size()) {
        engine::log::error("InGameLogManager: no line kind " + std::to_string(static_cast<int>(type)), this);
        return;
    }
    if (!TextSample) {
        engine::log::error("InGameLogManager: no line template", this);
        return;
    }
    const MessagePreset& preset = kMessagePresets[index];
    engine::GameObject& object = GlobalComponent::PoolManager::Instance().GetFromPool(TextSample->gameObject());
    engine::Text* line = object.get<engine::Text>();
    if (!line) {
        engine::log::error("InGameLogManager: the line template holds no text", this);
        GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(&object));
        return;
    }
    if (InGameLogPanel) {
        // A rectangle is laid out in the panel; any other line keeps its world pose.
        const bool rect = dynamic_cast<engine::RectTransform*>(&object.transform()) != nullptr;
        object.transform().setParent(&InGameLogPanel->transform(), !rect);
    }
    object.transform().setLocalScale({1.0f, 1.0f, 1.0f});

    std::string text(preset.format);
    // The insertion comes before translation, so the inserted string takes part in the key lookup.
    // A format "Got~ ~{0}" with "Coin" becomes "Got~ ~Coin", and "Got" and "Coin" are both looked
    // up. Only the first "{0}" is replaced.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, specificString);
    engine::Ref<engine::Font> font;
    if (LocalizationManager* localization = LocalizationManager::Instance()) {
        text = localization->Translate(text);
        font = localization->GetFontForCurrentLanguage();
    }
    line->setText(std::move(text));
    line->setColor(preset.color);
    line->font = font;
    // The line stays hidden until onUpdate takes it from the front of messageStack, which works as
    // a queue.
    object.setActive(false);
    messageStack.emplace_back(line);
}

void InGameLogManager::onUpdate() {
    // While the start position is missing or inactive, nothing is revealed and the queue simply
    // waits.
    if (!StartTextPosition || !StartTextPosition->gameObject().activeInHierarchy()) return;
    const float now = gameObject().world().time().now();
    if (!messageStack.empty() && now > lastMessageShowedTime + StartedShowTime) {
        engine::Ref<engine::Text> line = messageStack.front();
        messageStack.erase(messageStack.begin());
        // A line destroyed while queued is dropped without touching lastMessageShowedTime, so the
        // next one needn't wait another interval.
        if (engine::Text* shown = line.get()) {
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&shown->transform()))
                rect->setAnchoredPosition(StartTextPosition->anchoredPosition());
            shown->gameObject().setActive(true);
            // Must come before the routine is started, because RemoveMessageFromLog ends at once
            // when the line is not in showedMessage.
            showedMessage.push_back(line);
            engine::RoutineHandle routine = startRoutine(RemoveMessageFromLog(line, MessageLifeTime));
            if (removalRoutines.contains(line.key())) {
                engine::log::warning("InGameLogManager: Unexpected logic, skipping message: " + shown->text, this);
            } else {
                removalRoutines.emplace(line.key(), routine);
                lastMessageShowedTime = now;
            }
        }
    }
    // With MaxMessageCount 3, the update that reveals the third line also removes the first,
    // leaving two visible.
    if (!showedMessage.empty() && static_cast<int>(showedMessage.size()) >= MaxMessageCount) {
        const engine::Ref<engine::Text> oldest = showedMessage.front();
        // The timer is stopped before the line goes back to the pool; otherwise it could later
        // remove the same object while it shows a newer message.
        if (const auto routine = removalRoutines.find(oldest.key()); routine != removalRoutines.end())
            stopRoutine(routine->second);
        RemoveMessageImmediate(oldest);
    }
}

// Takes the line by value, so the coroutine owns its copy across the wait, whatever happens to the
// caller's reference.
engine::Routine InGameLogManager::RemoveMessageFromLog(engine::Ref<engine::Text> line, float delay) {
    if (std::find(showedMessage.begin(), showedMessage.end(), line) == showedMessage.end()) co_return;
    co_await engine::WaitSeconds{delay};
    RemoveMessageImmediate(line);
}

void InGameLogManager::RemoveMessageImmediate(const engine::Ref<engine::Text>& line) {
    const engine::Ref<engine::Text> removed = line;  // the caller's handle may live in the list
    std::erase(showedMessage, removed);
    removalRoutines.erase(removed.key());
    // A line destroyed in the meantime still leaves both lists; there is just no object to return.
    if (engine::Text* text = removed.get())
        GlobalComponent::PoolManager::Instance().ReturnToPool(engine::Ref<engine::GameObject>(&text->gameObject()));
}

}  // namespace Game
