#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/scene/Behaviour.hpp"
#include "weapons/combos/ComboManager.hpp"

namespace Game {

class Weapon;

// Hands out combo buffs: listens to the weapon combo (of its linked weapon)
// or to the overall combo, and starts the effects of every trigger whose
// count the combo has reached. A finisher stops all its effects first and
// blocks combos for its duration; the weapon combo starts again from 0 after.
class SpecialWeaponComboController : public engine::Behaviour {
    ENGINE_TYPE(SpecialWeaponComboController)

    // The effects that fire from a combo count on.
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 0;
        std::vector<engine::Ref<ComboManager::BaseComboEffect>> ComboEffects;
    };

    bool DebugLog = false;
    // Listen to the weapon combo of LinkedWeapon (else to the overall combo).
    bool WeaponDependent = true;
    engine::Ref<Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;
    bool comboAllowed = true;
    // Game time at which a finisher's block ends; 0 = none.
    float stopCDTime = 0.0f;

    SpecialWeaponComboController() = default;
    SpecialWeaponComboController(const SpecialWeaponComboController&) = default;

    void OnCombo(const ComboManager::ComboInfo& comboInfo);
    // Blocks combos for cooldown seconds.
    void DisallowCombo(float cooldown);
    void StopAllEffects();
    void OnPlayerDie(float deathTime);
    void OnPlayerEnterVehicle(bool isIn);

    void onStart() override;
    // Lifts a finisher's block once it is over.
    void onUpdate() override;
    void onDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<ComboManager> manager_;
};

}  // namespace Game
