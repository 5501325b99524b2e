#include "quests/GameEventManager.hpp"

namespace Game {

engine::Ref<GameEventManager> GameEventManager::instance;

GameEventManager* GameEventManager::Instance() { return instance.get(); }

GameEventManager::GameEventManager() : Event(std::make_unique<GameEvent>(*this)) {}

void GameEventManager::onWake() {
    if (!instance.alive()) instance = engine::Ref<GameEventManager>(this);
}

void GameEventManager::ByByPass(const AchievementAction& action) {
    const std::vector<engine::Ref<Achievement>> copy = activeAchievements;
    for (const engine::Ref<Achievement>& ref : copy)
        if (Achievement* achievement = ref.get()) action(*achievement);
}

void GameEventManager::GameEvent::NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim,
                                                 HitEntity* killer) {
    hub_.ByByPass([&](Achievement& a) { a.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level) {
    hub_.ByByPass([level](Achievement& a) { a.GetLevelEvent(level); });
}

}  // namespace Game
