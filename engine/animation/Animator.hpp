#pragma once
// The animator: plays a controller asset on its object's hierarchy. Each
// update (see AnimationSystem for when, by update mode) it, in this order:
//   1. runs every layer's state machine: time, transitions, state behaviours;
//   2. calls the animation events that playback passed;
//   3. works out the root motion and applies it (or hands it to the
//      object's RootMotionHandler components) when applyRootMotion is on;
//   4. writes the pose onto the bone transforms (later writes stand until
//      the next update);
//   5. runs the IK pass of the layers that have one (IkHandler components),
//      then solves look-at and limbs on the bones.
//
// Parameters are readable and writable as soon as a controller is set.
// Disabling the animator (or deactivating its object) resets it to its
// controller's defaults when it is enabled again, unless keepStateOnDisable.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/AnimatorHandlers.hpp"
#include "engine/animation/AnimatorStateInfo.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/animation/IkSolver.hpp"
#include "engine/animation/PoseBinding.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quat.hpp"
#include "engine/math/Vec3.hpp"
#include "engine/scene/Behaviour.hpp"

namespace engine {

class AnimationSystem;

enum class AnimatorUpdateMode {
    Normal,          // once per frame, before the late update, on the scaled frame time
    AnimatePhysics,  // in every physics step, before the simulation, on the fixed step
    UnscaledTime,    // once per frame, on the unscaled frame time
};

enum class IkGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class IkHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

class Animator : public Behaviour {
    ENGINE_TYPE(Animator)

    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    // --- set-up ---------------------------------------------------------------
    float speed() const { return speed_; }
    // Multiplies every state's playback and every transition; 0 holds the animator still.
    void setSpeed(float speed) { speed_ = speed; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void setKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

    // The controller played, or null (none set, or it is gone).
    RuntimeAnimatorController* controller() const { return controller_.get(); }
    // Plays `controller` from its defaults (null clears it); the controller
    // must outlive its use (an animator whose controller is gone plays nothing).
    void setController(RuntimeAnimatorController* controller);
    void clearController() { setController(nullptr); }
    bool hasController() const;
    // A controller is set and its object is active in the hierarchy.
    bool isInitialized() const;

    const AvatarRef& avatar() const { return avatar_; }
    void setAvatar(AvatarRef avatar);
    bool isHuman() const { return avatar_ && avatar_->isHuman(); }
    // Resolves the bones again by their paths (after a skeleton was swapped
    // or moved) and resets states and parameters to the controller's defaults.
    void rebind();

    // --- parameters -------------------------------------------------------------
    // The id of a parameter or state name; the same in every run.
    static constexpr int stringToHash(std::string_view name) { return animatorHash(name); }

    // Setting an unknown parameter, or one of another type, changes nothing
    // and warns once per animator and parameter; reading one gives 0/false.
    void setFloat(int id, float value);
    void setFloat(std::string_view name, float value) { setFloat(stringToHash(name), value); }
    // Moves the float towards `value` by the critically damped smoothing of
    // math/SmoothDamp.hpp with `dampTime` as the smoothing time, over `dt`
    // seconds; the parameter keeps its own smoothing velocity between calls.
    void setFloat(int id, float value, float dampTime, float dt);
    void setFloat(std::string_view name, float value, float dampTime, float dt) {
        setFloat(stringToHash(name), value, dampTime, dt);
    }
    float getFloat(int id) const;
    float getFloat(std::string_view name) const { return getFloat(stringToHash(name)); }
    void setInt(int id, int value);
    void setInt(std::string_view name, int value) { setInt(stringToHash(name), value); }
    int getInt(int id) const;
    int getInt(std::string_view name) const { return getInt(stringToHash(name)); }
    void setBool(int id, bool value);
    void setBool(std::string_view name, bool value) { setBool(stringToHash(name), value); }
    bool getBool(int id) const;
    bool getBool(std::string_view name) const { return getBool(stringToHash(name)); }
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void setTrigger(int id);
    void setTrigger(std::string_view name) { setTrigger(stringToHash(name)); }
    void resetTrigger(int id);
    void resetTrigger(std::string_view name) { resetTrigger(stringToHash(name)); }
    bool isTriggerSet(int id) const;

    // A parameter id that keeps where this animator holds the parameter, for
    // a caller setting the same parameters every step: the look-up runs
    // again only when the animator plays another runtime (a new controller, a
    // rebind, a reset on enable) or the handle is used for another kind. The
    // setters taking one behave exactly as those taking the id.
    class Parameter {
    public:
        Parameter() = default;
        explicit Parameter(int id) : id_(id) {}
        int id() const { return id_; }

    private:
        friend class Animator;
        int id_ = 0;
        int slot_ = -1;
        std::uint64_t runtime_ = 0;  // serial of the runtime slot_ belongs to; 0: not looked up
        AnimatorParameterType type_ = AnimatorParameterType::Float;
    };
    void setFloat(Parameter& parameter, float value);
    void setFloat(Parameter& parameter, float value, float dampTime, float dt);
    void setInt(Parameter& parameter, int value);
    void setBool(Parameter& parameter, bool value);
    void setTrigger(Parameter& parameter);
    void resetTrigger(Parameter& parameter);

    int parameterCount() const;
    // The parameter at `index` in [0, parameterCount()); null outside.
    const AnimatorParameter* parameter(int index) const;
    bool hasParameter(int id) const;

    // --- layers and states ------------------------------------------------------------
    int layerCount() const;
    // Empty for a bad index.
    std::string_view layerName(int layer) const;
    // -1 when there is no such layer.
    int layerIndex(std::string_view name) const;
    float layerWeight(int layer) const;
    // The first layer always weighs 1; weights are limited to [0, 1].
    void setLayerWeight(int layer, float weight);

    // For a bad layer index: an empty info (valid() false) and an error log.
    AnimatorStateInfo currentStateInfo(int layer) const;
    // The state a transition goes to; empty when the layer is not in a transition.
    AnimatorStateInfo nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    // How far the layer's transition is, [0, 1]; 0 when not in one.
    float transitionProgress(int layer) const;
    // The clips of the current (or next) state with their share of the layer:
    // blend weight times the state's share of the transition. Fills `out`
    // (cleared first) and returns its size.
    int currentClips(int layer, std::vector<AnimatorClipInfo>& out) const;
    std::vector<AnimatorClipInfo> currentClips(int layer) const;
    int nextClips(int layer, std::vector<AnimatorClipInfo>& out) const;
    // True when the layer has a state with that name or full-path id.
    bool hasState(int layer, int stateId) const;

    // Jumps to the state at the next update (exit and enter callbacks run
    // then). layer -1: the first layer that has the state. False, with a
    // warning, when no layer has it.
    bool play(int stateId, int layer = -1, float normalizedTime = 0.0f);
    bool play(std::string_view state, int layer = -1, float normalizedTime = 0.0f) {
        return play(stringToHash(state), layer, normalizedTime);
    }
    // Starts a transition to the state at the next update, lasting
    // `normalizedDuration` of the current state's length.
    bool crossFade(int stateId, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);
    bool crossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f) {
        return crossFade(stringToHash(state), normalizedDuration, layer, normalizedOffset);
    }
    bool crossFadeInFixedTime(int stateId, float seconds, int layer = -1, float normalizedOffset = 0.0f);

    // The state behaviour instances of this animator, layer by layer, in slot order.
    std::vector<StateMachineBehaviour*> behaviours() const;
    // The first instance of T; null when there is none.
    template <class T>
    T* behaviour() const {
        for (StateMachineBehaviour* b : behaviours())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    // --- root motion (of the last update) ---------------------------------------------------
    // World-space move and turn the animation made in the last update.
    Vec3 deltaPosition() const { return deltaPosition_; }
    Quat deltaRotation() const { return deltaRotation_; }
    // Where the animation puts the object: its pose at the update plus the deltas.
    Vec3 rootPosition() const { return rootPosition_; }
    Quat rootRotation() const { return rootRotation_; }
    // deltaPosition / the update's time; zero when that time was 0.
    Vec3 velocity() const { return velocity_; }
    // Turn rate about the world axes, radians per second; zero when the time was 0.
    Vec3 angularVelocity() const { return angularVelocity_; }
    // The time the last update covered (before the animator's speed).
    float lastUpdateTime() const { return lastDelta_; }

    // --- bones and IK -------------------------------------------------------------------
    // The humanoid bone through the avatar; null without a humanoid avatar or
    // when the avatar's path finds no bone.
    Transform* boneTransform(HumanBone bone) const;

    void setLookAtPosition(Vec3 position) { lookAtPosition_ = position; }
    void setLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    Vec3 lookAtPosition() const { return lookAtPosition_; }
    const ik::LookAtWeights& lookAtWeights() const { return lookAt_; }

    void setIkPosition(IkGoal goal, Vec3 position) { goals_[index(goal)].position = position; }
    void setIkRotation(IkGoal goal, Quat rotation) { goals_[index(goal)].rotation = rotation; }
    void setIkPositionWeight(IkGoal goal, float weight) { goals_[index(goal)].positionWeight = weight; }
    void setIkRotationWeight(IkGoal goal, float weight) { goals_[index(goal)].rotationWeight = weight; }
    Vec3 ikPosition(IkGoal goal) const { return goals_[index(goal)].position; }
    Quat ikRotation(IkGoal goal) const { return goals_[index(goal)].rotation; }
    float ikPositionWeight(IkGoal goal) const { return goals_[index(goal)].positionWeight; }
    float ikRotationWeight(IkGoal goal) const { return goals_[index(goal)].rotationWeight; }
    void setIkHintPosition(IkHint hint, Vec3 position) { hints_[index(hint)].position = position; }
    void setIkHintPositionWeight(IkHint hint, float weight) { hints_[index(hint)].weight = weight; }
    Vec3 ikHintPosition(IkHint hint) const { return hints_[index(hint)].position; }
    float ikHintPositionWeight(IkHint hint) const { return hints_[index(hint)].weight; }

    // --- driving --------------------------------------------------------------------------
    // One update over `dt` seconds (the AnimationSystem calls it by update
    // mode; tools and tests may call it directly). Does nothing without a
    // controller or while an update of this animator is running.
    void update(float dt);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AnimationSystem;
    struct Runtime;
    struct IkGoalState {
        Vec3 position;
        Quat rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct IkHintState {
        Vec3 position;
        float weight = 0.0f;
    };

    static std::size_t index(IkGoal g) { return static_cast<std::size_t>(g); }
    static std::size_t index(IkHint h) { return static_cast<std::size_t>(h); }

    // The runtime for the current controller, (re)built when the controller
    // or its clips changed; null without a playable controller.
    Runtime* runtime() const;
    void buildRuntime() const;
    void dropRuntime() const;
    const AnimatorLayer* layerDef(int layer, bool logBadIndex) const;
    // Reports a parameter problem once per id; returns the runtime slot or -1.
    int parameterSlot(int id, AnimatorParameterType type, bool write) const;
    // The slot through the handle, looked up (and reported) as parameterSlot does when it is stale.
    int parameterSlot(Parameter& parameter, AnimatorParameterType type) const;
    // parameterSlot's look-up past the handle's own runtime, apart so the check before it stays small.
    int lookUpParameterSlot(Parameter& parameter, AnimatorParameterType type) const;
    void ensureHumanoid() const;
    // Binds the pose to the runtime's clips (and, with an IK pass, the humanoid bones).
    void bindPose(const Runtime& rt) const;

    // Stores a play or cross-fade request for the layer that has the state.
    bool requestState(int stateId, int layer, int kind, float time, float duration, bool fixed);

    // One update's parts; each returns false once a callback has replaced or
    // destroyed this animator's runtime (the update then stops at once).
    bool advanceLayer(Runtime& rt, int layer, float dt);
    bool applyRequest(Runtime& rt, int layer);
    bool enter(Runtime& rt, int layer, bool next, const std::vector<int>& machines);
    bool exitState(Runtime& rt, int layer, bool next);
    bool startTransition(Runtime& rt, int layer, int destination, const std::vector<int>& machines, float seconds,
                         float offset);
    // Calls `kind` (0 enter, 1 update, 2 exit, 3 machine enter) on the behaviours in `slots`.
    bool callBehaviours(Runtime& rt, int layer, const std::vector<int>& slots, int kind, const AnimatorStateInfo& info);
    bool fireEvents(Runtime& rt);
    bool applyRoot(Runtime& rt, float dt);
    void writePose(Runtime& rt);
    bool runIk(Runtime& rt);

    Ref<RuntimeAnimatorController> controller_;
    AvatarRef avatar_;
    float speed_ = 1.0f;
    bool applyRootMotion_ = true;
    bool keepStateOnDisable_ = false;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

    mutable std::unique_ptr<Runtime> runtime_;
    // Runtimes replaced while an update was running; freed when it ends.
    mutable std::vector<std::unique_ptr<Runtime>> retired_;
    mutable PoseBinding pose_;
    mutable HumanoidBinding humanoid_;
    AnimatorHandlers handlers_;     // the object's root-motion and IK handlers
    bool handlersChecked_ = false;  // handlers_ checked in this update since the last outside call
    mutable bool humanoidDirty_ = true;
    mutable std::vector<int> warned_;  // parameter ids already warned about
    mutable bool warnedNoController_ = false;
    bool warnedNoSystem_ = false;
    bool resetOnEnable_ = false;
    int updating_ = 0;

    Vec3 deltaPosition_;
    Quat deltaRotation_;
    Vec3 rootPosition_;
    Quat rootRotation_;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    float lastDelta_ = 0.0f;

    ik::LookAtWeights lookAt_;
    Vec3 lookAtPosition_;
    std::array<IkGoalState, 4> goals_{};
    std::array<IkHintState, 4> hints_{};

    AnimationSystem* system_ = nullptr;
};

}  // namespace engine
