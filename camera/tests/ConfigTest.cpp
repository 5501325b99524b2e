// Switching, blending, reading and writing camera configurations, and their
// files: overrides, bad files, and the writer's text read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/config/CollisionConfig.hpp"
#include "camera/config/DeadConfig.hpp"
#include "camera/config/EmptyConfig.hpp"
#include "camera/config/ThirdPersonConfig.hpp"
#include "camera/framework/IO.hpp"
#include "camera/tests/CameraSceneFixture.hpp"
#include "engine/core/Error.hpp"
#include "engine/io/Files.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/UiSystem.hpp"

using namespace Game;
using engine::LogLevel;

namespace {

// Runs configuration components in a test scene to check how a mode switch blends, how getters and
// setters treat wrong names, and how text is read, refused and written. A component reads its file
// or resource when it wakes, which make triggers at once, so a test writes the text first or
// passes false and calls wake later. Frames then step the blend. Float getters without a mode name
// read the blended values, while those with one read the stored set, and many tests compare the
// two.
class ConfigTest : public cameratest::CameraScene {
protected:
    // A configuration on an object of its own; an inactive object lets a test
    // write its file or resource before it wakes.
    template <class C>
    C& make(bool wake = true) {
        engine::GameObject& o = object("Config");
        // The object has to be inactive before the component is added, since on an active one the
        // component would wake and load inside addComponent.
        if (!wake) o.setActive(false);
        C& config = o.addComponent<C>();
        // Remembers the latest object only: a second make in the same test moves wake over to the
        // new one.
        configObject = &o;
        return config;
    }
    // Needs a make before it, as configObject is null until then. Activating the object wakes the
    // component, and that is when it reads its text.
    void wake() { configObject->setActive(true); }
    engine::GameObject* configObject = nullptr;
};

}  // namespace

TEST_F(ConfigTest, SwitchingToTheCurrentOrAnUnknownModeChangesNothingAndRaisesNothing) {
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    int started = 0;
    config.TransitionStartCallback.add([&](const std::string&, const std::string&) { ++started; });
    // Refused and unknown switches are told by the false result alone; no error is thrown.
    EXPECT_FALSE(config.SetCameraMode("Default"));
    EXPECT_FALSE(config.SetCameraMode("Swimming"));
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    EXPECT_EQ(started, 0);
}

TEST_F(ConfigTest, ASwitchRaisesTheStartWithBothModesAndBlendsRangesOverTheTransition) {
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    // Both lists are filled by reference from the callbacks, so they show how often each callback
    // ran as well as what it was given.
    std::vector<std::pair<std::string, std::string>> starts;
    std::vector<float> shares;
    config.TransitionStartCallback.add(
        [&](const std::string& from, const std::string& to) { starts.emplace_back(from, to); });
    config.TransitCallback.add([&](const std::string&, float t) { shares.push_back(t); });

    ASSERT_TRUE(config.SetCameraMode("Aim"));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], (std::pair<std::string, std::string>{"Default", "Aim"}));
    // Right after the switch the blended values are the old ones.
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);

    // Stepping by hand: half the 0.25 s transition gives the eased share 0.625.
    frame(0.0f);  // the component's own step of this frame sees no time
    // A second step without elapsed time leaves the share at 0, so FOV is still the old 60.
    config.Step();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);
    const float before = config.TransitionElapsed();
    // The blend has to start from zero elapsed time, or the six frames below would not add up to
    // 0.12 s.
    ASSERT_FLOAT_EQ(before, 0.0f);
    // Drive the blend through frames: each 0.02 s frame steps the component once.
    frames(6);  // 0.12 s: share 0.48
    const float t = 0.12f / 0.25f;
    // The easing maps 0 to 0 and 1 to 1. For t = 0.48 it gives 0.48 + 0.2304 - 0.110592 =
    // 0.599808, so FOV is about 60 - 20 * 0.6 = 48.0 and FollowCoef about 0.4.
    const float w = t + t * t - t * t * t;
    // A tolerance is used because the component's elapsed time is added up from six float frame
    // times, while t is computed in one division.
    EXPECT_NEAR(config.GetFloat("FOV"), 60.0f + (40.0f - 60.0f) * w, 1e-3f);
    EXPECT_NEAR(config.GetFloat("FollowCoef"), 1.0f + (0.0f - 1.0f) * w, 1e-4f);
    ASSERT_FALSE(shares.empty());
    EXPECT_GT(shares.back(), 0.0f);
    EXPECT_LT(shares.back(), 1.0f);
    // Together with the first six this makes 14 frames or 0.28 s. The values must then sit exactly
    // on the goal, without running past it.
    frames(8);  // past 0.25 s
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 40.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("FollowCoef"), 0.0f);
    // The count is taken once the blend has ended, so any callback during the next three frames
    // would show as a difference.
    const std::size_t raised = shares.size();
    frames(3);
    EXPECT_EQ(shares.size(), raised) << "the blend is over: no more transit callbacks";
}

TEST_F(ConfigTest, BoolsTextsAndSelectionsTakeTheNewSetsValueOnTheFirstStep) {
    CollisionConfig& config = make<CollisionConfig>();
    // "Transformer" starts with the same values as "Default", so without these edits the switch
    // would change nothing that could be seen.
    config.SetString("Transformer", "IgnoreCollisionTag", "Robot");
    config.SetSelection("Transformer", "CollisionAlgorithm", std::string_view("Volumetric"));
    config.SetFloat("Transformer", "MinDistance", 2.0f);
    ASSERT_TRUE(config.SetCameraMode("Transformer"));
    config.Step();  // a step with no time passed: share 0
    // The cast gives null both for a missing entry and for one of another kind, and the two
    // ASSERTs below catch either before the pointers are used.
    const auto* tag = dynamic_cast<const Config::StringParam*>(config.CurrentParams().Find("IgnoreCollisionTag"));
    const auto* test = dynamic_cast<const Config::SelectionParam*>(config.CurrentParams().Find("CollisionAlgorithm"));
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(tag->value, "Robot");
    // Index 2 is "Volumetric", the third of the options "Simple", "Spherical" and "Volumetric".
    EXPECT_EQ(test->index, 2);
    // At share 0 a range still has the old set's 0.5, although its goal is 2.0.
    EXPECT_FLOAT_EQ(config.GetFloat("MinDistance"), 0.5f) << "ranges blend instead";
    // The authored-set getters read the current mode's set at once.
    EXPECT_EQ(config.GetString("IgnoreCollisionTag"), "Robot");
    EXPECT_EQ(config.GetSelection("CollisionAlgorithm"), "Volumetric");
}

TEST_F(ConfigTest, ASwitchDuringABlendStartsFromTheBlendedValues) {
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    config.SetCameraMode("Aim");
    frames(6);
    // Six frames bring FOV to about 48, and the ASSERTs make sure that it lies strictly between
    // both ends. At either end the test could not tell a blended start from an authored one.
    const float midway = config.GetFloat("FOV");
    ASSERT_LT(midway, 60.0f);
    ASSERT_GT(midway, 40.0f);
    config.SetCameraMode("Default");
    // The way back starts at the value on screen. Starting from Aim's authored 40 would make the
    // view jump.
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), midway);
    // 15 frames are 0.30 s, enough for the 0.25 s transition to "Default" to finish.
    frames(15);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 60.0f);
}

TEST_F(ConfigTest, AZeroTransitionSwitchesAtOnceWithoutNaN) {
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    config.Transitions.Put("Aim", 0.0f);
    config.SetCameraMode("Aim");
    // A stored 0 is reported as 1, which keeps a division by the transition time from becoming 0 /
    // 0.
    EXPECT_FLOAT_EQ(config.GetTransitionTime("Aim"), 1.0f);
    // No frame has passed since the switch, yet this single step already reaches the goal.
    config.Step();
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigTest, BlendedGettersRaiseForUnknownNamesAndNamedGettersGiveNeutralValues) {
    DeadConfig& config = make<DeadConfig>();
    // Written out with try and catch because the message is checked too; EXPECT_THROW looks at the
    // type only.
    try {
        config.GetFloat("Zoom");
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "The given key 'Zoom' was not present in the dictionary.");
    }
    EXPECT_THROW(config.GetVector3("Zoom"), engine::Error);
    EXPECT_THROW(config.GetFloat("Collision"), engine::Error) << "a bool is no float";
    EXPECT_THROW(config.GetBool("Zoom"), engine::Error);
    // The Is functions answer false for an unknown name, so they can be asked before a getter that
    // would throw.
    EXPECT_FALSE(config.IsFloat("Zoom"));
    EXPECT_TRUE(config.IsVector3("TargetOffset"));

    // With a mode name given nothing throws. A missing mode, a missing parameter or one of another
    // kind yields false, -1, a zero vector or an empty text, depending on the getter.
    EXPECT_FALSE(config.GetBool("Swimming", "Collision"));
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "Zoom"), -1.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMin("Swimming", "FOV"), -1.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMax("Default", "Collision"), -1.0f);
    EXPECT_EQ(config.GetVector3("Default", "Zoom"), engine::Vec3{});
    EXPECT_EQ(config.GetString("Default", "FOV"), "");
    // The counterpart to the lines above: for an entry that exists, the same getters give its real
    // value and bounds.
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "RotationSpeed"), 0.5f);
    EXPECT_FLOAT_EQ(config.GetFloatMin("Default", "RotationSpeed"), -10.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMax("Default", "RotationSpeed"), 10.0f);
}

TEST_F(ConfigTest, WritersChangeOnlyExistingEntriesOfTheirKind) {
    CollisionConfig& config = make<CollisionConfig>();
    // Only the value is written; the bounds 0 and 10 stay, as the next lines check.
    config.SetFloat("Default", "MinDistance", 3.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "MinDistance"), 3.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMin("Default", "MinDistance"), 0.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMax("Default", "MinDistance"), 10.0f);
    config.SetFloat("Default", "IgnoreCollisionTag", 3.0f);  // a text: untouched
    config.SetFloat("Swimming", "MinDistance", 3.0f);        // no such mode
    EXPECT_EQ(config.GetString("Default", "IgnoreCollisionTag"), "Player");
    // A name that is not among the options leaves the choice as it was. The text form takes an
    // option's name, the integer form below its index.
    config.SetSelection("Default", "CollisionAlgorithm", std::string_view("Sideways"));
    EXPECT_EQ(config.GetSelection("Default", "CollisionAlgorithm"), "Simple");
    config.SetSelection("Default", "CollisionAlgorithm", 1);
    EXPECT_EQ(config.GetSelection("Default", "CollisionAlgorithm"), "Spherical");
    config.SetVector2("Default", "ConeRadius", {1.0f, 2.0f});
    EXPECT_EQ(config.GetVector2("Default", "ConeRadius"), (engine::Vec2{1.0f, 2.0f}));
}

// The blend finds its parameters once; sets changed after that (a parameter
// replaced, a mode added, a value edited in place) must still be what it reads.
TEST_F(ConfigTest, TheBlendFollowsSetsChangedAfterItsFirstSteps) {
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    // Lets the blend look up its parameters before the sets are changed underneath it.
    frames(3);
    // Put stores a new object under the same key, so anything the blend kept from the first three
    // frames no longer stands for this entry.
    config.Params.Find("Aim")->Put("FOV", std::make_unique<ConfigTypes::RangeParam>(20.0f, 1.0f, 179.0f));
    ASSERT_TRUE(config.SetCameraMode("Aim"));
    // 20 frames are 0.40 s, longer than the 0.25 s transition, so the value compared next is the
    // goal itself.
    frames(20);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 20.0f) << "the replaced parameter is the goal";

    ASSERT_TRUE(config.AddMode("Mech"));  // the table of modes grows
    // The new mode begins as a copy of "Default" with FOV 60, so 90 can only come from this edit.
    config.SetFloat("Mech", "FOV", 90.0f);
    ASSERT_TRUE(config.SetCameraMode("Mech"));
    frames(20);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 90.0f);
    config.SetFloat("Mech", "FOV", 70.0f);
    // The blend is already over, so one frame without any mode switch has to pick up the edited
    // value.
    frames(1);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 70.0f) << "a value edited in place";
}

TEST_F(ConfigTest, AddedModesCopyDefaultAndDeletedModesGoWithTheirTransition) {
    CollisionConfig& config = make<CollisionConfig>();
    ASSERT_TRUE(config.AddMode("Mech"));
    // A name already in use is refused.
    EXPECT_FALSE(config.AddMode("Mech"));
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Mech"), 0.25f);
    EXPECT_EQ(config.GetSelection("Mech", "CollisionAlgorithm"), "Simple") << "the copy keeps the options";
    // Any index other than 0 will do here; it makes the reset by DeleteMode visible.
    config.ModeIndex = 2;
    ASSERT_TRUE(config.DeleteMode("Mech"));
    EXPECT_EQ(config.ModeIndex, 0);
    EXPECT_FALSE(config.Params.Contains("Mech"));
    EXPECT_FALSE(config.Transitions.Contains("Mech"));
    // The default set cannot be removed: new modes are copied from it, and the blend falls back on
    // it for entries a mode lacks.
    EXPECT_FALSE(config.DeleteMode("Default"));
}

// --- files ------------------------------------------------------------------

TEST_F(ConfigTest, AResourceOverridesTheParametersItNamesAndKeepsTheOthers) {
    // Has to be written before make, since the component reads it on waking. An entry is an array
    // with the kind first, then value, min and max for a range or the components of a vector.
    resources.write("Config/ThirdPersonConfig.json",
                    R"({"Aim":{"FOV":["Range",30,20,100],"TargetOffset":["Vector3",0.5,1.5,0]},)"
                    R"("Transitions":{"Aim":0.5}})");
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    // The built-in FOV of "Aim" is 40, so 30 shows that the resource was read.
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 30.0f);
    EXPECT_EQ(config.GetVector3("Aim", "TargetOffset"), (engine::Vec3{0.5f, 1.5f, 0.0f}));
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FollowCoef"), 0.0f) << "not named: the built-in value";
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "FOV"), 60.0f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.5f);
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Crouch"), 0.25f);
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

TEST_F(ConfigTest, AFileInTheDataFolderWinsOverTheResource) {
    resources.write("Config/DeadConfig.json", R"({"Default":{"Angle":["Range",30,0,80]}})");
    // Made asleep, because the path for the file is asked of the component itself before it loads
    // anything.
    DeadConfig& config = make<DeadConfig>(false);
    ASSERT_TRUE(engine.files().createDirectories("Prefabs/Managers/GameCamera/Resources/Config"));
    // The resource says 30, this file 70 and the built-in value is 50, so the result shows which
    // source was used.
    ASSERT_TRUE(IO::WriteTextFile(config.DefaultConfigPath(), R"({"Default":{"Angle":["Range",70,0,80]}})"));
    EXPECT_EQ(config.DefaultConfigPath(), "Prefabs/Managers/GameCamera/Resources/Config/DeadConfig.json");
    wake();
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "Angle"), 70.0f);
}

TEST_F(ConfigTest, ALaterLoadGoesBackToTheFirstLoadsValuesAndACopyLoadsForItself) {
    resources.write("Config/ThirdPersonConfig.json",
                    R"({"Aim":{"FOV":["Range",30,20,100]},"Transitions":{"Aim":0.5}})");
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    // From here to the deletion each kind of change is made once: a range, a flag, a transition,
    // the current mode and the table of modes. The reload has to undo them all.
    config.SetFloat("Aim", "FOV", 45.0f);
    config.SetBool("Default", "Orthographic", true);
    config.Transitions.Put("Aim", 2.0f);
    ASSERT_TRUE(config.SetCameraMode("Aim"));
    ASSERT_TRUE(config.DeleteMode("Crouch"));
    ASSERT_TRUE(engine.files().createDirectories("Prefabs/Managers/GameCamera/Resources/Config"));
    // Written after the component has loaded, with 25 where the resource has 30. LoadDefault must
    // still give 30, as it returns to the values of the first load, while the copy that wakes
    // later reads 25 from this file.
    ASSERT_TRUE(IO::WriteTextFile(config.DefaultConfigPath(), R"({"Aim":{"FOV":["Range",25,20,100]}})"));

    config.LoadDefault();
    EXPECT_EQ(config.GetCurrentMode(), "Default");
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 30.0f);
    EXPECT_FALSE(config.GetBool("Default", "Orthographic"));
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 0.5f);
    // Twelve is the full number of built-in third-person modes, so the deleted "Crouch" is counted
    // again.
    ASSERT_EQ(config.Params.size(), 12u);
    EXPECT_EQ(std::next(config.Params.begin())->first, "Crouch") << "a deleted mode comes back in its place";
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Crouch"), 0.25f);
    // The getter without a mode name is checked as well, as it must not keep showing the flag set
    // before the reload.
    EXPECT_FALSE(config.GetBool("Orthographic"));

    // A copy of the component reads the file when it wakes.
    engine::GameObject& copy = engine.world().instantiate(*configObject);
    EXPECT_FLOAT_EQ(copy.get<ThirdPersonConfig>()->GetFloat("Aim", "FOV"), 25.0f);
}

TEST_F(ConfigTest, AModeOnlyTheFileDefinesHoldsItsEntriesAndBlendsTheRestTowardsDefault) {
    resources.write("Config/ThirdPersonConfig.json", R"({"Zoomed":{"FOV":["Range",25,20,100]}})");
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    ASSERT_TRUE(config.Params.Contains("Zoomed"));
    // Unlike AddMode, loading does not fill up a new mode from "Default"; it holds just what the
    // text names.
    EXPECT_EQ(config.Params.Find("Zoomed")->size(), 1u);
    // The text gives no transition for this mode, so it gets the usual 0.25 s.
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Zoomed"), 0.25f);
    // Goes through "Aim" first to bring FollowCoef down to 0. Coming straight from "Default" it
    // would already be 1, and the fallback to Default's entry could not be seen.
    config.SetCameraMode("Aim");
    frames(20);
    ASSERT_FLOAT_EQ(config.GetFloat("FollowCoef"), 0.0f);
    ASSERT_TRUE(config.SetCameraMode("Zoomed"));
    frames(20);
    EXPECT_FLOAT_EQ(config.GetFloat("FOV"), 25.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("FollowCoef"), 1.0f) << "towards Default's entry";
    EXPECT_FALSE(config.GetBool("Orthographic")) << "read from Default";
    // The entries missing from "Zoomed" must not raise anything while the blend steps through
    // them.
    EXPECT_EQ(log.count(LogLevel::Exception), 0u);
}

// One unusable FOV entry and the words its error line has to contain.
struct BadParameter {
    const char* what;
    // Pasted into the text unquoted, so it must be a complete JSON value.
    const char* json;
    const char* logged;  // part of the error line
};

// Joins the helpers of ConfigTest with GoogleTest's parameter interface, which TEST_P needs in
// order to run the body once per case.
class ConfigBadParameter : public ConfigTest, public ::testing::WithParamInterface<BadParameter> {};

TEST_P(ConfigBadParameter, KeepsTheBuiltInValueAndNamesTheFileAndTheParameter) {
    const BadParameter& bad = GetParam();
    // With the first case the text becomes
    // {"Default":{"FOV":["Bool",true],"Distance":["Range",4,0,10]}}. The good Distance stands
    // behind the bad entry, so it shows that reading carries on.
    resources.write("Config/ThirdPersonConfig.json",
                    std::string(R"({"Default":{"FOV":)") + bad.json + R"(,"Distance":["Range",4,0,10]}})");
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "FOV"), 60.0f);
    EXPECT_FLOAT_EQ(config.GetFloatMin("Default", "FOV"), 20.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "Distance"), 4.0f) << "the good parameter beside it loads";
    const std::vector<std::string> errors = log.texts(LogLevel::Error);
    // Fatal, because the lines below read errors[0]. It also demands that one bad entry gives one
    // error line.
    ASSERT_EQ(errors.size(), 1u) << bad.what;
    EXPECT_NE(errors[0].find("Config/ThirdPersonConfig"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Default.FOV"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(bad.logged), std::string::npos) << errors[0];
}

// The second and third cases differ in the range that is broken: 400 lies outside 20 to 100, while
// 90 would fit there but not the 20 to 50 given in the entry itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigBadParameter,
    ::testing::Values(BadParameter{"another kind", R"(["Bool",true])", "is a Bool, not a Range"},
                      BadParameter{"above the range", R"(["Range",400,20,100])", "value 400 is outside [20, 100]"},
                      BadParameter{"outside its own range", R"(["Range",90,20,50])", "is outside"},
                      BadParameter{"not a number", R"(["Range","wide",20,100])", "not a finite number"},
                      BadParameter{"too short", R"(["Range",60])", "needs 3 numbers"},
                      BadParameter{"an unknown kind", R"(["Curve",1,2])", "unknown kind 'Curve'"},
                      BadParameter{"not an array", R"(60)", "is not an array"}));

TEST_F(ConfigTest, AnUnreadableResourceKeepsEveryBuiltInValueWithOneErrorLine) {
    // The last closing brace is left out on purpose. The Angle entry alone would be fine, but
    // nothing may be taken from a text that does not parse as a whole.
    resources.write("Config/DeadConfig.json", R"({"Default":{"Angle":["Range",70,0,80]})");
    DeadConfig& config = make<DeadConfig>();
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "Angle"), 50.0f);
    ASSERT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Config/DeadConfig: the configuration is not readable"));
}

TEST_F(ConfigTest, ATextThatIsNoTableOfModesKeepsTheBuiltInValues) {
    // This is valid JSON with an array at the top, so it is readable and must give the message
    // about a table instead.
    resources.write("Config/DeadConfig.json", R"(["Default"])");
    DeadConfig& config = make<DeadConfig>();
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "Angle"), 50.0f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Error, "Config/DeadConfig: the configuration is not a table"));
}

TEST_F(ConfigTest, BadTransitionsAndNonTableEntriesAreSkippedWithAWarning) {
    // Holds two mistakes at once, a number where a mode's table belongs and a negative transition
    // time. Each gets its own warning, and the built-in 0.25 s stays.
    resources.write("Config/DeadConfig.json", R"({"Default":3,"Transitions":{"Default":-1}})");
    DeadConfig& config = make<DeadConfig>();
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Default"), 0.25f);
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "entry 'Default' is not a table"));
    EXPECT_TRUE(log.hasContaining(LogLevel::Warning, "transition of 'Default'"));
}

TEST_F(ConfigTest, TheWritersTextReadsBackToTheSameSets) {
    CollisionConfig& written = make<CollisionConfig>();
    // The edits cover a range, a selection, a text, a vector and a transition, spread over both
    // modes, so each of these has a value that differs from the built-in one.
    written.SetFloat("Transformer", "MinDistance", 1.25f);
    written.SetSelection("Transformer", "CollisionAlgorithm", 2);
    written.SetString("Default", "IgnoreCollisionTag", "Robot");
    written.SetVector2("Default", "ConeRadius", {0.25f, 0.75f});
    written.Transitions.Put("Transformer", 0.4f);
    const std::string text = written.SerializeText();
    EXPECT_NE(text.find("\"$type\""), std::string::npos) << "annotated with its types";

    engine::GameObject& other = object("Other");
    CollisionConfig& read = other.addComponent<CollisionConfig>();
    // Start the reader from different values, so a reader that skipped an entry shows.
    read.SetFloat("Transformer", "MinDistance", 9.0f);
    read.DeserializeText(text, "written");
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
    // Equal texts cover every entry, but they would also match if the writer left the same value
    // out both times. The getters below therefore check the edited values themselves.
    EXPECT_EQ(read.SerializeText(), text);
    EXPECT_FLOAT_EQ(read.GetFloat("Transformer", "MinDistance"), 1.25f);
    EXPECT_EQ(read.GetSelection("Transformer", "CollisionAlgorithm"), "Volumetric");
    EXPECT_EQ(read.GetString("Default", "IgnoreCollisionTag"), "Robot");
    EXPECT_EQ(read.GetVector2("Default", "ConeRadius"), (engine::Vec2{0.25f, 0.75f}));
    EXPECT_FLOAT_EQ(*read.Transitions.Find("Transformer"), 0.4f);
}

TEST_F(ConfigTest, SerializeWritesTheFileAndOneModeHasNoTransitions) {
    EmptyConfig& config = make<EmptyConfig>();
    config.Serialize("Config/EmptyConfig.json");
    const std::string text = IO::ReadTextFile("Config/EmptyConfig.json");
    ASSERT_FALSE(text.empty());
    // With a single mode there is nothing to switch between, so the writer leaves the section out.
    EXPECT_EQ(text.find("Transitions"), std::string::npos);
    EXPECT_NE(text.find("Orthographic"), std::string::npos);
    ThirdPersonConfig& several = make<ThirdPersonConfig>();
    // The quotes make this look for the key itself.
    EXPECT_NE(several.SerializeText().find("\"Transitions\""), std::string::npos);
}

namespace {
// Draws a configuration's editing window in the developer GUI pass.
class ConfigWindow : public engine::Behaviour {
public:
    // Set by the test after the component has been added, and null until then.
    Config* config = nullptr;
    void onDevGui() override {
        // The check covers a pass that runs before the test has assigned config.
        if (config) config->GUIWindow(0);
    }
};
}  // namespace

TEST_F(ConfigTest, TheEditingWindowStoresAChangedValueInTheShownMode) {
    ThirdPersonConfig& config = make<ThirdPersonConfig>();
    ConfigWindow& window = object("Window").addComponent<ConfigWindow>();
    window.config = &config;
    engine::DevGui& gui = engine.module<engine::UiSystem>()->devGui();
    frame();
    // Scripted input takes effect when the window is next drawn, which is why a frame follows each
    // script call before its result is checked. Entry 3 is "Aim" because "All" is 0, "Default" 1
    // and "Crouch" 2.
    gui.scriptSelect("Show modes", 3);  // "All", then the modes in order: "Aim" is the third
    frame();
    EXPECT_EQ(config.modeIndex, 3);
    gui.scriptSlider("FOV", 30.0f);
    frame();
    EXPECT_FLOAT_EQ(config.GetFloat("Aim", "FOV"), 30.0f);
    EXPECT_FLOAT_EQ(config.GetFloat("Default", "FOV"), 60.0f) << "only the shown mode is edited";
    // The transitions are switched on and drawn for one frame before the slider named "Aim" is
    // used, since that slider sets the mode's transition time and not one of its parameters.
    gui.scriptToggle("Show transitions", true);
    frame();
    EXPECT_TRUE(config.showTransitions);
    gui.scriptSlider("Aim", 1.5f);
    frame();
    EXPECT_FLOAT_EQ(*config.Transitions.Find("Aim"), 1.5f);
}
