#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/AppInfo.hpp"
#include "engine/io/JsonFwd.hpp"
#include "engine/math/Vec3.hpp"

namespace engine {

// How two touching materials combine a friction or bounciness value.
enum class PhysicsCombine : std::int32_t {
    Average = 0,
    Multiply = 1,
    Minimum = 2,
    Maximum = 3,
};

struct PhysicsMaterialSettings {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;

    // The JSON field table; defined beside the reader.
    static constexpr auto fields();
};

// The project-wide settings the engine host is built from, read from one JSON
// object whose members are named as the fields below (missing members keep the
// defaults written here).
//
// Default layers:
//    0 Default            1 TransparentFX        2 Ignore Raycast       4 Water
//    5 UI                 8 Walkable             9 Terrain             10 SimpleStaticObject
//   11 ComplexStaticObject 12 SmallDynamic       13 BigDynamic         14 TrafficPseudoObstacles
//   15 Character          16 CollisionSensor     21 MiniMap
// Layers 12, 13, 15 and 21 are fixed because game code also uses their numbers;
// 8 is the walkable ground. The other indices are unnamed ("").
struct ProjectSettings {
    static constexpr int kLayerCount = 32;

    // Exactly 32 names, index = layer; "" for an unnamed layer.
    std::vector<std::string> layers = defaultLayers();
    std::vector<std::string> tags = {"Untagged", "Respawn",        "Finish", "EditorOnly",  "MainCamera",
                                     "Player",   "GameController", "Robot",  "Untweakable", "CameraTransparent"};
    // Row i, bit j: layers i and j collide. 32 rows, kept symmetric. Default: all collide.
    std::vector<std::uint32_t> collisionMatrix = std::vector<std::uint32_t>(kLayerCount, 0xFFFFFFFFu);
    float fixedStep = 0.02f;  // seconds per physics step
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    float maxDelta = 1.0f / 3.0f;  // longest frame delta the clock reports, seconds
    std::vector<std::string> scenes = {"Menu", "Game", "PerformanceDetecting"};  // build order = index
    // Quality preset names, index 0 to 9; the game's own levels use 6 to 9.
    std::vector<std::string> qualityLevels = {"Very Low", "Low",        "Medium",     "High",        "Very High",
                                              "Ultra",    "Mobile Low", "Mobile Mid", "Mobile High", "Mobile Ultra"};
    // Class name -> execution priority within a phase (lower runs first); absent = 0.
    std::map<std::string, int, std::less<>> executionOrder;
    PhysicsMaterialSettings defaultMaterial;
    AppInfoSettings app;

    // The JSON field table; defined beside the reader.
    static constexpr auto fields();

    static std::vector<std::string> defaultLayers();

    // Reads the settings from a JSON file, text or tree. A missing file,
    // malformed text or a non-object logs an error and gives the defaults; bad
    // members are warned about and keep their defaults; values out of their
    // domain (a layer list that is not 32 long, a non-positive step) are warned
    // about and reset to the default.
    static ProjectSettings load(const std::filesystem::path& file);
    // The same for a file that must be usable (one the user named): nullopt, with
    // `error` saying why, when it cannot be read (missing, not a regular file,
    // larger than 1 MiB), is not valid JSON or does not hold an object.
    static std::optional<ProjectSettings> tryLoad(const std::filesystem::path& file, std::string& error);
    static ProjectSettings fromText(std::string_view text, std::string_view source = "project settings");
    static ProjectSettings fromJson(const Json& json, std::string_view source = "project settings");
    Json toJson() const;

    // Layer index of a name, -1 when no layer has it. "" is never a name.
    int layerFromName(std::string_view name) const;
    // Name of a layer, "" when unnamed or outside [0, 32).
    std::string_view layerName(int layer) const;
    // Bits of the named layers; unknown names add nothing (warning).
    std::uint32_t maskFromNames(std::initializer_list<std::string_view> names) const;
    std::uint32_t maskFromNames(std::span<const std::string> names) const;

    // Whether objects of the two layers collide; layers are taken mod 32.
    bool layersCollide(int a, int b) const;
    // Sets both directions.
    void setLayersCollide(int a, int b, bool collide);

    bool hasTag(std::string_view tag) const;
    // Index in the build list, -1 when not there.
    int sceneIndex(std::string_view scene) const;
    // The class's execution priority, 0 when not listed.
    int executionPriority(std::string_view className) const;

private:
    void validate(std::string_view source);
};

}  // namespace engine
