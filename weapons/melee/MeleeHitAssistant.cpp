// The animator state behaviour on the melee attack states: once per pass
// through a state it tells the holder which swing started, so the melee
// weapon opens that swing's damage windows.
#include "engine/animation/Animator.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "foundation/app/GameManager.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

class MeleeHitAssistant : public engine::StateMachineBehaviour {
public:
    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        previousInteger = 0;
        meleeAttackState = animator.getInt("Melee");
        if (!weaponController) FindHolder(animator);
    }
    void onStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        if (previousInteger != 0) return;
        previousInteger = 1;
        if (!weaponController) {
            FindHolder(animator);
            if (!weaponController && Managers::GameManager::ShowDebugs)
                engine::log::error("Can't find WeaponController");
        }
        if (WeaponController* c = weaponController.get()) c->MeleeWeaponAttack(meleeAttackState);
    }

private:
    void FindHolder(engine::Animator& animator) {
        weaponController = engine::Ref<WeaponController>(animator.gameObject().get<WeaponController>());
    }

    engine::Ref<WeaponController> weaponController;
    int previousInteger = 0;
    int meleeAttackState = 0;
};

ENGINE_STATE_MACHINE_BEHAVIOUR(Game::MeleeHitAssistant, "Game.MeleeHitAssistant");

}  // namespace Game
