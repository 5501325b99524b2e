#pragma once
#include "engine/scene/Behaviour.hpp"

namespace Game {

// A pickup lying in the city: a pooled object the player takes by touching
// it. Its kind is the class of the component (money, rounds, health pack).
//
// Here: the kinds and their settings, which the pickup manager sorts its
// templates by and places. Taking a pickup (its effect, log line and sound)
// and the return of pickups in inactive sectors are still to come.
class PickUp : public engine::Behaviour {};

}  // namespace Game
