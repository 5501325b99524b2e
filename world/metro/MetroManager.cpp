/*
 * Takes the player underground at one station and up again at the same or another, keeping the
 * stations, the chosen terminus and the underground flag in one scene-wide manager. GetInMetro
 * asks for an advert, whose callback starts the down cutscene, whose own callback lowers police
 * attention and opens the panel. From there TakeTheSubway leaves at the terminus set before it,
 * while ExitMetro leaves at CurrentMetro. A slow update driven by physics steps hides the get-in
 * button at a distance.
 */
#include "world/metro/MetroManager.hpp"

#include <algorithm>
#include <cmath>

#include "city/FactionsManager.hpp"
#include "engine/core/Error.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/body/Player.hpp"
#include "services/ads/AdsManager.hpp"
#include "ui/game/UIGame.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"
#include "world/metro/Metro.hpp"
#include "world/metro/MetroPanel.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::MetroManager, "Game.MetroManager", engine::Behaviour) {}

void MetroManager::remapReferences(const engine::CloneMap& map) {
    CurrentMetro = map.map(CurrentMetro);
    for (auto& metro : Metros) metro = map.map(metro);
    TerminusMetro = map.map(TerminusMetro);
    player = map.map(player);
    getInButton = map.map(getInButton);
}

MetroManager& MetroManager::Instance() {
    if (MetroManager* manager = instance.get()) return *manager;
    throw engine::Error("Metro Manager not find");
}

void MetroManager::onWake() {
    instance.set(*this);
    // emplace also replaces a proc copied along with the object, whose lambda would still point at
    // the manager it was copied from.
    slowUpdate.emplace([this] { SlowUpdate(); }, SlowUpdateProcTime);
}

void MetroManager::onPhysicsStep() {
    if (slowUpdate) slowUpdate->ProceedOnFixedUpdate();
}

void MetroManager::RegisterMetro(Metro& metro) {
    if (std::find(Metros.begin(), Metros.end(), engine::Ref<Metro>(&metro)) == Metros.end())
        Metros.push_back(engine::Ref<Metro>(&metro));
}

// Null clears the choice, and TakeTheSubway then does nothing.
void MetroManager::SetTerminus(Metro* metro) { TerminusMetro = engine::Ref<Metro>(metro); }

void MetroManager::SlowUpdate() {
    engine::GameObject* button = getInButton.get();
    const Metro* station = CurrentMetro.get();
    if (!button || !station) return;
    Player* hero = PlayerInteractionsManager::CurrentPlayer();
    // Without a current player the last known transform is still measured.
    if (hero) player = engine::Ref<engine::Transform>(&hero->transform());
    const engine::Transform* at = player.get();
    if (at && engine::distance(at->position(), station->transform().position()) > DistanceToDisableButton)
        button->setActive(false);
}

void MetroManager::GetInMetro() {
    if (InMetro || !CurrentMetro) return;
    // The callbacks hold a Ref, not this, and look the manager up again, since it may be gone by
    // the time they run.
    engine::Ref<MetroManager> self(this);
    AdsManager::ShowInterstitial(AdsPlacement, [self] {
        MetroManager* manager = self.get();
        Metro* station = manager ? manager->CurrentMetro.get() : nullptr;
        if (!station) return;
        manager->InMetro = true;
        station->EnterInMetro([self] {
            MetroManager* down = self.get();
            if (!down) return;
            down->LowerPoliceAttention();
            if (MetroPanel* panel = MetroPanel::Instance()) panel->Open();
        });
    });
}

void MetroManager::LowerPoliceAttention() {
    FactionsManager* factions = FactionsManager::Find();
    if (!factions) return;
    // Half the relation value, cut to whole stars: -5 gives 2.5 and so 2 stars, which is lowered,
    // while -6 gives 3 and is left alone.
    const int stars = static_cast<int>(std::abs(factions->GetPlayerRelationsValue(Faction::Police)) * 0.5f);
    if (stars < 1 || stars > MaxCopStarsToLostAttention) return;
    factions->ChangePlayerRelations(Faction::Police, 2.0f);
    factions->ChangePlayerRelations(Faction::Police, 2.0f);
}

void MetroManager::TakeTheSubway() {
    if (!CurrentMetro || !TerminusMetro) return;
    // MetroPanel::onEnable paused the game, so it is resumed before the up cutscene is started.
    if (UIGame* game = UIGame::Instance()) game->Resume();
    TerminusMetro->ExitFromMetro();
}

void MetroManager::ExitMetro() {
    engine::Ref<MetroManager> self(this);
    AdsManager::ShowInterstitial(AdsPlacement, [self] {
        if (MetroManager* manager = self.get())
            if (Metro* station = manager->CurrentMetro.get()) station->ExitFromMetro();
    });
}

}  // namespace Game
