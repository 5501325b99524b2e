#pragma once
// Scripts attached to the states and state machines of a controller asset,
// named there by their registered class name. Every animator playing the
// controller has its own instance of each.
//
// A behaviour on a state hears that state; a behaviour on a state machine
// hears every state inside it (sub-machines included) and, in
// onStateMachineEnter, the machine being entered through its entry (a
// transition to the machine itself, or the layer starting in it).
//
// Within one update of a layer:
//   - onStateEnter when the state starts playing (the layer's first update,
//     or a transition towards it begins);
//   - onStateUpdate in each later update while it plays, as the source or
//     destination of a transition included, before the transitions of that
//     update are looked at;
//   - onStateExit in the update it stops playing: the update its outgoing
//     transition ends, after the updates of that update. A transition without
//     duration begins and ends at once: the destination's onStateEnter, then
//     the source's onStateExit.
//
//   class ShootingAssistant : public engine::StateMachineBehaviour { ... };
//   ENGINE_STATE_MACHINE_BEHAVIOUR(Game::ShootingAssistant, "Game.ShootingAssistant");
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorStateInfo.hpp"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void onStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void onStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    virtual void onStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }
    // `state` is the state the machine's entry leads to.
    virtual void onStateMachineEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {
        (void)animator, (void)state, (void)layer;
    }

    // The registered class name this instance was made under.
    const std::string& className() const { return className_; }

private:
    friend class StateMachineBehaviours;
    std::string className_;
};

// Behaviour classes by name. Registration runs during static initialisation.
class StateMachineBehaviours {
public:
    using Factory = std::unique_ptr<StateMachineBehaviour> (*)();

    // Registers `factory` under `name`; a second registration of a name is
    // refused (returns false, the first stays).
    static bool add(std::string name, Factory factory);
    static bool has(std::string_view name);
    // A new instance; null when no class has that name.
    static std::unique_ptr<StateMachineBehaviour> create(std::string_view name);
};

namespace detail {
template <class T>
std::unique_ptr<StateMachineBehaviour> makeStateMachineBehaviour() {
    return std::make_unique<T>();
}
}  // namespace detail

}  // namespace engine

#define ENGINE_SMB_CAT_(a, b) a##b
#define ENGINE_SMB_CAT(a, b) ENGINE_SMB_CAT_(a, b)
// In one .cpp file: registers the behaviour class T under NAME.
#define ENGINE_STATE_MACHINE_BEHAVIOUR(T, NAME)                                            \
    [[maybe_unused]] static const bool ENGINE_SMB_CAT(engineSmbRegistered_, __COUNTER__) = \
        ::engine::StateMachineBehaviours::add(NAME, &::engine::detail::makeStateMachineBehaviour<T>)
