#pragma once
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

// A combo effect with nothing but its timer and its visual effect.
class EnrageCombo : public ComboManager::BaseComboEffect {
    ENGINE_TYPE(EnrageCombo)

    EnrageCombo() = default;
    EnrageCombo(const EnrageCombo&) = default;
};

}  // namespace Game
