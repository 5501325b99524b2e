#pragma once
#include "minigames/slot/SlotReel.hpp"

namespace Game {

// A reel in the 3D scene: turned about its own up axis while it spins;
// stopped, its local rotation is (target id, 0, -90).
class ReelRotation : public SlotReel {
    ENGINE_TYPE(ReelRotation)

protected:
    void Spin(float dt) override;
    void ShowTarget() override;
};

}  // namespace Game
