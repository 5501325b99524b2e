#pragma once
#include "city/npc/BaseNPC.hpp"

namespace Game {

// The root of a humanoid NPC: its take and return do what BaseNPC's do.
// (The robots' smash comes with the fight-or-flee controller's animation.)
class HumanoidNPC : public BaseNPC {
    ENGINE_TYPE(HumanoidNPC)

    HumanoidNPC() = default;
    HumanoidNPC(const HumanoidNPC&) = default;
};

}  // namespace Game
