#pragma once
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {
class Animator;
}

namespace Game {

// The pose player of the shop's preview figure.
//
// Here: the poses and the figure's fields. Playing a pose (SetPreviewAnimation)
// and reading the animator's pose at creation are still to come.
class PrevewAnimationController : public engine::Behaviour {
    ENGINE_TYPE(PrevewAnimationController)

    // The poses of the preview figure.
    enum class PreviewAnimType : int {
        None = -1,
        Idle = 0,
        Rifle = 1,
        Pistol = 2,
        Melee = 3,
        Shotgun = 4,
        Minigun = 5,
        RPG = 6,
        Braslet = 7,
        Body = 8,
        Hands = 9,
        Legs = 10,
        Knife = 11,
        BaseBoll = 12,
        ShowMeThatShit = 13,
        AXE = 14,
        IronFly = 15,
        ShootRope = 16,
        SuperLanding = 17,
        ClimbWalls = 18,
        SuperKick = 19,
    };

    // The animator's integer parameter that selects the pose.
    static constexpr std::string_view AnimationStateName = "AnimationType";

    engine::Ref<engine::Animator> animator;
    PreviewAnimType currenAnimType = PreviewAnimType::None;
    int animationStateHash = 0;
    PreviewAnimType animationToPlay = PreviewAnimType::Rifle;

    PrevewAnimationController() = default;
    PrevewAnimationController(const PrevewAnimationController&) = default;
};

}  // namespace Game
