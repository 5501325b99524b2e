/*
 * Hands the body's equipment component to its actions through a reference that is remapped when
 * the body is cloned.
 */
#include "player/actions/SimplePlayerContext.hpp"

#include "economy/StuffHelper.hpp"
#include "engine/scene/Component.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::SimplePlayerContext, "Game.SimplePlayerContext", engine::Behaviour) {}

void SimplePlayerContext::remapReferences(const engine::CloneMap& map) { StuffHelper = map.map(StuffHelper); }

Game::StuffHelper* SimplePlayerContext::GetStuffHelper() { return StuffHelper.get(); }

}  // namespace Game
