#pragma once
#include "weapons/buffs/BaseBuff.hpp"
#include "weapons/combos/ComboManager.hpp"

namespace Game {

// A buff started by a combo, with the combo's data. With MultAsStackCount
// the combo count becomes the stack count before the start, so a count at or
// above MaxStacks adds no stack. A finisher stops every effect of its
// controller and blocks combos for its EffectDuration.
class ComboManager::BaseComboEffect : public BaseBuff {
    ENGINE_TYPE(BaseComboEffect)

    bool MultAsStackCount = false;
    bool IsFinisher = false;

    BaseComboEffect() = default;
    BaseComboEffect(const BaseComboEffect&) = default;

    using BaseBuff::StartEffect;
    using BaseBuff::StopEffect;
    virtual void StartEffect(const ComboInfo& comboInfo);
    virtual void StopEffect(const ComboInfo& comboInfo);
};

}  // namespace Game
