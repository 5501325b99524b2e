#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "city/npc/TalkingObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"
#include "foundation/update/SlowUpdateProc.hpp"

namespace engine {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Game {

class BaseControllerNPC;
class BaseStatusNPC;
class CharacterWaterSensor;
class HitEntity;
class SpecificNPCLinks;

// The root of a walking NPC. It owns the NPC's status, body links, voice,
// rigid body, animator and water sensor, and drives the NPC through exactly
// one behaviour controller at a time, a pooled copy of one of its controller
// templates, taken when it switches to that kind and given back when it
// switches away.
//
// Taken from the pool -> its quiet controller; alarmed, hit or dragged ->
// Smart; back to quiet when the Smart controller gives up. Once a second
// (after the first second) an NPC outside the active sectors goes back to
// its pool, which lets its controller go too.
class BaseNPC : public engine::Behaviour, public GlobalComponent::IInitable {
    ENGINE_TYPE(BaseNPC)

    enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

    // One controller this NPC can use.
    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        // The template of the controller of that type.
        engine::Ref<BaseControllerNPC> Controller;
    };

    // Seconds after a take before the sector check starts.
    static constexpr float ToCheckSectorTime = 1.0f;

    // --- fields, in declared order ---------------------------------------------------
    // The controllers, one per type; the first of a type counts.
    std::vector<NPCControllerLink> Controllers;
    // The type the NPC uses when nothing disturbs it.
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    engine::Ref<engine::Rigidbody> NPCRigidbody;
    engine::Ref<engine::Animator> NPCAnimator;
    // The visible model whose bone tree the ragdoll copies.
    engine::Ref<engine::GameObject> RootModel;
    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;
    engine::Ref<TalkingObject> NPCPhrases;
    // Taken from the children when left empty.
    engine::Ref<CharacterWaterSensor> WaterSensor;

    BaseNPC() = default;
    BaseNPC(const BaseNPC&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Makes the 1 s sector check and finds the water sensor in the children
    // (and the status on the same object) when none is set.
    void onWake() override;
    void onPhysicsStep() override;

    // Pool take: the quiet controller, and the sector check waits a second.
    // Pool return: the controller goes back.
    void Init() override;
    void DeInit() override;

    // Something disturbed the NPC: unless the disturber's faction is a
    // friend of the NPC's, it switches to its Smart controller.
    virtual void OnAlarm(HitEntity* disturber);

    static std::string_view TypeName(NPCControllerType type);

    // Switches to the controller of `newType` (nothing when it is the type in
    // use) and hands back the controller in use afterwards. An NPC without a
    // controller of that type logs "Controller type '<type>' for NPC '<name>'
    // not assigned!" and is left with none.
    virtual BaseControllerNPC* ChangeController(NPCControllerType newType);
    // The same, with the controller in use afterwards in `controller`.
    void ChangeController(NPCControllerType newType, BaseControllerNPC*& controller);
    // Gives the controller in use back to its pool; none in use afterwards.
    void DeInitCurrentController();
    // The voice says a phrase of the type, if it may.
    void TryTalk(TalkingObject::PhraseType type);

    // StatusNpc, or else the status on the same object (kept).
    BaseStatusNPC* Status();

    BaseControllerNPC* CurrentController() const;
    NPCControllerType CurrentControllerType() const { return currentControllerType; }

    // Seconds left before the sector check starts.
    float ToCheckSectorTimer() const { return toCheckSectorTimer; }

private:
    // A pooled copy of the template at the NPC's pose, under the NPC, driving it.
    void InitController(const BaseControllerNPC& controllerTemplate);
    // Once a second: after the first second, an NPC outside the active
    // sectors goes back to its pool.
    void CheckSector();

    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;
    std::optional<GlobalComponent::SlowUpdateProc> slowUpdateProc;
    float toCheckSectorTimer = 0.0f;
};

}  // namespace Game
