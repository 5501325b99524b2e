/*
 * Prepares a car's model copy as it moves through the object pool. On the way out it is painted by
 * the player's last vehicle, and on the way back its animated rig takes the pose of the template
 * it was made from, so an open door does not carry over to the next use.
 */
#include "vehicles/car/CarSpecific.hpp"

#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/common/Utils.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "vehicles/DrivableVehicle.hpp"
#include "vehicles/PlayerInteractionsManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CarSpecific, "Game.CarSpecific", Game::VehicleSpecific) {
}

void CarSpecific::remapReferences(const engine::CloneMap& map) {
    VehicleSpecific::remapReferences(map);
    CarAnimator = map.map(CarAnimator);
    for (auto& light : Taillights) light = map.map(light);
    for (auto& renderer : m_Renderers) renderer = map.map(renderer);
}

void CarSpecific::Init() {
    if (m_Renderers.empty()) return;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // Without a manager or a last vehicle the renderers keep the paint they have.
    DrivableVehicle* last = interactions ? interactions->LastDrivableVehicle.get() : nullptr;
    if (last) last->ChangeColor(m_Renderers);
}

void CarSpecific::DeInit() {
    // Any missing link, from pool to template to either animator, leaves the pose as it is.
    const GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull();
    const engine::GameObject* prefab = pools ? pools->PrefabOf(*this) : nullptr;
    const CarSpecific* original = prefab ? prefab->get<CarSpecific>() : nullptr;
    const engine::Animator* rest = original ? original->CarAnimator.get() : nullptr;
    engine::Animator* animator = CarAnimator.get();
    if (rest && animator) GlobalComponent::Utils::CopyTransforms(rest->transform(), animator->transform());
}

}  // namespace Game
