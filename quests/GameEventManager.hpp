#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/scene/Transform.hpp"
#include "quests/Achievement.hpp"
#include "quests/IEvent.hpp"
#include "quests/missions/MissionManager.hpp"
#include "quests/quest/QwestPoint.hpp"
#include "quests/quest/QwestStart.hpp"
#include "quests/quest/QwestVehiclePoint.hpp"
#include "quests/spontaneous/StartSpontaiousQuest.hpp"
#include "quests/spying/SpyingSlider.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"
#include "ui/phone/PhonePanel.hpp"
#include "world/pickups/QuestPickUp.hpp"

namespace Game {

class DrivableVehicle;

namespace GlobalComponent::Qwest {
class Qwest;
}  // namespace GlobalComponent::Qwest

// The game event hub of the game scene: the one place where the rest of the
// game reports what happens to the player, and the owner of the scene's quests.
//
// When it wakes it reads the quest definitions text (the resource named by
// SerializedQwests), places every quest that may be started on the map (its
// start point and mini-map mark), and gathers the achievements under its own
// object. Events raised on Event reach the current task of every active quest
// (only the running time quest's while one runs) and every active achievement,
// as each operation of IEvent says. A quest moves between these lists:
// available (placed on the map) -> active (started) -> completed (stored in
// the profile unless repeatable; its child quests are placed) or failed
// (placed again) or cancelled (placed again by ResetQwestCancel).
//
// The achievements are saved when the application is paused or quits, when
// the player leaves for the menu and when the pause panel opens.
//
// While a spying quest car exists the hub watches it: every frame the player
// must stay between MinDistance and MaxDistance of it (else the car goes back
// to its pool and the quest fails), and every physics step the time followed
// grows until SpyingQuestDuration raises QuestTimerEvent.
//
// Built so far: everything above, the marked quest with the quest arrow, the
// mini-map mark and the GPS quest line, the spontaneous quest choice and the
// spying quest car with its slider. Still to come with their parts: quest
// points for vehicles and quest items, the time-quest music, the failure
// sound, saving the collections with the achievements, the phone call and the
// missions' hold on spontaneous quests.
class GameEventManager final : public engine::Behaviour {
public:
    using Qwest = GlobalComponent::Qwest::Qwest;
    using QwestPtr = std::shared_ptr<Qwest>;
    using QwestAction = std::function<void(Qwest&)>;
    using AchievementAction = std::function<void(Achievement&)>;

    // The bus: each operation is forwarded to the handlers of the same name.
    class GameEvent final : public IEvent {
    public:
        explicit GameEvent(GameEventManager& hub) : hub_(hub) {}
        void PlayerDeadEvent(DethType type) override;
        void NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim, HitEntity* killer) override;
        void PickedQwestItemEvent(engine::Vec3 position, QwestPickupType pickupType, BaseTask* relatedTask) override;
        void PointReachedEvent(engine::Vec3 position, BaseTask* task) override;
        void PointReachedByVehicleEvent(engine::Vec3 position, BaseTask* task, DrivableVehicle* vehicle) override;
        void GetIntoVehicleEvent(DrivableVehicle* vehicle) override;
        void GetOutVehicleEvent(DrivableVehicle* vehicle) override;
        void PickUpCollectionEvent(const std::string& collectionName) override;
        void GetLevelEvent(int level) override;
        void GetShopEvent() override;
        void VehicleDrawingEvent(DrivableVehicle* vehicle) override;
        void BuyItemEvent(GameItem* item) override;
        void ToFarFromQuestTargetEvent() override;
        void QuestTimerEvent() override;
        void QuestAreaPlayerPresenceEvent(bool value) override;

    private:
        GameEventManager& hub_;
    };

    // The hub that woke first while none was live; nullptr before.
    static GameEventManager* Instance();

    std::unique_ptr<IEvent> Event;
    // The resource of the quest definitions text.
    std::string SerializedQwests = "Quests/QwestDefinitions";
    // The mini-map mark of the marked quest's current target.
    engine::Ref<MarkForMiniMap> MMMark;
    // Parent of the quests' start marks; a quest's mark is its child number MMMarkId.
    engine::Ref<engine::Transform> MapMarksListTransform;
    // The templates of the quest items a collecting task scatters, one per kind.
    std::vector<engine::Ref<QuestPickUp>> questPickUps;
    // The templates of the pooled quest start points and of the points the
    // tasks send the player to, on foot and in a vehicle.
    engine::Ref<GlobalComponent::Qwest::QwestStart> QwestStartPrefab;
    engine::Ref<GlobalComponent::Qwest::QwestPoint> QwestPointPrefab;
    engine::Ref<GlobalComponent::Qwest::QwestVehiclePoint> QwestVehiclePointPrefab;
    QwestPtr MarkedQwest;       // the quest the arrow, the mark and the GPS follow
    QwestPtr CurrentTimeQwest;  // the running time quest
    bool MassacreTaskActive = false;
    // The game scene's missions; may be absent.
    engine::Ref<Game::MissionManager> MissionManager;
    // When set, the achievements are stored fresh when the hub wakes.
    bool AchievmentsReset = false;
    // The achievements that are not done yet, and all of them, in hierarchy order.
    std::vector<engine::Ref<Achievement>> activeAchievements;
    std::vector<engine::Ref<Achievement>> allAchievements;
    engine::Ref<StartSpontaiousQuest> startSpontaniousQuest;
    // The phone that offers the spontaneous quest; may be absent.
    engine::Ref<Game::PhonePanel> PhonePanel;
    std::vector<QwestPtr> ActiveQwests;     // in start order
    std::vector<QwestPtr> availableQwests;  // placed on the map
    std::vector<QwestPtr> allQwests;        // every quest of the definitions text
    std::vector<QwestPtr> nextQuests;       // scratch of QwestResolved
    QwestPtr nextSpontaneousQuest;

    // The spying quest: the gauge on screen, the allowed distance band to the
    // car in metres, and how long the car must be followed, in seconds.
    engine::Ref<Game::SpyingSlider> SpyingSlider;
    float MinDistance = 20.0f;
    float MaxDistance = 100.0f;
    int SpyingQuestDuration = 120;
    // The car while it exists, and the time it has been followed.
    engine::Ref<DrivableVehicle> spyingQuestVehicle;
    float spyingQuestTimer = 0.0f;

    GameEventManager();
    GameEventManager(const GameEventManager&) = delete;

    // Runs the action on the current task's quest of every active quest of a
    // copy of the list; while a time quest runs, only on that one. Handlers
    // that start, finish or fail quests change the list for the next event.
    void ByPass(const QwestAction& action);
    // Runs the action on every active achievement of a copy of the list.
    void ByByPass(const AchievementAction& action);

    // Starts an available quest; ignored while a time quest runs.
    void StartQwest(const QwestPtr& qwest);
    // A quest paid its reward: it leaves the active quests, is stored as
    // completed (unless repeatable, which is placed again) and its child
    // quests are placed. Ignored while another quest's time quest runs.
    void QwestResolved(const QwestPtr& qwest);
    // An active quest failed: its task ends unsuccessfully, it is placed again
    // (unless it is available already) and a QuestFailed line is written.
    void QwestFailed(const QwestPtr& qwest);
    // An active quest is cancelled: not placed again until ResetQwestCancel.
    void QwestCancel(const QwestPtr& qwest);
    void ResetQwestCancel(const QwestPtr& qwest);
    // Makes the quest available: its start point and its mini-map mark.
    void PlaceQuestOnMap(const QwestPtr& qwest);
    void GenerateQwestStartPoint(const QwestPtr& qwest);
    // Shows (at the quest's start position) or hides the quest's mini-map mark.
    void ToggleQwestMark(const QwestPtr& qwest, bool toggle);
    // Points the quest arrow at the marked quest's current target when the
    // player's arrow setting is on; hides it otherwise.
    void RefreshQwestArrow();

    // Whether `questName` is one of the spontaneous quest branches.
    bool IsSpontanious(std::string_view questName) const;
    // Whether the spontaneous quest roll is done for this scene.
    bool TryStartSpontaiousQuest();
    // Makes the spontaneous quest available and starts it.
    void StartNextSpontaneousQuest();

    // Each achievement's store (in list order); LoadAchievements reads them back.
    void SaveAchievements();
    void LoadAchievements();

    // The spying quest car. The traffic hands the car over when it spawns it
    // and calls ReturnQuestCar from the car's before-return callback whenever
    // it goes back to its pool.
    void AddQuestCar(DrivableVehicle& vehicle);
    void ReturnQuestCar();
    // Sends the car back to its pool (which lets it go through ReturnQuestCar).
    void SpyingQuestFailed();
    // The car's object, or nullptr.
    engine::GameObject* GetSpyingQuestTarget() const;

    bool TimeQwestActive() const { return CurrentTimeQwest != nullptr; }
    bool TaskSelectionAvailable() const { return !MassacreTaskActive; }

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onDestroy() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    void LoadQwests();
    void SubscribeToScreen();
    void Remark(const QwestPtr& removed);
    // The running time quest ends: cleared, and its music loop stopped.
    void EndTimeQwest(const QwestPtr& qwest);
    void UpdateMarks();
    void WatchSpyingQuestCar();
    // A car that was destroyed instead of going back to its pool is let go
    // as if it had been returned.
    void ForgetLostQuestCar();
    static void Remove(std::vector<QwestPtr>& list, const QwestPtr& qwest);
    static bool Contains(const std::vector<QwestPtr>& list, const QwestPtr& qwest);

    bool subscribedToScreen = false;
    bool holdsSpyingQuestCar = false;
    static engine::Ref<GameEventManager> instance;
};

}  // namespace Game
