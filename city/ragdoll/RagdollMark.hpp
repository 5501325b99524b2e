#pragma once
#include "engine/scene/Component.hpp"

namespace Game {

// Marks the hips of a ragdoll that will not get up, so that explosions and
// kicks still find its bones and push them.
class RagdollMark : public engine::Component {
    ENGINE_TYPE(RagdollMark)

    RagdollMark() = default;
    RagdollMark(const RagdollMark&) = default;
};

}  // namespace Game
