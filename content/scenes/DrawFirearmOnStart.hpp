#pragma once
#include "engine/scene/Behaviour.hpp"

namespace content {

// The game scene's hero enters with a gun drawn: when the scene starts, after
// the shop has put the loadout's weapons into their slots, the default hero's
// holder takes the firearm of its first slot that holds one. Without a
// firearm the fists stay in hand.
class DrawFirearmOnStart : public engine::Behaviour {
    ENGINE_TYPE(DrawFirearmOnStart)

    DrawFirearmOnStart() = default;
    DrawFirearmOnStart(const DrawFirearmOnStart&) = default;

    void onStart() override;
};

}  // namespace content
