#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "foundation/pools/IInitable.hpp"

namespace Game {

class BaseControllerNPC;
class CharacterWaterSensor;
class HitEntity;

// The root of a walking NPC. It owns the NPC's status and water sensor and
// drives the NPC through exactly one behaviour controller at a time, a
// pooled copy of one of its controller templates, taken when it switches to
// that kind and given back when it switches away.
class BaseNPC : public engine::Behaviour, public GlobalComponent::IInitable {
    ENGINE_TYPE(BaseNPC)

    enum class NPCControllerType { None = -1, Simple = 0, Smart = 1, Pedestrian = 2 };

    // One controller this NPC can use.
    struct NPCControllerLink {
        NPCControllerType ControllerType = NPCControllerType::None;
        // The template of the controller of that type.
        engine::Ref<BaseControllerNPC> Controller;
    };

    // The controllers, one per type; the first of a type counts.
    std::vector<NPCControllerLink> Controllers;
    // The type the NPC uses when nothing disturbs it.
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    engine::Ref<HitEntity> StatusNpc;
    engine::Ref<CharacterWaterSensor> WaterSensor;

    BaseNPC() = default;
    BaseNPC(const BaseNPC&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Pool take: the quiet controller. Pool return: the controller goes back.
    void Init() override;
    void DeInit() override;

    static std::string_view TypeName(NPCControllerType type);

    // Switches to the controller of `newType` (nothing when it is the type in
    // use) and hands back the controller in use afterwards. An NPC without a
    // controller of that type logs "Controller type '<type>' for NPC '<name>'
    // not assigned!" and is left with none.
    BaseControllerNPC* ChangeController(NPCControllerType newType);
    // Gives the controller in use back to its pool; none in use afterwards.
    void DeInitCurrentController();

    BaseControllerNPC* CurrentController() const;
    NPCControllerType CurrentControllerType() const { return currentControllerType; }

private:
    // A pooled copy of the template at the NPC's pose, under the NPC, driving it.
    void InitController(const BaseControllerNPC& controllerTemplate);

    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;
};

}  // namespace Game
