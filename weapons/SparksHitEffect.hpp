#pragma once
#include "engine/core/Ref.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "weapons/BaseHitEffect.hpp"

namespace Game {

// The scene's sparks rig for hits.
class SparksHitEffect : public BaseHitEffect {
public:
    SparksHitEffect() = default;
    SparksHitEffect(const SparksHitEffect&) = default;

    // The rig that woke last; nullptr when there is none.
    static SparksHitEffect* Instance();

    void onWake() override;

private:
    static inline SceneInstance<SparksHitEffect> instance{"SparksHitEffect"};
};

}  // namespace Game
