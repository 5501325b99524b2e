#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "quests/Achievement.hpp"
#include "quests/IEvent.hpp"

namespace Game {

// The game event hub of the game scene: owns the event bus through which the
// game reports to quests and achievements.
//
// Built so far: the instance, the bus, and the forwarding of the kill and
// level events to the active achievements.
class GameEventManager final : public engine::Behaviour {
public:
    using AchievementAction = std::function<void(Achievement&)>;

    // The bus: each operation is forwarded to the handlers of the same name.
    class GameEvent final : public IEvent {
    public:
        explicit GameEvent(GameEventManager& hub) : hub_(hub) {}
        void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
        void GetLevelEvent(int level) override;

    private:
        GameEventManager& hub_;
    };

    // The hub that woke first while none was live; nullptr before.
    static GameEventManager* Instance();

    std::unique_ptr<IEvent> Event;
    // The achievements that are not done yet, in hierarchy order.
    std::vector<engine::Ref<Achievement>> activeAchievements;
    std::vector<engine::Ref<Achievement>> allAchievements;

    GameEventManager();
    GameEventManager(const GameEventManager&) = delete;

    // Runs the action on every active achievement of a copy of the list, so
    // handlers that complete achievements change the list for the next event.
    void ByByPass(const AchievementAction& action);

    void onWake() override;

private:
    static engine::Ref<GameEventManager> instance;
};

}  // namespace Game
