/*
 * Waking publishes the rig in the slot that Instance reads.
 */
#include "weapons/BloodHitEffect.hpp"

namespace Game {

BloodHitEffect* BloodHitEffect::Instance() { return instance.get(); }

void BloodHitEffect::onWake() { instance.set(*this); }

}  // namespace Game
