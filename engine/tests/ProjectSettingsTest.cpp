/*
 * Pins down the default settings, the name and layer lookups on them, and how JSON text, a Json
 * value or a file on disk overrides them. A field of the wrong type, length or range draws a
 * warning and stays at its default, while a source that cannot be read or parsed as an object
 * draws an error and yields the defaults as a whole. Messages are checked through a LogCapture,
 * which has to exist before the call whose output it should hold. The last two tests work on real
 * files in a fresh directory under /tmp, which they delete at their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/ProjectSettings.hpp"
#include "engine/io/Json.hpp"

using namespace engine;

TEST(ProjectSettings, DefaultLayersSitAtTheirFixedIndices) {
    const ProjectSettings s;
    ASSERT_EQ(s.layers.size(), 32u);
    const std::pair<int, const char*> named[] = {
        {0, "Default"},
        {1, "TransparentFX"},
        {2, "Ignore Raycast"},
        {4, "Water"},
        {5, "UI"},
        {8, "Walkable"},
        {9, "Terrain"},
        {10, "SimpleStaticObject"},
        {11, "ComplexStaticObject"},
        {12, "SmallDynamic"},
        {13, "BigDynamic"},
        {14, "TrafficPseudoObstacles"},
        {15, "Character"},
        {16, "CollisionSensor"},
        {21, "MiniMap"},
    };
    // Goes up once per table row and down once per named layer, so it ends at zero only if the
    // table lists every name. A sixteenth named layer would leave 15 - 16 = -1.
    int count = 0;
    for (const auto& [index, name] : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(s.layerFromName(name), index);
        EXPECT_EQ(s.layerName(index), name);
        ++count;
    }
    for (const std::string& n : s.layers) count -= n.empty() ? 0 : 1;
    EXPECT_EQ(count, 0);  // no other layer is named
}

TEST(ProjectSettings, LayerLookupsGiveNeutralAnswersForUnknowns) {
    const ProjectSettings s;
    LogCapture capture;
    EXPECT_EQ(s.layerFromName("Nope"), -1);
    EXPECT_EQ(s.layerFromName(""), -1);  // unnamed layers are not found by ""
    EXPECT_EQ(s.layerName(3), "");
    // Both sides of the valid range 0 to 31 are probed; an index outside it reads like an unnamed
    // layer.
    EXPECT_EQ(s.layerName(-1), "");
    EXPECT_EQ(s.layerName(32), "");
    // The unknown name adds no bit and does not stop the names after it: layers 15, 12 and 13
    // still give 0xB000, whatever their order in the list.
    EXPECT_EQ(s.maskFromNames({"Character", "SmallDynamic", "Nope", "BigDynamic"}),
              (1u << 15) | (1u << 12) | (1u << 13));
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "no layer is named 'Nope'"));
    const std::vector<std::string> names = {"Default", "Water"};
    EXPECT_EQ(s.maskFromNames(names), 1u | (1u << 4));
    EXPECT_EQ(s.maskFromNames({}), 0u);
}

TEST(ProjectSettings, OtherDefaults) {
    const ProjectSettings s;
    for (const char* tag : {"Untagged", "Player", "Robot", "Untweakable", "CameraTransparent", "MainCamera", "Respawn",
                            "Finish", "EditorOnly", "GameController"})
        EXPECT_TRUE(s.hasTag(tag)) << tag;
    EXPECT_FALSE(s.hasTag("Enemy"));
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) ASSERT_TRUE(s.layersCollide(a, b));
    // The float comparisons here are exact, with no tolerance, so a default that is merely close
    // fails.
    EXPECT_EQ(s.fixedStep, 0.02f);
    EXPECT_EQ(s.gravity, Vec3(0.0f, -9.81f, 0.0f));
    EXPECT_EQ(s.maxDelta, 1.0f / 3.0f);
    EXPECT_EQ(s.scenes, (std::vector<std::string>{"Menu", "Game", "PerformanceDetecting"}));
    EXPECT_EQ(s.sceneIndex("PerformanceDetecting"), 2);
    EXPECT_EQ(s.sceneIndex("Mission"), -1);
    EXPECT_EQ(s.qualityLevels.size(), 10u);
    EXPECT_EQ(s.defaultMaterial.dynamicFriction, 0.6f);
    EXPECT_EQ(s.defaultMaterial.staticFriction, 0.6f);
    EXPECT_EQ(s.defaultMaterial.bounciness, 0.0f);
    EXPECT_EQ(s.defaultMaterial.frictionCombine, PhysicsCombine::Average);
    EXPECT_EQ(s.defaultMaterial.bounceCombine, PhysicsCombine::Average);
    // A name with no execution order entry has priority 0, which lies between the negative and
    // positive priorities that JSON may assign.
    EXPECT_EQ(s.executionPriority("SalesManager"), 0);
}

TEST(ProjectSettings, CollisionPairsAreSymmetricAndLayersWrapAt32) {
    ProjectSettings s;
    s.setLayersCollide(12, 15, false);
    EXPECT_FALSE(s.layersCollide(12, 15));
    EXPECT_FALSE(s.layersCollide(15, 12));
    // 12 + 32 = 44 wraps back to layer 12, unlike layerName, which answers 32 with an empty
    // string.
    EXPECT_FALSE(s.layersCollide(12 + 32, 15));
    EXPECT_TRUE(s.layersCollide(12, 13));
    // The arguments are swapped against the first call, so this also shows that a pair can be
    // cleared in one order and restored in the other.
    s.setLayersCollide(15, 12, true);
    EXPECT_TRUE(s.layersCollide(12, 15));
}

TEST(ProjectSettings, JsonOverridesWhatItNamesAndKeepsTheRest) {
    LogCapture capture;
    // Objects are merged member by member, so gravity keeps x and z at 0 when just y is given. The
    // scene list is replaced as a whole: three default names become two.
    const ProjectSettings s = ProjectSettings::fromText(R"({
        "fixedStep": 0.01,
        "gravity": {"y": -20},
        "scenes": ["Menu", "Game"],
        "executionOrder": {"SalesManager": -100, "ShopItem": 50},
        "defaultMaterial": {"bounciness": 0.25, "bounceCombine": 3},
        "app": {"version": "1.2.3", "platform": 2},
        "somethingNew": 1
    })");
    EXPECT_EQ(s.fixedStep, 0.01f);
    EXPECT_EQ(s.gravity, Vec3(0.0f, -20.0f, 0.0f));
    EXPECT_EQ(s.scenes, (std::vector<std::string>{"Menu", "Game"}));
    EXPECT_EQ(s.executionPriority("SalesManager"), -100);
    EXPECT_EQ(s.executionPriority("ShopItem"), 50);
    EXPECT_EQ(s.defaultMaterial.bounciness, 0.25f);
    // Enums travel as integers: 3 reads as Maximum here, and 2 as Editor for the platform below.
    // Renumbering either enum would change the meaning of stored settings.
    EXPECT_EQ(s.defaultMaterial.bounceCombine, PhysicsCombine::Maximum);
    EXPECT_EQ(s.defaultMaterial.dynamicFriction, 0.6f);
    EXPECT_EQ(s.app.version, "1.2.3");
    EXPECT_EQ(s.app.platform, Platform::Editor);
    EXPECT_EQ(s.layerFromName("Character"), 15);
    // Nothing at all may be logged, so the unknown key "somethingNew" is skipped silently.
    EXPECT_EQ(capture.entries().size(), 0u);

    // Writing and reading back must lose nothing that toJson emits; the priority is checked
    // separately, so it cannot be missing from both sides unnoticed.
    const ProjectSettings back = ProjectSettings::fromJson(s.toJson());
    EXPECT_EQ(back.toJson(), s.toJson());
    EXPECT_EQ(back.executionPriority("ShopItem"), 50);
}

TEST(ProjectSettings, BadValuesAreWarnedAboutAndKeepTheirDefaults) {
    struct Row {
        const char* json;
        const char* warning;
    };
    const Row rows[] = {
        {R"({"layers": ["Default", "Water"]})", "'layers' must list 32 names, not 2"},
        {R"({"layers": "Default"})", "field 'layers' expects an array"},
        {R"({"collisionMatrix": [1, 2, 3]})", "'collisionMatrix' must have 32 rows, not 3"},
        {R"({"collisionMatrix": [-1]})", "field 'collisionMatrix[0]' expects an integer from 0 to 4294967295"},
        {R"({"fixedStep": 0})", "'fixedStep' must be a positive number"},
        {R"({"fixedStep": -0.02})", "'fixedStep' must be a positive number"},
        {R"({"maxDelta": "long"})", "field 'maxDelta' expects a number"},
        {R"({"qualityLevels": ["Low"]})", "'qualityLevels' must list 10 names, not 1"},
        {R"({"gravity": [0, -9.81, 0]})", "field 'gravity' expects an object"},
    };
    const ProjectSettings defaults;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        LogCapture capture;
        const ProjectSettings s = ProjectSettings::fromText(row.json, "settings.json");
        EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, row.warning));
        // Exactly one warning per row matters for [-1], which has a bad element and also too few
        // rows: the element is reported and the row count is not.
        EXPECT_EQ(capture.count(LogLevel::Warning), 1u);
        // Comparing the full JSON shows that a rejected value leaves no partial change, such as
        // two replaced layer names out of 32.
        EXPECT_EQ(s.toJson(), defaults.toJson());
    }
}

TEST(ProjectSettings, AnAsymmetricMatrixKeepsOnlyPairsSetOnBothSides) {
    // Row i is a bit mask in which bit j means that layer i collides with layer j, so all ones
    // lets everything collide.
    std::vector<std::uint32_t> rows(32, 0xFFFFFFFFu);
    rows[3] &= ~(1u << 7);  // 3 says it ignores 7; 7 says nothing
    Json j = {{"collisionMatrix", rows}};
    LogCapture capture;
    const ProjectSettings s = ProjectSettings::fromJson(j);
    EXPECT_FALSE(s.layersCollide(3, 7));
    EXPECT_FALSE(s.layersCollide(7, 3));
    EXPECT_TRUE(s.layersCollide(3, 8));
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "'collisionMatrix' is not symmetric"));
}

TEST(ProjectSettings, UnreadableSourcesGiveTheDefaultsWithAnError) {
    // mkdtemp writes the generated name over the X characters, so the pattern must be a writable
    // array and the path is taken from it only after the call.
    char pattern[] = "/tmp/settings-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    // The text breaks off after a valid fixedStep, so a loader that kept what it had parsed so far
    // would show 0.01 instead of 0.02. Each temporary stream closes at the end of its statement,
    // which puts the content on disk before it is loaded.
    std::ofstream(dir / "broken.json") << R"({"fixedStep": 0.01,)";
    std::ofstream(dir / "list.json") << "[1]";
    std::ofstream(dir / "good.json") << R"({"fixedStep": 0.01})";

    const std::pair<std::filesystem::path, const char*> rows[] = {
        {dir / "missing.json", "cannot read"},
        {dir, "cannot read"},
        {dir / "broken.json", "is not valid JSON"},
        {dir / "list.json", "must hold a JSON object, not array"},
    };
    for (const auto& [file, message] : rows) {
        SCOPED_TRACE(file.string());
        LogCapture capture;
        const ProjectSettings s = ProjectSettings::load(file);
        EXPECT_TRUE(capture.hasContaining(LogLevel::Error, message));
        EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "using the defaults"));
        EXPECT_EQ(s.fixedStep, 0.02f);
    }
    EXPECT_EQ(ProjectSettings::load(dir / "good.json").fixedStep, 0.01f);
    std::filesystem::remove_all(dir);
}

TEST(ProjectSettings, AFileThatMustBeUsableIsRefusedWithAReasonWhenItIsNot) {
    char pattern[] = "/tmp/settings-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "broken.json") << R"({"fixedStep": 0.01,)";
    std::ofstream(dir / "list.json") << "[1]";
    std::ofstream(dir / "good.json") << R"({"fixedStep": 0.01})";
    {
        // Valid JSON, but past the size limit: padding after the object.
        std::ofstream big(dir / "big.json");
        // 2u << 20 is 2097152 spaces, twice the limit. Trailing blanks are legal JSON, so size is
        // the one ground for refusal.
        big << R"({"fixedStep": 0.01})" << std::string(2u << 20, ' ');
    }

    // /dev/zero never reaches an end, so it has to be refused by file type before any reading. The
    // 300-character name exceeds the usual 255-byte limit for one path component, so the lookup
    // itself fails and the reason differs from that of a missing file.
    const std::pair<std::filesystem::path, const char*> rows[] = {
        {dir / "missing.json", "no such file"},
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / std::string(300, 'x'), "cannot read"},
        {dir / "big.json", "larger than 1048576 bytes"},
        {dir / "broken.json", "is not valid JSON"},
        {dir / "list.json", "must hold a JSON object, not array"},
    };
    for (const auto& [file, message] : rows) {
        SCOPED_TRACE(file.string().substr(0, 80));
        // Declared inside the loop so that a reason left by the previous row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(ProjectSettings::tryLoad(file, error).has_value());
        EXPECT_NE(error.find(message), std::string::npos) << error;
        LogCapture capture;
        EXPECT_EQ(ProjectSettings::load(file).fixedStep, 0.02f);  // the lenient form runs on the defaults
        EXPECT_TRUE(capture.hasContaining(LogLevel::Error, message));
    }
    std::string error;
    const std::optional<ProjectSettings> good = ProjectSettings::tryLoad(dir / "good.json", error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(good->fixedStep, 0.01f);
    std::filesystem::remove_all(dir);
}
