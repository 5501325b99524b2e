#pragma once
// Animator controller assets: parameters, layers, state machines of states
// that play clips or blend trees, and the transitions between them.
//
// JSON form (members not marked required are optional):
//
//   { "name": "Hero",
//     "parameters": [ { "name": "Forward", "type": "float", "default": 0 },   // float, int, bool, trigger
//                     { "name": "Jump", "type": "trigger" } ],
//     "clips": [ <clip objects, see AnimationClip.hpp> ],     // clips defined inside the controller
//     "layers": [ {                                           // required, at least one
//         "name": "Base Layer",                               // required
//         "weight": 1,                                        // the first layer always weighs 1
//         "blending": "override",                             // or "additive"
//         "mask": [ "hips/spine" ],                           // bones (and all below them) the layer moves; empty: all
//         "ikPass": true,                                     // call the IK handlers for this layer
//         "stateMachine": {                                   // required
//             "defaultState": "Idle",                         // a state or machine of this machine; default: the first state
//             "behaviours": [ "Game.SomeBehaviour" ],
//             "states": [ { "name": "Idle",                   // required, unique in its machine
//                           "clip": "Idle",                   // a clip of "clips", else a clip resource path
//                           "blendTree": { ... },             // instead of "clip"; neither: an empty state
//                           "speed": 1, "speedParameter": "ShootSpeed", "tag": "",
//                           "behaviours": [ ... ],
//                           "transitions": [ <transition> ] } ],
//             "stateMachines": [ { "name": "Air", <machine members> } ],
//             "anyStateTransitions": [ <transition> ] } } ] }
//
//   transition: { "to": "Run",                   // required: a state or machine (see below)
//                 "conditions": [ { "parameter": "Forward", "mode": "Greater", "threshold": 0.1 } ],
//                 "hasExitTime": false, "exitTime": 0.75,
//                 "duration": 0.25, "fixedDuration": true,   // seconds, or a share of the source state's length
//                 "offset": 0,                                // normalised start time in the destination
//                 "canTransitionToSelf": false }             // any-state transitions only
//   condition modes: Greater, Less (float, int), Equals, NotEqual (int), If, IfNot (bool, trigger).
//   blend tree: { "type": "1D", "parameter": "Forward",
//                 "children": [ { "clip": "Walk", "threshold": 0 }, { "blendTree": {...}, "threshold": 1 } ] }
//               { "type": "2D", "parameters": [ "X", "Y" ],
//                 "children": [ { "clip": "Left", "position": [ -1, 0 ] }, ... ] }   // freeform cartesian
//
// A transition's "to" names, in this order of search: a state or machine of
// the machine it starts from (the layer's top machine for any-state
// transitions); a path from the top machine ("Air.Fall"); a state name that is
// unique in the layer. A transition to a machine enters it through its default.
//
// A malformed asset is refused as a whole with one error naming the file and
// the field; a behaviour class that is not registered is logged and skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/core/Object.hpp"
#include "engine/io/Json.hpp"
#include "engine/math/Vec2.hpp"

namespace engine {

class AnimatorController;
class Resources;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;  // animatorHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bools and triggers
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int destinationState = -1;         // index into the layer's states
    std::vector<int> enteredMachines;  // machines entered through their entry on the way, outer first
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Below 1: the transition may start each cycle when playback passes this
    // share of the cycle; from 1 on: once normalised time has reached it.
    float exitTime = 0.75f;
    float duration = 0.25f;  // seconds, or a share of the source state's length
    bool fixedDuration = true;
    float offset = 0.0f;  // normalised time at which the destination starts
    bool canTransitionToSelf = false;
};

enum class BlendTreeType { Simple1D, Freeform2D };

struct BlendTreeChild {
    int leaf = -1;           // a clip child: index into the state's leaves
    int tree = -1;           // a nested tree: index into the layer's trees
    float threshold = 0.0f;  // 1D
    Vec2 position;           // 2D
};

struct BlendTree {
    BlendTreeType type = BlendTreeType::Simple1D;
    int parameterX = -1;  // float parameters
    int parameterY = -1;
    std::vector<BlendTreeChild> children;  // 1D: by threshold
};

struct AnimatorState {
    std::string name;
    std::string fullPath;  // "<layer>.<machine>...<name>"
    std::string tag;
    int nameHash = 0, fullPathHash = 0, tagHash = 0;
    int machine = 0;  // the machine that holds it (index into the layer's machines)
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter multiplying the speed, -1 for none
    std::vector<int> leaves;  // clip slot of each clip the state can play
    int tree = -1;            // index into the layer's trees; -1 plays leaves[0] alone (or nothing)
    // Behaviours that hear this state: the enclosing machines' (outer first), then its own.
    std::vector<int> behaviourSlots;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorStateMachine {
    std::string name;
    std::string fullPath;
    int parent = -1;                  // -1 for the layer's top machine (index 0)
    int entryState = -1;              // the state its entry leads to
    std::vector<int> entryMachines;   // this machine, then the sub-machines its entry passes through
    std::vector<int> behaviourSlots;  // its own behaviours
};

enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    LayerBlending blending = LayerBlending::Override;
    std::vector<std::string> mask;
    bool ikPass = false;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateMachine> machines;  // [0] is the top machine
    std::vector<BlendTree> trees;
    std::vector<AnimatorTransition> anyStateTransitions;
    std::vector<std::string> behaviourClasses;  // class name of each behaviour slot
    int defaultState = 0;
    std::vector<int> defaultMachines;  // machines entered when the layer starts, outer first
    int maxLeaves = 0;                 // most leaves any state of the layer has
};

// One clip a controller plays, named after the clip ("DummyAction"); an
// override controller replaces slots by that name.
struct ClipSlot {
    std::string name;
    ClipRef clip;
};

// What an animator plays: a controller, or an override of one.
class RuntimeAnimatorController : public Object {
public:
    std::string_view name() const override { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The controller that defines the layers, states and parameters; null
    // when the controller this one overrides is gone.
    virtual const AnimatorController* definition() const = 0;
    // The clip played in `slot` of the definition's slots; null for an unknown slot.
    virtual ClipRef clip(int slot) const = 0;
    // Changes whenever the clip of some slot changes.
    virtual std::uint64_t version() const = 0;

protected:
    std::string name_;
};

class AnimatorController final : public RuntimeAnimatorController {
public:
    // Finds a clip that the controller names but does not define (a resource path); null when there is none.
    using ClipLookup = std::function<ClipRef(std::string_view reference)>;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<ClipSlot> slots;

    // Builds a controller from its JSON form; null after an error log that
    // names `source` and the field.
    static std::unique_ptr<AnimatorController> fromJson(const Json& json, std::string_view source,
                                                        const ClipLookup& lookup = {});
    static std::unique_ptr<AnimatorController> fromText(std::string_view text, std::string_view source,
                                                        const ClipLookup& lookup = {});
    // The controller resource at `path`, read once and shared; clips it does
    // not define are clip resources. Null after an error log.
    static AnimatorController* load(Resources& resources, std::string_view path);

    const AnimatorController* definition() const override { return this; }
    ClipRef clip(int slot) const override;
    std::uint64_t version() const override { return 0; }

    // Index of the parameter with that hash (the first one, should two
    // names share it), -1 when there is none.
    int parameterIndex(int hash) const;
    // Index of the first slot of that clip name, -1 when there is none.
    int slotIndex(std::string_view clipName) const;
    // Index of the layer of that name, -1 when there is none.
    int layerIndex(std::string_view name) const;

    // Called once the members are complete (fromJson does it).
    void finish();

private:
    // Open addressing over the parameter hashes, a power of two in size and
    // at most half full: (hash, index), index -1 for a free entry.
    std::vector<std::pair<int, int>> parameterByHash_;
};

}  // namespace engine
