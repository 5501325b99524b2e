#include "weapons/SparksHitEffect.hpp"

namespace Game {

engine::Ref<SparksHitEffect> SparksHitEffect::instance;

SparksHitEffect* SparksHitEffect::Instance() { return instance.get(); }

void SparksHitEffect::onWake() { instance = engine::Ref<SparksHitEffect>(this); }

}  // namespace Game
