#include "weapons/BloodHitEffect.hpp"

namespace Game {

engine::Ref<BloodHitEffect> BloodHitEffect::instance;

BloodHitEffect* BloodHitEffect::Instance() { return instance.get(); }

void BloodHitEffect::onWake() { instance = engine::Ref<BloodHitEffect>(this); }

}  // namespace Game
