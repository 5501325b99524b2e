/*
 * Handles one metro station: it registers with MetroManager at start, turns a player walking into
 * its trigger into a GetInMetro call, and plays the entry and exit cutscenes. State shared between
 * stations lives in the manager's CurrentMetro, TerminusMetro and InMetro.
 */
#include "world/metro/Metro.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/cutscenes/CutsceneManager.hpp"
#include "world/metro/MetroManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::Metro, "Game.Metro", engine::Behaviour) {}

void Metro::remapReferences(const engine::CloneMap& map) {
    EnterPoint = map.map(EnterPoint);
    MainEnterCutsceneManager = map.map(MainEnterCutsceneManager);
    MainExitCutsceneManager = map.map(MainExitCutsceneManager);
}

void Metro::onStart() {
    if (MetroManager::InstanceExists()) MetroManager::Instance().RegisterMetro(*this);
}

void Metro::EnterInMetro(std::function<void()> callback) {
    if (MetroManager::InstanceExists()) MetroManager::Instance().CurrentMetro = engine::Ref<Metro>(this);
    // The callback holds a reference instead of this, so it does nothing if the station is gone by
    // the time it runs.
    engine::Ref<Metro> self(this);
    auto cut = [self] {
        if (Metro* station = self.get()) station->ExitMetroCallback();
    };
    // Without a cutscene the callback runs at once, so the caller's next step still happens; an
    // empty one is skipped.
    if (CutsceneManager* down = MainEnterCutsceneManager.get())
        down->Init(std::move(callback), cut);
    else if (callback)
        callback();
}

void Metro::ExitFromMetro() {
    if (MetroManager::InstanceExists()) {
        MetroManager& manager = MetroManager::Instance();
        manager.CurrentMetro = engine::Ref<Metro>(this);
        manager.TerminusMetro = engine::Ref<Metro>();
    }
    // The player is moved before the cutscene starts; without a point he stays where he is and the
    // exit goes on.
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        if (const engine::Transform* point = EnterPoint.get()) interactions->TeleportPlayerToPosition(point->position());
    engine::Ref<Metro> self(this);
    auto up = [self] {
        if (Metro* station = self.get()) station->ExitMetroCallback();
    };
    // One closure serves as both arguments, so InMetro is cleared whichever of the two gets
    // called.
    if (CutsceneManager* upScene = MainExitCutsceneManager.get())
        upScene->Init(up, up);
    else
        up();
}

void Metro::ExitMetroCallback() {
    if (MetroManager::InstanceExists()) MetroManager::Instance().InMetro = false;
}

void Metro::onTriggerBegin(engine::Collider& other) {
    // The collider may sit on a child object, so the player is searched for up the parents.
    Player* hero = other.gameObject().getInParent<Player>();
    if (!hero || hero->IsFlying() || !MetroManager::InstanceExists()) return;
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        if (interactions->inVehicle) return;
    // Keeps out a player too high above the station: with MetroHight at 5 and the station at y 10,
    // 14 passes and 15 does not.
    if (hero->transform().position().y - transform().position().y >= MetroHight) return;
    MetroManager& manager = MetroManager::Instance();
    // Set before GetInMetro, so the manager already has this station as the current one.
    manager.CurrentMetro = engine::Ref<Metro>(this);
    manager.GetInMetro();
}

}  // namespace Game
