/*
 * Reads the player's live stamina in place of a stored count. The base class's AmmoCount and
 * SaveAmmo go through the virtual GetAmmoCount, so they see the stamina too.
 */
#include "weapons/ammo/EnergyAmmoContainer.hpp"

#include "engine/host/Engine.hpp"
#include "engine/scene/World.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::EnergyAmmoContainer, "Game.EnergyAmmoContainer", Game::JointAmmoContainer) {}

void EnergyAmmoContainer::onWake() {
    if (!IsPlayer) return;
    Game::Player* p = nullptr;
    if (PlayerManager* m = PlayerManager::Instance()) p = m->DefaulPlayer().get();
    if (!p) p = engine::Engine::current().world().findFirst<Game::Player>();
    stamina = engine::Ref<Game::Player>(p);
}

int EnergyAmmoContainer::GetAmmoCount() const {
    // A stamina of 42.9 reads as 42. If the player is gone, the plain count below is used.
    if (IsPlayer)
        if (const Game::Player* p = stamina.get()) return static_cast<int>(p->stats.stamina.Current);
    return ammoCount;
}

void EnergyAmmoContainer::remapReferences(const engine::CloneMap& map) {
    JointAmmoContainer::remapReferences(map);
    stamina = map.map(stamina);
}

}  // namespace Game
