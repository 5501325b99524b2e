/*
 * Plays a controller's state machine and poses a transform hierarchy with the result. Each update
 * advances the layers in order, then fires the events passed, applies root motion, writes the
 * blended pose and lets IK bend it. Parameters, layer playback and clips live in a Runtime built
 * from the current controller, which the public getters and setters reach through runtime().
 * Behaviours, event receivers and handlers may destroy the animator or replace its controller in
 * the middle of an update. The steps that call them therefore return false when that happened, and
 * the update unwinds; a replaced Runtime is kept until the update ends.
 */
#include "engine/animation/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/animation/AnimationEvents.hpp"
#include "engine/animation/AnimationSystem.hpp"
#include "engine/animation/IkHandler.hpp"
#include "engine/animation/RootMotionHandler.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/SmoothDamp.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

ENGINE_REGISTER_TYPE(engine::Animator, "engine.Animator", engine::Behaviour) {}

namespace engine {
namespace {

// The declared type of the parameter decides which field counts: floats use f, ints use i, and
// bools and triggers share b.
struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
    float velocity = 0.0f;  // of the damped float set
};

// One state playing in a layer.
struct Playback {
    // Index into the layer's states; below 0 nothing plays, and the readers of a playback return
    // early.
    int state = -1;
    float time = 0.0f;       // normalised, unwrapped
    float prev = 0.0f;       // before the last advance
    // Cleared by the first advance that really moves, not by entering, so a state entered while dt
    // is 0 still gets its first step later.
    bool fresh = true;       // not advanced since it was entered
    bool firstStep = false;  // the last advance was its first
    // Compared with Runtime::updates so that a state gets no onStateUpdate in the same update that
    // called its onStateEnter.
    std::uint64_t enteredUpdate = 0;
    float length = 1.0f;         // seconds of one cycle at the current blend
    std::vector<float> weights;  // by leaf of the state
};

// A play or cross-fade asked for from outside. There is one slot per layer, so a later request
// replaces an earlier one that no update has applied yet.
struct PendingRequest {
    enum class Kind { None, Play, CrossFade } kind = Kind::None;
    int state = -1;
    float time = 0.0f;      // Play: normalised time; CrossFade: offset
    float duration = 0.0f;  // CrossFade
    bool fixed = false;
};

// cur is the state playing, or the one fading out during a transition. next has meaning only while
// inTransition is set; otherwise it holds leftovers, because finishing a transition swaps the two
// to reuse their weight buffers.
struct LayerRun {
    float weight = 1.0f;
    Playback cur, next;
    bool inTransition = false;
    float elapsed = 0.0f;   // seconds into the transition
    float duration = 0.0f;  // seconds it lasts
    bool started = false;
    PendingRequest pending;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;  // by slot
};

// Travels through callBehaviours as a plain int and is cast back there.
enum class Callback { Enter, Update, Exit, MachineEnter };

// Share of the incoming state, from 0 to 1; the outgoing one has the rest. With 0.1 s elapsed of
// 0.4 s it is 0.25. A transition without duration counts as complete, which also avoids dividing
// by zero.
float transitionWeight(const LayerRun& l) {
    if (!l.inTransition) return 0.0f;
    return l.duration > 0.0f ? mathf::clamp01(l.elapsed / l.duration) : 1.0f;
}

// Clip time, within one cycle, of normalised time n.
float sampleTime(const AnimationClip& clip, float n) {
    // floor rounds down for negative times too, so backward play wraps properly: with a 2 s clip,
    // n = 2.25 samples 0.5 s and n = -0.25 samples 1.5 s. A clip that does not loop holds its
    // first or last frame instead.
    if (clip.loop) return (n - std::floor(n)) * clip.length;
    return mathf::clamp01(n) * clip.length;
}

// Declared ahead because giveChild and treeWeights call each other to descend nested trees.
void treeWeights(const AnimatorLayer& layer, const BlendTree& tree, const std::vector<ParamValue>& params, float factor,
                 std::vector<float>& out);

// Passes a share on to a clip leaf or into a nested tree. Shares multiply on the way down, so half
// of a nested tree that has half itself is 0.25. The leaf is added to, not overwritten, hence the
// output must be zeroed before the root call, as refresh does.
void giveChild(const AnimatorLayer& layer, const BlendTreeChild& child, const std::vector<ParamValue>& params,
               float factor, std::vector<float>& out) {
    if (factor <= 0.0f) return;
    if (child.leaf >= 0) out[static_cast<std::size_t>(child.leaf)] += factor;
    else if (child.tree >= 0)
        treeWeights(layer, layer.trees[static_cast<std::size_t>(child.tree)], params, factor, out);
}

float paramValue(const std::vector<ParamValue>& params, int index) {
    return index >= 0 ? params[static_cast<std::size_t>(index)].f : 0.0f;
}

// Splits factor among the children by the parameters' current values, so that the shares given out
// add up to factor.
void treeWeights(const AnimatorLayer& layer, const BlendTree& tree, const std::vector<ParamValue>& params, float factor,
                 std::vector<float>& out) {
    const std::vector<BlendTreeChild>& kids = tree.children;
    if (kids.empty()) return;
    if (tree.type == BlendTreeType::Simple1D) {
        const float p = paramValue(params, tree.parameterX);
        // Written as a negation so that a NaN parameter also lands here and plays the first child
        // instead of matching nothing.
        if (!(p > kids.front().threshold)) {
            giveChild(layer, kids.front(), params, factor, out);
            return;
        }
        if (p >= kids.back().threshold) {
            giveChild(layer, kids.back(), params, factor, out);
            return;
        }
        for (std::size_t i = 0; i + 1 < kids.size(); ++i) {
            const float a = kids[i].threshold, b = kids[i + 1].threshold;
            if (p >= a && p < b) {
                // With thresholds 0 and 2 and p = 0.5, t is 0.25: the lower child gets 0.75 of
                // factor and the upper one 0.25. Two equal thresholds cannot divide by zero, since
                // no p is both at least a and below b then.
                const float t = (p - a) / (b - a);
                giveChild(layer, kids[i], params, factor * (1.0f - t), out);
                giveChild(layer, kids[i + 1], params, factor * t, out);
                return;
            }
        }
        return;
    }
    // Freeform cartesian: gradient band interpolation. Each child's influence
    // falls from 1 at its own position to 0 at every other child's.
    const Vec2 p{paramValue(params, tree.parameterX), paramValue(params, tree.parameterY)};
    // Keeps the influences on the stack instead of allocating in every refresh. Children beyond
    // this count take no part in the blend.
    constexpr std::size_t kMaxChildren = 64;
    float influence[kMaxChildren];
    const std::size_t n = std::min(kids.size(), kMaxChildren);
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float h = 1.0f;
        for (std::size_t j = 0; j < n; ++j) {
            if (i == j) continue;
            const Vec2 edge = kids[j].position - kids[i].position;
            const float len2 = dot(edge, edge);
            // Children at the same position give no direction to fall off along; skipping the pair
            // avoids dividing by zero and leaves both with the same influence.
            if (len2 <= 0.0f) continue;
            // Projects the point on the line from child i to child j and keeps the lowest result
            // over all j. For children at (0,0) and (1,0) with p at (0.25,0), the first gets 1 -
            // 0.25 = 0.75 and the second 1 - 0.75 = 0.25.
            h = std::fmin(h, 1.0f - dot(p - kids[i].position, edge) / len2);
        }
        influence[i] = std::fmax(h, 0.0f);
        total += influence[i];
    }
    // Every child was ruled out by some other one, so there is nothing to normalise by. The
    // closest child takes the whole factor, the earlier one on a tie.
    if (!(total > 0.0f)) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < n; ++i)
            if ((kids[i].position - p).sqrMagnitude() < (kids[nearest].position - p).sqrMagnitude()) nearest = i;
        giveChild(layer, kids[nearest], params, factor, out);
        return;
    }
    // The raw influences need not add up to 1; dividing by their total makes the shares add up to
    // factor.
    for (std::size_t i = 0; i < n; ++i) giveChild(layer, kids[i], params, factor * influence[i] / total, out);
}

}  // namespace

// Everything that belongs to one run of one controller, so replacing this object resets parameters
// and states together. Its methods only compute and call no user code; whatever can run a callback
// is a method of Animator and has to check afterwards whether this object is still the current
// one.
struct Animator::Runtime {
    const RuntimeAnimatorController* source = nullptr;
    const AnimatorController* def = nullptr;
    bool plain = false;        // source is the AnimatorController def itself
    std::uint64_t serial = 0;  // unique to this runtime, never 0 (parameter handles)
    // The source's version at the time clips was filled; runtime() compares them to notice a
    // replaced clip.
    std::uint64_t version = 0;
    std::uint64_t updates = 0;   // updates run; stamps when states were entered
    std::vector<ClipRef> clips;  // by slot
    std::vector<ParamValue> params;
    std::vector<LayerRun> layers;
    std::vector<const AnimationEvent*> events;  // passed in this update, in order
    Vec3 rootPosition;                          // the base layer's root motion this update, in the root's frame
    float rootYaw = 0.0f;

    // Blend weights and cycle length of a playback from the parameters now.
    void refresh(int layer, Playback& p) const {
        // Has to run after parameters change and before advance, gather or info, which read the
        // weights and length it leaves in the playback. The weights buffer is as long as the
        // layer's largest state needs, so all of it is cleared, not just this state's part.
        const AnimatorLayer& l = def->layers[static_cast<std::size_t>(layer)];
        std::fill(p.weights.begin(), p.weights.end(), 0.0f);
        if (p.state < 0) return;
        const AnimatorState& s = l.states[static_cast<std::size_t>(p.state)];
        if (s.tree >= 0) treeWeights(l, l.trees[static_cast<std::size_t>(s.tree)], params, 1.0f, p.weights);
        else if (!s.leaves.empty()) p.weights[0] = 1.0f;
        float length = 0.0f, total = 0.0f;
        for (std::size_t k = 0; k < s.leaves.size(); ++k) {
            const AnimationClip* clip = clips[static_cast<std::size_t>(s.leaves[k])].get();
            // An empty slot keeps its blend weight but has no say in the cycle length.
            if (!clip || !(p.weights[k] > 0.0f)) continue;
            length += p.weights[k] * clip->length;
            total += p.weights[k];
        }
        // Mean clip length by weight: 0.75 of a 1 s clip and 0.25 of a 2 s clip give a cycle of
        // 1.25 s. With no usable clip the cycle is 1 s, so the state's time still runs, exit times
        // still come, and advance never divides by zero.
        p.length = total > 0.0f && length > 0.0f ? length / total : 1.0f;
    }

    float stateSpeed(int layer, const Playback& p) const {
        const AnimatorState& s = def->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
        return s.speed * (s.speedParameter >= 0 ? params[static_cast<std::size_t>(s.speedParameter)].f : 1.0f);
    }

    // Reports the weights and length of the last refresh; it does not work them out again. A
    // playback without a state gives a default info.
    AnimatorStateInfo info(int layer, const Playback& p) const {
        AnimatorStateInfo out;
        if (p.state < 0) return out;
        const AnimatorState& s = def->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
        out.nameHash = s.nameHash;
        out.fullPathHash = s.fullPathHash;
        out.tagHash = s.tagHash;
        out.normalizedTime = p.time;
        out.length = p.length;
        out.speed = s.speed;
        out.speedMultiplier = s.speedParameter >= 0 ? params[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
        for (std::size_t k = 0; k < s.leaves.size(); ++k) {
            const AnimationClip* clip = clips[static_cast<std::size_t>(s.leaves[k])].get();
            // A blend counts as looping as soon as one clip with weight loops.
            if (clip && p.weights[k] > 0.0f && clip->loop) out.loop = true;
        }
        return out;
    }

    // prev is set even when nothing moves, so gather and the exit time tests see an empty stretch
    // instead of repeating the last one.
    void advance(int layer, Playback& p, float dt) {
        p.prev = p.time;
        p.firstStep = false;
        // In cycles, not seconds: dt 0.1 at speed 2 over a cycle of 0.5 s adds 0.4. A negative
        // speed makes time run backwards.
        const float amount = dt * stateSpeed(layer, p) / p.length;
        if (amount == 0.0f || !std::isfinite(amount)) return;
        p.firstStep = p.fresh;
        p.fresh = false;
        p.time += amount;
    }

    // Collects the events and (base layer) root motion of the playback's last advance.
    void gather(int layer, const Playback& p, float weight) {
        if (p.time == p.prev || !(weight > 0.0f)) return;
        const AnimatorState& s = def->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
        for (std::size_t k = 0; k < s.leaves.size(); ++k) {
            const float w = p.weights[k] * weight;
            if (!(w > 0.0f)) continue;
            const AnimationClip* clip = clips[static_cast<std::size_t>(s.leaves[k])].get();
            if (!clip) continue;
            // Normalised time is scaled by each clip's own length, which keeps blended clips in
            // phase: at 0.5 a 1 s clip is at 0.5 s and a 2 s clip at 1 s.
            const float from = p.prev * clip->length, to = p.time * clip->length;
            // An event fires whole at any weight above 0, whereas root motion below is scaled by
            // the weight. The first step is flagged so that the clip can tell it from a later
            // stretch that starts where the last one ended.
            clip->forEachEventPassed(from, to, p.firstStep, [this](const AnimationEvent& e) { events.push_back(&e); });
            if (layer == 0 && clip->root.any()) {
                const RootDelta d = clip->rootDelta(from, to);
                rootPosition += d.position * w;
                rootYaw += d.yawDegrees * w;
            }
        }
    }

    // Ints are compared as floats because the threshold is a float. Equals and NotEqual read the
    // int value whatever the declared type, and If and IfNot read the flag that bools and triggers
    // share.
    bool holds(const AnimatorCondition& c) const {
        const ParamValue& v = params[static_cast<std::size_t>(c.parameter)];
        const bool isInt = def->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
        switch (c.mode) {
            case ConditionMode::Greater: return isInt ? static_cast<float>(v.i) > c.threshold : v.f > c.threshold;
            case ConditionMode::Less: return isInt ? static_cast<float>(v.i) < c.threshold : v.f < c.threshold;
            case ConditionMode::Equals: return static_cast<float>(v.i) == c.threshold;
            case ConditionMode::NotEqual: return static_cast<float>(v.i) != c.threshold;
            case ConditionMode::If: return v.b;
            case ConditionMode::IfNot: return !v.b;
        }
        return false;
    }

    // True when the last advance went forwards over x. The start of the stretch is left out, as
    // the previous advance already counted it; only on a state's first step is it included. Going
    // from 0.2 to 0.5 passes 0.5 but not 0.2, unless it was the first step.
    static bool passed(const Playback& p, float x) {
        if (!(p.time > p.prev)) return false;
        return (p.firstStep ? x >= p.prev : x > p.prev) && x <= p.time;
    }

    bool exitTimeReached(const AnimatorTransition& t, const Playback& p) const {
        // From 1 up, the exit time is measured on the unwrapped time and stays reached from then
        // on: 2.5 means two and a half cycles after time 0. Below 1 it comes round in every cycle
        // and holds only in the update that passes it.
        if (t.exitTime >= 1.0f) return p.time >= t.exitTime;
        if (!(p.time > p.prev)) return false;
        // Tries the exit time in each cycle the stretch touches. With exit time 0.75 and time
        // going from 1.7 to 1.8, only cycle 1 is tried, and 1.75 lies inside. The cap on cycles
        // bounds the loop after a huge step.
        const float first = std::floor(p.prev), last = std::floor(p.time);
        for (float k = first; k <= last && k < first + static_cast<float>(kMaxCyclesPerDelta); k += 1.0f)
            if (passed(p, k + t.exitTime)) return true;
        return false;
    }

    // A transition with neither condition nor exit time is never taken. With an exit time below 1,
    // the conditions must hold in the very update that passes it; one that turns true later waits
    // for the next cycle.
    bool canTake(const AnimatorTransition& t, const Playback& p) const {
        if (t.conditions.empty() && !t.hasExitTime) return false;
        if (t.hasExitTime && !exitTimeReached(t, p)) return false;
        for (const AnimatorCondition& c : t.conditions)
            if (!holds(c)) return false;
        return true;
    }

    // Any-state transitions come before the current state's own, and within each list the first
    // that can be taken wins, so list order is priority. Nothing is changed here; the caller
    // clears the triggers of the one it takes.
    const AnimatorTransition* pick(int layer) const {
        const AnimatorLayer& l = def->layers[static_cast<std::size_t>(layer)];
        const Playback& cur = layers[static_cast<std::size_t>(layer)].cur;
        for (const AnimatorTransition& t : l.anyStateTransitions) {
            if (t.destinationState == cur.state && !t.canTransitionToSelf) continue;
            if (canTake(t, cur)) return &t;
        }
        for (const AnimatorTransition& t : l.states[static_cast<std::size_t>(cur.state)].transitions)
            if (canTake(t, cur)) return &t;
        return nullptr;
    }

    // Clears only the triggers the taken transition asked for; others stay set. Layers share the
    // parameters, so a layer advanced later in the same update no longer sees a trigger used by an
    // earlier one.
    void consumeTriggers(const AnimatorTransition& t) {
        for (const AnimatorCondition& c : t.conditions)
            if (def->parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                params[static_cast<std::size_t>(c.parameter)].b = false;
    }
};

// ---------------------------------------------------------------------------

Animator::Animator() = default;

// Copies the settings but not the runtime: the copy builds its own from the controller and starts
// at the default states and parameter values.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      controller_(other.controller_),
      avatar_(other.avatar_),
      speed_(other.speed_),
      applyRootMotion_(other.applyRootMotion_),
      keepStateOnDisable_(other.keepStateOnDisable_),
      updateMode_(other.updateMode_) {}

// The system lists its members by plain pointer, so the animator has to leave before its memory
// goes.
Animator::~Animator() {
    if (system_) system_->remove(*this);
}

// --- set-up ------------------------------------------------------------------

void Animator::setController(RuntimeAnimatorController* controller) {
    // Setting the controller that is already running keeps its states and parameters; rebind() is
    // the way to restart it.
    if (controller && controller == controller_.get() && runtime_) return;
    controller_ = controller;
    warnedNoController_ = false;
    if (controller) buildRuntime();
    else dropRuntime();
}

bool Animator::hasController() const {
    const RuntimeAnimatorController* c = controller_.get();
    return c && c->definition();
}

bool Animator::isInitialized() const { return runtime() != nullptr && gameObject().activeInHierarchy(); }

void Animator::setAvatar(AvatarRef avatar) {
    avatar_ = std::move(avatar);
    humanoidDirty_ = true;
    ensureHumanoid();
    // During an update the pose stays bound as it is, since the update may still have to write it.
    if (runtime_ && updating_ == 0) bindPose(*runtime_);
}

// Builds a new runtime, so all states and parameters go back to their defaults along with the
// bindings.
void Animator::rebind() {
    humanoidDirty_ = true;
    ensureHumanoid();
    if (controller_.get()) buildRuntime();
}

void Animator::bindPose(const Runtime& rt) const {
    std::vector<std::vector<std::string>> masks;
    bool ik = false;
    // One mask per layer, in layer order: writePose refers to layers by the same index.
    for (const AnimatorLayer& l : rt.def->layers) {
        masks.push_back(l.mask);
        ik = ik || l.ikPass;
    }
    // IK turns the spine, head and limbs; posing them every update keeps a
    // goal that is no longer set from leaving its mark.
    std::vector<std::string> turned;
    if (ik && avatar_ && avatar_->isHuman())
        for (int b = 0; b < kHumanBoneCount; ++b) {
            const std::string& path = avatar_->bonePath(static_cast<HumanBone>(b));
            if (!path.empty() && b != static_cast<int>(HumanBone::Hips)) turned.push_back(path);
        }
    pose_.bind(transform(), rt.clips, masks, turned);
}

// Binds the bones on first need after a change of avatar or a rebind, not on every lookup.
void Animator::ensureHumanoid() const {
    if (!humanoidDirty_) return;
    humanoid_.bind(transform(), avatar_.get());
    humanoidDirty_ = false;
}

Transform* Animator::boneTransform(HumanBone bone) const {
    ensureHumanoid();
    return humanoid_.bone(bone);
}

void Animator::setLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    lookAt_.weight = weight;
    lookAt_.body = bodyWeight;
    lookAt_.head = headWeight;
    lookAt_.eyes = eyesWeight;
    lookAt_.clamp = clampWeight;
}

// --- runtime -------------------------------------------------------------------

Animator::Runtime* Animator::runtime() const {
    // Every access goes through here, and it brings the runtime in line with the controller first:
    // built when missing or when the controller changed, given new clips when only the version
    // changed. After a non-null result the callers may use runtime_ directly. Null means there is
    // no controller, or one without a definition.
    const RuntimeAnimatorController* c = controller_.get();
    // A plain controller is its own definition and never changes its clips.
    if (c && runtime_ && runtime_->source == c && runtime_->plain) return runtime_.get();
    const AnimatorController* def = c ? c->definition() : nullptr;
    if (updating_ > 0) {
        // Rebuilding here would free what the running update is reading; a
        // change of controller is seen at the next update.
        return runtime_ && def ? runtime_.get() : nullptr;
    }
    if (!def) {
        dropRuntime();
        return nullptr;
    }
    // Another source or definition gives other state and parameter indices, so nothing can be
    // carried over and everything restarts.
    if (!runtime_ || runtime_->source != c || runtime_->def != def) {
        buildRuntime();
        return runtime_.get();
    }
    if (runtime_->version != c->version()) {
        // An override replaced a clip: the states play on with the new clip.
        Runtime& rt = *runtime_;
        rt.version = c->version();
        for (std::size_t i = 0; i < rt.clips.size(); ++i) rt.clips[i] = c->clip(static_cast<int>(i));
        bindPose(rt);
        for (std::size_t l = 0; l < rt.layers.size(); ++l) {
            // Weights and cycle length were worked out with the old clips; the infos read before
            // the next update would show them otherwise.
            rt.refresh(static_cast<int>(l), rt.layers[l].cur);
            if (rt.layers[l].inTransition) rt.refresh(static_cast<int>(l), rt.layers[l].next);
        }
    }
    return runtime_.get();
}

// Fills the new runtime completely before it replaces the old one, so runtime_ never points to a
// half-built object.
void Animator::buildRuntime() const {
    RuntimeAnimatorController* c = controller_.get();
    const AnimatorController* def = c ? c->definition() : nullptr;
    if (!def) {
        dropRuntime();
        return;
    }
    // Shared by all animators, so a parameter handle stamped with one runtime's serial never
    // matches another animator's or a later one. Counting up before use starts at 1 and leaves 0
    // for handles that match nothing.
    static std::uint64_t serials = 0;
    auto rt = std::make_unique<Runtime>();
    rt->serial = ++serials;
    rt->source = c;
    rt->def = def;
    // True only when the controller is itself the definition, not something that wraps one.
    // runtime() and the parameter handles then skip the version check.
    rt->plain = dynamic_cast<const AnimatorController*>(c) == def;
    rt->version = c->version();
    rt->clips.resize(def->slots.size());
    for (std::size_t i = 0; i < def->slots.size(); ++i) rt->clips[i] = c->clip(static_cast<int>(i));
    rt->params.resize(def->parameters.size());
    for (std::size_t i = 0; i < def->parameters.size(); ++i) {
        const AnimatorParameter& p = def->parameters[i];
        rt->params[i].f = p.defaultFloat;
        rt->params[i].i = p.defaultInt;
        rt->params[i].b = p.defaultBool;
    }
    rt->layers.resize(def->layers.size());
    for (std::size_t l = 0; l < def->layers.size(); ++l) {
        const AnimatorLayer& layer = def->layers[l];
        LayerRun& run = rt->layers[l];
        run.weight = layer.weight;
        // Sized once for the largest state of the layer, so changing states allocates nothing. At
        // least one entry, because refresh writes weights[0] for a state with a single clip.
        const std::size_t leaves = static_cast<std::size_t>(std::max(1, layer.maxLeaves));
        run.cur.weights.assign(leaves, 0.0f);
        run.next.weights.assign(leaves, 0.0f);
        run.cur.state = layer.defaultState;
        run.behaviours.resize(layer.behaviourClasses.size());
        // Created for this runtime alone, so whatever a behaviour keeps in its members belongs to
        // one animator and is lost on a rebuild.
        for (std::size_t s = 0; s < layer.behaviourClasses.size(); ++s)
            run.behaviours[s] = StateMachineBehaviours::create(layer.behaviourClasses[s]);
    }
    rt->events.reserve(16);
    bindPose(*rt);
    for (std::size_t l = 0; l < rt->layers.size(); ++l) rt->refresh(static_cast<int>(l), rt->layers[l].cur);
    // A callback of the running update caused this rebuild, and the calls below it still hold
    // references into the old runtime. It is parked here and freed when the update ends.
    if (updating_ > 0 && runtime_) retired_.push_back(std::move(runtime_));
    runtime_ = std::move(rt);
}

void Animator::dropRuntime() const {
    if (!runtime_) return;
    if (updating_ > 0) retired_.push_back(std::move(runtime_));
    else runtime_.reset();
}

// Callers treat a non-null result as proof that runtime_ exists and the index is in range, then
// index runtime_->layers without checking again.
const AnimatorLayer* Animator::layerDef(int layer, bool logBadIndex) const {
    const Runtime* rt = runtime();
    if (!rt) return nullptr;
    if (layer < 0 || layer >= static_cast<int>(rt->def->layers.size())) {
        if (logBadIndex)
            log::error("Animator '" + std::string(gameObject().name()) + "': layer index " + std::to_string(layer) +
                           " is outside [0, " + std::to_string(rt->def->layers.size()) + ")",
                       this);
        return nullptr;
    }
    return &rt->def->layers[static_cast<std::size_t>(layer)];
}

// --- parameters --------------------------------------------------------------------

namespace {
std::string_view typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}
}  // namespace

// Index of the parameter, or -1 when there is no runtime, no such id or the type does not fit. A
// non-negative result also guarantees that runtime_ is set, which the getters and setters rely on.
int Animator::parameterSlot(int id, AnimatorParameterType type, bool write) const {
    const Runtime* rt = runtime();
    if (!rt) {
        // Reading without a controller is silent. Writing warns once, and setController arms the
        // warning again.
        if (write && !warnedNoController_) {
            warnedNoController_ = true;
            log::warning(
                "Animator '" + std::string(gameObject().name()) + "' has no controller; its parameters cannot be set.",
                this);
        }
        return -1;
    }
    const int index = rt->def->parameterIndex(id);
    // One list serves both the unknown id and the wrong type, so a caller that repeats the mistake
    // every frame logs it once per id.
    const auto warned = [this, id] { return std::find(warned_.begin(), warned_.end(), id) != warned_.end(); };
    if (index < 0) {
        if (!warned()) {
            warned_.push_back(id);
            log::warning("Animator '" + std::string(gameObject().name()) + "': there is no parameter with id " +
                             std::to_string(id) + ".",
                         this);
        }
        return -1;
    }
    const AnimatorParameter& p = rt->def->parameters[static_cast<std::size_t>(index)];
    // A trigger may be read as a bool, but not written as one.
    const bool readsFlag = !write && type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger;
    if (p.type != type && !readsFlag) {
        if (!warned()) {
            warned_.push_back(id);
            log::warning("Animator '" + std::string(gameObject().name()) + "': parameter '" + p.name + "' is " +
                             std::string(typeName(p.type)) + ", not " + std::string(typeName(type)) + ".",
                         this);
        }
        return -1;
    }
    return index;
}

// Inline into the setters below: they run for every parameter a driver feeds each step.
inline int Animator::parameterSlot(Parameter& parameter, AnimatorParameterType type) const {
    // The handle's own runtime, still the one of a live plain controller:
    // what runtime() would give, without its other cases.
    if (const Runtime* now = runtime_.get(); now && parameter.runtime_ == now->serial && parameter.type_ == type &&
                                             now->plain && controller_.get() == now->source)
        return parameter.slot_;
    return lookUpParameterSlot(parameter, type);
}

// Called when the handle's stamp does not fit the running plain controller. The result is stored
// even when it is -1, so a bad handle costs one search and one warning per runtime. Without a
// runtime the stamp becomes 0, which no serial equals, and the next call searches again.
int Animator::lookUpParameterSlot(Parameter& parameter, AnimatorParameterType type) const {
    const Runtime* rt = runtime();
    if (rt && parameter.runtime_ == rt->serial && parameter.type_ == type) return parameter.slot_;
    parameter.slot_ = parameterSlot(parameter.id_, type, true);
    parameter.runtime_ = rt ? rt->serial : 0;
    parameter.type_ = type;
    return parameter.slot_;
}

void Animator::setFloat(Parameter& parameter, float value) {
    const int i = parameterSlot(parameter, AnimatorParameterType::Float);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].f = value;
}

void Animator::setFloat(Parameter& parameter, float value, float dampTime, float dt) {
    const int i = parameterSlot(parameter, AnimatorParameterType::Float);
    if (i < 0) return;
    ParamValue& v = runtime_->params[static_cast<std::size_t>(i)];
    // The velocity is kept with the parameter between calls, so damping continues smoothly from
    // step to step. dt is the caller's own and has nothing to do with the animator's update.
    v.f = smoothDamp(v.f, value, v.velocity, dampTime, dt);
}

void Animator::setInt(Parameter& parameter, int value) {
    const int i = parameterSlot(parameter, AnimatorParameterType::Int);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].i = value;
}

void Animator::setBool(Parameter& parameter, bool value) {
    const int i = parameterSlot(parameter, AnimatorParameterType::Bool);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].b = value;
}

// Stays set, across updates if need be, until a transition that asks for it is taken or
// resetTrigger clears it.
void Animator::setTrigger(Parameter& parameter) {
    const int i = parameterSlot(parameter, AnimatorParameterType::Trigger);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(Parameter& parameter) {
    const int i = parameterSlot(parameter, AnimatorParameterType::Trigger);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].b = false;
}

// The overloads by id look the parameter up on every call; the handle overloads above remember the
// slot.
void Animator::setFloat(int id, float value) {
    const int i = parameterSlot(id, AnimatorParameterType::Float, true);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].f = value;
}

void Animator::setFloat(int id, float value, float dampTime, float dt) {
    const int i = parameterSlot(id, AnimatorParameterType::Float, true);
    if (i < 0) return;
    ParamValue& v = runtime_->params[static_cast<std::size_t>(i)];
    v.f = smoothDamp(v.f, value, v.velocity, dampTime, dt);
}

float Animator::getFloat(int id) const {
    const int i = parameterSlot(id, AnimatorParameterType::Float, false);
    return i >= 0 ? runtime_->params[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::setInt(int id, int value) {
    const int i = parameterSlot(id, AnimatorParameterType::Int, true);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].i = value;
}

int Animator::getInt(int id) const {
    const int i = parameterSlot(id, AnimatorParameterType::Int, false);
    return i >= 0 ? runtime_->params[static_cast<std::size_t>(i)].i : 0;
}

void Animator::setBool(int id, bool value) {
    const int i = parameterSlot(id, AnimatorParameterType::Bool, true);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].b = value;
}

// Works for triggers too, and reading one does not use it up.
bool Animator::getBool(int id) const {
    const int i = parameterSlot(id, AnimatorParameterType::Bool, false);
    return i >= 0 && runtime_->params[static_cast<std::size_t>(i)].b;
}

void Animator::setTrigger(int id) {
    const int i = parameterSlot(id, AnimatorParameterType::Trigger, true);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].b = true;
}

void Animator::resetTrigger(int id) {
    const int i = parameterSlot(id, AnimatorParameterType::Trigger, true);
    if (i >= 0) runtime_->params[static_cast<std::size_t>(i)].b = false;
}

bool Animator::isTriggerSet(int id) const {
    const int i = parameterSlot(id, AnimatorParameterType::Trigger, false);
    return i >= 0 && runtime_->params[static_cast<std::size_t>(i)].b;
}

int Animator::parameterCount() const {
    const Runtime* rt = runtime();
    return rt ? static_cast<int>(rt->def->parameters.size()) : 0;
}

// Points into the controller's definition, so it shows the declared parameter and its defaults,
// not the current value.
const AnimatorParameter* Animator::parameter(int index) const {
    const Runtime* rt = runtime();
    if (!rt || index < 0 || index >= static_cast<int>(rt->def->parameters.size())) return nullptr;
    return &rt->def->parameters[static_cast<std::size_t>(index)];
}

bool Animator::hasParameter(int id) const {
    const Runtime* rt = runtime();
    return rt && rt->def->parameterIndex(id) >= 0;
}

// --- layers and states ---------------------------------------------------------------------

int Animator::layerCount() const {
    const Runtime* rt = runtime();
    return rt ? static_cast<int>(rt->def->layers.size()) : 0;
}

std::string_view Animator::layerName(int layer) const {
    const AnimatorLayer* l = layerDef(layer, false);
    return l ? std::string_view(l->name) : std::string_view();
}

int Animator::layerIndex(std::string_view name) const {
    const Runtime* rt = runtime();
    return rt ? rt->def->layerIndex(name) : -1;
}

float Animator::layerWeight(int layer) const {
    if (!layerDef(layer, true)) return 0.0f;
    return runtime_->layers[static_cast<std::size_t>(layer)].weight;
}

// The base layer is refused because the update counts it at full weight 1 in any case.
void Animator::setLayerWeight(int layer, float weight) {
    if (!layerDef(layer, true) || layer == 0) return;
    runtime_->layers[static_cast<std::size_t>(layer)].weight = mathf::clamp01(weight);
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
    if (!layerDef(layer, true)) return {};
    return runtime_->info(layer, runtime_->layers[static_cast<std::size_t>(layer)].cur);
}

AnimatorStateInfo Animator::nextStateInfo(int layer) const {
    if (!layerDef(layer, true)) return {};
    const LayerRun& l = runtime_->layers[static_cast<std::size_t>(layer)];
    // Outside a transition, next still holds the state that was left last, so it must not be
    // reported.
    return l.inTransition ? runtime_->info(layer, l.next) : AnimatorStateInfo{};
}

bool Animator::isInTransition(int layer) const {
    return layerDef(layer, true) && runtime_->layers[static_cast<std::size_t>(layer)].inTransition;
}

float Animator::transitionProgress(int layer) const {
    if (!layerDef(layer, true)) return 0.0f;
    return transitionWeight(runtime_->layers[static_cast<std::size_t>(layer)]);
}

namespace {
// The runtime's type is deduced, so this free function need not name the nested type. It reads the
// weights of the last refresh and leaves out empty slots and clips without weight.
template <class Rt>
int clipsOf(const Rt& rt, int layer, const Playback& p, float share, std::vector<AnimatorClipInfo>& out) {
    out.clear();
    if (p.state < 0) return 0;
    const AnimatorState& s = rt.def->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(p.state)];
    for (std::size_t k = 0; k < s.leaves.size(); ++k) {
        const ClipRef& clip = rt.clips[static_cast<std::size_t>(s.leaves[k])];
        const float w = p.weights[k] * share;
        if (clip && w > 0.0f) out.push_back({clip, w});
    }
    return static_cast<int>(out.size());
}
}  // namespace

int Animator::currentClips(int layer, std::vector<AnimatorClipInfo>& out) const {
    out.clear();
    if (!layerDef(layer, true)) return 0;
    const LayerRun& l = runtime_->layers[static_cast<std::size_t>(layer)];
    // Shares of the two states add up to 1: a quarter of the way into a transition, the clips here
    // are scaled by 0.75 and those of nextClips by 0.25.
    return clipsOf(*runtime_, layer, l.cur, 1.0f - transitionWeight(l), out);
}

std::vector<AnimatorClipInfo> Animator::currentClips(int layer) const {
    std::vector<AnimatorClipInfo> out;
    currentClips(layer, out);
    return out;
}

int Animator::nextClips(int layer, std::vector<AnimatorClipInfo>& out) const {
    out.clear();
    if (!layerDef(layer, true)) return 0;
    const LayerRun& l = runtime_->layers[static_cast<std::size_t>(layer)];
    if (!l.inTransition) return 0;
    return clipsOf(*runtime_, layer, l.next, transitionWeight(l), out);
}

bool Animator::hasState(int layer, int stateId) const {
    const AnimatorLayer* l = layerDef(layer, false);
    if (!l) return false;
    for (const AnimatorState& s : l->states)
        if (s.nameHash == stateId || s.fullPathHash == stateId) return true;
    return false;
}

namespace {
// An id may be the hash of the short name or of the full path; the first state in order that fits
// wins.
int findState(const AnimatorLayer& l, int id) {
    for (std::size_t s = 0; s < l.states.size(); ++s)
        if (l.states[s].nameHash == id || l.states[s].fullPathHash == id) return static_cast<int>(s);
    return -1;
}
}  // namespace

// Only notes the request; the next update of that layer carries it out, so the state infos do not
// change yet. A negative layer means the first layer that has the state. True says the state was
// found, not that it is playing.
bool Animator::requestState(int stateId, int layer, int kind, float time, float duration, bool fixed) {
    Runtime* rt = runtime();
    if (!rt) {
        log::warning("Animator '" + std::string(gameObject().name()) + "' has no controller to play.", this);
        return false;
    }
    for (std::size_t l = 0; l < rt->def->layers.size(); ++l) {
        if (layer >= 0 && static_cast<int>(l) != layer) continue;
        const int s = findState(rt->def->layers[l], stateId);
        if (s < 0) continue;
        // A negative duration becomes 0, an immediate switch. Whether the duration means cycles or
        // seconds is settled when the request is applied.
        rt->layers[l].pending = {static_cast<PendingRequest::Kind>(kind), s, time, std::fmax(0.0f, duration), fixed};
        return true;
    }
    log::warning("Animator '" + std::string(gameObject().name()) + "': no state with id " + std::to_string(stateId) +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + ".",
                 this);
    return false;
}

bool Animator::play(int stateId, int layer, float normalizedTime) {
    return requestState(stateId, layer, static_cast<int>(PendingRequest::Kind::Play), normalizedTime, 0.0f, false);
}

// The duration is in cycles of the state being left: 0.25 while a 2 s state plays makes a fade of
// 0.5 s.
bool Animator::crossFade(int stateId, float normalizedDuration, int layer, float normalizedOffset) {
    return requestState(stateId, layer, static_cast<int>(PendingRequest::Kind::CrossFade), normalizedOffset,
                        normalizedDuration, false);
}

bool Animator::crossFadeInFixedTime(int stateId, float seconds, int layer, float normalizedOffset) {
    return requestState(stateId, layer, static_cast<int>(PendingRequest::Kind::CrossFade), normalizedOffset, seconds,
                        true);
}

// The runtime owns the behaviours, so these pointers die with it on a change of controller or a
// rebind.
std::vector<StateMachineBehaviour*> Animator::behaviours() const {
    std::vector<StateMachineBehaviour*> out;
    const Runtime* rt = runtime();
    if (!rt) return out;
    for (const LayerRun& l : rt->layers)
        for (const auto& b : l.behaviours)
            if (b) out.push_back(b.get());
    return out;
}

}  // namespace engine

// --- the update ------------------------------------------------------------------------

namespace engine {
namespace {
// Passed for states that are asked for by play or cross-fade, which call no onStateMachineEnter.
const std::vector<int> kNoMachines;
}  // namespace

void Animator::update(float dt) {
    // A callback that calls update on the same animator returns here at once, so an update never
    // nests. A NaN or infinite dt would spoil the state times for good and is dropped.
    if (updating_ > 0 || !std::isfinite(dt)) return;
    Runtime* rt = runtime();
    if (!rt) return;
    const Ref<Animator> self(this);
    // From here to the decrement, runtime() neither rebuilds nor swaps clips, and replaced
    // runtimes are parked, so rt stays valid through all callbacks as long as the animator lives.
    ++updating_;
    ++rt->updates;
    handlersChecked_ = false;
    lastDelta_ = dt;
    rt->events.clear();
    rt->rootPosition = Vec3::zero();
    rt->rootYaw = 0.0f;
    // The speed affects how states advance and blend. applyRoot gets the plain dt, because the
    // root motion already contains the speed and the velocities are to be per second of dt.
    const float scaled = dt * speed_;

    bool ok = true;
    // Later layers are not advanced once one reports that the animator is gone or its runtime
    // replaced; the steps below are skipped in the same way.
    for (std::size_t l = 0; ok && l < rt->layers.size(); ++l) ok = advanceLayer(*rt, static_cast<int>(l), scaled);
    ok = ok && fireEvents(*rt);
    ok = ok && applyRoot(*rt, dt);
    if (ok) {
        writePose(*rt);
        // Runs after the pose is written, since IK turns the bones from where the clips put them.
        runIk(*rt);
    }
    if (!self.alive()) return;  // destroyed by a callback: none of it may be touched
    --updating_;
    if (updating_ == 0) retired_.clear();
}

// Calls the behaviours in slot order. False means that the animator was destroyed or its runtime
// replaced, and the caller has to return false at once without touching either.
bool Animator::callBehaviours(Runtime& rt, int layer, const std::vector<int>& slots, int kind,
                              const AnimatorStateInfo& info) {
    if (slots.empty()) return true;
    const Ref<Animator> self(this);
    LayerRun& run = rt.layers[static_cast<std::size_t>(layer)];
    for (int slot : slots) {
        StateMachineBehaviour* b = run.behaviours[static_cast<std::size_t>(slot)].get();
        if (!b) continue;
        try {
            switch (static_cast<Callback>(kind)) {
                case Callback::Enter: b->onStateEnter(*this, info, layer); break;
                case Callback::Update: b->onStateUpdate(*this, info, layer); break;
                case Callback::Exit: b->onStateExit(*this, info, layer); break;
                case Callback::MachineEnter: b->onStateMachineEnter(*this, info, layer); break;
            }
        } catch (const std::exception& e) {
            // A behaviour that throws is logged and the rest still run; the check below applies to
            // it as well, since it may have destroyed the animator before throwing.
            log::exception(e, this);
        }
        if (!self.alive() || runtime_.get() != &rt) return false;
    }
    return true;
}

// The caller sets the state and time first. Weights and length are refreshed before the info is
// taken, so callbacks see the new state's values. Entered machines are told before the state
// itself.
bool Animator::enter(Runtime& rt, int layer, bool next, const std::vector<int>& machines) {
    LayerRun& run = rt.layers[static_cast<std::size_t>(layer)];
    Playback& p = next ? run.next : run.cur;
    p.enteredUpdate = rt.updates;
    p.fresh = true;
    p.firstStep = false;
    rt.refresh(layer, p);
    const AnimatorLayer& def = rt.def->layers[static_cast<std::size_t>(layer)];
    const AnimatorStateInfo info = rt.info(layer, p);
    for (int m : machines)
        if (!callBehaviours(rt, layer, def.machines[static_cast<std::size_t>(m)].behaviourSlots,
                            static_cast<int>(Callback::MachineEnter), info))
            return false;
    return callBehaviours(rt, layer, def.states[static_cast<std::size_t>(p.state)].behaviourSlots,
                          static_cast<int>(Callback::Enter), info);
}

// Only tells the behaviours; the playback is left alone. It must therefore come before the state
// is overwritten or swapped away, because it reads the state from there.
bool Animator::exitState(Runtime& rt, int layer, bool next) {
    LayerRun& run = rt.layers[static_cast<std::size_t>(layer)];
    const Playback& p = next ? run.next : run.cur;
    const AnimatorLayer& def = rt.def->layers[static_cast<std::size_t>(layer)];
    return callBehaviours(rt, layer, def.states[static_cast<std::size_t>(p.state)].behaviourSlots,
                          static_cast<int>(Callback::Exit), rt.info(layer, p));
}

// The destination is entered while the old state is still current, so onStateEnter comes before
// the old state's onStateExit, even when the switch is immediate.
bool Animator::startTransition(Runtime& rt, int layer, int destination, const std::vector<int>& machines, float seconds,
                               float offset) {
    LayerRun& run = rt.layers[static_cast<std::size_t>(layer)];
    run.next.state = destination;
    run.next.time = offset;
    // Equal to the start time, so no event or exit time counts as passed before the first advance.
    run.next.prev = offset;
    run.inTransition = true;
    run.elapsed = 0.0f;
    run.duration = std::fmax(0.0f, seconds);
    if (!enter(rt, layer, true, machines)) return false;
    if (run.duration > 0.0f) return true;
    // No duration: the destination takes over in this very update.
    if (!exitState(rt, layer, false)) return false;
    std::swap(run.cur, run.next);
    run.inTransition = false;
    run.duration = 0.0f;
    return true;
}

bool Animator::applyRequest(Runtime& rt, int layer) {
    LayerRun& run = rt.layers[static_cast<std::size_t>(layer)];
    const PendingRequest request = run.pending;
    // Emptied before any callback runs, so a request made by onStateExit or onStateEnter survives
    // and waits for the next update.
    run.pending = {};
    // Play cuts without a fade. During a transition both states are left, the incoming one first.
    // Playing the state that is already current leaves and enters it again.
    if (request.kind == PendingRequest::Kind::Play) {
        if (run.inTransition) {
            if (!exitState(rt, layer, true)) return false;
            run.inTransition = false;
        }
        if (!exitState(rt, layer, false)) return false;
        run.cur.state = request.state;
        run.cur.time = request.time;
        run.cur.prev = request.time;
        return enter(rt, layer, false, kNoMachines);
    }
    // A layer holds only two playbacks, so the state fading out is dropped and the incoming one
    // becomes current, keeping its time, before the new fade starts from it.
    if (run.inTransition) {
        if (!exitState(rt, layer, false)) return false;
        std::swap(run.cur, run.next);
        run.inTransition = false;
    }
    // Uses the length of the state faded from, after the swap above.
    const float seconds = request.fixed ? request.duration : request.duration * run.cur.length;
    return startTransition(rt, layer, request.state, kNoMachines, seconds, request.time);
}

bool Animator::advanceLayer(Runtime& rt, int layer, float dt) {
    LayerRun& run = rt.layers[static_cast<std::size_t>(layer)];
    const AnimatorLayer& def = rt.def->layers[static_cast<std::size_t>(layer)];
    if (!run.started) {
        run.started = true;
        // The default state is never entered in this case and its callbacks do not run. A
        // cross-fade asked for this early does enter the default state first and fades from it.
        if (run.pending.kind == PendingRequest::Kind::Play) {
            // Asked to play a state before the first update: start right there.
            run.cur.state = run.pending.state;
            run.cur.time = run.pending.time;
            run.cur.prev = run.pending.time;
            run.pending = {};
            if (!enter(rt, layer, false, kNoMachines)) return false;
        } else if (!enter(rt, layer, false, def.defaultMachines)) {
            return false;
        }
    }
    if (run.pending.kind != PendingRequest::Kind::None && !applyRequest(rt, layer)) return false;

    // Parameters may have changed since the last update, also through callbacks of the layers
    // before this one; the advance below needs the present weights and length.
    rt.refresh(layer, run.cur);
    if (run.inTransition) rt.refresh(layer, run.next);
    const float layerWeight = layer == 0 ? 1.0f : run.weight;
    // Clips fire events and give root motion by their mean weight over the
    // update, so a state fading out still finishes its last stretch and one
    // fading in starts with its first.
    const float before = transitionWeight(run);
    // The absolute value lets a fade go on to its end even when a negative speed plays the clips
    // backwards. With a scaled dt of 0 it stands still.
    if (run.inTransition) run.elapsed += std::fabs(dt);
    const float after = transitionWeight(run);
    // For a fade of 0.4 s that goes from 0.1 s to 0.2 s, the weight goes from 0.25 to 0.5, so the
    // share is 0.375: the incoming state counts 0.375 and the outgoing one 0.625.
    const float share = 0.5f * (before + after);
    rt.advance(layer, run.cur, dt);
    rt.gather(layer, run.cur, (1.0f - share) * layerWeight);
    if (run.inTransition) {
        rt.advance(layer, run.next, dt);
        rt.gather(layer, run.next, share * layerWeight);
    }

    // A state with no behaviours has no update to call: its info is not worked out.
    const bool completes = run.inTransition && run.elapsed >= run.duration;
    const std::vector<int>& curSlots = def.states[static_cast<std::size_t>(run.cur.state)].behaviourSlots;
    // A state gets onStateUpdate neither in the update that entered it nor in the one that ends
    // its fade-out, where onStateExit takes its place.
    if (!completes && run.cur.enteredUpdate != rt.updates && !curSlots.empty() &&
        !callBehaviours(rt, layer, curSlots, static_cast<int>(Callback::Update), rt.info(layer, run.cur)))
        return false;
    if (run.inTransition && run.next.enteredUpdate != rt.updates) {
        const std::vector<int>& nextSlots = def.states[static_cast<std::size_t>(run.next.state)].behaviourSlots;
        if (!nextSlots.empty() &&
            !callBehaviours(rt, layer, nextSlots, static_cast<int>(Callback::Update), rt.info(layer, run.next)))
            return false;
    }
    // The incoming state was entered when the transition started, so only the old one is told now.
    // Returning here means that the new state's own transitions are looked at from the next update
    // on.
    if (completes) {
        if (!exitState(rt, layer, false)) return false;
        std::swap(run.cur, run.next);
        run.inTransition = false;
        run.elapsed = 0.0f;
        run.duration = 0.0f;
        return true;
    }
    // Controller transitions are not picked during a transition; only a play or cross-fade request
    // can interrupt one.
    if (run.inTransition) return true;
    const AnimatorTransition* t = rt.pick(layer);
    if (!t) return true;
    // Before the callbacks of startTransition, so a trigger that a behaviour sets on entering is
    // not cleared along with the used one.
    rt.consumeTriggers(*t);
    // A duration that is not fixed counts in cycles of the state being left: 0.25 of a 2 s cycle
    // is 0.5 s.
    const float seconds = t->fixedDuration ? t->duration : t->duration * run.cur.length;
    return startTransition(rt, layer, t->destinationState, t->enteredMachines, seconds, t->offset);
}

// Runs after all layers have advanced, so receivers see every layer's new state. Events go out in
// layer order, the current state's before those of the incoming one.
bool Animator::fireEvents(Runtime& rt) {
    if (rt.events.empty()) return true;
    const Ref<Animator> self(this);
    GameObject& object = gameObject();
    // Handed to the sender, because one event can reach several receivers and each may destroy the
    // animator or replace its runtime.
    const auto stillValid = [this, &self, &rt] { return self.alive() && runtime_.get() == &rt; };
    for (std::size_t i = 0; i < rt.events.size(); ++i)
        if (!sendAnimationEvent(object, *rt.events[i], this, stillValid)) return false;
    return true;
}

bool Animator::applyRoot(Runtime& rt, float dt) {
    Transform& t = transform();
    const Quat rotation = t.rotation();
    // The clips give motion in the root's own frame; the rotation before this update's turn brings
    // it into the world.
    deltaPosition_ = rotation * rt.rootPosition;
    // No turn is the identity, which is what the product below gives for 0.
    deltaRotation_ = rt.rootYaw == 0.0f ? Quat::identity() : Quat::fromEuler(0.0f, rt.rootYaw, 0.0f);
    rootPosition_ = t.position() + deltaPosition_;
    rootRotation_ = (rotation * deltaRotation_).normalized();
    // A dt of 0 or less has no meaningful speed; zeros avoid a division by zero.
    if (dt > 0.0f) {
        velocity_ = deltaPosition_ / dt;
        // The turn is about the root's own up axis, converted from degrees: 9 degrees in 0.1 s is
        // 90 degrees, about 1.57 radians, per second.
        angularVelocity_ = (rotation * Vec3::up()) * (rt.rootYaw * kDeg2Rad / dt);
    } else {
        velocity_ = Vec3::zero();
        angularVelocity_ = Vec3::zero();
    }
    // The deltas, target pose and velocities above are kept up to date even when the animator does
    // not move its root.
    if (!applyRootMotion_) return true;

    const Ref<Animator> self(this);
    GameObject& object = gameObject();
    bool handled = false;
    handlers_.refresh(object);
    for (std::size_t k = 0; k < handlers_.rootMotion().size(); ++k) {
        // A copy, because refreshing the list after the call may move or remove the element, and
        // its index is still needed to find the place to go on from.
        const AnimatorHandlers::Entry entry = handlers_.rootMotion()[k];
        if (entry.behaviour && !entry.behaviour->isActiveAndEnabled()) continue;
        // Set before the call, so a handler that throws still counts as having taken over the root
        // motion.
        handled = true;
        try {
            entry.rootMotion->onRootMotion(*this);
        } catch (const std::exception& e) {
            log::exception(e, entry.component);
        }
        if (!self.alive() || runtime_.get() != &rt) return false;
        // A handler that added or removed components: go on with the ones
        // after it in the list as it is now.
        if (handlers_.refresh(object)) k = AnimatorHandlers::firstAfter(handlers_.rootMotion(), entry.index) - 1;
    }
    // Up to date, and nothing outside the animator runs before the IK pass.
    handlersChecked_ = true;
    // An active handler replaces the built-in motion: moving the root is then up to the handler.
    if (handled) return true;
    // Position and rotation are written only when there is motion, so an animation without any
    // leaves the transform alone.
    if (!exactlyEqual(rt.rootPosition, Vec3::zero())) t.setPosition(rootPosition_);
    if (rt.rootYaw != 0.0f) t.setRotation(rootRotation_);
    return true;
}

// Layers are laid over each other in order. Within one, the clips are summed by state and blend
// weight; the layer's own weight comes in only at endLayer.
void Animator::writePose(Runtime& rt) {
    if (pose_.bones().empty()) return;
    pose_.beginPose();
    for (std::size_t l = 0; l < rt.layers.size(); ++l) {
        const LayerRun& run = rt.layers[l];
        const AnimatorLayer& def = rt.def->layers[l];
        const float layerWeight = l == 0 ? 1.0f : run.weight;
        // A layer without weight costs no sampling, though its states have advanced and called
        // their behaviours as usual.
        if (!(layerWeight > 0.0f)) continue;
        // The base layer always replaces, whatever its blending says, as there is nothing below it
        // to add to.
        const bool additive = l > 0 && def.blending == LayerBlending::Additive;
        pose_.beginLayer();
        const float share = transitionWeight(run);
        const auto add = [&](const Playback& p, float weight) {
            if (p.state < 0) return;
            const AnimatorState& s = def.states[static_cast<std::size_t>(p.state)];
            for (std::size_t k = 0; k < s.leaves.size(); ++k) {
                const float w = p.weights[k] * weight;
                const int slot = s.leaves[k];
                const AnimationClip* clip = pose_.boundClip(slot);
                if (!(w > 0.0f) || !clip) continue;
                pose_.addClip(slot, sampleTime(*clip, p.time), w, additive);
            }
        };
        add(run.cur, 1.0f - share);
        if (run.inTransition) add(run.next, share);
        pose_.endLayer(static_cast<int>(l), layerWeight, additive);
    }
    pose_.write();
}

// Handlers run once for each layer with an IK pass and only set goals. Solving happens once, after
// all of them, so for the same goal the last handler wins. With no such layer the goals are left
// untouched.
bool Animator::runIk(Runtime& rt) {
    const Ref<Animator> self(this);
    bool any = false;
    for (std::size_t l = 0; l < rt.def->layers.size(); ++l) {
        if (!rt.def->layers[l].ikPass) continue;
        any = true;
        GameObject& object = gameObject();
        // The first pass can rely on the check made by applyRoot, if it got that far. Afterwards
        // handlers have run and may have changed the components, so each further layer checks
        // again.
        if (!handlersChecked_) handlers_.refresh(object);
        handlersChecked_ = false;
        for (std::size_t k = 0; k < handlers_.ik().size(); ++k) {
            const AnimatorHandlers::Entry entry = handlers_.ik()[k];
            if (entry.behaviour && !entry.behaviour->isActiveAndEnabled()) continue;
            try {
                entry.ik->onIkPass(*this, static_cast<int>(l));
            } catch (const std::exception& e) {
                log::exception(e, entry.component);
            }
            if (!self.alive() || runtime_.get() != &rt) return false;
            // If the list now continues at 0, subtracting 1 wraps the unsigned index and the
            // loop's increment brings it back to 0.
            if (handlers_.refresh(object)) k = AnimatorHandlers::firstAfter(handlers_.ik(), entry.index) - 1;
        }
    }
    if (!any) return true;

    ensureHumanoid();
    ik::LookAtChain chain;
    chain.body[0] = humanoid_.bone(HumanBone::Spine);
    chain.body[1] = humanoid_.bone(HumanBone::Chest);
    chain.body[2] = humanoid_.bone(HumanBone::UpperChest);
    chain.neck = humanoid_.bone(HumanBone::Neck);
    chain.head = humanoid_.bone(HumanBone::Head);
    chain.headAxis = humanoid_.headAxis;
    // Comes before the limbs: turning the spine carries the arms along, so hands placed earlier
    // would be pulled off their goals.
    ik::solveLookAt(chain, lookAtPosition_, lookAt_);

    struct Limb {
        IkGoal goal;
        IkHint hint;
        HumanBone upper, lower, end;
    };
    static constexpr Limb kLimbs[] = {
        {IkGoal::LeftFoot, IkHint::LeftKnee, HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot},
        {IkGoal::RightFoot, IkHint::RightKnee, HumanBone::RightUpperLeg, HumanBone::RightLowerLeg,
         HumanBone::RightFoot},
        {IkGoal::LeftHand, IkHint::LeftElbow, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand},
        {IkGoal::RightHand, IkHint::RightElbow, HumanBone::RightUpperArm, HumanBone::RightLowerArm,
         HumanBone::RightHand},
    };
    for (const Limb& limb : kLimbs) {
        const IkGoalState& g = goals_[index(limb.goal)];
        // Without any weight the limb keeps its animated pose. Written as negations so that a NaN
        // weight counts as none.
        if (!(g.positionWeight > 0.0f) && !(g.rotationWeight > 0.0f)) continue;
        Transform* upper = humanoid_.bone(limb.upper);
        Transform* lower = humanoid_.bone(limb.lower);
        Transform* end = humanoid_.bone(limb.end);
        // A limb can only be solved whole; an avatar that lacks one of the three bones skips it.
        if (!upper || !lower || !end) continue;
        const IkHintState& h = hints_[index(limb.hint)];
        ik::solveTwoBone(*upper, *lower, *end, g.position, g.positionWeight, h.position, h.weight);
        // After the two-bone solve, because turning the upper and lower bones also turns the end
        // bone.
        ik::rotateEnd(*end, g.rotation, g.rotationWeight);
    }

    // Goals hold for one pass: handlers set them again each time.
    lookAt_.weight = 0.0f;
    for (IkGoalState& g : goals_) {
        g.positionWeight = 0.0f;
        g.rotationWeight = 0.0f;
    }
    for (IkHintState& h : hints_) h.weight = 0.0f;
    return true;
}

// --- lifecycle ---------------------------------------------------------------------------

void Animator::onEnable() {
    // Done here and not in onDisable, so a disabled animator still shows the states and parameters
    // it stopped with. The fresh runtime starts at the defaults.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        if (controller_.get()) buildRuntime();
    }
    // Already joined; joining twice would update the animator twice per frame.
    if (system_) return;
    if (AnimationSystem* system = AnimationSystem::current()) {
        system->add(*this);
    } else if (!warnedNoSystem_) {
        warnedNoSystem_ = true;
        log::warning("Animator '" + std::string(gameObject().name()) +
                         "': the engine has no AnimationSystem module, so nothing updates it.",
                     this);
    }
}

void Animator::onDisable() {
    if (system_) system_->remove(*this);
    // Only a note for the next onEnable, which does the reset.
    if (!keepStateOnDisable_) resetOnEnable_ = true;
}

void Animator::onDestroy() {
    if (system_) system_->remove(*this);
}

}  // namespace engine
