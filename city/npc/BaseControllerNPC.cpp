#include "city/npc/BaseControllerNPC.hpp"

#include "city/npc/BaseNPC.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::BaseControllerNPC, "Game.BaseControllerNPC", engine::Behaviour) {}

void BaseControllerNPC::remapReferences(const engine::CloneMap& map) {
    CurrentControlledNpc = map.map(CurrentControlledNpc);
}

void BaseControllerNPC::Init(BaseNPC& controlledNPC) {
    CurrentControlledNpc = engine::Ref<BaseNPC>(&controlledNPC);
    isInited = true;
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc = nullptr;
    isInited = false;
}

}  // namespace Game
