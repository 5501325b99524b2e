/*
 * Switches the attachment points of the listed slots back on; it keeps no record of which ones
 * were hidden, so a point switched off for another reason is shown as well.
 */
#include "player/actions/ShowAccessorys.hpp"

#include "economy/StuffHelper.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "player/actions/IPlayerContext.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ShowAccessorys, "Game.ShowAccessorys", Game::BasePlayerAction) {}

void ShowAccessorys::Act(std::span<engine::Object* const> theObjects) {
    (void)theObjects;
    StuffHelper* helper = context ? context->GetStuffHelper() : nullptr;
    if (!helper) return;
    for (SkinSlot slot : slots)
        if (engine::Transform* point = helper->GetPlaceholder(slot)) point->gameObject().setActive(true);
}

}  // namespace Game
