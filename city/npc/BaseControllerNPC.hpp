#pragma once
#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Animator;
}

namespace Game {

class BaseNPC;

// The base of an NPC's behaviour controllers. A controller is a pooled
// object that an NPC takes when it switches to it and gives back when it
// switches away; between Init and DeInit it drives that NPC, so one
// controller object serves different NPCs over time.
class BaseControllerNPC : public engine::Behaviour {
    ENGINE_TYPE(BaseControllerNPC)

    // Optional: an animator whose controller asset the NPC's animator takes
    // while this controller drives it.
    engine::Ref<engine::Animator> AnimatorWithController;
    // The NPC driven, or none.
    engine::Ref<BaseNPC> CurrentControlledNpc;

    BaseControllerNPC() = default;
    BaseControllerNPC(const BaseControllerNPC&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    bool IsInited() const { return isInited; }
    // Starts driving `controlledNPC`; its animator takes this controller's
    // animator controller when one is set.
    virtual void Init(BaseNPC& controlledNPC);
    // Stops driving it.
    virtual void DeInit();

private:
    bool isInited = false;
};

}  // namespace Game
