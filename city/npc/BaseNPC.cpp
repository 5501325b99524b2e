/*
 * Drives an NPC through pooled controllers and sends the NPC itself back to its pool when it
 * stands outside the active sectors. Init asks for the quiet controller and starts the delay
 * before the sector check; OnAlarm asks for Smart. A switch gives back the controller in use,
 * finds the template for the new type, takes a pooled copy and lets it drive the NPC. If that
 * fails, the NPC has no controller and its type reads None.
 */
#include "city/npc/BaseNPC.hpp"

#include <string>

#include "city/FactionsManager.hpp"
#include "city/npc/BaseControllerNPC.hpp"
#include "city/npc/BaseStatusNPC.hpp"
#include "city/npc/SpecificNPCLinks.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "foundation/sectors/SectorManager.hpp"
#include "player/damage/HitEntity.hpp"
#include "player/sensors/CharacterWaterSensor.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseNPC, "Game.BaseNPC", engine::Behaviour) {}

void BaseNPC::remapReferences(const engine::CloneMap& map) {
    for (NPCControllerLink& link : Controllers) link.Controller = map.map(link.Controller);
    NPCRigidbody = map.map(NPCRigidbody);
    NPCAnimator = map.map(NPCAnimator);
    RootModel = map.map(RootModel);
    SpecificNpcLinks = map.map(SpecificNpcLinks);
    StatusNpc = map.map(StatusNpc);
    NPCPhrases = map.map(NPCPhrases);
    WaterSensor = map.map(WaterSensor);
    currentNpcController = map.map(currentNpcController);
}

void BaseNPC::onWake() {
    // The callback captures this, so each NPC has to build its own here.
    slowUpdateProc.emplace([this] { CheckSector(); }, 1.0f);
    if (!WaterSensor)
        WaterSensor = engine::Ref<CharacterWaterSensor>(gameObject().getInChildren<CharacterWaterSensor>(true));
    if (!StatusNpc) StatusNpc = engine::Ref<BaseStatusNPC>(gameObject().get<BaseStatusNPC>());
}

void BaseNPC::onPhysicsStep() {
    if (slowUpdateProc) slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseNPC::Init() {
    // ChangeController returns at once when the type is already in use, so a reused NPC gets a
    // fresh controller only because DeInit cleared the old one.
    ChangeController(QuietControllerType);
    toCheckSectorTimer = ToCheckSectorTime;
}

void BaseNPC::DeInit() { DeInitCurrentController(); }

void BaseNPC::CheckSector() {
    // A run that finds time left only counts down, even if that brings the timer to zero. With 1.0
    // s set and 1.0 s per run, the first run waits and the second is the first to test the sector.
    if (toCheckSectorTimer > 0.0f) {
        toCheckSectorTimer -= slowUpdateProc->DeltaTime();
        return;
    }
    const GlobalComponent::SectorManager* sectors = GlobalComponent::SectorManager::InstanceOrNull();
    // Without a sector manager no place counts as outside, and the NPC stays.
    if (!sectors || sectors->IsInActiveSector(transform().position())) return;
    if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
        pools->ReturnToPool(engine::Ref<engine::GameObject>(&gameObject()));
}

BaseStatusNPC* BaseNPC::Status() {
    if (!StatusNpc) StatusNpc = engine::Ref<BaseStatusNPC>(gameObject().get<BaseStatusNPC>());
    return StatusNpc.get();
}

void BaseNPC::OnAlarm(HitEntity* disturber) {
    const BaseStatusNPC* status = Status();
    // Only a proven friend is ignored. With no disturber, no status or no factions manager, the
    // NPC switches to Smart.
    if (disturber && status)
        if (FactionsManager* factions = engine::Engine::current().world().findFirst<FactionsManager>())
            if (factions->GetRelations(disturber->Faction, status->Faction) == Relations::Friendly) return;
    // The fight-or-flee controller takes the disturber as its target once it exists.
    ChangeController(NPCControllerType::Smart);
}

std::string_view BaseNPC::TypeName(NPCControllerType type) {
    switch (type) {
        case NPCControllerType::None: return "None";
        case NPCControllerType::Simple: return "Simple";
        case NPCControllerType::Smart: return "Smart";
        case NPCControllerType::Pedestrian: return "Pedestrian";
    }
    return "?";
}

void BaseNPC::ChangeController(NPCControllerType newType, BaseControllerNPC*& controller) {
    controller = ChangeController(newType);
}

BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType newType) {
    // An alarmed NPC that is already Smart keeps its controller and that controller's state. To
    // drop a controller, call DeInitCurrentController; asking for None while one is in use goes on
    // to search Controllers for that type.
    if (newType == currentControllerType) return currentNpcController.get();
    DeInitCurrentController();
    for (const NPCControllerLink& link : Controllers) {
        if (link.ControllerType != newType) continue;
        // A link with an empty template does not end the search, so a later link of the same type
        // can still serve.
        if (const BaseControllerNPC* controllerTemplate = link.Controller.get()) {
            InitController(*controllerTemplate);
            // InitController reports failure only through the empty reference. The type then stays
            // None, so the next request for it tries again.
            if (!currentNpcController) return nullptr;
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
    // Cleared first: a controller's DeInit may switch again.
    engine::Ref<BaseControllerNPC> controllerRef = currentNpcController;
    // With both fields cleared, a nested switch finds nothing in use and cannot give the same
    // controller back twice.
    currentNpcController = nullptr;
    currentControllerType = NPCControllerType::None;
    if (BaseControllerNPC* controller = controllerRef.get()) {
        // DeInit runs before the return so that the controller has let go of this NPC by the time
        // another takes it from the pool.
        controller->DeInit();
        if (GlobalComponent::PoolManager* pools = GlobalComponent::PoolManager::InstanceOrNull())
            pools->ReturnToPool(*controller);
    }
}

void BaseNPC::TryTalk(TalkingObject::PhraseType type) {
    if (TalkingObject* phrases = NPCPhrases.get()) phrases->TalkPhraseOfType(type);
}

void BaseNPC::InitController(const BaseControllerNPC& controllerTemplate) {
    const engine::Transform& own = transform();
    BaseControllerNPC* controller = nullptr;
    try {
        controller =
            GlobalComponent::PoolManager::Instance().GetFromPool(controllerTemplate, own.position(), own.rotation());
    } catch (const engine::Error& e) {
        // A controller pool at its maximum leaves the NPC without a controller.
        engine::log::error("NPC '" + std::string(gameObject().name()) + "' got no " +
                               std::string(controllerTemplate.gameObject().name()) + " controller: " + e.what(),
                           this);
        return;
    }
    if (!controller) return;
    controller->transform().setParent(&gameObject().transform());
    // Set before Init, so code run from the controller's Init already finds it as the current one.
    // The current type still reads None at that point.
    currentNpcController = engine::Ref<BaseControllerNPC>(controller);
    controller->Init(*this);
}

}  // namespace Game
