/*
 * Finds, creates and fills the shared reserves, which are looked up by ammunition kind. The
 * methods that search or extend the list run Init first, so authored containers are adopted before
 * a new one can be made. Stacks are added in memory, while UpdateAmmo goes back to the stored
 * count.
 */
#include "weapons/ammo/AmmoManager.hpp"

#include <string>

#include "economy/items/GameItemAmmo.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "weapons/ammo/JointAmmoContainer.hpp"
#include "weapons/ammo/PlayersAmmoText.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::AmmoManager, "Game.AmmoManager", engine::Behaviour) {}

engine::Ref<AmmoManager> AmmoManager::instance;

AmmoManager* AmmoManager::Instance() {
    if (AmmoManager* live = instance.get()) return live;
    AmmoManager* found = engine::Engine::current().world().findFirst<AmmoManager>();
    // A failed search stores an empty reference, so the next call searches again.
    instance = engine::Ref<AmmoManager>(found);
    return found;
}

void AmmoManager::onWake() {
    // A manager that wakes later does not replace one already remembered.
    if (!instance) instance = engine::Ref<AmmoManager>(this);
}

void AmmoManager::Init() {
    if (inited) return;
    // Set before the loop, so a nested call returns at once instead of adopting the containers
    // twice.
    inited = true;
    for (JointAmmoContainer* c : gameObject().getAllInChildren<JointAmmoContainer>(true)) {
        ammoContainers.emplace_back(c);
        c->UpdateAmmo();
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes neededType) {
    Init();
    for (const engine::Ref<JointAmmoContainer>& r : ammoContainers)
        if (JointAmmoContainer* c = r.get(); c && c->AmmoType() == neededType) return c;
    return nullptr;
}

void AmmoManager::CreateContainer(Game::GameItemAmmo& incAmmoItem) {
    Init();
    if (GetContainer(incAmmoItem.AmmoType)) return;
    engine::GameObject& o = gameObject().createChild(AmmoTypeName(incAmmoItem.AmmoType));
    JointAmmoContainer& c = o.addComponent<JointAmmoContainer>();
    c.GameItemAmmo = engine::Ref<Game::GameItemAmmo>(&incAmmoItem);
    c.ammoCount = incAmmoItem.ShopVariables.PerStackAmount;
    // Listed by hand, because Init has already run and will not gather the new child.
    ammoContainers.emplace_back(&c);
}

void AmmoManager::AddContainer(Game::GameItemAmmo& incAmmoItem) {
    Init();
    for (const engine::Ref<JointAmmoContainer>& r : ammoContainers) {
        JointAmmoContainer* c = r.get();
        const Game::GameItemAmmo* item = c ? c->GameItemAmmo.get() : nullptr;
        if (item && item->ID == incAmmoItem.ID) {
            // With 45 rounds left and a stack of 30, the reserve becomes 75.
            c->SetAmmoCount(c->AmmoCount() + incAmmoItem.ShopVariables.PerStackAmount);
            return;
        }
    }
    CreateContainer(incAmmoItem);
}

void AmmoManager::AddAmmo(AmmoTypes neededType) {
    // A container without an item reports None as its kind, so without this check the lookup could
    // match it.
    if (neededType == AmmoTypes::None) return;
    if (JointAmmoContainer* c = GetContainer(neededType)) c->SetAmmoCount(c->AmmoCount() + c->PerStackAmount());
    RefreshPlayersAmmoText(neededType);
}

void AmmoManager::UpdateAmmo(AmmoTypes neededType) {
    if (JointAmmoContainer* c = GetContainer(neededType)) c->UpdateAmmo();
}

void AmmoManager::remapReferences(const engine::CloneMap& map) {
    // A copy made after Init carries inited as true and will not gather containers again, so it
    // depends on these mapped references.
    for (engine::Ref<JointAmmoContainer>& c : ammoContainers) c = map.map(c);
}

}  // namespace Game
