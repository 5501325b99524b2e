/*
 * Runs the handlers behind the developer panel's buttons, which the block below registers by name.
 * Each of them tests Available() first, then works through a manager singleton or a reference
 * taken in onStart, testing that pointer for null before using it. Money and gems share the helper
 * raise, and the two ChangeCameraConfig overloads share the config flag.
 */
#include "ui/dev/CheatManager.hpp"

#include <limits>

#include "camera/manager/CameraManager.hpp"
#include "camera/manager/MultiCamerasConfig.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/math/Integers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/app/GameManager.hpp"
#include "player/body/Player.hpp"
#include "player/stats/LevelManager.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/minimap/MiniMap.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

ENGINE_REGISTER_TYPE(Game::CheatManager, "Game.CheatManager", engine::Behaviour) {
    t.method("AddExperience", &Game::CheatManager::AddExperience);
    t.method("AddHealth", &Game::CheatManager::AddHealth);
    t.method("ResetStamina", &Game::CheatManager::ResetStamina);
    t.method("AddMoney", &Game::CheatManager::AddMoney);
    t.method("AddGems", &Game::CheatManager::AddGems);
    // The name is overloaded, so the cast picks the version without arguments; the bare name would
    // be ambiguous here.
    t.method("ChangeCameraConfig",
             static_cast<void (Game::CheatManager::*)()>(&Game::CheatManager::ChangeCameraConfig));
    t.method("CompleteTask", &Game::CheatManager::CompleteTask);
    t.method("Teleport", &Game::CheatManager::Teleport);
}

namespace Game {
namespace {

// A counter raised without 32-bit overflow, then clamped to its range by the counter.
void raise(PlayerInfoType type, int amount) {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) {
        engine::log::error("CheatManager: PlayerInfoManager is not initialized");
        return;
    }
    // A plain int sum could overflow: 2,147,000,000 held plus 1,000,000 granted makes
    // 2,148,000,000, above the int limit of 2,147,483,647. The sum is therefore clamped before
    // SetInfoValue receives it.
    counters->SetInfoValue(type, engine::addClamped(counters->GetInfoValue(type), amount));
}

}  // namespace

bool CheatManager::Available() { return engine::Engine::current().app().isDevelopmentBuild(); }

void CheatManager::onWake() {
    // This also switches the panel on, so one saved inactive in the scene still appears in a
    // development build.
    if (cheatPanel) cheatPanel->setActive(Available());
}

void CheatManager::onStart() {
    // Both references are captured once. AddHealth, ResetStamina and Teleport test them on each
    // press and do nothing while theirs is empty.
    player = engine::Ref<Player>(PlayerInteractionsManager::CurrentPlayer());
    miniMap = engine::Ref<MiniMap>(MiniMap::Instance());
}

void CheatManager::AddExperience() {
    if (!Available()) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->AddExperience(expForAdd, false);
}

void CheatManager::AddHealth() {
    if (!Available() || !player) return;
    const float amount = static_cast<float>(healthForAdd);
    player->Health.Setup(amount, amount);
}

void CheatManager::ResetStamina() {
    if (!Available() || !player) return;
    player->stats.stamina.Setup();
}

void CheatManager::AddMoney() {
    if (Available()) raise(PlayerInfoType::Money, moneyForAdd);
}

void CheatManager::AddGems() {
    if (Available()) raise(PlayerInfoType::Gems, GemsForAdd);
}

void CheatManager::ChangeCameraConfig() {
    if (!Available()) return;
    // Only the target is worked out here; the overload applies it and stores it in config. From
    // the initial false, the first press asks for the second configuration and the next press for
    // the first.
    ChangeCameraConfig(!config);
}

void CheatManager::ChangeCameraConfig(bool value) {
    if (!Available()) return;
    if (CameraManager* cameras = CameraManager::Instance())
        cameras->SetMultiCamerasConfig(value ? SecondConfig.get() : FirstConfig.get());
    config = value;
}

void CheatManager::CompleteTask() {
    if (!Available()) return;
    GameEventManager* events = GameEventManager::Instance();
    if (events && events->MarkedQwest) {
        GameEventManager::Qwest& quest = *events->MarkedQwest;
        // NextTask is held weakly, so it is locked for the call. A quest without a current task,
        // or a task with no living successor, passes nullptr to MoveToTask.
        const std::shared_ptr<GlobalComponent::Qwest::BaseTask>& task = quest.GetCurrentTask();
        quest.MoveToTask(task ? task->NextTask.lock() : nullptr);
        return;
    }
    if (Managers::GameManager::ShowDebugs) engine::log::info("no marked qwest", this);
}

void CheatManager::Teleport() {
    if (!Available() || !miniMap || !miniMap->UserMark) return;
    // The ray starts 1000 units above the mark so that ground higher than the mark itself is still
    // met from above. With the mark at height 0 the ray starts at 1000, and ground at height 35 is
    // hit after 965 units.
    const engine::Vec3 origin = miniMap->UserMark->transform().position() + engine::Vec3::up() * 1000.0f;
    const std::optional<engine::RaycastHit> hit =
        engine::physics().raycast(origin, -engine::Vec3::up(), std::numeric_limits<float>::infinity());
    if (!hit) return;
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->TeleportPlayerToPosition(hit->point);
}

void CheatManager::remapReferences(const engine::CloneMap& map) {
    cheatPanel = map.map(cheatPanel);
    player = map.map(player);
    miniMap = map.map(miniMap);
}

}  // namespace Game
