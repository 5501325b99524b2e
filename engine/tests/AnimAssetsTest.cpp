/*
 * Checks how animator controllers, clips and avatars are built from JSON: what a valid asset turns
 * into, and which log text a bad one leaves behind. Several tests start from kHero, as it stands
 * or with one or two members changed, and pass it through parse(). A LogCapture has to exist
 * before the load whose messages are examined. Names in the JSON become indices in the loaded
 * layer, so the tests follow those indices back to states, machines and trees. The last tests load
 * through Resources, from a folder that their fixture makes and deletes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/AnimatorController.hpp"
#include "engine/animation/Avatar.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

using namespace engine;

namespace {

// Has no callbacks of its own; it gives kHero a registered class to name. Without the registration
// below, the "behaviours" entries would be skipped with an error and the slot counts in the first
// test would not hold.
class Listening : public StateMachineBehaviour {};
ENGINE_STATE_MACHINE_BEHAVIOUR(Listening, "AssetsTest.Listening");

// A controller using every part of the format once.
const char* const kHero = R"({
  "name": "Hero",
  "parameters": [
    {"name": "Forward", "type": "float", "default": 0.5},
    {"name": "Kind", "type": "int", "default": 2},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Jump", "type": "trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 2, "loop": true},
    {"name": "Walk", "length": 1, "loop": true,
     "events": [{"time": 0.75, "method": "Land"}, {"time": 0.5, "method": "Step", "int": 1}]},
    {"name": "Run", "length": 0.5, "loop": true,
     "bones": [{"path": "Hips", "position": {"y": [[0, 1], [0.5, 1.1]]}}]}
  ],
  "layers": [
    {"name": "Base Layer",
     "stateMachine": {
       "defaultState": "Locomotion",
       "states": [
         {"name": "Idle", "clip": "Idle", "speed": 0.5, "speedParameter": "Forward"},
         {"name": "Locomotion",
          "blendTree": {"type": "1D", "parameter": "Forward",
                        "children": [{"clip": "Walk", "threshold": 1}, {"clip": "Idle", "threshold": 0},
                                     {"clip": "Run", "threshold": 2}]},
          "behaviours": ["AssetsTest.Listening"],
          "transitions": [{"to": "Air", "conditions": [{"parameter": "Jump", "mode": "If"}],
                           "duration": 0.5, "fixedDuration": false, "offset": 0.25}]}
       ],
       "stateMachines": [
         {"name": "Air", "defaultState": "Rise", "behaviours": ["AssetsTest.Listening"],
          "states": [{"name": "Rise", "transitions": [{"to": "Fall", "hasExitTime": true, "exitTime": 0.9}]},
                     {"name": "Fall", "tag": "Falling"}]}
       ],
       "anyStateTransitions": [{"to": "Air.Fall", "conditions": [{"parameter": "Grounded", "mode": "IfNot"},
                                                                 {"parameter": "Kind", "mode": "Equals", "threshold": 3}]}]
     }},
    {"name": "Arms", "weight": 0.5, "blending": "additive", "mask": ["Hips/Spine"], "ikPass": true,
     "stateMachine": {"states": [{"name": "Empty"}]}}
  ]
})";

// Gives each controller the same file name, which the expected log texts repeat as their
// "Test.json: " prefix. A null result means the asset was refused.
std::unique_ptr<AnimatorController> parse(const Json& json) { return AnimatorController::fromJson(json, "Test.json"); }

// Searches by full path, layer name included, because short names may repeat: "L.A" and "L.Sub.A"
// are both called A. The reference points into the layer, so the controller must outlive it.
const AnimatorState& stateNamed(const AnimatorLayer& layer, std::string_view name) {
    for (const AnimatorState& s : layer.states)
        if (s.fullPath == name) return s;
    // There is no state to return a reference to, so a wrong path ends the test with the name in
    // the message.
    throw std::runtime_error("no state " + std::string(name));
}

}  // namespace

TEST(AnimAssets, AControllerReadsEveryPartOfItsFormat) {
    // Declared before the parse, so that warnings and errors logged during it are counted.
    LogCapture log;
    const std::unique_ptr<AnimatorController> c = parse(parseJson(kHero));
    // The streamed text is evaluated on failure alone, so front() is not called on the empty error
    // list of a good run. ASSERT stops here because the lines below dereference c.
    ASSERT_NE(c, nullptr) << log.texts(LogLevel::Error).front();
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
    EXPECT_EQ(c->name(), "Hero");

    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Float);
    EXPECT_EQ(c->parameters[0].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[1].defaultInt, 2);
    EXPECT_TRUE(c->parameters[2].defaultBool);
    EXPECT_EQ(c->parameters[3].type, AnimatorParameterType::Trigger);
    // Jump has no "default" member, and a trigger then starts unset.
    EXPECT_FALSE(c->parameters[3].defaultBool);
    // The lookup goes by hash and gives the position in the parameter list: Grounded is third,
    // hence 2. An unknown name gives -1, which must be checked before it is used as an index.
    EXPECT_EQ(c->parameterIndex(animatorHash("Grounded")), 2);
    EXPECT_EQ(c->parameterIndex(animatorHash("Missing")), -1);

    // A clip used by two states has one slot.
    ASSERT_EQ(c->slots.size(), 3u);
    // The three slots are Idle, Walk and Run, although Idle is played both by its own state and by
    // the blend tree.
    EXPECT_EQ(c->slotIndex("Idle"), 0);
    const ClipRef walk = c->clip(c->slotIndex("Walk"));
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->events.size(), 2u);
    // In kHero, Land at 0.75 is written before Step at 0.5, so finding Step at index 0 proves the
    // sorting.
    EXPECT_EQ(walk->events[0].method, "Step") << "events are kept in time order";
    EXPECT_EQ(std::get<int>(walk->events[0].argument), 1);
    // Land carries no argument member; monostate is how such an event is told from one with an
    // int, float, string or bool.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(walk->events[1].argument));

    ASSERT_EQ(c->layers.size(), 2u);
    const AnimatorLayer& base = c->layers[0];
    // defaultState is an index into states. Locomotion is second in the JSON, so simply taking the
    // first state would fail here.
    EXPECT_EQ(base.states[static_cast<std::size_t>(base.defaultState)].name, "Locomotion");
    const AnimatorState& idle = stateNamed(base, "Base Layer.Idle");
    EXPECT_EQ(idle.speed, 0.5f);
    // The parameter name "Forward" has become its index, and 0 is a real parameter rather than a
    // mark for none.
    EXPECT_EQ(idle.speedParameter, 0);
    const AnimatorState& loco = stateNamed(base, "Base Layer.Locomotion");
    // tree is an index as well. The check comes first because a negative value cast to size_t
    // would turn into a huge index.
    ASSERT_GE(loco.tree, 0);
    const BlendTree& tree = base.trees[static_cast<std::size_t>(loco.tree)];
    ASSERT_EQ(tree.children.size(), 3u);
    // The children are written with thresholds 1, 0, 2 and come out as 0, 1, 2.
    EXPECT_EQ(tree.children[0].threshold, 0.0f) << "1D children are sorted by threshold";
    EXPECT_EQ(tree.children[2].threshold, 2.0f);
    // The maximum comes from Locomotion, whose tree holds three clips; the state Idle plays one,
    // and Rise and Fall none.
    EXPECT_EQ(base.maxLeaves, 3);

    // The transition to the machine "Air" enters it and lands in its default state.
    ASSERT_EQ(loco.transitions.size(), 1u);
    const AnimatorTransition& jump = loco.transitions[0];
    EXPECT_EQ(base.states[static_cast<std::size_t>(jump.destinationState)].fullPath, "Base Layer.Air.Rise");
    // Air alone is listed. Source and destination share the base machine, which is not left and so
    // not entered again.
    ASSERT_EQ(jump.enteredMachines.size(), 1u);
    EXPECT_EQ(base.machines[static_cast<std::size_t>(jump.enteredMachines[0])].fullPath, "Base Layer.Air");
    EXPECT_FALSE(jump.fixedDuration);
    EXPECT_EQ(jump.duration, 0.5f);
    EXPECT_EQ(jump.offset, 0.25f);
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_EQ(base.states[static_cast<std::size_t>(base.anyStateTransitions[0].destinationState)].fullPath,
              "Base Layer.Air.Fall");
    // Conditions keep their written order: index 0 tests Grounded, index 1 compares Kind with 3.
    EXPECT_EQ(base.anyStateTransitions[0].conditions[1].mode, ConditionMode::Equals);
    EXPECT_EQ(stateNamed(base, "Base Layer.Air.Fall").tagHash, animatorHash("Falling"));

    // The machine's behaviour hears its states; the state's own comes after it.
    EXPECT_EQ(stateNamed(base, "Base Layer.Air.Rise").behaviourSlots.size(), 1u);
    EXPECT_EQ(loco.behaviourSlots.size(), 1u);
    // Both entries in the JSON name the same class, yet there are two here: the list counts uses,
    // not distinct classes.
    EXPECT_EQ(base.behaviourClasses.size(), 2u);

    const AnimatorLayer& arms = c->layers[1];
    EXPECT_EQ(arms.weight, 0.5f);
    EXPECT_EQ(arms.blending, LayerBlending::Additive);
    EXPECT_EQ(arms.mask, std::vector<std::string>{"Hips/Spine"});
    EXPECT_TRUE(arms.ikPass);
    // The state Empty names neither a clip nor a blend tree. That is valid, and leaves it with
    // nothing to play.
    EXPECT_TRUE(arms.states[0].leaves.empty());
}

// Names in "to" are looked up among the siblings first, then as a path from
// the top machine, then as a state name unique in the layer.
TEST(AnimAssets, TransitionTargetsResolveSiblingsFirstThenPathsThenUniqueNames) {
    // The name A occurs both at the top and inside Sub, so the destination shows which lookup step
    // won. Deep occurs once, two machines down, where neither a sibling lookup from the top nor
    // the bare name as a path can reach it.
    const Json json = parseJson(R"({
      "layers": [{"name": "L", "stateMachine": {
        "states": [{"name": "A", "transitions": [{"to": "Sub.A", "hasExitTime": true},
                                                 {"to": "Deep", "hasExitTime": true},
                                                 {"to": "A", "hasExitTime": true}]}],
        "stateMachines": [{"name": "Sub",
          "states": [{"name": "A"}, {"name": "B", "transitions": [{"to": "A", "hasExitTime": true},
                                                                  {"to": "Inner", "hasExitTime": true}]}],
          "stateMachines": [{"name": "Inner", "states": [{"name": "Deep"}]}]}]}}]})");
    const std::unique_ptr<AnimatorController> c = parse(json);
    ASSERT_NE(c, nullptr);
    const AnimatorLayer& l = c->layers[0];
    // Follows transition i of a state, in written order, through its destination index to that
    // state's full path.
    const auto target = [&](const char* from, std::size_t i) {
        return l.states[static_cast<std::size_t>(stateNamed(l, from).transitions[i].destinationState)].fullPath;
    };
    struct Case {
        const char* from;
        std::size_t transition;
        const char* expected;
    };
    // Full paths begin with the layer name, while the "to" values leave it out: "Sub.A" in the
    // JSON is expected as "L.Sub.A".
    const Case cases[] = {
        {"L.A", 0, "L.Sub.A"},               // a path from the top
        {"L.A", 1, "L.Sub.Inner.Deep"},      // a unique state name
        {"L.A", 2, "L.A"},                   // a sibling (itself)
        {"L.Sub.B", 0, "L.Sub.A"},           // the sibling wins over the top's "A"
        {"L.Sub.B", 1, "L.Sub.Inner.Deep"},  // a sibling machine, entered at its default
    };
    for (const Case& k : cases) EXPECT_EQ(target(k.from, k.transition), k.expected) << k.from << " #" << k.transition;
}

// Twin is neither a sibling of X nor a path from the top, so the lookup reaches its last step and
// finds one in P and another in Q. The whole controller is refused, not just the transition.
TEST(AnimAssets, AnAmbiguousStateNameIsRefused) {
    LogCapture log;
    const Json json = parseJson(R"({"layers": [{"name": "L", "stateMachine": {
        "states": [{"name": "X", "transitions": [{"to": "Twin", "hasExitTime": true}]}],
        "stateMachines": [{"name": "P", "states": [{"name": "Twin"}]}, {"name": "Q", "states": [{"name": "Twin"}]}]}}]})");
    EXPECT_EQ(parse(json), nullptr);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error,
                                  "Test.json: field 'layers[0].stateMachine.states[0].transitions[0].to': state name "
                                  "'Twin' is ambiguous"));
}

// Each malformed asset is refused with one error naming the file and the field.
TEST(AnimAssets, AMalformedControllerIsRefusedWithAnErrorNamingTheField) {
    // One change to kHero and its outcome. A null expected text marks a change that must still
    // load.
    struct Case {
        const char* pointer;  // where the valid asset is changed
        const char* value;    // the JSON put there; nullptr erases the member
        const char* expected;
    };
    const std::string states = "layers[0].stateMachine.states";
    // Pointers use the written order, before any sorting: clips/1/events/0 is Land. Some changes
    // collide with what stays in place. Step already has an "int", so adding "float" gives it two
    // arguments, and the key [0, 3] meets the existing [0, 1] at time 0. Others break two rules at
    // once but must still log one error: renaming Locomotion to Idle also leaves "defaultState"
    // without a target, and a Walk length of 0 puts its events outside the clip.
    const Case cases[] = {
        {"/layers", "[]", "field 'layers': needs at least one layer"},
        {"/layers/0/stateMachine/states/1/transitions/0/conditions/0/mode", "\"Bigger\"",
         "field 'layers[0].stateMachine.states[1].transitions[0].conditions[0].mode': unknown condition mode 'Bigger'"},
        {"/layers/0/stateMachine/states/1/transitions/0/conditions/0/parameter", "\"Jmp\"",
         "field 'layers[0].stateMachine.states[1].transitions[0].conditions[0].parameter': parameter 'Jmp' is not "
         "defined"},
        {"/layers/0/stateMachine/states/1/transitions/0/conditions/0/parameter", "\"Forward\"",
         "conditions[0].parameter': parameter 'Forward' cannot be used with mode If"},
        {"/layers/0/stateMachine/anyStateTransitions/0/conditions/1/mode", "\"Greater\"",
         nullptr},  // valid: int and Greater
        {"/layers/0/stateMachine/states/1/transitions/0/to", "\"Swim\"",
         "field 'layers[0].stateMachine.states[1].transitions[0].to': no state or state machine 'Swim' in layer 'Base "
         "Layer'"},
        {"/layers/0/stateMachine/states/0/clip", "\"Crawl\"",
         "field 'layers[0].stateMachine.states[0].clip': clip 'Crawl' is neither defined in 'clips' nor a clip "
         "resource"},
        {"/clips/1/length", "0", "field 'clips[1].length': must be above 0"},
        {"/clips/1/events/0/time", "5", "field 'clips[1].events[0].time': must lie within the clip"},
        {"/clips/1/events/1/float", "2.5", "field 'clips[1].events[1]': an event takes at most one argument"},
        {"/clips/2/bones/0/position/y/1", "[0, 3]", "field 'clips[2].bones[0].position.y': has two keys at time 0"},
        {"/clips/2/bones/0/path", "\"\"", "field 'clips[2].bones[0].path': must not be empty"},
        {"/layers/0/stateMachine/states/1/name", "\"Idle\"",
         "field 'layers[0].stateMachine.states[1].name': 'Idle' is defined twice in its machine"},
        {"/layers/0/stateMachine/states/1/blendTree/parameter", "\"Kind\"",
         "field 'layers[0].stateMachine.states[1].blendTree.parameter': parameter 'Kind' cannot be used to blend"},
        {"/layers/0/stateMachine/states/0/speed", "\"fast\"",
         "field 'layers[0].stateMachine.states[0].speed': expects a number but holds a string"},
        {"/parameters/0/type", "\"double\"", "field 'parameters[0].type': unknown parameter type 'double'"},
        {"/parameters/1/name", "\"Forward\"", "field 'parameters[1].name': parameter 'Forward' is defined twice"},
        {"/layers/0/stateMachine", nullptr, "field 'layers[0].stateMachine': is required"},
        {"/layers/0/stateMachine/defaultState", "\"Nowhere\"",
         "field 'layers[0].stateMachine.defaultState': 'Nowhere' is not a state or machine of this state machine"},
        {"/layers/1/weight", "2", "field 'layers[1].weight': must lie in [0, 1]"},
        {"/layers/1/blending", "\"multiply\"", "field 'layers[1].blending': unknown blending 'multiply'"},
        {"/layers/1/stateMachine/states", "[]",
         "field 'layers[1].stateMachine': a state machine needs at least one state"},
        {"/layers/0/stateMachine/stateMachines/0/states/0/transitions/0/exitTime", "-1",
         "field 'layers[0].stateMachine.stateMachines[0].states[0].transitions[0].exitTime': must not be negative"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pointer);
        // Parsed anew for each case, so that no change carries over into the next.
        Json json = parseJson(kHero);
        const Json::json_pointer at(k.pointer);
        // Assigning through the pointer replaces a member or adds a missing one, such as "float"
        // on the Step event. Removal has to go through the parent, by key, so the erased value
        // must be a member of an object, as "stateMachine" is.
        if (k.value) json[at] = parseJson(k.value);
        else json[at.parent_pointer()].erase(at.back());
        // A new capture per case starts the error count at zero.
        LogCapture log;
        const std::unique_ptr<AnimatorController> c = parse(json);
        if (!k.expected) {
            EXPECT_NE(c, nullptr);
            continue;
        }
        EXPECT_EQ(c, nullptr);
        const std::vector<std::string> errors = log.texts(LogLevel::Error);
        // A refused asset logs one error and no follow-up errors. ASSERT also guards errors[0]
        // below; it leaves the whole test function, so the cases after a failing one do not run.
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match at the very start alone, which makes this a prefix test.
        EXPECT_EQ(errors[0].rfind("Test.json: ", 0), 0u) << errors[0];
        // The expected text may start anywhere in the message, since one case gives just the tail
        // of the field path.
        EXPECT_NE(errors[0].find(k.expected), std::string::npos) << errors[0];
    }
}

// Uses fromText, which takes raw text, so the failure comes before there is any field to name. The
// second argument is the file name that opens the message, and the comparison stops after "not
// valid JSON" so that details following it may differ.
TEST(AnimAssets, TextThatIsNotJsonIsRefusedWithTheFileName) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::fromText("{\"layers\": [", "Controllers/Broken.json"), nullptr);
    EXPECT_EQ(AnimationClip::fromText("not json", "Animations/Broken.json"), nullptr);
    const std::vector<std::string> errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Controllers/Broken.json: not valid JSON", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Animations/Broken.json: not valid JSON", 0), 0u) << errors[1];
}

// Neither problem refuses the asset, but they differ in level: a misspelt member is a warning, a
// behaviour class that cannot be created is an error.
TEST(AnimAssets, UnknownMembersWarnAndUnregisteredBehavioursAreSkipped) {
    Json json = parseJson(kHero);
    json["layers"][0]["stateMachine"]["states"][1]["transitions"][0]["hasExitTme"] = true;
    json["layers"][0]["stateMachine"]["states"][0]["behaviours"] = Json::array({"AssetsTest.Nobody"});
    LogCapture log;
    const std::unique_ptr<AnimatorController> c = parse(json);
    ASSERT_NE(c, nullptr) << "both problems leave a playable controller";
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "Test.json: field 'layers[0].stateMachine.states[1].transitions[0]': unknown member "
                        "'hasExitTme' is ignored"));
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "Test.json: field 'layers[0].stateMachine.states[0].behaviours[0]': behaviour class "
                        "'AssetsTest.Nobody' is not registered; it is skipped"));
    // The skipped behaviour leaves no empty slot behind that playback would have to step over.
    EXPECT_TRUE(stateNamed(c->layers[0], "Base Layer.Idle").behaviourSlots.empty());
}

// A curve key is either a [time, value] pair or an object with tangents; the clip below uses one
// form for each curve.
TEST(AnimAssets, ClipKeysAreLinearPairsOrHermiteKeys) {
    const std::optional<AnimationClip> clip = AnimationClip::fromJson(parseJson(R"({
        "name": "Bob", "length": 2,
        "root": {"position": {"z": [[2, 4], [0, 0], [1, 1]]},
                 "rotationY": [{"time": 0, "value": 0, "outTangent": 0}, {"time": 2, "value": 90, "inTangent": 0}]},
        "events": [{"time": 1, "method": "Say", "string": "hi"}, {"time": 0, "method": "Flag", "bool": true},
                   {"time": 2, "method": "Scale", "float": 1.5}]})"),
                                                                      "Bob.json");
    ASSERT_TRUE(clip.has_value());
    // Pairs are joined by straight lines, whatever order they came in.
    const Curve& z = *clip->root.position.z;
    // The sorted keys are (0, 0), (1, 1) and (2, 4). At 1.5 the value is halfway from 1 to 4, so
    // 2.5.
    EXPECT_FLOAT_EQ(z.evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(z.evaluate(1.5f), 2.5f);
    // Flat Hermite tangents ease in and out: halfway is half the value, a quarter in is less than a quarter.
    const Curve& yaw = *clip->root.rotationY;
    // With flat tangents the share of the way is 3t² - 2t³. Time 1 of 2 gives t = 0.5 and half of
    // 90. Time 0.5 gives t = 0.25, a share of 0.156 and about 14 degrees, below the 22.5 of a
    // straight line.
    EXPECT_FLOAT_EQ(yaw.evaluate(1.0f), 45.0f);
    EXPECT_LT(yaw.evaluate(0.5f), 22.5f);
    ASSERT_EQ(clip->events.size(), 3u);
    // Sorted by time, the events are Flag, Say and Scale. Times 0 and 2 are accepted, so both ends
    // of the clip count as inside it. std::get throws if the argument was stored as another type.
    EXPECT_EQ(std::get<bool>(clip->events[0].argument), true);
    EXPECT_EQ(std::get<std::string>(clip->events[1].argument), "hi");
    EXPECT_EQ(std::get<float>(clip->events[2].argument), 1.5f);
}

TEST(AnimAssets, AvatarsMapHumanBoneNamesAndRefuseUnknownOnes) {
    LogCapture log;
    const AvatarRef avatar = Avatar::fromJson(
        parseJson(R"({"name": "A", "human": {"Hips": "Rig/Hips", "Head": "Rig/Hips/Head"}})"), "A.json");
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->isHuman());
    EXPECT_EQ(avatar->bonePath(HumanBone::Head), "Rig/Hips/Head");
    // A humanoid avatar need not map each bone; an unmapped one has an empty path.
    EXPECT_EQ(avatar->bonePath(HumanBone::LeftHand), "");
    // Leaving out "human" is valid and gives a non-human avatar, unlike the unknown bone name
    // below, which refuses the asset.
    EXPECT_FALSE(Avatar::fromJson(parseJson(R"({"name": "B"})"), "B.json")->isHuman());

    EXPECT_EQ(Avatar::fromJson(parseJson(R"({"human": {"Tail": "Rig/Tail"}})"), "C.json"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "C.json: field 'human.Tail': is not a humanoid bone name"));
    // Names and enum values must convert both ways without loss. The casts rely on the bones being
    // numbered from 0 without gaps.
    for (int i = 0; i < kHumanBoneCount; ++i)
        EXPECT_EQ(humanBoneFromName(humanBoneName(static_cast<HumanBone>(i))), static_cast<HumanBone>(i));
}

// --- from the resources folder ---------------------------------------------------------

namespace {

// Gives each test its own folder of resource files, named after the random seed and the running
// test.
class AnimResources : public ::testing::Test {
protected:
    AnimResources() {
        folder = std::filesystem::temp_directory_path() /
                 ("anim-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name can repeat between runs, so files left from an earlier one are removed before
        // the test writes its own.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "Controllers");
        std::filesystem::create_directories(folder / "Animations");
    }
    ~AnimResources() override { std::filesystem::remove_all(folder); }

    // A stream does not create folders, so the path must lie in one of the two made by the
    // constructor. The temporary stream closes at the end of the statement, and the file is
    // complete before a load reads it.
    void write(const std::string& path, const std::string& text) { std::ofstream(folder / path) << text; }

    std::filesystem::path folder;
};

const char* const kWalkClip = R"({"name": "Walk", "length": 1, "loop": true})";
// Has no "clips" list, so its clip names can be found as resource paths alone. Two states share
// one path, to show that they share a slot.
const char* const kUsesWalk = R"({"layers": [{"name": "Base", "stateMachine": {
    "states": [{"name": "Walk", "clip": "Animations/Walk"}, {"name": "Again", "clip": "Animations/Walk"}]}}]})";

}  // namespace

TEST_F(AnimResources, ControllersFindTheirClipsAmongTheResourcesAndAreShared) {
    write("Animations/Walk.json", kWalkClip);
    write("Controllers/Hero.json", kUsesWalk);
    Resources resources(folder);
    AnimatorController* c = AnimatorController::load(resources, "Controllers/Hero");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->slots.size(), 1u);
    EXPECT_EQ(c->slots[0].name, "Walk") << "a slot is named after its clip, not its path";
    // Loading the same path again gives the same object, so a change made through one pointer is
    // seen by the other users of that controller.
    EXPECT_EQ(AnimatorController::load(resources, "Controllers/Hero"), c);
    EXPECT_EQ(AnimationClip::load(resources, "Animations/Walk"), c->slots[0].clip) << "one clip object per path";
}

TEST_F(AnimResources, AMissingOrBrokenResourceIsLoggedAndGivesNothing) {
    write("Animations/Walk.json", R"({"name": "Walk", "length": -1})");
    write("Controllers/Hero.json", kUsesWalk);
    Resources resources(folder);
    LogCapture log;
    EXPECT_EQ(AnimatorController::load(resources, "Controllers/None"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "Animator controller 'Controllers/None' was not found"));
    // One load leaves two errors: the clip's own, for its negative length, and the controller's,
    // for a state whose clip could not be had. A broken clip therefore refuses the controller that
    // needs it.
    EXPECT_EQ(AnimatorController::load(resources, "Controllers/Hero"), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "Animations/Walk.json: field 'length': must be above 0"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Error,
                                  "Controllers/Hero.json: field 'layers[0].stateMachine.states[0].clip': clip "
                                  "'Animations/Walk' is neither defined"));
}
