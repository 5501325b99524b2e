// The animator state behaviour on the shooting states: fires the current
// weapon once per pass through the state and plays the state at the weapon's
// rate of fire.
#include "engine/animation/Animator.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "weapons/holder/WeaponController.hpp"

namespace Game {

class ShootingAssistant : public engine::StateMachineBehaviour {
public:
    void onStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override {
        if (!weaponController) {
            weaponController = engine::Ref<WeaponController>(animator.gameObject().get<WeaponController>());
            if (!weaponController) engine::log::error("Can't find WeaponController");
        }
        if (WeaponController* c = weaponController.get())
            if (const Weapon* w = c->CurrentWeapon(); w && w->AttackDelay > 0.0f)
                animator.setFloat("ShootSpeed", 1.0f / w->AttackDelay);
        shooted = false;
    }
    void onStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state, int) override {
        if (!shooted) {
            if (WeaponController* c = weaponController.get()) c->AttackWithWeapon();
            shooted = true;
        }
        if (state.normalizedTime > 0.9f) shooted = false;
    }

private:
    engine::Ref<WeaponController> weaponController;
    bool shooted = false;
};

ENGINE_STATE_MACHINE_BEHAVIOUR(Game::ShootingAssistant, "Game.ShootingAssistant");

}  // namespace Game
