// The authored animator controllers and clips load cleanly and define every
// name the game code uses (content/animation/AnimatorNames.hpp), no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/animation/AnimatorNames.hpp"
#include "content/tests/AnimationContentFixture.hpp"
#include "engine/animation/AnimationAssets.hpp"
#include "engine/animation/AnimationClip.hpp"
#include "engine/animation/AnimatorOverrideController.hpp"
#include "engine/animation/StateMachineBehaviour.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/Resources.hpp"

using namespace content::animator;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::LogLevel;

namespace {

struct ControllerNames {
    const char* label;
    std::string_view path;
    std::span<const ParameterName> parameters;
    std::span<const StateName> states;
    std::span<const std::string_view> events;
    std::span<const std::string_view> behaviours;
};

const ControllerNames kControllers[] = {
    {"hero", hero::kController, hero::kParameters, hero::kStates, hero::kEvents, hero::kBehaviours},
    {"calm NPC", npc::kCalmController, npc::kCalmParameters, {}, {}, {}},
    {"smart NPC", npc::kSmartController, npc::kSmartParameters, {}, npc::kSmartEvents, npc::kSmartBehaviours},
    {"boss", boss::kController, boss::kParameters, boss::kStates, boss::kEvents, {}},
    {"get-up", getup::kController, getup::kParameters, getup::kStates, {}, {}},
};

AnimatorParameterType typeOf(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Float: return AnimatorParameterType::Float;
        case ParameterKind::Int: return AnimatorParameterType::Int;
        case ParameterKind::Bool: return AnimatorParameterType::Bool;
        case ParameterKind::Trigger: return AnimatorParameterType::Trigger;
    }
    return AnimatorParameterType::Float;
}

bool layerHasState(const engine::AnimatorLayer& layer, std::string_view name) {
    return std::any_of(layer.states.begin(), layer.states.end(),
                       [&](const engine::AnimatorState& s) { return s.name == name; });
}

// Every behaviour class a controller file names, with the machine or state naming it.
void collectBehaviours(const engine::Json& machine, const std::string& path,
                       std::vector<std::pair<std::string, std::string>>& out) {
    for (const engine::Json& b : machine.value("behaviours", engine::Json::array()))
        out.emplace_back(path, b.get<std::string>());
    for (const engine::Json& s : machine.value("states", engine::Json::array())) {
        const std::string statePath = path + "." + s.at("name").get<std::string>();
        for (const engine::Json& b : s.value("behaviours", engine::Json::array()))
            out.emplace_back(statePath, b.get<std::string>());
    }
    for (const engine::Json& m : machine.value("stateMachines", engine::Json::array()))
        collectBehaviours(m, path + "." + m.at("name").get<std::string>(), out);
}

class AnimatorAssets : public animcontent::AnimationContentTest {
protected:
    engine::Json fileJson(std::string_view path) {
        const std::optional<std::string> text = engine.resources().loadText(path);
        if (!text) throw std::runtime_error("no resource " + std::string(path));
        return engine::parseJson(*text);
    }
    std::vector<std::pair<std::string, std::string>> behavioursNamed(std::string_view path) {
        const engine::Json json = fileJson(path);
        std::vector<std::pair<std::string, std::string>> out;
        for (const engine::Json& layer : json.at("layers"))
            collectBehaviours(layer.at("stateMachine"), layer.at("name").get<std::string>(), out);
        return out;
    }
};

}  // namespace

// Each controller loads without a warning; its only errors are behaviour
// classes of the names table that the game has not registered (yet).
TEST_F(AnimatorAssets, EveryAuthoredControllerLoadsCleanly) {
    for (const ControllerNames& k : kControllers) {
        SCOPED_TRACE(k.label);
        log.clear();
        const AnimatorController* c = AnimatorController::load(engine.resources(), k.path);
        ASSERT_NE(c, nullptr) << (log.texts(LogLevel::Error).empty() ? "" : log.texts(LogLevel::Error).front());
        EXPECT_EQ(log.count(LogLevel::Warning), 0u) << log.texts(LogLevel::Warning).front();
        std::size_t expectedErrors = 0;
        for (const auto& [where, cls] : behavioursNamed(k.path)) {
            if (engine::StateMachineBehaviours::has(cls)) continue;
            ++expectedErrors;
            EXPECT_TRUE(log.hasContaining(LogLevel::Error, "behaviour class '" + cls + "' is not registered")) << where;
        }
        EXPECT_EQ(log.count(LogLevel::Error), expectedErrors);
        for (std::size_t s = 0; s < c->slots.size(); ++s)
            EXPECT_NE(c->clip(static_cast<int>(s)), nullptr) << c->slots[s].name;
    }
}

TEST_F(AnimatorAssets, EachControllerHasExactlyTheParametersOfTheNamesTable) {
    for (const ControllerNames& k : kControllers) {
        SCOPED_TRACE(k.label);
        const AnimatorController& c = controller(k.path);
        std::set<std::string> named;
        for (const ParameterName& p : k.parameters) {
            named.insert(std::string(p.name));
            const int index = c.parameterIndex(engine::animatorHash(p.name));
            ASSERT_GE(index, 0) << "missing parameter " << p.name;
            EXPECT_EQ(c.parameters[static_cast<std::size_t>(index)].type, typeOf(p.kind)) << p.name;
        }
        for (const engine::AnimatorParameter& p : c.parameters)
            EXPECT_TRUE(named.count(p.name)) << "parameter " << p.name << " is not in the names table";
        EXPECT_EQ(named.size(), k.parameters.size()) << "a name is listed twice";
    }
}

// The defaults the game relies on before it first writes a parameter.
TEST_F(AnimatorAssets, ParametersStartAtNeutralValues) {
    struct Case {
        std::string_view controller, parameter;
        float value;  // float, int or bool as a number
    };
    const Case cases[] = {
        {hero::kController, hero::param::kOnGround, 1},  // a new body stands
        {hero::kController, hero::param::kMelee, -2},    // no attack
        {hero::kController, hero::param::kRangedWeaponType, -1},
        {hero::kController, hero::param::kVehicleType, -1},
        {hero::kController, hero::param::kMeleeWeaponAttackSpeed, 1},  // speed multipliers play at 1
        {hero::kController, hero::param::kGroundedSpeedMultiplier, 1},
        {hero::kController, hero::param::kShootSpeed, 1},
        {npc::kSmartController, npc::param::kOnGround, 1},
        {npc::kSmartController, npc::param::kMelee, -2},
        {npc::kSmartController, npc::param::kShootSpeed, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.controller) + " " + std::string(k.parameter));
        const AnimatorController& c = controller(k.controller);
        const int index = c.parameterIndex(engine::animatorHash(k.parameter));
        ASSERT_GE(index, 0);
        const engine::AnimatorParameter& p = c.parameters[static_cast<std::size_t>(index)];
        const float value = p.type == AnimatorParameterType::Float ? p.defaultFloat
                            : p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt)
                                                                   : (p.defaultBool ? 1.0f : 0.0f);
        EXPECT_EQ(value, k.value);
    }
}

TEST_F(AnimatorAssets, TheStatesGameCodeTestsAreInTheirLayers) {
    for (const ControllerNames& k : kControllers) {
        SCOPED_TRACE(k.label);
        const AnimatorController& c = controller(k.path);
        for (const StateName& s : k.states) {
            const int layer = c.layerIndex(s.layer);
            ASSERT_GE(layer, 0) << "no layer " << s.layer;
            EXPECT_TRUE(layerHasState(c.layers[static_cast<std::size_t>(layer)], s.name)) << s.name;
        }
    }
    // The hero's rope and jump checks look at the first layer: those names must
    // be that layer's own and appear once, so no other state answers to them.
    const AnimatorController& h = controller(hero::kController);
    EXPECT_EQ(h.layers[0].name, kBaseLayer);
    EXPECT_GE(h.layerIndex(kUpperBodyLayer), 1);
    for (const StateName& s : hero::kStates) {
        const auto& states = h.layers[0].states;
        EXPECT_EQ(std::count_if(states.begin(), states.end(),
                                [&](const engine::AnimatorState& st) { return st.name == s.name; }),
                  1)
            << s.name;
    }
}

// Every method an authored clip calls is in the names table (so the game has a
// receiver for it), and every event of the table is called by some clip.
TEST_F(AnimatorAssets, ClipEventsAreExactlyTheMethodsOfTheNamesTable) {
    for (const ControllerNames& k : kControllers) {
        SCOPED_TRACE(k.label);
        const AnimatorController& c = controller(k.path);
        std::set<std::string> called;
        for (std::size_t s = 0; s < c.slots.size(); ++s)
            for (const engine::AnimationEvent& e : c.clip(static_cast<int>(s))->events) called.insert(e.method);
        std::set<std::string> named(k.events.begin(), k.events.end());
        EXPECT_EQ(called, named);
    }
}

// The behaviour classes the files name are in the table and sit where their
// work is: the shooting assistant on the state whose pace follows "ShootSpeed",
// the melee assistant on every melee attack, the forced-exit reset on the
// machine of vehicle exits.
TEST_F(AnimatorAssets, StateBehavioursSitOnTheStatesTheyServe) {
    struct Case {
        std::string_view controller;
        std::string_view behaviour;
        std::string_view where;  // full path of a state or machine, or "Melee attacks"
    };
    const Case cases[] = {
        {hero::kController, hero::behaviour::kShootingAssistant, "UpperBody.Shoot"},
        {hero::kController, hero::behaviour::kMeleeHitAssistant, "Melee attacks"},
        {npc::kSmartController, npc::behaviour::kShootingAssistant, "UpperBody.Shoot"},
        {npc::kSmartController, npc::behaviour::kMeleeHitAssistant, "Melee attacks"},
        {npc::kSmartController, npc::behaviour::kForceGetOutReset, "Base Layer.VehicleExit"},
    };
    for (const ControllerNames& k : kControllers) {
        std::set<std::string> allowed(k.behaviours.begin(), k.behaviours.end());
        for (const auto& [where, cls] : behavioursNamed(k.path))
            EXPECT_TRUE(allowed.count(cls)) << k.label << " " << where << ": " << cls;
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.controller) + " " + std::string(k.behaviour));
        const std::vector<std::pair<std::string, std::string>> named = behavioursNamed(k.controller);
        const AnimatorController& c = controller(k.controller);
        if (k.where == "Melee attacks") {
            // Each attack state, and only those: the selecting state must not start a second swing.
            int attacks = 0;
            for (const engine::AnimatorState& s : c.layers[0].states) {
                if (!s.fullPath.starts_with("Base Layer.Melee.")) continue;
                const bool carries =
                    std::count(named.begin(), named.end(), std::pair{s.fullPath, std::string(k.behaviour)}) == 1;
                EXPECT_EQ(carries, s.name != "Select") << s.fullPath;
                attacks += carries ? 1 : 0;
            }
            EXPECT_EQ(attacks, 22);
            continue;
        }
        EXPECT_EQ(std::count(named.begin(), named.end(), std::pair{std::string(k.where), std::string(k.behaviour)}), 1);
        if (k.where == "UpperBody.Shoot") {
            const engine::AnimatorLayer& arms = c.layers[static_cast<std::size_t>(c.layerIndex(kUpperBodyLayer))];
            const auto shoot = std::find_if(arms.states.begin(), arms.states.end(),
                                            [](const engine::AnimatorState& s) { return s.name == "Shoot"; });
            ASSERT_NE(shoot, arms.states.end());
            ASSERT_GE(shoot->speedParameter, 0);
            EXPECT_EQ(c.parameters[static_cast<std::size_t>(shoot->speedParameter)].name, hero::param::kShootSpeed);
            ASSERT_EQ(shoot->leaves.size(), 1u);
            const engine::ClipRef clip = c.clip(shoot->leaves[0]);
            EXPECT_TRUE(clip->loop);
            EXPECT_EQ(clip->length, 1.0f) << "one pass per attack delay at ShootSpeed = 1 / delay";
        }
    }
}

// The boss plays each attack through the placeholder slot; every attack clip
// keys its start, its shot and its end, in that order, inside the clip.
TEST_F(AnimatorAssets, TheBossAttacksReplaceThePlaceholderAndKeyTheirFrames) {
    AnimatorController& c = controller(boss::kController);
    const int slot = c.slotIndex(boss::kActionSlot);
    ASSERT_GE(slot, 0);
    const engine::AnimatorLayer& base = c.layers[0];
    const auto action = std::find_if(base.states.begin(), base.states.end(),
                                     [](const engine::AnimatorState& s) { return s.name == boss::state::kAction; });
    ASSERT_NE(action, base.states.end());
    EXPECT_EQ(action->leaves, std::vector<int>{slot}) << "the Action state plays the placeholder alone";

    std::vector<std::string_view> clips(std::begin(boss::kAttacks), std::end(boss::kAttacks));
    for (std::string_view path : clips) {
        SCOPED_TRACE(path);
        const engine::ClipRef attack = engine::AnimationClip::load(engine.resources(), path);
        ASSERT_NE(attack, nullptr);
        EXPECT_FALSE(attack->loop) << "an attack ends";
        std::vector<std::string> order;
        for (const engine::AnimationEvent& e : attack->events) {
            order.push_back(e.method);
            EXPECT_GT(e.time, 0.0f);
            EXPECT_LT(e.time, attack->length) << "EndAction must pass before the clip holds its last frame";
        }
        EXPECT_EQ(order, (std::vector<std::string>{"StartAction", "Action", "EndAction"}));
        engine::AnimatorOverrideController over(&c);
        EXPECT_TRUE(over.setClip(boss::kActionSlot, attack));
        EXPECT_EQ(over.clip(slot), attack);
    }
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0u);
}

// --- broken copies ------------------------------------------------------------------------

namespace {

// A copy of the authored animation folder in which a test breaks one file.
class BrokenAnimationCopy : public ::testing::Test {
protected:
    BrokenAnimationCopy() {
        folder = std::filesystem::temp_directory_path() /
                 ("anim-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::filesystem::copy(animcontent::resourcesFolder() / "Animation", folder / "Animation",
                              std::filesystem::copy_options::recursive);
    }
    ~BrokenAnimationCopy() override { std::filesystem::remove_all(folder); }

    std::string read(const std::string& file) {
        std::ifstream in(folder / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
    // Replaces the member at JSON pointer `at` of `file` (erases it when `value` is null).
    void change(const std::string& file, const char* at, const char* value) {
        engine::Json json = engine::parseJson(read(file));
        const engine::Json::json_pointer pointer(at);
        if (value) json[pointer] = engine::parseJson(value);
        else json[pointer.parent_pointer()].erase(pointer.back());
        write(file, engine::compactJson(json));
    }

    std::filesystem::path folder;
};

}  // namespace

// A broken controller or clip is refused with one error that names the file and
// the field; the game goes on with nothing to play and the other assets load.
TEST_F(BrokenAnimationCopy, ABrokenFileIsRefusedWithAnErrorNamingTheFileAndTheField) {
    struct Case {
        const char* file;
        const char* pointer;  // nullptr: the text is cut in half
        const char* value;
        const char* controller;  // the controller that stops loading
        const char* expected;    // the start of the first error
    };
    const Case cases[] = {
        {"Animation/Hero/HeroController.json", "/layers/0/stateMachine/defaultState", "\"Idle\"",
         "Animation/Hero/HeroController",
         "Animation/Hero/HeroController.json: field 'layers[0].stateMachine.defaultState': 'Idle' is not a state or "
         "machine of this state machine"},
        {"Animation/Hero/HeroController.json", "/parameters/0/type", "\"double\"", "Animation/Hero/HeroController",
         "Animation/Hero/HeroController.json: field 'parameters[0].type': unknown parameter type 'double'"},
        {"Animation/Hero/HeroController.json", "/layers", nullptr, "Animation/Hero/HeroController",
         "Animation/Hero/HeroController.json: field 'layers': needs at least one layer"},
        {"Animation/Boss/BossController.json", nullptr, nullptr, "Animation/Boss/BossController",
         "Animation/Boss/BossController.json: not valid JSON"},
        {"Animation/Hero/Clips/HeroRun.json", "/length", "-1", "Animation/Hero/HeroController",
         "Animation/Hero/Clips/HeroRun.json: field 'length': must be above 0"},
        {"Animation/Hero/Clips/ClimbLow.json", "/events/1/time", "5", "Animation/Hero/HeroController",
         "Animation/Hero/Clips/ClimbLow.json: field 'events[1].time': must lie within the clip"},
        {"Animation/Boss/Clips/DummyAction.json", "/events/0/method", "3", "Animation/Boss/BossController",
         "Animation/Boss/Clips/DummyAction.json: field 'events[0].method': "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.file) + (k.pointer ? k.pointer : " cut"));
        const std::string original = read(k.file);
        if (k.pointer) change(k.file, k.pointer, k.value);
        else write(k.file, original.substr(0, original.size() / 2));
        {
            engine::LogCapture log;
            engine::Resources resources(folder);
            engine::registerAnimationAssetLoaders(resources);
            EXPECT_EQ(AnimatorController::load(resources, k.controller), nullptr);
            // Behaviour classes still to be registered are reported on the way; the break is the first other error.
            std::vector<std::string> errors = log.texts(LogLevel::Error);
            std::erase_if(errors, [](const std::string& e) { return e.ends_with("is not registered; it is skipped"); });
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors[0].rfind(k.expected, 0), 0u) << errors[0];
            // The others are untouched by the break.
            const char* other = std::string_view(k.controller) == hero::kController ? "Animation/NPC/NpcCalmController"
                                                                                    : "Animation/Hero/HeroController";
            EXPECT_NE(AnimatorController::load(resources, other), nullptr);
        }
        write(k.file, original);
    }
}
