/*
 * Registers the weight object as a Behaviour, naming no fields.
 */
#include "city/traffic/CivilianWeightObject.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::CivilianWeightObject, "Game.CivilianWeightObject", engine::Behaviour) {}

}  // namespace Game
