#include "player/aiming/TargetManager.hpp"

#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::TargetManager,
                     "Game.Character.CharacterController.TargetManager", engine::Behaviour) {}

namespace Game::Character::CharacterController {

engine::Ref<TargetManager> TargetManager::instance;

TargetManager* TargetManager::Instance() { return instance.get(); }

void TargetManager::onWake() { instance = engine::Ref<TargetManager>(this); }

void TargetManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

engine::Vec3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.get();
    if (!target) return {};
    return target->right() * autoAimOffset.x + target->up() * autoAimOffset.y + target->forward() * autoAimOffset.z;
}

}  // namespace Game::Character::CharacterController
