/*
 * Turns a JSON description of an animator controller into an AnimatorController, and answers
 * lookups on the result by slot, name or parameter hash. Text is parsed by fromText and handed to
 * fromJson, where a ControllerReader fills parameters, then shared clips, then layers, and
 * finish() builds the derived tables. Within a layer, names of transition targets and default
 * states are queued while machines and states are read, and are turned into indexes once the whole
 * layer is known. Cross references are stored as indexes into vectors, so the order of those
 * vectors must not change afterwards. A failed read is logged and yields null, never a half-filled
 * controller.
 */
#include "engine/animation/AnimatorController.hpp"

#include <algorithm>
#include <map>

#include "engine/animation/AnimationAssets.hpp"
#include "engine/animation/AnimationJson.hpp"
#include "engine/animation/AnimatorStateInfo.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

namespace engine {

using animjson::AssetReader;
using animjson::AssetReadFailure;

// Any slot outside the table, including the -1 that slotIndex returns for an unknown name, gives a
// null clip instead of an out-of-range access.
ClipRef AnimatorController::clip(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(slot)].clip;
}

namespace {
// The first entry to probe for `hash` in a table of mask + 1 entries.
std::size_t firstProbe(int hash, std::size_t mask) {
    // The cast to unsigned makes the multiplication wrap instead of overflowing a signed int. The
    // mask must be a power of two minus one, so that the result covers the whole table: hash 1
    // gives 20737779 after the shift, which lands on entry 3 with mask 7.
    return static_cast<std::size_t>((static_cast<std::uint32_t>(hash) * 2654435769u) >> 7) & mask;
}
}  // namespace

// Looks the hash up by linear probing in the table that finish() builds; before finish() has run
// the table is empty and every hash gives -1. The loop has no bound of its own: it ends because
// the table is at most half full, so a free entry is always reached.
int AnimatorController::parameterIndex(int hash) const {
    if (parameterByHash_.empty()) return -1;
    const std::size_t mask = parameterByHash_.size() - 1;
    for (std::size_t i = firstProbe(hash, mask);; i = (i + 1) & mask) {
        const std::pair<int, int>& entry = parameterByHash_[i];
        // A negative index marks a free entry. The hash cannot serve as the mark, because free
        // entries hold 0 and 0 may also be a real hash.
        if (entry.second < 0) return -1;
        if (entry.first == hash) return entry.second;
    }
}

// Compares the clips' own names, not the keys they were requested by. A referenced clip and one
// written inline can share a name and still have two slots; the lower slot is returned then.
int AnimatorController::slotIndex(std::string_view clipName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == clipName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::layerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Rebuilds what is derived from parameters and layers, so it has to run again after either
// changes. Running it twice is harmless, since the table and the leaf counts start afresh each
// time.
void AnimatorController::finish() {
    // The size stays a power of two for the probe mask and at least twice the parameter count for
    // short probes: 4 parameters keep 8 entries, 5 need 10 and so get 16.
    std::size_t size = 8;
    while (size < 2 * parameters.size()) size *= 2;
    parameterByHash_.assign(size, {0, -1});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int hash = animatorHash(parameters[i].name);
        parameters[i].hash = hash;
        // Probing starts where parameterIndex will start and steps the same way; if the two ever
        // differed, stored parameters would no longer be found.
        std::size_t at = firstProbe(hash, mask);
        while (parameterByHash_[at].second >= 0 && parameterByHash_[at].first != hash) at = (at + 1) & mask;
        // Two names with one hash: the first keeps it.
        if (parameterByHash_[at].second < 0) parameterByHash_[at] = {hash, static_cast<int>(i)};
    }
    for (AnimatorLayer& layer : layers) {
        // Ends as the largest number of clips that any single state of the layer refers to. States
        // without a clip or tree have no leaves and do not raise it.
        layer.maxLeaves = 0;
        for (const AnimatorState& s : layer.states)
            layer.maxLeaves = std::max(layer.maxLeaves, static_cast<int>(s.leaves.size()));
    }
}

namespace {

// A transition or machine default whose target is looked up once the whole
// layer is read.
struct PendingTarget {
    int state = -1;       // owning state, -1 for an any-state transition
    int transition = -1;  // index in the owner's list
    // The machine whose direct children are searched first for the name: the one containing the
    // owning state, or the one declaring the any-state transition.
    int fromMachine = 0;
    std::string to;
    std::string path;  // field path of "to", for errors
};
// Queued only for machines that name a default state. The others get no entry, and entryOf then
// picks their first child.
struct PendingDefault {
    int machine = 0;
    std::string name;
    std::string path;
};

// What a machine holds directly.
struct MachineChildren {
    std::vector<int> states;
    std::vector<int> machines;
};

// Reads one controller from JSON in a single pass, with a second step per layer for names that may
// refer forward. It works on references to the reader, the controller and the clip lookup, so it
// must not outlive them. Errors reported through the fail calls are expected not to return:
// several methods end in one without a return value.
class ControllerReader {
public:
    ControllerReader(AssetReader& reader, AnimatorController& controller, const AnimatorController::ClipLookup& lookup)
        : r_(reader), c_(controller), lookup_(lookup) {}

    void read(const Json& json) {
        r_.expectObject(json);
        r_.checkMembers(json, {"name", "parameters", "clips", "layers"});
        c_.setName(r_.string(json, "name", r_.source()));
        // Parameters and shared clips must be in place before the layers, because parameterOf and
        // clipSlot resolve names at once and do not wait for later definitions.
        readParameters(json);
        readInlineClips(json);
        const Json& layers = r_.array(json, "layers");
        AssetReader::Scope at(r_, "layers");
        if (layers.empty()) r_.fail("needs at least one layer");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            AssetReader::Scope element(r_, i);
            // The flag marks the first layer, whose weight is fixed at 1 whatever the JSON says.
            readLayer(layers[i], i == 0);
        }
    }

private:
    void readParameters(const Json& json) {
        const Json& list = r_.array(json, "parameters");
        AssetReader::Scope at(r_, "parameters");
        for (std::size_t i = 0; i < list.size(); ++i) {
            AssetReader::Scope element(r_, i);
            const Json& p = list[i];
            r_.expectObject(p);
            r_.checkMembers(p, {"name", "type", "default"});
            AnimatorParameter param;
            param.name = r_.requireString(p, "name");
            for (const AnimatorParameter& other : c_.parameters) {
                if (other.name == param.name) r_.failAt("name", "parameter '" + param.name + "' is defined twice");
                // Parameters are looked up by hash at run time, so two different names with one
                // hash could not be told apart. Refusing them here means that finish() never has
                // to choose between two parameters of a controller read from JSON.
                if (animatorHash(other.name) == animatorHash(param.name))
                    r_.failAt("name", "parameters '" + other.name + "' and '" + param.name + "' have the same id");
            }
            const std::string type = r_.requireString(p, "type");
            if (type == "float") {
                param.type = AnimatorParameterType::Float;
                param.defaultFloat = r_.number(p, "default", 0.0f);
            } else if (type == "int") {
                param.type = AnimatorParameterType::Int;
                param.defaultInt = r_.integer(p, "default", 0);
            } else if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
                param.defaultBool = r_.boolean(p, "default", false);
            } else if (type == "trigger") {
                param.type = AnimatorParameterType::Trigger;
                param.defaultBool = r_.boolean(p, "default", false);
            } else {
                r_.failAt("type", "unknown parameter type '" + type + "' (expected float, int, bool or trigger)");
            }
            c_.parameters.push_back(std::move(param));
        }
    }

    // Only collects the shared definitions by name. A clip gets a slot when a state or blend tree
    // first uses it, so a definition that nothing refers to takes no slot.
    void readInlineClips(const Json& json) {
        const Json& list = r_.array(json, "clips");
        AssetReader::Scope at(r_, "clips");
        for (std::size_t i = 0; i < list.size(); ++i) {
            AssetReader::Scope element(r_, i);
            AnimationClip clip = animjson::readClip(r_, list[i]);
            if (inlineClips_.count(clip.name)) r_.failAt("name", "clip '" + clip.name + "' is defined twice");
            // The name is copied first because the clip is moved from while the arguments are
            // built; using clip.name as the key directly would store a moved-from string.
            std::string name = clip.name;
            inlineClips_.emplace(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
        }
    }

    // The slot of the clip named at the reader's current field.
    int clipSlot(const Json& value) {
        ClipRef clip;
        std::string key;
        if (value.is_object()) {
            AnimationClip inlineClip = animjson::readClip(r_, value);
            // For example, an object named "run" gets the key "\nrun" while the reference "run"
            // keeps its plain key, so the two end up in separate slots.
            key = "\n" + inlineClip.name;  // inline definitions never collide with references
            if (const auto it = slotByKey_.find(key); it != slotByKey_.end()) return it->second;
            clip = std::make_shared<const AnimationClip>(std::move(inlineClip));
        } else if (value.is_string()) {
            key = value.get<std::string>();
            if (key.empty()) r_.fail("must name a clip");
            if (const auto it = slotByKey_.find(key); it != slotByKey_.end()) return it->second;
            if (const auto it = inlineClips_.find(key); it != inlineClips_.end()) {
                clip = it->second;
            } else {
                // The lookup may be an empty function; then names that the document does not
                // define end in the error below.
                if (lookup_) clip = lookup_(key);
                if (!clip) r_.fail("clip '" + key + "' is neither defined in 'clips' nor a clip resource");
            }
        } else {
            r_.fail("expects a clip name or a clip object");
        }
        const int slot = static_cast<int>(c_.slots.size());
        c_.slots.push_back({clip->name, clip});
        slotByKey_.emplace(std::move(key), slot);
        return slot;
    }

    // Returns the parameter's index, or fails if it is unknown or its type is not in the allowed
    // list. Errors are reported at the reader's current field, so callers open a scope for that
    // field before calling.
    int parameterOf(const std::string& name, const std::vector<AnimatorParameterType>& allowed, std::string_view what) {
        for (std::size_t i = 0; i < c_.parameters.size(); ++i) {
            if (c_.parameters[i].name != name) continue;
            if (std::find(allowed.begin(), allowed.end(), c_.parameters[i].type) == allowed.end())
                r_.fail("parameter '" + name + "' cannot be used " + std::string(what));
            return static_cast<int>(i);
        }
        r_.fail("parameter '" + name + "' is not defined");
    }

    // Appends the owner's behaviour classes to the layer and returns their positions there. Each
    // mention gets its own slot, even when the same class is listed by several states or machines.
    std::vector<int> readBehaviours(AnimatorLayer& layer, const Json& owner) {
        std::vector<int> slots;
        const std::vector<std::string> names = r_.strings(owner, "behaviours");
        AssetReader::Scope at(r_, "behaviours");
        for (std::size_t i = 0; i < names.size(); ++i) {
            AssetReader::Scope element(r_, i);
            if (!StateMachineBehaviours::has(names[i])) {
                // This is reported but does not stop the load. Skipped names take no slot, so with
                // three names of which the second is unknown, the owner gets two consecutive
                // slots.
                r_.error("behaviour class '" + names[i] + "' is not registered; it is skipped");
                continue;
            }
            slots.push_back(static_cast<int>(layer.behaviourClasses.size()));
            layer.behaviourClasses.push_back(names[i]);
        }
        return slots;
    }

    void readLayer(const Json& json, bool first) {
        r_.expectObject(json);
        r_.checkMembers(json, {"name", "weight", "blending", "mask", "ikPass", "stateMachine"});
        AnimatorLayer layer;
        layer.name = r_.requireString(json, "name");
        if (c_.layerIndex(layer.name) >= 0) r_.failAt("name", "layer '" + layer.name + "' is defined twice");
        layer.weight = r_.number(json, "weight", 1.0f);
        if (layer.weight < 0.0f || layer.weight > 1.0f) r_.failAt("weight", "must lie in [0, 1]");
        // Overrides the value only after the range check, so a weight outside [0, 1] is still an
        // error on the first layer.
        if (first) layer.weight = 1.0f;
        const std::string blending = r_.string(json, "blending", "override");
        if (blending == "override") layer.blending = LayerBlending::Override;
        else if (blending == "additive") layer.blending = LayerBlending::Additive;
        else r_.failAt("blending", "unknown blending '" + blending + "' (expected override or additive)");
        layer.mask = r_.strings(json, "mask");
        layer.ikPass = r_.boolean(json, "ikPass", false);

        const auto machine = json.find("stateMachine");
        if (machine == json.end()) r_.failAt("stateMachine", "is required");
        // These lists hold indexes into the layer being read and must start empty for each one.
        // The clip maps are kept, since slots are shared by all layers.
        children_.clear();
        pendingTargets_.clear();
        pendingDefaults_.clear();
        {
            AssetReader::Scope at(r_, "stateMachine");
            // The top machine has no parent and takes the layer's name. It is the first to be
            // added, so it is always machine 0, which find and resolve count on.
            readMachine(layer, *machine, -1, layer.name);
        }
        // Has to come after the whole machine tree is read and before the layer is moved into the
        // controller.
        resolve(layer);
        c_.layers.push_back(std::move(layer));
    }

    // Reads a machine and, by recursion, the machines inside it. The machine is added before its
    // children, so that they can use its index and full path, and a parent always has a lower
    // index than its children. It is addressed by index throughout, because reading nested
    // machines can reallocate the vectors and would leave a reference dangling.
    int readMachine(AnimatorLayer& layer, const Json& json, int parent, const std::string& name) {
        r_.expectObject(json);
        r_.checkMembers(json, {"name", "defaultState", "behaviours", "states", "stateMachines", "anyStateTransitions"});
        const int index = static_cast<int>(layer.machines.size());
        {
            AnimatorStateMachine m;
            m.name = name;
            m.parent = parent;
            // Full paths start with the layer name: in layer "Base", machine "Jump" inside machine
            // "Air" gets "Base.Air.Jump".
            m.fullPath =
                parent < 0 ? layer.name : layer.machines[static_cast<std::size_t>(parent)].fullPath + "." + name;
            layer.machines.push_back(std::move(m));
            // Added together with the machine, so that children_[i] always describes
            // layer.machines[i].
            children_.emplace_back();
        }
        layer.machines[static_cast<std::size_t>(index)].behaviourSlots = readBehaviours(layer, json);
        if (r_.has(json, "defaultState")) {
            std::string def = r_.requireString(json, "defaultState");
            AssetReader::Scope at(r_, "defaultState");
            // The default may name a state or machine that has not been read yet, so only the name
            // is kept, with the field path for a later error.
            pendingDefaults_.push_back({index, std::move(def), r_.path()});
        }

        const Json& states = r_.array(json, "states");
        {
            AssetReader::Scope at(r_, "states");
            for (std::size_t i = 0; i < states.size(); ++i) {
                AssetReader::Scope element(r_, i);
                readState(layer, states[i], index);
            }
        }
        const Json& machines = r_.array(json, "stateMachines");
        {
            AssetReader::Scope at(r_, "stateMachines");
            for (std::size_t i = 0; i < machines.size(); ++i) {
                AssetReader::Scope element(r_, i);
                r_.expectObject(machines[i]);
                const std::string sub = r_.requireString(machines[i], "name");
                // Checked before descending, while the parent's list holds only its earlier
                // children. States are read before machines, so a clash between a state and a
                // machine is found here too.
                if (childNamed(layer, index, sub)) r_.failAt("name", "'" + sub + "' is defined twice in its machine");
                const int child = readMachine(layer, machines[i], index, sub);
                children_[static_cast<std::size_t>(index)].machines.push_back(child);
            }
        }
        // Guarantees entryOf a child to fall back on. A machine holding only other machines
        // passes, and since each of those must pass as well, every entry ends at a state.
        if (children_[static_cast<std::size_t>(index)].states.empty() &&
            children_[static_cast<std::size_t>(index)].machines.empty())
            r_.fail("a state machine needs at least one state");

        // Any-state transitions of all machines go into one list for the layer. Nested machines
        // have been read by now, so theirs come before those of the machine around them.
        const Json& any = r_.array(json, "anyStateTransitions");
        AssetReader::Scope at(r_, "anyStateTransitions");
        for (std::size_t i = 0; i < any.size(); ++i) {
            AssetReader::Scope element(r_, i);
            layer.anyStateTransitions.push_back(
                readTransition(any[i], -1, index, static_cast<int>(layer.anyStateTransitions.size())));
        }
        return index;
    }

    // States and machines share one set of names within their parent. That is why childOf can
    // return the first match without checking for a second.
    bool childNamed(const AnimatorLayer& layer, int machine, const std::string& name) const {
        const MachineChildren& kids = children_[static_cast<std::size_t>(machine)];
        for (int s : kids.states)
            if (layer.states[static_cast<std::size_t>(s)].name == name) return true;
        for (int m : kids.machines)
            if (layer.machines[static_cast<std::size_t>(m)].name == name) return true;
        return false;
    }

    // Builds the state locally and adds it to the layer and to its machine's children only at the
    // end.
    void readState(AnimatorLayer& layer, const Json& json, int machine) {
        r_.expectObject(json);
        r_.checkMembers(json,
                        {"name", "clip", "blendTree", "speed", "speedParameter", "tag", "behaviours", "transitions"});
        AnimatorState state;
        state.name = r_.requireString(json, "name");
        if (childNamed(layer, machine, state.name))
            r_.failAt("name", "'" + state.name + "' is defined twice in its machine");
        state.machine = machine;
        state.fullPath = layer.machines[static_cast<std::size_t>(machine)].fullPath + "." + state.name;
        state.tag = r_.string(json, "tag", {});
        state.nameHash = animatorHash(state.name);
        state.fullPathHash = animatorHash(state.fullPath);
        state.tagHash = animatorHash(state.tag);
        state.speed = r_.number(json, "speed", 1.0f);
        if (r_.has(json, "speedParameter")) {
            const std::string name = r_.requireString(json, "speedParameter");
            AssetReader::Scope at(r_, "speedParameter");
            state.speedParameter = parameterOf(name, {AnimatorParameterType::Float}, "as a speed (it must be a float)");
        }
        const bool hasClip = r_.has(json, "clip"), hasTree = r_.has(json, "blendTree");
        if (hasClip && hasTree) r_.fail("a state plays either a clip or a blend tree, not both");
        if (hasClip) {
            AssetReader::Scope at(r_, "clip");
            // A single clip is stored as the state's only leaf, so states with a clip and states
            // with a tree list their clips the same way. With neither, the state is accepted and
            // has no leaves.
            state.leaves.push_back(clipSlot(json.at("clip")));
        } else if (hasTree) {
            AssetReader::Scope at(r_, "blendTree");
            state.tree = readTree(layer, state, json.at("blendTree"));
        }
        state.behaviourSlots = readBehaviours(layer, json);

        // The index the state will have once it is added below. Nothing in between adds a state to
        // the layer, which keeps the index handed to its transitions correct.
        const int index = static_cast<int>(layer.states.size());
        const Json& transitions = r_.array(json, "transitions");
        {
            AssetReader::Scope at(r_, "transitions");
            for (std::size_t i = 0; i < transitions.size(); ++i) {
                AssetReader::Scope element(r_, i);
                state.transitions.push_back(
                    readTransition(transitions[i], index, machine, static_cast<int>(state.transitions.size())));
            }
        }
        layer.states.push_back(std::move(state));
        children_[static_cast<std::size_t>(machine)].states.push_back(index);
    }

    // Reads a tree and the trees nested in it, and returns its index in layer.trees. Nested trees
    // are added before the one that contains them, so the root of a state's tree comes last. All
    // of them append their clips to the same state's leaves, in document order.
    int readTree(AnimatorLayer& layer, AnimatorState& state, const Json& json) {
        r_.expectObject(json);
        r_.checkMembers(json, {"type", "parameter", "parameters", "children"});
        BlendTree tree;
        const std::string type = r_.requireString(json, "type");
        if (type == "1D") {
            tree.type = BlendTreeType::Simple1D;
            const std::string name = r_.requireString(json, "parameter");
            AssetReader::Scope at(r_, "parameter");
            tree.parameterX = parameterOf(name, {AnimatorParameterType::Float}, "to blend (it must be a float)");
        } else if (type == "2D") {
            tree.type = BlendTreeType::Freeform2D;
            const std::vector<std::string> names = r_.strings(json, "parameters");
            AssetReader::Scope at(r_, "parameters");
            if (names.size() != 2) r_.fail("a 2D blend tree needs two parameters");
            tree.parameterX = parameterOf(names[0], {AnimatorParameterType::Float}, "to blend (it must be a float)");
            tree.parameterY = parameterOf(names[1], {AnimatorParameterType::Float}, "to blend (it must be a float)");
        } else {
            r_.failAt("type", "unknown blend tree type '" + type + "' (expected 1D or 2D)");
        }
        const Json& children = r_.array(json, "children");
        {
            AssetReader::Scope at(r_, "children");
            if (children.empty()) r_.fail("a blend tree needs at least one child");
            for (std::size_t i = 0; i < children.size(); ++i) {
                AssetReader::Scope element(r_, i);
                const Json& c = children[i];
                r_.expectObject(c);
                r_.checkMembers(c, {"clip", "blendTree", "threshold", "position"});
                BlendTreeChild child;
                const bool hasClip = r_.has(c, "clip"), hasTree = r_.has(c, "blendTree");
                // Equal flags mean both or neither is present, and both cases are errors.
                if (hasClip == hasTree) r_.fail("a child has either a clip or a blend tree");
                if (hasClip) {
                    AssetReader::Scope clip(r_, "clip");
                    // A position in the state's leaves, not a controller slot: a clip used by two
                    // children takes two leaves that hold the same slot.
                    child.leaf = static_cast<int>(state.leaves.size());
                    state.leaves.push_back(clipSlot(c.at("clip")));
                } else {
                    AssetReader::Scope sub(r_, "blendTree");
                    child.tree = readTree(layer, state, c.at("blendTree"));
                }
                if (tree.type == BlendTreeType::Simple1D) {
                    child.threshold = r_.requireNumber(c, "threshold");
                } else {
                    AssetReader::Scope position(r_, "position");
                    const auto p = c.find("position");
                    if (p == c.end()) r_.fail("is required");
                    if (!p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number())
                        r_.fail("expects [x, y]");
                    child.position = {static_cast<float>((*p)[0].get<double>()),
                                      static_cast<float>((*p)[1].get<double>())};
                }
                tree.children.push_back(child);
            }
        }
        // Children may be written in any order: thresholds 1, 0, 0.5 with leaves 0, 1, 2 end up as
        // leaves 1, 2, 0. The leaf numbers move along with the children, so state.leaves stays as
        // it is. Equal thresholds keep their document order.
        if (tree.type == BlendTreeType::Simple1D)
            std::stable_sort(
                tree.children.begin(), tree.children.end(),
                [](const BlendTreeChild& a, const BlendTreeChild& b) { return a.threshold < b.threshold; });
        layer.trees.push_back(std::move(tree));
        return static_cast<int>(layer.trees.size()) - 1;
    }

    // The index is the place the caller is about to give the transition in its owner's list; the
    // queued target finds the transition by it later, so the result must be appended right after
    // this call.
    AnimatorTransition readTransition(const Json& json, int ownerState, int machine, int index) {
        r_.expectObject(json);
        r_.checkMembers(json, {"to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration", "offset",
                               "canTransitionToSelf"});
        AnimatorTransition t;
        {
            std::string to = r_.requireString(json, "to");
            AssetReader::Scope at(r_, "to");
            // The path is taken while the scope for "to" is open, so that an error raised after
            // the layer is read still points at this field.
            pendingTargets_.push_back({ownerState, index, machine, std::move(to), r_.path()});
        }
        t.hasExitTime = r_.boolean(json, "hasExitTime", false);
        t.exitTime = r_.number(json, "exitTime", 0.75f);
        // Checked whether or not hasExitTime is set, so an unused negative value is refused as
        // well.
        if (t.exitTime < 0.0f) r_.failAt("exitTime", "must not be negative");
        t.duration = r_.number(json, "duration", 0.25f);
        if (t.duration < 0.0f) r_.failAt("duration", "must not be negative");
        t.fixedDuration = r_.boolean(json, "fixedDuration", true);
        t.offset = r_.number(json, "offset", 0.0f);
        t.canTransitionToSelf = r_.boolean(json, "canTransitionToSelf", false);

        const Json& conditions = r_.array(json, "conditions");
        AssetReader::Scope at(r_, "conditions");
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            AssetReader::Scope element(r_, i);
            const Json& c = conditions[i];
            r_.expectObject(c);
            r_.checkMembers(c, {"parameter", "mode", "threshold"});
            AnimatorCondition condition;
            const std::string mode = r_.requireString(c, "mode");
            // The mode decides which parameter types fit: Greater and Less take floats and ints,
            // Equals and NotEqual only ints, If and IfNot bools and triggers. Equals on a float is
            // therefore an error at load time.
            const std::vector<AnimatorParameterType> numbers = {AnimatorParameterType::Float,
                                                                AnimatorParameterType::Int};
            const std::vector<AnimatorParameterType> integers = {AnimatorParameterType::Int};
            const std::vector<AnimatorParameterType> flags = {AnimatorParameterType::Bool,
                                                              AnimatorParameterType::Trigger};
            std::vector<AnimatorParameterType> allowed;
            if (mode == "Greater") {
                condition.mode = ConditionMode::Greater;
                allowed = numbers;
            } else if (mode == "Less") {
                condition.mode = ConditionMode::Less;
                allowed = numbers;
            } else if (mode == "Equals") {
                condition.mode = ConditionMode::Equals;
                allowed = integers;
            } else if (mode == "NotEqual") {
                condition.mode = ConditionMode::NotEqual;
                allowed = integers;
            } else if (mode == "If") {
                condition.mode = ConditionMode::If;
                allowed = flags;
            } else if (mode == "IfNot") {
                condition.mode = ConditionMode::IfNot;
                allowed = flags;
            } else {
                r_.failAt("mode", "unknown condition mode '" + mode +
                                      "' (expected Greater, Less, Equals, NotEqual, If or IfNot)");
            }
            {
                const std::string name = r_.requireString(c, "parameter");
                AssetReader::Scope param(r_, "parameter");
                condition.parameter = parameterOf(name, allowed, "with mode " + mode);
            }
            condition.threshold = r_.number(c, "threshold", 0.0f);
            t.conditions.push_back(condition);
        }
        if (t.conditions.empty() && !t.hasExitTime)
            r_.warn("a transition without conditions or exit time is never taken");
        return t;
    }

    // --- resolving names, once the layer is read ---

    // The state or machine `name` as seen from `machine`: (state, -1), (-1, machine) or (-1, -1).
    std::pair<int, int> childOf(const AnimatorLayer& layer, int machine, std::string_view name) const {
        const MachineChildren& kids = children_[static_cast<std::size_t>(machine)];
        for (int s : kids.states)
            if (layer.states[static_cast<std::size_t>(s)].name == name) return {s, -1};
        for (int m : kids.machines)
            if (layer.machines[static_cast<std::size_t>(m)].name == name) return {-1, m};
        return {-1, -1};
    }

    // Tries three readings of the name in turn: a direct child of the machine the transition
    // belongs to, a dotted path from the top machine, and a state name that is unique in the
    // layer. The nearest match wins, so a sibling called "Idle" is taken even when other machines
    // have an "Idle" too. The path argument only serves error messages.
    std::pair<int, int> find(const AnimatorLayer& layer, int fromMachine, const std::string& to,
                             const std::string& path) {
        if (auto hit = childOf(layer, fromMachine, to); hit.first >= 0 || hit.second >= 0) return hit;
        // A dotted path from the top machine.
        int machine = 0;
        std::string_view rest = to;
        // With "Air.Jump.Land", "Air" and "Jump" must each be a machine inside the one before, and
        // "Land" may be a state or a machine. The walk starts at the children of the top machine,
        // so the layer name that opens a fullPath is not written here. A step that fails leaves
        // the loop for the search by plain name.
        while (true) {
            const std::size_t dot = rest.find('.');
            const std::string_view part = rest.substr(0, dot);
            const auto hit = childOf(layer, machine, part);
            if (dot == std::string_view::npos) {
                if (hit.first >= 0 || hit.second >= 0) return hit;
                break;
            }
            if (hit.second < 0) break;
            machine = hit.second;
            rest = rest.substr(dot + 1);
        }
        int found = -1;
        // This search covers states only; a machine has to be named as a sibling or by its path.
        // The loop runs on after a hit in order to notice a second state of that name.
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            if (layer.states[s].name != to) continue;
            if (found >= 0) r_.failAtPath(path, "state name '" + to + "' is ambiguous; give its path");
            found = static_cast<int>(s);
        }
        if (found >= 0) return {found, -1};
        r_.failAtPath(path, "no state or state machine '" + to + "' in layer '" + layer.name + "'");
    }

    // The state the entry of `machine` leads to, filling its entry chain.
    int entryOf(AnimatorLayer& layer, int machine) {
        AnimatorStateMachine& m = layer.machines[static_cast<std::size_t>(machine)];
        // Already worked out, possibly as part of an enclosing machine's chain, since resolve
        // starts at the top.
        if (m.entryState >= 0) return m.entryState;
        int state = -1, sub = -1;
        const auto def = std::find_if(pendingDefaults_.begin(), pendingDefaults_.end(),
                                      [machine](const PendingDefault& d) { return d.machine == machine; });
        if (def != pendingDefaults_.end()) {
            std::tie(state, sub) = childOf(layer, machine, def->name);
            if (state < 0 && sub < 0)
                r_.failAtPath(def->path, "'" + def->name + "' is not a state or machine of this state machine");
        } else {
            const MachineChildren& kids = children_[static_cast<std::size_t>(machine)];
            // Without a named default, the first state in the document is entered. A nested
            // machine is chosen only if there are no direct states, even when it is written first.
            if (!kids.states.empty()) state = kids.states.front();
            else sub = kids.machines.front();
        }
        std::vector<int> chain{machine};
        if (sub >= 0) {
            state = entryOf(layer, sub);
            const std::vector<int>& inner = layer.machines[static_cast<std::size_t>(sub)].entryMachines;
            chain.insert(chain.end(), inner.begin(), inner.end());
        }
        AnimatorStateMachine& again = layer.machines[static_cast<std::size_t>(machine)];
        again.entryState = state;
        again.entryMachines = std::move(chain);
        return state;
    }

    // Turns the queued names of one layer into indexes. Entries come first, because a transition
    // that leads to a machine copies that machine's entry state and chain.
    void resolve(AnimatorLayer& layer) {
        for (std::size_t m = 0; m < layer.machines.size(); ++m) entryOf(layer, static_cast<int>(m));
        layer.defaultState = layer.machines[0].entryState;
        layer.defaultMachines = layer.machines[0].entryMachines;

        for (const PendingTarget& p : pendingTargets_) {
            const auto [state, machine] = find(layer, p.fromMachine, p.to, p.path);
            AnimatorTransition& t = p.state < 0 ? layer.anyStateTransitions[static_cast<std::size_t>(p.transition)]
                                                : layer.states[static_cast<std::size_t>(p.state)]
                                                      .transitions[static_cast<std::size_t>(p.transition)];
            if (state >= 0) {
                t.destinationState = state;
            } else {
                // Going to a machine means going to the state it enters. The machines passed on
                // the way are recorded with the transition, which is not done when a state is
                // named directly.
                t.destinationState = layer.machines[static_cast<std::size_t>(machine)].entryState;
                t.enteredMachines = layer.machines[static_cast<std::size_t>(machine)].entryMachines;
            }
        }

        // Each state hears the behaviours of its enclosing machines, outer first, then its own.
        for (AnimatorState& s : layer.states) {
            std::vector<int> machines;
            // Collects the machines from the inside out; the loop below walks them backwards to
            // get the outer ones first.
            for (int m = s.machine; m >= 0; m = layer.machines[static_cast<std::size_t>(m)].parent)
                machines.push_back(m);
            std::vector<int> slots;
            for (auto it = machines.rbegin(); it != machines.rend(); ++it) {
                const std::vector<int>& own = layer.machines[static_cast<std::size_t>(*it)].behaviourSlots;
                slots.insert(slots.end(), own.begin(), own.end());
            }
            // For a state with slot 5 in a machine with slot 3, inside a top machine with slot 0,
            // the list becomes {0, 3, 5}. Machine slots are shared: every state below a machine
            // refers to the same ones.
            slots.insert(slots.end(), s.behaviourSlots.begin(), s.behaviourSlots.end());
            s.behaviourSlots = std::move(slots);
        }
    }

    AssetReader& r_;
    AnimatorController& c_;
    const AnimatorController::ClipLookup& lookup_;
    // Clips defined in the document's "clips" list, by name; they have no slot until clipSlot
    // meets a reference to them.
    std::map<std::string, ClipRef, std::less<>> inlineClips_;
    // Slots already handed out, by the key clipSlot forms: the name as written for a reference, or
    // a newline and the clip's name for an inline object.
    std::map<std::string, int, std::less<>> slotByKey_;
    std::vector<MachineChildren> children_;
    std::vector<PendingTarget> pendingTargets_;
    std::vector<PendingDefault> pendingDefaults_;
};

}  // namespace

// The caller owns the result and gets null if the content is refused. The lookup is needed only
// during the call, as the clips it returns are kept in the slots.
std::unique_ptr<AnimatorController> AnimatorController::fromJson(const Json& json, std::string_view source,
                                                                 const ClipLookup& lookup) {
    auto controller = std::make_unique<AnimatorController>();
    AssetReader reader(source);
    try {
        ControllerReader(reader, *controller, lookup).read(json);
    } catch (const AssetReadFailure& failure) {
        log::error(failure.what());
        return nullptr;
    }
    // Needed before the controller is handed out, because parameterIndex finds nothing until the
    // hash table exists.
    controller->finish();
    return controller;
}

std::unique_ptr<AnimatorController> AnimatorController::fromText(std::string_view text, std::string_view source,
                                                                 const ClipLookup& lookup) {
    JsonParseResult parsed = tryParseJson(text);
    if (!parsed) {
        // An empty source is shown as "JSON" in this message only; fromJson receives it unchanged.
        log::error(std::string(source.empty() ? "JSON" : source) + ": not valid JSON: " + parsed.error);
        return nullptr;
    }
    return fromJson(*parsed.value, source, lookup);
}

// Registers the animation loaders on every call, before the request, so callers need no separate
// setup step.
AnimatorController* AnimatorController::load(Resources& resources, std::string_view path) {
    registerAnimationAssetLoaders(resources);
    return resources.loadAs<AnimatorController>(kAnimatorControllerAssetKind, path);
}

}  // namespace engine
