/*
 * Moves the player between the city and an interior scene loaded on top of it, in routines hidden
 * behind a black fade. An accepted request starts Enter or Exit, which darkens the screen, swaps
 * scene, player position, HUD and controls, then fades back in. The passage flag turns away
 * further requests meanwhile, and dimmingProcess makes each passage wait for a running fade. Enter
 * relies on the interior calling LocationWasLoad during the load, as that is how it finds the
 * entry point.
 */
#include "world/locations/LocationsManager.hpp"

#include "camera/input/Controls.hpp"
#include "city/traffic/TrafficManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/app/ILocationInfo.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/locations/ILocationExterior.hpp"
#include "world/locations/ILocationInterior.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::LocationsManager, "Game.LocationsManager", engine::Behaviour) {}

namespace {

// The fade's alpha above which the waiting indicator shows.
constexpr float kSpinnerAlpha = 0.85f;
// How long the screen stays black after the teleport, before the HUD returns and the fade in
// starts.
constexpr float kSettleSeconds = 0.5f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

void SetTrafficSpawn(bool enabled) {
    if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) traffic->EnableTrafficSpawn(enabled);
}

float Delta() { return engine::Engine::current().time().delta(); }

}  // namespace

// lastLocationInfo points to a settings asset, not to a cloned object, so it keeps its value.
void LocationsManager::remapReferences(const engine::CloneMap& map) {
    blackScreen = map.map(blackScreen);
    spinner = map.map(spinner);
    uiGame = map.map(uiGame);
    uiMain = map.map(uiMain);
    lastLocationExterior = map.map(lastLocationExterior);
    lastLocationInterior = map.map(lastLocationInterior);
}

void LocationsManager::onWake() {
    if (!instance.alive()) instance.set(*this);
}

void LocationsManager::PlayerTryEnterLocation(ILocationExterior& exterior, ILocationInfo& info) {
    if (playerIsInLocation || passage) return;
    lastLocationInfo = &info;
    // The reference needs a component, so the interface is cross-cast; an exterior that is not a
    // component leaves it empty.
    lastLocationExterior = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&exterior));
    startRoutine(Enter(), "Enter");
}

void LocationsManager::PlayerTryExitLocation() {
    if (!playerIsInLocation || passage) return;
    startRoutine(Exit(), "Exit");
}

void LocationsManager::LocationWasLoad(ILocationInterior& interior) {
    lastLocationInterior = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(&interior));
}

MapOfInterestPoints* LocationsManager::GetCurrentLocationMap() {
    // The info is set as soon as an entry is accepted, so the map can be had before the player is
    // inside.
    return lastLocationInfo ? lastLocationInfo->GetMap() : nullptr;
}

void LocationsManager::SetScreenAlpha(float alpha) {
    if (engine::Image* screen = blackScreen.get()) screen->setColor(engine::Color{0.0f, 0.0f, 0.0f, alpha});
}

engine::Routine LocationsManager::DimmingScreen() {
    // Enter and Exit wait for this flag to clear, so it has to be raised before that wait is first
    // tested.
    dimmingProcess = true;
    if (engine::Image* screen = blackScreen.get()) screen->gameObject().setActive(true);
    float timer = 0.0f;
    while (true) {
        co_await engine::WaitEndOfFrame{};
        timer += Delta();
        // With 0.5 s and frames of 0.125 s alpha runs 0.25, 0.5, 0.75, 1, and the spinner shows on
        // the last step. A fade time of zero goes black in one step instead of dividing by zero.
        const float alpha = timeForDimming > 0.0f ? timer / timeForDimming : 1.0f;
        SetScreenAlpha(alpha);
        if (alpha > kSpinnerAlpha) SetActive(spinner, true);
        if (timer >= timeForDimming) break;
    }
    dimmingProcess = false;
}

engine::Routine LocationsManager::UndimmingScreen() {
    dimmingProcess = true;
    // Counts down from the full time, mirroring the other fade: 0.5 s at 0.125 s a frame gives
    // 0.75, 0.5, 0.25, 0, and the spinner is hidden on the first step.
    float timer = timeForDimming;
    while (true) {
        co_await engine::WaitEndOfFrame{};
        timer -= Delta();
        const float alpha = timeForDimming > 0.0f ? timer / timeForDimming : 0.0f;
        SetScreenAlpha(alpha);
        if (alpha < kSpinnerAlpha) SetActive(spinner, false);
        if (timer <= 0.0f) break;
    }
    if (engine::Image* screen = blackScreen.get()) screen->gameObject().setActive(false);
    dimmingProcess = false;
}

bool LocationsManager::Teleport(const engine::Transform& point) {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (!interactions || !PlayerInteractionsManager::CurrentPlayer()) return false;
    interactions->TeleportPlayerToPosition(point.position());
    return true;
}

engine::Routine LocationsManager::TeleportWhenPossible(engine::Ref<engine::Transform> point) {
    bool logged = false;
    while (true) {
        const engine::Transform* target = point.get();
        // A point that is empty, or that goes away during the wait, ends the routine without a
        // move so the passage can go on; only a refused teleport is retried.
        if (!target || Teleport(*target)) co_return;
        if (!logged) engine::log::error("Teleport failed", this);
        logged = true;
        co_await engine::NextFrame{};
    }
}

engine::Routine LocationsManager::Enter() {
    // Raised before the first wait, so a second trigger during the fade is turned away.
    passage = true;
    // A fade still running finishes first.
    co_await engine::WaitUntil{[this] { return !dimmingProcess; }};
    startRoutine(DimmingScreen());
    SetTrafficSpawn(false);
    SetActive(uiGame, false);
    co_await engine::WaitUntil{[this] { return !dimmingProcess; }};

    const std::string sceneName = lastLocationInfo ? lastLocationInfo->GetLocationSceneName() : std::string();
    // Emptied before the load, so a reference found afterwards comes from an interior that
    // registered since.
    lastLocationInterior = engine::Ref<engine::Component>();
    engine::SceneManager& scenes = engine::Engine::current().scenes();
    if (!sceneName.empty()) scenes.load(sceneName, engine::LoadMode::Additive);
    // The interior has until the next frame to register; if it has not by then, the entry counts
    // as failed.
    co_await engine::NextFrame{};

    auto* interior = dynamic_cast<ILocationInterior*>(lastLocationInterior.get());
    engine::Transform* enterPoint = interior ? interior->GetEnterPoint() : nullptr;
    if (!enterPoint) {
        // The interior did not load: the player stays in the city as he was.
        engine::log::error("LocationsManager: the interior scene '" + sceneName + "' did not load", this);
        // The scene may be there without a usable interior, so it is looked up by name and
        // unloaded before the city state is restored.
        if (!sceneName.empty() && scenes.sceneByName(sceneName)) scenes.unload(sceneName);
        SetTrafficSpawn(true);
        SetActive(uiGame, true);
        ForgetLocation();
        passage = false;
        startRoutine(UndimmingScreen());
        co_return;
    }
    co_await TeleportWhenPossible(engine::Ref<engine::Transform>(enterPoint));

    currentLocationScene = sceneName;
    // From here PlayerDieEvent counts the player as inside, while exit requests are still refused
    // until passage clears.
    playerIsInLocation = true;
    co_await engine::WaitSeconds{kSettleSeconds};
    SetActive(uiGame, true);
    SetActive(uiMain, false);
    Controls::SetControlsByType(ControlsType::CharacterIndoor);
    passage = false;
    // The fade in outlives the passage; a new passage waits for it at its start.
    startRoutine(UndimmingScreen());
}

engine::Routine LocationsManager::Exit() {
    passage = true;
    co_await engine::WaitUntil{[this] { return !dimmingProcess; }};
    startRoutine(DimmingScreen());
    SetTrafficSpawn(true);
    SetActive(uiGame, false);
    co_await engine::WaitUntil{[this] { return !dimmingProcess; }};

    if (!currentLocationScene.empty()) engine::Engine::current().scenes().unload(currentLocationScene);
    // If the exterior is gone the point is null, so the teleport step returns at once and the exit
    // still completes.
    auto* exterior = dynamic_cast<ILocationExterior*>(lastLocationExterior.get());
    engine::Transform* exitPoint = exterior ? exterior->GetExitPoint() : nullptr;
    co_await TeleportWhenPossible(engine::Ref<engine::Transform>(exitPoint));

    currentLocationScene.clear();
    playerIsInLocation = false;
    co_await engine::WaitSeconds{kSettleSeconds};
    SetActive(uiGame, true);
    SetActive(uiMain, true);
    Controls::SetControlsByType(ControlsType::Character);
    // Only now, because the exterior reference was needed for the exit point above.
    ForgetLocation();
    passage = false;
    startRoutine(UndimmingScreen());
}

void LocationsManager::ForgetLocation() {
    lastLocationInfo = nullptr;
    lastLocationExterior = engine::Ref<engine::Component>();
    lastLocationInterior = engine::Ref<engine::Component>();
}

// Reaches the end state of Exit in one call, without moving the player; a death outside a location
// leaves traffic, HUD and controls untouched.
void LocationsManager::PlayerDieEvent() {
    if (!playerIsInLocation) return;
    SetTrafficSpawn(true);
    if (!currentLocationScene.empty()) engine::Engine::current().scenes().unload(currentLocationScene);
    currentLocationScene.clear();
    playerIsInLocation = false;
    SetActive(uiMain, true);
    Controls::SetControlsByType(ControlsType::Character);
    ForgetLocation();
}

}  // namespace Game
