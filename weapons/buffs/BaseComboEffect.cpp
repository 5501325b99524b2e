/*
 * Links a combo to the buff's own start and stop: the combo data can preset the stack count, and
 * the virtual calls without arguments do the rest.
 */
#include "weapons/buffs/BaseComboEffect.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::ComboManager::BaseComboEffect, "Game.ComboManager+BaseComboEffect", Game::BaseBuff) {}

void ComboManager::BaseComboEffect::StartEffect(const ComboInfo& comboInfo) {
    if (MultAsStackCount) currStacks = comboInfo.ComboMultiplier;
    StartEffect();
}

void ComboManager::BaseComboEffect::StopEffect(const ComboInfo& comboInfo) {
    (void)comboInfo;
    StopEffect();
}

}  // namespace Game
