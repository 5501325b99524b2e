#include "city/npc/BaseNPC.hpp"

#include <string>

#include "city/npc/BaseControllerNPC.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseNPC, "Game.BaseNPC", engine::Behaviour) {}

void BaseNPC::remapReferences(const engine::CloneMap& map) {
    for (NPCControllerLink& link : Controllers) link.Controller = map.map(link.Controller);
    StatusNpc = map.map(StatusNpc);
    WaterSensor = map.map(WaterSensor);
    currentNpcController = map.map(currentNpcController);
}

void BaseNPC::Init() { ChangeController(QuietControllerType); }

void BaseNPC::DeInit() { DeInitCurrentController(); }

std::string_view BaseNPC::TypeName(NPCControllerType type) {
    switch (type) {
        case NPCControllerType::None: return "None";
        case NPCControllerType::Simple: return "Simple";
        case NPCControllerType::Smart: return "Smart";
        case NPCControllerType::Pedestrian: return "Pedestrian";
    }
    return "?";
}

BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType newType) {
    if (newType == currentControllerType) return currentNpcController.get();
    DeInitCurrentController();
    for (const NPCControllerLink& link : Controllers) {
        if (link.ControllerType != newType) continue;
        if (const BaseControllerNPC* controllerTemplate = link.Controller.get()) {
            InitController(*controllerTemplate);
            currentControllerType = newType;
            return currentNpcController.get();
        }
    }
    engine::log::error("Controller type '" + std::string(TypeName(newType)) + "' for NPC '" +
                           std::string(gameObject().name()) + "' not assigned!",
                       this);
    return nullptr;
}

BaseControllerNPC* BaseNPC::CurrentController() const { return currentNpcController.get(); }

void BaseNPC::DeInitCurrentController() {
    if (BaseControllerNPC* controller = currentNpcController.get()) {
        controller->DeInit();
        GlobalComponent::PoolManager::Instance().ReturnToPool(*controller);
    }
    currentNpcController = nullptr;
    currentControllerType = NPCControllerType::None;
}

void BaseNPC::InitController(const BaseControllerNPC& controllerTemplate) {
    const engine::Transform& own = transform();
    BaseControllerNPC* controller =
        GlobalComponent::PoolManager::Instance().GetFromPool(controllerTemplate, own.position(), own.rotation());
    if (!controller) return;
    controller->transform().setParent(&gameObject().transform());
    currentNpcController = engine::Ref<BaseControllerNPC>(controller);
    controller->Init(*this);
}

}  // namespace Game
