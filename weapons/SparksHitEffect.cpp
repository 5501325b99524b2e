/*
 * Waking publishes the rig in the slot that Instance reads.
 */
#include "weapons/SparksHitEffect.hpp"

namespace Game {

SparksHitEffect* SparksHitEffect::Instance() { return instance.get(); }

void SparksHitEffect::onWake() { instance.set(*this); }

}  // namespace Game
