#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "player/body/MeleeAttackState.hpp"
#include "weapons/Weapon.hpp"

namespace Game {

class MeleeDamageTrigger;
class Player;

// Fists, knives, bats, axes: a weapon whose attack is carried by an animation.
// The character's attack logic asks for a swing (GetMeleeAttackState), the
// animator plays it, and the animation hook on the melee states calls
// MeleeAttack through the holder. Each animation of that swing then opens its
// damage trigger from a fifth of its length to its end.
//
// The three Attack forms do nothing: a melee attack starts only from the hook.
class MeleeWeapon : public Weapon {
    ENGINE_TYPE(MeleeWeapon)

    // Handed to the character's attack state for the animator.
    enum class MeleeWeaponType : int { Hand = 0, Knife = 1, DoubleHand = 2, BattleAxe = 3 };

    // One attack animation of the weapon.
    struct MeleeAnim {
        MeleeAttackState AnimationState = MeleeAttackState::PunchLeft1;
        engine::Ref<MeleeDamageTrigger> DamageTrigger;
        // Length of the swing in seconds, after the attack-speed stat.
        float AnimationLength = 1.0f;
    };

    // Radius of the alarm a melee hit raises.
    static constexpr float AlarmRange = 5.0f;

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;
    // The attack-speed stat last applied.
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    // AttackDelay and each AnimationLength as authored, before the stat.
    float baseDelay = 0.0f;
    std::vector<float> animationsLength;
    engine::Ref<Game::Player> player;

    MeleeWeapon() = default;
    MeleeWeapon(const MeleeWeapon&) = default;

    void onStart() override;
    // Made current: every trigger object active with its window closed.
    void Init() override;
    // Put away: every window closed and its object deactivated.
    void DeInit() override;
    void Attack(HitEntity*) override {}
    void Attack(HitEntity*, engine::Vec3) override {}
    void Attack(HitEntity*, HitEntity*) override {}

    // Idle while on cooldown, None without animations, else a random swing.
    MeleeAttackState GetMeleeAttackState() const;
    // Opens the windows of every animation of that swing; nothing while the
    // component is not active and enabled.
    void MeleeAttack(int attackState);
    // Applies the player's attack-speed stat when it rose.
    void UpdateStats(Player& p);
    // Delay and swing lengths become their authored values divided by the
    // speed; nothing before the authored values were recorded.
    void UpdateDelay(float attackSpeed);
    void SetDamage(float newDamage) { Damage = newDamage; }
    // The alarm of a melee hit, for the player's weapon only: around the
    // weapon, radius AlarmRange, no victim. Called by animation events.
    void HitAlarm();
    // Waits timer seconds, then opens or closes the trigger.
    engine::Routine TriggerController(engine::Ref<MeleeDamageTrigger> trigger, float timer, bool status);
    void DamageTriggerActivator(bool activate);

    void remapReferences(const engine::CloneMap& map) override;

private:
    void SetupUpgrades();
};

}  // namespace Game
