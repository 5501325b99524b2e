#pragma once
// A game scene for quest tests: an engine host whose resources folder is a
// fresh temporary folder (so each test ships its own quest definitions), with
// the object pools, the on-screen log, the quest countdown and an inactive hub
// object to configure before it wakes. The host can be restarted on the same
// preferences file to check what survives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Text.hpp"
#include "engine/web/FakeWebTransport.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "quests/GameEventManager.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/quest/QwestDefinitions.hpp"
#include "quests/quest/QwestTimerManager.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/log/InGameLogManager.hpp"

namespace questtest {

using Game::GameEventManager;
using Game::GlobalComponent::Qwest::BaseTask;
using Game::GlobalComponent::Qwest::Qwest;
using QwestPtr = std::shared_ptr<Qwest>;

// What the probe tasks heard, in order, across every quest of a test.
std::vector<std::string>& Heard();

// A task kind for tests: it names itself in Heard() when it starts, ends and
// hears an event, and otherwise behaves as the base task.
class ProbeTask : public BaseTask {
public:
    static constexpr std::string_view TypeFullName = "Game.GlobalComponent.Qwest.ProbeTask";
    std::string Label;

    void TaskStart() override;
    using BaseTask::Finished;
    void Finished(bool onSucces) override;
    void Cancel() override;
    void PlayerDeadEvent(Game::DethType type) override;
    void NpcKilledEvent(engine::Vec3 position, Game::Faction faction, Game::HitEntity* victim,
                        Game::HitEntity* killer) override;
    void BuyItemEvent(Game::GameItem* item) override;
    void PointReachedEvent(engine::Vec3 position, BaseTask* task) override;
    void QuestTimerEvent() override;
    void ToFarFromQuestTargetEvent() override;
    void QuestAreaPlayerPresenceEvent(bool value) override;

    static constexpr auto fields() {
        return std::tuple_cat(BaseTask::fields(), std::tuple{ENGINE_FIELD(ProbeTask, Label)});
    }
};

// A quest of probe tasks labelled "<name>.1", "<name>.2", ... linked one after another.
QwestPtr MakeQuest(const std::string& name, int tasks = 1);
// Makes `child` a follow-up quest of `parent`.
void Follow(const QwestPtr& parent, const QwestPtr& child);
// The next step of the quest's current task, as a task would take it.
void Advance(const QwestPtr& qwest);

std::filesystem::path FreshFolder(const std::string& name);

class QuestWorld : public ::testing::Test {
protected:
    QuestWorld();
    ~QuestWorld() override;

    // (Re)starts the host on the test's preferences file and builds the scene.
    void StartEngine();
    // Writes the quest definitions resource the hub reads.
    void ShipQuests(const std::vector<QwestPtr>& quests);
    void ShipText(const std::string& text);
    // Wakes the hub (after its fields were set on hubObject).
    GameEventManager& WakeHub();

    // The hub's copy of the quest of that name.
    QwestPtr Quest(const std::string& name) const;
    std::vector<std::string> Names(const std::vector<QwestPtr>& quests) const;
    // The texts of the log lines queued and shown so far, oldest first.
    std::vector<std::string> LogLines() const;
    // The stored text of a profile entry.
    std::string Stored(const std::string& key) const;

    void Frames(int n, float dt = 0.02f) { engine->runFrames(n, dt); }

    engine::LogCapture log;
    engine::FixedWallClock wallClock;
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
    engine::GameObject* hubObject = nullptr;
    GameEventManager* hub = nullptr;
    Game::InGameLogManager* logManager = nullptr;
    Game::QwestTimerManager* timer = nullptr;
    engine::Text* timerText = nullptr;
};

}  // namespace questtest
