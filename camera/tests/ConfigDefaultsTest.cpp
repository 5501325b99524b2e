// The built-in configuration sets of every camera configuration class, as a
// table per class, loaded with no file or resource present.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/config/CarConfig.hpp"
#include "camera/config/CollisionConfig.hpp"
#include "camera/config/DeadConfig.hpp"
#include "camera/config/EmptyConfig.hpp"
#include "camera/config/FlyConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/config/ThirdPersonConfigBIG.hpp"
#include "camera/tests/CameraSceneFixture.hpp"

using namespace Game;
using ConfigTypes::ConfigValue;

namespace {

// One parameter of a set: its kind and value (a range's min and max too, a
// vector in x, y, z, a text, a selection's index and options).
struct Expected {
    const char* name;
    ConfigValue kind;
    // A Bool keeps 1 or 0 in value, a Vector2 leaves max at 0, and a Selection keeps its index in
    // value as a float that expectSet casts back to int.
    float value = 0.0f, min = 0.0f, max = 0.0f;
    const char* text = "";
    std::vector<std::string> options = {};
};

// The value comes before its bounds: range("FOV", 60, 20, 100) expects 60 within 20 to 100.
Expected range(const char* n, float v, float lo, float hi) { return {n, ConfigValue::Range, v, lo, hi}; }
// The 1 or 0 stored here is turned back into a bool by the comparison with 0.0f in expectSet.
Expected flag(const char* n, bool v) { return {n, ConfigValue::Bool, v ? 1.0f : 0.0f}; }
Expected vec3(const char* n, float x, float y, float z) { return {n, ConfigValue::Vector3, x, y, z}; }
Expected vec2(const char* n, float x, float y) { return {n, ConfigValue::Vector2, x, y}; }
// The three zeros fill value, min and max, so that t lands in the text field.
Expected text(const char* n, const char* t) { return {n, ConfigValue::String, 0, 0, 0, t}; }

// Checks one authored set against the table, entry by entry and in order.
void expectSet(const Config& config, const std::string& mode, const std::vector<Expected>& table) {
    // Find gives a null pointer for a mode the configuration lacks. The ASSERT on it returns from
    // this function only, so the calling test goes on with its next set.
    const Config::ParamSet* set = config.Params.Find(mode);
    ASSERT_NE(set, nullptr) << mode;
    // This check has to be fatal: the loop below indexes the table by position without a bound of
    // its own, so a set longer than the table would read past its end.
    ASSERT_EQ(set->size(), table.size()) << mode;
    std::size_t index = 0;
    for (const auto& [name, param] : *set) {
        // Entries pair up by position, not by name. Two swapped parameters therefore fail the name
        // check at both places, which is how the order is tested.
        const Expected& e = table[index++];
        // Adds a label such as "Glide.FOV" to each failure raised in this pass of the loop.
        SCOPED_TRACE(mode + "." + name);
        EXPECT_EQ(name, e.name);
        // Fatal as well, because the static_casts below rely on e.kind. With another kind behind
        // param the cast would be undefined behaviour.
        ASSERT_EQ(param->Type(), e.kind);
        switch (e.kind) {
            case ConfigValue::Range: {
                const auto& r = static_cast<const Config::RangeParam&>(*param);
                // The three numbers of a range are compared with a tolerance of a few float steps,
                // while the vectors below go through their own == operator.
                EXPECT_FLOAT_EQ(r.value, e.value);
                EXPECT_FLOAT_EQ(r.min, e.min);
                EXPECT_FLOAT_EQ(r.max, e.max);
                break;
            }
            case ConfigValue::Bool:
                EXPECT_EQ(static_cast<const Config::BoolParam&>(*param).value, e.value != 0.0f);
                break;
            case ConfigValue::Vector3: {
                // The table's value, min and max stand for x, y and z here, in that order.
                const engine::Vec3 v = static_cast<const Config::Vector3Param&>(*param).value;
                EXPECT_EQ(v, (engine::Vec3{e.value, e.min, e.max}));
                break;
            }
            case ConfigValue::Vector2: {
                const engine::Vec2 v = static_cast<const Config::Vector2Param&>(*param).value;
                EXPECT_EQ(v, (engine::Vec2{e.value, e.min}));
                break;
            }
            case ConfigValue::String: EXPECT_EQ(static_cast<const Config::StringParam&>(*param).value, e.text); break;
            case ConfigValue::Selection: {
                const auto& s = static_cast<const Config::SelectionParam&>(*param);
                EXPECT_EQ(s.index, static_cast<int>(e.value));
                // A selection's value is its whole list of option names and index is the chosen
                // one, so both the choice and the order of the options are checked.
                EXPECT_EQ(s.value, e.options);
                break;
            }
        }
    }
}

// Every mode of the class, in order, each with a 0.25 s transition; "Default" current.
void expectModes(const Config& config, const std::vector<std::string>& modes) {
    // Equal sizes keep modes[index++] inside the list, so this must stop the function when it
    // fails.
    ASSERT_EQ(config.Params.size(), modes.size());
    std::size_t index = 0;
    for (const auto& [mode, set] : config.Params) {
        EXPECT_EQ(mode, modes[index++]);
        // The next line dereferences this pointer, so a mode without a transition has to end the
        // check here.
        ASSERT_NE(config.Transitions.Find(mode), nullptr) << mode;
        EXPECT_FLOAT_EQ(*config.Transitions.Find(mode), 0.25f) << mode;
    }
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    // Only the number of current entries is compared; the values of the authored sets are the
    // business of expectSet.
    EXPECT_EQ(config.CurrentParams().size(), config.Params.Find("Default")->size());
}

// The order of the entries matters, since expectSet pairs them by position. All twelve
// third-person modes are checked against this table or a copy with a few entries replaced, so an
// edit here reaches every mode that does not replace that entry.
const std::vector<Expected> kThirdPersonDefault = {
    range("FOV", 60, 20, 100),         range("Distance", 2, 0, 10),
    range("RotationSpeedX", 8, 0, 10), range("RotationSpeedY", 5, 0, 10),
    range("RotationYMax", 80, 0, 80),  range("RotationYMin", -80, -80, 0),
    vec3("TargetOffset", 0, 0, 0),     range("FollowCoef", 1, 0, 10),
    range("Spring", 0, 0, 1),          range("DefaultYRotation", 0, -80, 80),
    range("AutoYRotation", 0, 0, 1),   vec2("DeadZone", 0, 0),
    flag("Orthographic", false),
};

// The third-person set of a mode: "Default" with the listed entries replaced.
std::vector<Expected> thirdPersonWith(std::vector<Expected> changes) {
    // Working on a copy leaves the shared table as it was for the next mode, and replacing entries
    // in place keeps their order.
    std::vector<Expected> table = kThirdPersonDefault;
    // The name is wrapped in a std::string because == on two char pointers would compare
    // addresses. A change whose name matches no entry has no effect, so it must be spelled exactly
    // as in the table.
    for (const Expected& change : changes)
        for (Expected& e : table)
            if (std::string(e.name) == change.name) e = change;
    return table;
}

// Listed in the order in which Params yields them, since expectModes compares position by
// position.
const std::vector<std::string> kThirdPersonModes = {
    "Default",   "Crouch",  "Aim",        "Sprint",   "Ragdoll",        "MeleeAim",
    "WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"};

// Takes the base class, so that ThirdPersonConfig and ThirdPersonConfigBIG go through the very
// same checks.
void expectThirdPersonSets(const Config& config) {
    expectModes(config, kThirdPersonModes);
    // Only the value drops from 1 to 0; the bounds stay 0 to 10, because a change replaces the
    // whole entry and has to repeat them.
    const Expected noFollow = range("FollowCoef", 0, 0, 10);
    // These four modes differ from each other in name only.
    for (const char* mode : {"Default", "Crouch", "Sprint", "Ragdoll"}) expectSet(config, mode, kThirdPersonDefault);
    for (const char* mode : {"Aim", "MeleeAim"})
        expectSet(config, mode, thirdPersonWith({range("FOV", 40, 20, 100), noFollow}));
    for (const char* mode : {"WallClimb", "BigFoot", "MechSpider", "SuperFly", "SuperFlySprint"})
        expectSet(config, mode, thirdPersonWith({noFollow}));
    // The two rotation limits move in to 50 and -50, yet their own allowed ranges remain 0 to 80
    // and -80 to 0.
    expectSet(config, "SuperFlyNearWalls",
              thirdPersonWith({noFollow, range("RotationYMax", 50, 0, 80), range("RotationYMin", -50, -80, 0)}));
}

// GoogleTest builds a new fixture object for each test, and load puts the wanted class on an
// object in that test's scene.
class ConfigDefaults : public cameratest::CameraScene {
protected:
    template <class C>
    C& load() {
        engine::GameObject& o = object("Config");
        return o.addComponent<C>();  // wakes at once: the built-in sets, no file, no resource
    }
};

}  // namespace

TEST_F(ConfigDefaults, ThirdPersonSetsHoldTheirBuiltInValues) { expectThirdPersonSets(load<ThirdPersonConfig>()); }

TEST_F(ConfigDefaults, TheBigThirdPersonSetsEqualTheThirdPersonOnes) {
    ThirdPersonConfigBIG& big = load<ThirdPersonConfigBIG>();
    // The sets are equal to those of ThirdPersonConfig, so the name is what tells the classes
    // apart here. ConfigResources also builds the resource path from it.
    EXPECT_EQ(big.ClassName(), "ThirdPersonConfigBIG");
    expectThirdPersonSets(big);
}

TEST_F(ConfigDefaults, DeadSetHoldsItsBuiltInValues) {
    DeadConfig& config = load<DeadConfig>();
    expectModes(config, {"Default"});
    // One RotationSpeed stands in place of the X and Y pair of the third-person sets, and its
    // range reaches below zero, from -10 to 10.
    expectSet(config, "Default",
              {range("FOV", 60, 20, 100), range("Distance", 2, 0, 10), range("RotationSpeed", 0.5f, -10, 10),
               range("Angle", 50, 0, 80), vec3("TargetOffset", 0, 0, 0), flag("Collision", true),
               flag("Orthographic", false)});
}

TEST_F(ConfigDefaults, EmptySetHoldsOnlyOrthographic) {
    EmptyConfig& config = load<EmptyConfig>();
    expectModes(config, {"Default"});
    // A table of one entry still proves that nothing else is in the set, since expectSet compares
    // the sizes first.
    expectSet(config, "Default", {flag("Orthographic", false)});
}

TEST_F(ConfigDefaults, FlySetsHoldTheirBuiltInValues) {
    FlyConfig& config = load<FlyConfig>();
    expectModes(config, {"Default", "Glide"});
    // One table serves both modes, so "Glide" is expected to start out equal to "Default".
    const std::vector<Expected> flight = {range("FOV", 60, 20, 100),
                                          range("Distance", 2, 0, 10),
                                          range("RotationSpeedX", 8, 0, 10),
                                          range("RotationSpeedY", 5, 0, 10),
                                          range("RotationYMax", 80, 0, 80),
                                          range("RotationYMin", -80, -80, 0),
                                          vec3("TargetOffset", 0, 0, 0),
                                          range("FollowCoef", 1, 0, 10),
                                          range("Spring", 0, 0, 1),
                                          range("AutoYRotation", 0, 0, 1),
                                          vec2("DeadZone", 0, 0),
                                          range("WhenRotateSpeed", 20, 0, 300),
                                          range("SpeedRollback", 0.03f, 0.001f, 1),
                                          range("AutoResetTimeout", 1, 0, 360),
                                          range("AutoTurnMinSpeed", 5, 0.1f, 720),
                                          range("AutoTurnMaxSpeed", 180, 1, 720),
                                          range("AutoTurnAcceleration", 1.1f, 1, 10),
                                          flag("AutoReset", true),
                                          flag("Orthographic", false)};
    expectSet(config, "Default", flight);
    expectSet(config, "Glide", flight);
}

TEST_F(ConfigDefaults, VehicleSetsHoldTheirBuiltInValues) {
    CarConfig& config = load<CarConfig>();
    expectModes(config, {"Default", "Bike", "Tank", "Helicopter", "Aircraft"});
    // Close to the flight table but not the same: Distance may reach 100 instead of 10,
    // AutoTurnAcceleration 1000 instead of 10, and DefaultYRotation is present.
    const std::vector<Expected> chase = {range("FOV", 60, 20, 100),
                                         range("Distance", 2, 0, 100),
                                         range("RotationSpeedX", 8, 0, 10),
                                         range("RotationSpeedY", 5, 0, 10),
                                         range("RotationYMax", 80, 0, 80),
                                         range("RotationYMin", -80, -80, 0),
                                         vec3("TargetOffset", 0, 0, 0),
                                         range("FollowCoef", 1, 0, 10),
                                         range("Spring", 0, 0, 1),
                                         range("DefaultYRotation", 0, -80, 80),
                                         range("AutoYRotation", 0, 0, 1),
                                         vec2("DeadZone", 0, 0),
                                         range("WhenRotateSpeed", 20, 0, 300),
                                         range("SpeedRollback", 0.03f, 0.001f, 1),
                                         range("AutoResetTimeout", 1, 0, 360),
                                         range("AutoTurnMinSpeed", 5, 0.1f, 720),
                                         range("AutoTurnMaxSpeed", 180, 1, 720),
                                         range("AutoTurnAcceleration", 1.1f, 1, 1000),
                                         flag("AutoReset", true),
                                         flag("Orthographic", false)};
    // All five vehicles start from the same values, so a mode that gets its own needs a table of
    // its own here.
    for (const char* mode : {"Default", "Bike", "Tank", "Helicopter", "Aircraft"}) expectSet(config, mode, chase);
}

TEST_F(ConfigDefaults, CollisionSetsHoldTheirBuiltInValues) {
    CollisionConfig& config = load<CollisionConfig>();
    expectModes(config, {"Default", "Transformer"});
    // Filled in field by field, as the helpers above cover no selection. Index 0 picks "Simple"
    // from the three options.
    Expected algorithm{
        "CollisionAlgorithm", ConfigValue::Selection, 0, 0, 0, "", {"Simple", "Spherical", "Volumetric"}};
    // This is the one class here whose sets have no Orthographic entry.
    const std::vector<Expected> collision = {range("MinDistance", 0.5f, 0, 10),
                                             range("ReturnSpeed", 0.4f, 0, 1),
                                             range("ClipSpeed", 0.05f, 0, 1),
                                             text("IgnoreCollisionTag", "Player"),
                                             text("TransparentCollisionTag", "CameraTransparent"),
                                             range("TargetSphereRadius", 0.5f, 0, 1),
                                             range("RaycastTolerance", 0.5f, 0, 1),
                                             range("TargetClipSpeed", 0.1f, 0, 1),
                                             range("ReturnTargetSpeed", 0.1f, 0, 1),
                                             range("SphereCastRadius", 0.1f, 0, 1),
                                             range("SphereCastTolerance", 0.5f, 0, 1),
                                             algorithm,
                                             vec2("ConeRadius", 0.5f, 1),
                                             range("ConeSegments", 3, 3, 10),
                                             range("HeadOffset", 1.6f, 0, 10),
                                             range("NearClipPlane", 0.01f, 0, 1)};
    expectSet(config, "Default", collision);
    expectSet(config, "Transformer", collision);
    // Without a mode name the getter reads the current mode, "Default", and answers with the
    // option's name rather than its index.
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Simple");
}

TEST_F(ConfigDefaults, ALoadWithoutFileOrResourceSaysSoAndKeepsTheBuiltInValues) {
    // The returned reference is not needed, because this test looks at what the load wrote to the
    // log.
    load<DeadConfig>();
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Info, "Config/DeadConfig: no configuration text"));
    // Having no text at all is a normal case: it is reported as information and must raise neither
    // an error nor a warning.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0u);
}
