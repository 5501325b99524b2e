#pragma once
#include "engine/core/Ref.hpp"
#include "foundation/common/SceneInstance.hpp"
#include "weapons/BaseHitEffect.hpp"

namespace Game {

// The scene's blood rig for hits.
class BloodHitEffect : public BaseHitEffect {
public:
    BloodHitEffect() = default;
    BloodHitEffect(const BloodHitEffect&) = default;

    // The rig that woke last; nullptr when there is none.
    static BloodHitEffect* Instance();

    void onWake() override;

private:
    static inline SceneInstance<BloodHitEffect> instance{"BloodHitEffect"};
};

}  // namespace Game
