/*
 * Routes game events to the current tasks of active quests and to unfinished achievements, and
 * moves quests between the available and active lists. Waking loads the definitions, opens the
 * quests whose parent is done and restores achievement progress. Starting, resolving, failing or
 * cancelling a quest then keeps the lists, the quest arrow and the timed quest in step. Every
 * frame the hub also follows the marked quest's target and measures the distance to the spying
 * car, whose timer runs on physics steps.
 */
#include "quests/GameEventManager.hpp"

#include <algorithm>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "quests/marks/UIMarkManager.hpp"
#include "quests/quest/Qwest.hpp"
#include "quests/quest/QwestDefinitions.hpp"
#include "quests/quest/QwestProfile.hpp"
#include "quests/quest/QwestStart.hpp"
#include "quests/spontaneous/StartSpontaiousQuest.hpp"
#include "quests/spying/SpyingSlider.hpp"
#include "quests/tasks/BaseTask.hpp"
#include "ui/game/UIGame.hpp"
#include "ui/gps/GPSManager.hpp"
#include "ui/log/InGameLogManager.hpp"
#include "ui/minimap/MarkForMiniMap.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "world/pickups/CollectionPickUpsManager.hpp"
#include "world/sound/PointSoundManager.hpp"
#include "world/music/BackgroundMusic.hpp"

namespace Game {

using GlobalComponent::Qwest::QwestProfile;
using GlobalComponent::Qwest::QwestStart;

engine::Ref<GameEventManager> GameEventManager::instance;

GameEventManager* GameEventManager::Instance() { return instance.get(); }

// The event object gets a reference to this hub and dispatches through its ByPass and ByByPass.
GameEventManager::GameEventManager() : Event(std::make_unique<GameEvent>(*this)) {}

void GameEventManager::remapReferences(const engine::CloneMap& map) {
    MMMark = map.map(MMMark);
    MapMarksListTransform = map.map(MapMarksListTransform);
    startSpontaniousQuest = map.map(startSpontaniousQuest);
    SpyingSlider = map.map(SpyingSlider);
}

// ---- waking ------------------------------------------------------------------

void GameEventManager::onWake() {
    // The first living hub becomes the shared instance; a later one does not replace it.
    if (!instance.alive()) {
        instance = engine::Ref<GameEventManager>(this);
        SubscribeToScreen();
    }
    if (MapMarksListTransform) {
        // All marks are hidden before any quest is placed, because PlaceQuestOnMap below shows the
        // marks of the quests that open.
        for (MarkForMiniMap* mark : MapMarksListTransform->gameObject().getAllInChildren<MarkForMiniMap>())
            mark->HideIcon();
    }
    LoadQwests();

    const QwestProfile::StatusTable status = QwestProfile::QwestStatus();
    // A name without an entry counts as not completed, just like an entry that holds false.
    const auto completed = [&](const QwestPtr& q) {
        const bool* done = status.Find(q->Name);
        return done && *done;
    };
    for (const QwestPtr& qwest : allQwests) {
        if (IsSpontanious(qwest->Name)) {
            // Only the first uncompleted spontaneous quest, in definition order, is kept for the
            // phone call; the others wait and none of them is put on the map here.
            if (!nextSpontaneousQuest && !completed(qwest)) nextSpontaneousQuest = qwest;
            continue;
        }
        if (completed(qwest)) continue;
        const QwestPtr parent = qwest->ParentQwest.lock();
        // A child opens only after its parent. In a chain A, B, C with only A stored as done, A is
        // skipped, B is placed, and C waits until B is resolved.
        if (parent && !completed(parent)) continue;
        PlaceQuestOnMap(qwest);
    }

    activeAchievements.clear();
    allAchievements.clear();
    for (Achievement* achievement : gameObject().getAllInChildren<Achievement>()) {
        // Init has to come before the load, since LoadAchiev uses the current record as its
        // default.
        achievement->Init();
        allAchievements.emplace_back(achievement);
    }
    // Saving the fresh records first overwrites the stored progress, so the load that follows
    // reads the Init values back.
    if (AchievmentsReset) SaveAchievements();
    LoadAchievements();
    // Must follow the load, which sets isDone. Finished achievements stay in allAchievements and
    // are still saved, but ByByPass does not reach them.
    for (const engine::Ref<Achievement>& achievement : allAchievements)
        if (achievement && !achievement->achiveParams.isDone) activeAchievements.push_back(achievement);
}

void GameEventManager::onStart() {
    // The in-game screen may wake after the hub in the same scene.
    if (instance.get() == this) SubscribeToScreen();
}

void GameEventManager::SubscribeToScreen() {
    // Both onWake and onStart may find the screen; the flag keeps the save handlers from being
    // added twice.
    if (subscribedToScreen) return;
    UIGame* screen = UIGame::Instance();
    if (!screen) return;
    screen->OnExitInMenu.add(*this, &GameEventManager::SaveAchievements);
    screen->OnPausePanelOpen.add(*this, &GameEventManager::SaveAchievements);
    subscribedToScreen = true;
}

void GameEventManager::LoadQwests() {
    engine::Engine* host = engine::Engine::currentOrNull();
    // Having no running engine is treated like a missing resource: the error is logged and the hub
    // goes on without quests.
    std::optional<std::string> text = host ? host->resources().loadText(SerializedQwests) : std::nullopt;
    if (!text) {
        engine::log::error(
            "GameEventManager: the quest definitions '" + SerializedQwests + "' are missing; no quests are loaded",
            this);
        return;
    }
    for (QwestPtr& qwest : GlobalComponent::Qwest::QwestDefinitions::Read(*text, SerializedQwests))
        allQwests.push_back(std::move(qwest));
}

void GameEventManager::onDestroy() {
    // A hub that never became the shared instance must not clear the reference to the one that
    // did.
    if (instance.get() == this) instance = engine::Ref<GameEventManager>();
}

// ---- dispatch ------------------------------------------------------------------

void GameEventManager::ByPass(const QwestAction& action) {
    // A task may start or end quests while it handles the event, which changes ActiveQwests. The
    // copy keeps the loop valid and holds each quest alive until the loop is over.
    const std::vector<QwestPtr> copy = ActiveQwests;
    for (const QwestPtr& qwest : copy)
        if (!CurrentTimeQwest || CurrentTimeQwest == qwest) action(*qwest);
}

void GameEventManager::ByByPass(const AchievementAction& action) {
    // The copy allows the list to change during the calls, and an achievement destroyed in the
    // meantime is skipped because its reference yields null.
    const std::vector<engine::Ref<Achievement>> copy = activeAchievements;
    for (const engine::Ref<Achievement>& ref : copy)
        if (Achievement* achievement = ref.get()) action(*achievement);
}

namespace {

// The quest's current task, for the quest side of an event.
template <class F>
GameEventManager::QwestAction onCurrentTask(F call) {
    // The task is asked for when the event arrives, not when the action is built. The shared
    // pointer keeps that task alive even if its handler moves the quest on to another one. A quest
    // without a current task ignores the event.
    return [call](GameEventManager::Qwest& qwest) {
        if (const std::shared_ptr<GlobalComponent::Qwest::BaseTask> task = qwest.GetCurrentTask()) call(*task);
    };
}

}  // namespace

void GameEventManager::GameEvent::PlayerDeadEvent(DethType type) {
    // Quest tasks are told only that the player died, with the kind given as None; the
    // achievements below receive the real kind.
    hub_.ByPass(onCurrentTask([](auto& t) { t.PlayerDeadEvent(DethType::None); }));
    hub_.ByByPass([type](Achievement& a) { a.PlayerDeadEvent(type); });
}

void GameEventManager::GameEvent::NpcKilledEvent(engine::Vec3 position, Faction npcFaction, HitEntity* victim,
                                                 HitEntity* killer) {
    hub_.ByPass(onCurrentTask([&](auto& t) { t.NpcKilledEvent(position, npcFaction, victim, killer); }));
    hub_.ByByPass([&](Achievement& a) { a.NpcKilledEvent(position, npcFaction, victim, killer); });
}

void GameEventManager::GameEvent::PickedQwestItemEvent(engine::Vec3 position, QwestPickupType pickupType,
                                                       BaseTask* relatedTask) {
    hub_.ByPass(onCurrentTask([&](auto& t) { t.PickedQwestItemEvent(position, pickupType, relatedTask); }));
    hub_.ByByPass([&](Achievement& a) { a.PickedQwestItemEvent(position, pickupType, relatedTask); });
}

void GameEventManager::GameEvent::PointReachedEvent(engine::Vec3 position, BaseTask* task) {
    hub_.ByPass(onCurrentTask([&](auto& t) { t.PointReachedEvent(position, task); }));
    hub_.ByByPass([&](Achievement& a) { a.PointReachedEvent(position, task); });
}

void GameEventManager::GameEvent::PointReachedByVehicleEvent(engine::Vec3 position, BaseTask* task,
                                                             DrivableVehicle* vehicle) {
    hub_.ByPass(onCurrentTask([&](auto& t) { t.PointReachedByVehicleEvent(position, task, vehicle); }));
    hub_.ByByPass([&](Achievement& a) { a.PointReachedByVehicleEvent(position, task, vehicle); });
}

void GameEventManager::GameEvent::GetIntoVehicleEvent(DrivableVehicle* vehicle) {
    hub_.ByPass(onCurrentTask([&](auto& t) { t.GetIntoVehicleEvent(vehicle); }));
    hub_.ByByPass([&](Achievement& a) { a.GetIntoVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::GetOutVehicleEvent(DrivableVehicle* vehicle) {
    hub_.ByPass(onCurrentTask([&](auto& t) { t.GetOutVehicleEvent(vehicle); }));
    hub_.ByByPass([&](Achievement& a) { a.GetOutVehicleEvent(vehicle); });
}

void GameEventManager::GameEvent::PickUpCollectionEvent(const std::string& collectionName) {
    // Collections, levels, the shop and vehicle drawing concern achievements alone, so these
    // events skip the quests.
    hub_.ByByPass([&](Achievement& a) { a.PickUpCollectionEvent(collectionName); });
}

void GameEventManager::GameEvent::GetLevelEvent(int level) {
    hub_.ByByPass([level](Achievement& a) { a.GetLevelEvent(level); });
}

void GameEventManager::GameEvent::GetShopEvent() {
    hub_.ByByPass([](Achievement& a) { a.GetShopEvent(); });
}

void GameEventManager::GameEvent::VehicleDrawingEvent(DrivableVehicle* vehicle) {
    hub_.ByByPass([vehicle](Achievement& a) { a.VehicleDrawingEvent(vehicle); });
}

void GameEventManager::GameEvent::BuyItemEvent(GameItem* item) {
    // Purchases, a lost target, the quest timer and area presence go the other way: only quest
    // tasks hear them.
    hub_.ByPass(onCurrentTask([item](auto& t) { t.BuyItemEvent(item); }));
}

void GameEventManager::GameEvent::ToFarFromQuestTargetEvent() {
    hub_.ByPass(onCurrentTask([](auto& t) { t.ToFarFromQuestTargetEvent(); }));
}

void GameEventManager::GameEvent::QuestTimerEvent() {
    hub_.ByPass(onCurrentTask([](auto& t) { t.QuestTimerEvent(); }));
}

void GameEventManager::GameEvent::QuestAreaPlayerPresenceEvent(bool value) {
    hub_.ByPass(onCurrentTask([value](auto& t) { t.QuestAreaPlayerPresenceEvent(value); }));
}

// ---- quest transitions -----------------------------------------------------------

bool GameEventManager::Contains(const std::vector<QwestPtr>& list, const QwestPtr& qwest) {
    // Quests are compared by pointer, so two quest objects with the same name are different
    // entries.
    return std::find(list.begin(), list.end(), qwest) != list.end();
}

void GameEventManager::Remove(std::vector<QwestPtr>& list, const QwestPtr& qwest) {
    // Erases the first match only and keeps the order of the rest, which matters because Remark
    // picks the front. A quest that is not listed changes nothing.
    const auto it = std::find(list.begin(), list.end(), qwest);
    if (it != list.end()) list.erase(it);
}

// The marked quest left the active quests: the first active one takes its place.
void GameEventManager::Remark(const QwestPtr& removed) {
    // Call this after the quest has been taken out of ActiveQwests, or front() could choose the
    // same quest again. When another quest is marked, the arrow stays as it is.
    if (MarkedQwest != removed) return;
    MarkedQwest = ActiveQwests.empty() ? nullptr : ActiveQwests.front();
    RefreshQwestArrow();
}

void GameEventManager::StartQwest(const QwestPtr& qwest) {
    // A running timed quest blocks every other start, and a quest must be in availableQwests
    // before it can start.
    if (!qwest || CurrentTimeQwest || !Contains(availableQwests, qwest)) return;
    ActiveQwests.push_back(qwest);
    // The quest is already listed as active when Init runs, so an event raised during Init can
    // reach it.
    qwest->Init();
    MarkedQwest = qwest;
    RefreshQwestArrow();
    Remove(availableQwests, qwest);
    ToggleQwestMark(qwest, false);
    // A positive TimerValue makes the quest timed: until EndTimeQwest clears it, ByPass serves
    // this quest alone. Zero or less leaves the quest untimed.
    if (qwest->TimerValue > 0.0f) {
        CurrentTimeQwest = qwest;
        MarkedQwest = qwest;
        if (BackgroundMusic* music = BackgroundMusic::Instance()) music->PlayTimeQuestClip();
    }
}

void GameEventManager::EndTimeQwest(const QwestPtr& qwest) {
    // Callers pass whichever quest has just ended; unless it is the timed one, the timed state and
    // its music are left running.
    if (!CurrentTimeQwest || CurrentTimeQwest != qwest) return;
    CurrentTimeQwest = nullptr;
    if (BackgroundMusic* music = BackgroundMusic::Instance()) music->StopTimeQuestClip();
}

void GameEventManager::QwestResolved(const QwestPtr& qwest) {
    if (CurrentTimeQwest) {
        // While a timed quest runs, the resolution of any other quest is dropped before a list or
        // the profile changes.
        if (CurrentTimeQwest != qwest) return;
        EndTimeQwest(qwest);
    }
    nextQuests.clear();
    Remove(ActiveQwests, qwest);
    // A repeatable quest returns to the map itself, with no completion stored and no children
    // opened. Otherwise, a quest with children B and C is recorded as done, and B and C are
    // placed.
    if (qwest->RepeatableQuest) {
        nextQuests.push_back(qwest);
    } else {
        QwestProfile::StatusTable status = QwestProfile::QwestStatus();
        if (!status.Contains(qwest->Name)) {
            status.InsertOrAssign(qwest->Name, true);
            QwestProfile::SetQwestStatus(status);
        }
        for (const std::weak_ptr<Qwest>& child : qwest->QwestTree)
            if (QwestPtr next = child.lock()) nextQuests.push_back(std::move(next));
    }
    // Placing works from a copy, so the loop does not depend on nextQuests staying unchanged.
    const std::vector<QwestPtr> placing = nextQuests;
    for (const QwestPtr& next : placing) PlaceQuestOnMap(next);
    Remark(qwest);
}

void GameEventManager::QwestFailed(const QwestPtr& qwest) {
    if (!qwest || !Contains(ActiveQwests, qwest)) return;
    // The task learns of the failure while its quest is still in ActiveQwests; the removal comes
    // after.
    if (const auto task = qwest->GetCurrentTask()) task->Finished(false);
    Remove(ActiveQwests, qwest);
    Remark(qwest);
    // A failed quest can be tried again, so it goes back on the map; the check prevents a second
    // entry in availableQwests.
    if (!Contains(availableQwests, qwest)) PlaceQuestOnMap(qwest);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::QuestFailed, qwest->QwestTitle);
    if (PointSoundManager* sounds = PointSoundManager::Instance()) sounds->PlaySoundAtPoint({}, "QwestFailed");
    EndTimeQwest(qwest);
}

void GameEventManager::QwestCancel(const QwestPtr& qwest) {
    if (!qwest || !Contains(ActiveQwests, qwest)) return;
    if (const auto task = qwest->GetCurrentTask()) task->Cancel();
    // Unlike a failure, a cancel does not put the quest back on the map; ResetQwestCancel does
    // that separately.
    Remove(ActiveQwests, qwest);
    Remark(qwest);
    if (InGameLogManager::InstanceExist())
        InGameLogManager::Instance().RegisterNewMessage(MessageType::QuestItem, qwest->QwestTitle + " canceled");
    EndTimeQwest(qwest);
}

void GameEventManager::ResetQwestCancel(const QwestPtr& qwest) {
    if (qwest) PlaceQuestOnMap(qwest);
}

// ---- the map ---------------------------------------------------------------------

void GameEventManager::PlaceQuestOnMap(const QwestPtr& qwest) {
    if (!qwest) return;
    // No search for an existing entry is made here, so a caller whose quest may already be
    // available must check first, as QwestFailed does.
    availableQwests.push_back(qwest);
    GenerateQwestStartPoint(qwest);
}

void GameEventManager::GenerateQwestStartPoint(const QwestPtr& qwest) {
    if (!QwestStartPrefab) {
        engine::log::warning("GameEventManager: no QwestStartPrefab; '" + qwest->Name + "' has no start point", this);
    } else {
        QwestStart* start = nullptr;
        // An engine error from the pool is logged and goes no further, so one bad start point does
        // not stop the loops that place several quests. The quest stays available and its mark is
        // still switched on.
        try {
            start = GlobalComponent::PoolManager::Instance().GetFromPool(*QwestStartPrefab);
        } catch (const engine::Error& e) {
            engine::log::error(std::string("GameEventManager: '") + qwest->Name + "' has no start point: " + e.what(),
                               this);
        }
        if (start) {
            // Dropping the quest before the return keeps a pooled start point from holding on to
            // it or offering it when reused.
            GlobalComponent::PoolManager::Instance().AddBeforeReturnEvent(*start, [](engine::GameObject& object) {
                if (QwestStart* point = object.get<QwestStart>()) point->Qwest.reset();
            });
            start->Qwest = qwest;
            engine::Transform& point = start->transform();
            point.setParent(&transform());
            point.setPosition(qwest->StartPosition);
            // The radius is added to a base scale of 1: a radius of 0 gives scale 1, and 2.5 gives
            // 3.5 on all axes.
            const float scale = qwest->AdditionalStartPointRadius + 1.0f;
            point.setLocalScale({scale, scale, scale});
        }
    }
    ToggleQwestMark(qwest, true);
}

void GameEventManager::ToggleQwestMark(const QwestPtr& qwest, bool toggle) {
    // An id of -1 means the quest has no mini-map mark, so no warning is due.
    if (!qwest || qwest->MMMarkId == -1) return;
    // The id is an index into the children of the mark list, and the mark found is kept on the
    // quest for later calls. With 5 children the valid ids are 0 to 4; an id of 5 finds nothing
    // and ends in the warning.
    if (!qwest->MarkForMiniMap && MapMarksListTransform && qwest->MMMarkId >= 0 &&
        static_cast<std::size_t>(qwest->MMMarkId) < MapMarksListTransform->childCount())
        qwest->MarkForMiniMap = engine::Ref<MarkForMiniMap>(
            MapMarksListTransform->child(static_cast<std::size_t>(qwest->MMMarkId)).gameObject().get<MarkForMiniMap>());
    MarkForMiniMap* mark = qwest->MarkForMiniMap.get();
    if (!mark) {
        engine::log::warning("GameEventManager: '" + qwest->Name + "' names the mini-map mark " +
                                 std::to_string(qwest->MMMarkId) + ", which does not exist",
                             this);
        return;
    }
    if (toggle) {
        mark->transform().setPosition(qwest->StartPosition);
        // The object is activated before its icon is shown and deactivated after the icon is
        // hidden, so the two branches mirror each other.
        mark->gameObject().setActive(true);
        mark->ShowIcon();
    } else {
        mark->HideIcon();
        mark->gameObject().setActive(false);
    }
}

void GameEventManager::RefreshQwestArrow() {
    UIMarkManager* marks = UIMarkManager::Instance();
    if (!marks) return;
    const engine::Ref<engine::Transform> target =
        MarkedQwest ? MarkedQwest->GetQwestTarget() : engine::Ref<engine::Transform>();
    // The arrow needs both a live target and the player's profile setting; if either is absent,
    // the static mark is switched off.
    if (target && QwestProfile::QwestArrow()) {
        marks->SetTargetStaticMark(target);
        marks->ActivateStaticMark(true);
    } else {
        marks->ActivateStaticMark(false);
    }
}

void GameEventManager::onUpdate() {
    UpdateMarks();
    WatchSpyingQuestCar();
}

void GameEventManager::UpdateMarks() {
    MarkForMiniMap* mark = MMMark.get();
    // Without a mark the GPS point is not updated either.
    if (!mark) return;
    // The object is kept active, and visibility is governed by ShowIcon and HideIcon alone.
    if (!mark->isActiveAndEnabled()) mark->gameObject().setActive(true);
    const engine::Ref<engine::Transform> target =
        MarkedQwest ? MarkedQwest->GetQwestTarget() : engine::Ref<engine::Transform>();
    GPSManager* gps = GPSManager::InstanceExist() ? GPSManager::Instance() : nullptr;
    // The target is read anew every frame, so the mark and the GPS point follow one that moves,
    // and both disappear when it does.
    if (engine::Transform* where = target.get()) {
        mark->transform().setPosition(where->position());
        mark->ShowIcon();
        if (gps) gps->SetQwestPointPosition(where->position());
    } else {
        mark->HideIcon();
        if (gps) gps->DeleteQwestPoint();
    }
}

// ---- the spying quest car ----------------------------------------------------------

void GameEventManager::AddQuestCar(DrivableVehicle& vehicle) {
    spyingQuestVehicle = engine::Ref<DrivableVehicle>(&vehicle);
    // A dead reference looks the same as having no car, so the flag records that one was handed
    // over; ForgetLostQuestCar relies on the difference.
    holdsSpyingQuestCar = true;
    vehicle.QuestTarget = true;
    if (Game::SpyingSlider* slider = SpyingSlider.get()) slider->Show(true);
}

void GameEventManager::ReturnQuestCar() {
    if (DrivableVehicle* vehicle = spyingQuestVehicle.get()) vehicle->QuestTarget = false;
    spyingQuestVehicle = engine::Ref<DrivableVehicle>();
    holdsSpyingQuestCar = false;
    if (Game::SpyingSlider* slider = SpyingSlider.get()) slider->Show(false);
    spyingQuestTimer = 0.0f;
    // Raised last, once the reference, flag, slider and timer are reset, so that a handler which
    // adds a new car does not have it wiped afterwards.
    Event->ToFarFromQuestTargetEvent();
}

void GameEventManager::SpyingQuestFailed() {
    // This only sends the car to the pool; the hub's own record of it is cleared by
    // ReturnQuestCar.
    if (DrivableVehicle* vehicle = spyingQuestVehicle.get())
        GlobalComponent::PoolManager::Instance().ReturnToPool(*vehicle);
}

engine::GameObject* GameEventManager::GetSpyingQuestTarget() const {
    DrivableVehicle* vehicle = spyingQuestVehicle.get();
    return vehicle ? &vehicle->gameObject() : nullptr;
}

void GameEventManager::ForgetLostQuestCar() {
    // A car that vanished without ReturnQuestCar is handled as a lost target. The call clears the
    // flag, so the loss is reported once.
    if (holdsSpyingQuestCar && !spyingQuestVehicle.alive()) ReturnQuestCar();
}

void GameEventManager::WatchSpyingQuestCar() {
    ForgetLostQuestCar();
    DrivableVehicle* vehicle = spyingQuestVehicle.get();
    if (!vehicle) return;
    const PlayerManager* players = PlayerManager::Instance();
    const Player* player = players ? players->Player.get() : nullptr;
    if (!player) return;
    const float d = engine::distance(vehicle->transform().position(), player->transform().position());
    // The player must be neither too far nor too close; a distance exactly on either limit is
    // still accepted.
    if (d > MaxDistance || d < MinDistance) SpyingQuestFailed();
    if (Game::SpyingSlider* slider = SpyingSlider.get()) {
        const float band = MaxDistance - MinDistance;
        const float duration = static_cast<float>(SpyingQuestDuration);
        // Distance is given as a share of the allowed band and time as a share of the duration.
        // With limits 10 and 60, a distance of 35 gives 25 / 50 = 0.5; 30 seconds out of 120 give
        // 0.25. The checks avoid dividing by zero: an empty band gives 0 and no duration gives 1.
        slider->SetValue(band > 0.0f ? (d - MinDistance) / band : 0.0f,
                         duration > 0.0f ? spyingQuestTimer / duration : 1.0f);
    }
}

void GameEventManager::onPhysicsStep() {
    ForgetLostQuestCar();
    if (!spyingQuestVehicle.alive()) return;
    // Time is counted in fixed physics steps, and only while the car is alive.
    spyingQuestTimer += engine::Engine::current().time().fixedStep();
    if (spyingQuestTimer >= static_cast<float>(SpyingQuestDuration)) {
        // The count restarts before the event goes out, so a car that is still held afterwards
        // begins a new full period.
        spyingQuestTimer = 0.0f;
        Event->QuestTimerEvent();
    }
}

// ---- spontaneous quests --------------------------------------------------------------

bool GameEventManager::IsSpontanious(std::string_view questName) const {
    const StartSpontaiousQuest* settings = startSpontaniousQuest.get();
    if (!settings) return false;
    // A quest is spontaneous when a branch object carries exactly its name. Without the settings
    // object none is, and onWake treats them all as ordinary quests.
    return std::any_of(
        settings->spontaneousQuestBranches.begin(), settings->spontaneousQuestBranches.end(),
        [&](const engine::Ref<engine::GameObject>& branch) { return branch && branch->name() == questName; });
}

bool GameEventManager::TryStartSpontaiousQuest() {
    // True means there is nothing left to try: the call was placed, or no quest or branch is set
    // up. False means not now, because a mission is in progress or there is no phone panel.
    if (!nextSpontaneousQuest) return true;
    if (const Game::MissionManager* missions = MissionManager.get(); missions && !missions->MissionInactive())
        return false;
    const StartSpontaiousQuest* settings = startSpontaniousQuest.get();
    if (!settings || !settings->spontaneousQuestBranche) return true;
    Game::PhonePanel* phone = PhonePanel.get();
    if (!phone) return false;
    // The callback may run after the hub is destroyed, so it holds a reference that it checks
    // rather than a bare pointer.
    phone->Call(
        [self = engine::Ref<GameEventManager>(this)] {
            if (GameEventManager* hub = self.get()) hub->StartNextSpontaneousQuest();
        },
        Game::PhonePanel::DefaultCallTime);
    return true;
}

void GameEventManager::StartNextSpontaneousQuest() {
    if (!nextSpontaneousQuest) return;
    // StartQwest accepts only available quests, so this one is listed first. Going around
    // PlaceQuestOnMap means no start point or mark appears for it.
    availableQwests.push_back(nextSpontaneousQuest);
    StartQwest(nextSpontaneousQuest);
}

// ---- achievements ------------------------------------------------------------------

void GameEventManager::SaveAchievements() {
    // Goes through all achievements, not just the active ones, so finished records are stored as
    // well.
    for (const engine::Ref<Achievement>& achievement : allAchievements)
        if (Achievement* a = achievement.get()) a->SaveAchiev();
    if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) collections->SaveCollections();
}

void GameEventManager::LoadAchievements() {
    for (const engine::Ref<Achievement>& achievement : allAchievements)
        if (Achievement* a = achievement.get()) a->LoadAchiev();
}

void GameEventManager::onAppPause(bool paused) {
    // A mobile system may end a paused app without a quit call, so progress is stored on the way
    // into the pause; resuming stores nothing.
    if (paused) SaveAchievements();
}

void GameEventManager::onAppQuit() { SaveAchievements(); }

}  // namespace Game
