/*
 * Ties a controller to the NPC it drives: Init stores the NPC and may hand its animator a
 * controller asset, and DeInit clears the tie.
 */
#include "city/npc/BaseControllerNPC.hpp"

#include "city/npc/BaseNPC.hpp"
#include "engine/animation/Animator.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseControllerNPC, "Game.BaseControllerNPC", engine::Behaviour) {}

void BaseControllerNPC::remapReferences(const engine::CloneMap& map) {
    Behaviour::remapReferences(map);
    AnimatorWithController = map.map(AnimatorWithController);
    CurrentControlledNpc = map.map(CurrentControlledNpc);
}

void BaseControllerNPC::Init(BaseNPC& controlledNPC) {
    CurrentControlledNpc = engine::Ref<BaseNPC>(&controlledNPC);
    isInited = true;
    // DeInit here does not take this back, so the NPC's animator keeps the asset until something
    // else sets another.
    if (const engine::Animator* source = AnimatorWithController.get())
        if (engine::Animator* animator = controlledNPC.NPCAnimator.get()) animator->setController(source->controller());
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc = nullptr;
    isInited = false;
}

}  // namespace Game
