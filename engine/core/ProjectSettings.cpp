/*
 * Turns one JSON object into the project-wide settings and answers questions about layers, tags,
 * scenes and execution order from them. load, tryLoad and fromText all meet in fromJson, which
 * starts from the defaults, overlays the members found in the JSON and then runs validate. They
 * differ in how they fail: load and fromText log an error and return the defaults, while tryLoad
 * returns nothing and hands the reason back in a string. The layer and collision lookups work on
 * the 32-entry lists that validate restores when a loaded one has another length.
 */
#include "engine/core/ProjectSettings.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"

namespace engine {

// The JSON members of the settings, named as the fields. They are defined here,
// where the settings are read and written, so that the headers every engine
// user includes stay free of the JSON library.
constexpr auto AppInfoSettings::fields() {
    using A = AppInfoSettings;
    return std::tuple{ENGINE_FIELD(A, version), ENGINE_FIELD(A, productName), ENGINE_FIELD(A, identifier),
                      ENGINE_FIELD(A, platform), ENGINE_FIELD(A, developmentBuild)};
}

constexpr auto PhysicsMaterialSettings::fields() {
    using M = PhysicsMaterialSettings;
    return std::tuple{ENGINE_FIELD(M, dynamicFriction), ENGINE_FIELD(M, staticFriction), ENGINE_FIELD(M, bounciness),
                      ENGINE_FIELD(M, frictionCombine), ENGINE_FIELD(M, bounceCombine)};
}

// The return type is deduced, so the definition must be seen before any code that calls it; keep
// the field tables above the functions that read and write the settings.
constexpr auto ProjectSettings::fields() {
    using S = ProjectSettings;
    return std::tuple{ENGINE_FIELD(S, layers),
                      ENGINE_FIELD(S, tags),
                      ENGINE_FIELD(S, collisionMatrix),
                      ENGINE_FIELD(S, fixedStep),
                      ENGINE_FIELD(S, gravity),
                      ENGINE_FIELD(S, maxDelta),
                      ENGINE_FIELD(S, scenes),
                      ENGINE_FIELD(S, qualityLevels),
                      ENGINE_FIELD(S, executionOrder),
                      ENGINE_FIELD(S, defaultMaterial),
                      ENGINE_FIELD(S, app)};
}

namespace {

// The same count appears as the literal 10 in validate's warning and as the length of the default
// name list, so the three have to change together.
constexpr std::size_t kQualityLevelCount = 10;
// A settings file is a few kilobytes; anything past this is not one (and a device
// such as /dev/zero would never end).
constexpr std::uintmax_t kMaxSettingsBytes = 1u << 20;

// The file's text, read only when it is a regular file within the limit.
std::optional<std::string> readSettingsText(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Tested before ec, since a missing file can set ec as well and would then get the system's
    // message instead of this one.
    if (status.type() == std::filesystem::file_type::not_found) {
        error = "cannot read '" + file.string() + "': no such file";
        return std::nullopt;
    }
    if (ec || status.type() != std::filesystem::file_type::regular) {
        error = "cannot read '" + file.string() + "': " + (ec ? ec.message() : "it is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read '" + file.string() + "'";
        return std::nullopt;
    }
    // Read one byte past the limit, so a file that grew since the check is caught too.
    std::string text(static_cast<std::size_t>(kMaxSettingsBytes) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the eof and fail bits set, which is the
    // normal case, so only bad counts as an error.
    if (in.bad()) {
        error = "cannot read '" + file.string() + "'";
        return std::nullopt;
    }
    // gcount is the number of bytes that really arrived. A file of exactly 1048576 bytes passes
    // the check below, while one more byte fills the buffer and is refused.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes) {
        error =
            "cannot read '" + file.string() + "': it is larger than " + std::to_string(kMaxSettingsBytes) + " bytes";
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::vector<std::string> ProjectSettings::defaultLayers() {
    // Indices not assigned below, such as 3 and 6, stay empty strings, which layerFromName never
    // matches.
    std::vector<std::string> names(kLayerCount);
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Walkable";
    names[9] = "Terrain";
    names[10] = "SimpleStaticObject";
    names[11] = "ComplexStaticObject";
    names[12] = "SmallDynamic";
    names[13] = "BigDynamic";
    names[14] = "TrafficPseudoObstacles";
    names[15] = "Character";
    names[16] = "CollisionSensor";
    names[21] = "MiniMap";
    return names;
}

ProjectSettings ProjectSettings::load(const std::filesystem::path& file) {
    std::string error;
    std::optional<ProjectSettings> settings = tryLoad(file, error);
    if (settings) return std::move(*settings);
    // tryLoad only fills in the reason for a failure to load; it is logged here, so direct callers
    // of tryLoad can choose how to report it.
    log::error("Project settings: " + error + "; using the defaults");
    return {};
}

std::optional<ProjectSettings> ProjectSettings::tryLoad(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = readSettingsText(file, error);
    if (!text) return std::nullopt;
    JsonParseResult parsed = tryParseJson(*text);
    if (!parsed) {
        error = file.string() + " is not valid JSON (" + parsed.error + ")";
        return std::nullopt;
    }
    // Checked here although fromJson checks it too: fromJson would log and return the defaults,
    // whereas this function has to report the failure to its caller.
    if (!parsed.value->is_object()) {
        error = file.string() + " must hold a JSON object, not " + std::string(parsed.value->type_name());
        return std::nullopt;
    }
    return fromJson(*parsed.value, file.string());
}

ProjectSettings ProjectSettings::fromText(std::string_view text, std::string_view source) {
    JsonParseResult parsed = tryParseJson(text);
    if (!parsed) {
        log::error("Project settings: " + std::string(source) + " is not valid JSON (" + parsed.error +
                   "); using the defaults");
        return {};
    }
    return fromJson(*parsed.value, source);
}

ProjectSettings ProjectSettings::fromJson(const Json& json, std::string_view source) {
    ProjectSettings settings;
    if (!json.is_object()) {
        log::error("Project settings: " + std::string(source) + " must hold a JSON object, not " +
                   std::string(json.type_name()) + "; using the defaults");
        return settings;
    }
    // The engine:: prefix is needed because the member function of the same name hides the free
    // one. settings already holds the defaults, so a member absent from the JSON keeps its value.
    engine::fromJson(json, settings, source);
    settings.validate(source);
    return settings;
}

Json ProjectSettings::toJson() const { return engine::toJson(*this); }

void ProjectSettings::validate(std::string_view source) {
    const ProjectSettings defaults;
    const std::string where = "Project settings: " + std::string(source) + ": ";
    if (layers.size() != static_cast<std::size_t>(kLayerCount)) {
        log::warning(where + "'layers' must list 32 names, not " + std::to_string(layers.size()) +
                     "; it keeps its default");
        layers = defaults.layers;
    }
    // Has to come before the symmetry pass, which indexes rows 0 to 31 without bounds checks. With
    // 32 rows in place, setLayersCollide also has no reason to refill the matrix during that pass.
    if (collisionMatrix.size() != static_cast<std::size_t>(kLayerCount)) {
        log::warning(where + "'collisionMatrix' must have 32 rows, not " + std::to_string(collisionMatrix.size()) +
                     "; it keeps its default");
        collisionMatrix = defaults.collisionMatrix;
    }
    // Collision is a property of the pair: keep a pair only when both rows agree.
    bool asymmetric = false;
    for (int a = 0; a < kLayerCount; ++a) {
        // Starting at a + 1 visits each pair once and skips the diagonal, where a single bit is
        // the whole answer. If row 4 has bit 9 set but row 9 has bit 4 clear, ab is true and ba is
        // false, so both bits end up clear.
        for (int b = a + 1; b < kLayerCount; ++b) {
            const bool ab = (collisionMatrix[a] >> b) & 1u;
            const bool ba = (collisionMatrix[b] >> a) & 1u;
            if (ab != ba) {
                asymmetric = true;
                setLayersCollide(a, b, false);
            }
        }
    }
    if (asymmetric)
        log::warning(where + "'collisionMatrix' is not symmetric; pairs set on one side only do not collide");
    // isfinite turns away NaN and infinity, which a plain test for values of zero or less would
    // let through.
    if (!(std::isfinite(fixedStep) && fixedStep > 0.0f)) {
        log::warning(where + "'fixedStep' must be a positive number of seconds; it keeps its default");
        fixedStep = defaults.fixedStep;
    }
    if (!(std::isfinite(maxDelta) && maxDelta > 0.0f)) {
        log::warning(where + "'maxDelta' must be a positive number of seconds; it keeps its default");
        maxDelta = defaults.maxDelta;
    }
    if (qualityLevels.size() != kQualityLevelCount) {
        log::warning(where + "'qualityLevels' must list 10 names, not " + std::to_string(qualityLevels.size()) +
                     "; it keeps its default");
        qualityLevels = defaults.qualityLevels;
    }
}

int ProjectSettings::layerFromName(std::string_view name) const {
    // Without this, an empty name would match the first unnamed layer, which is index 3 in the
    // default list.
    if (name.empty()) return -1;
    // When a name is listed twice, the lowest index wins.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

// The returned view points into layers, so it is valid only while that list is left unchanged.
std::string_view ProjectSettings::layerName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers.size()) return {};
    return layers[static_cast<std::size_t>(layer)];
}

std::uint32_t ProjectSettings::maskFromNames(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = layerFromName(name);
        if (layer < 0) {
            log::warning("Layer mask: no layer is named '" + std::string(name) + "'");
            continue;
        }
        // With the default layers, "Water" (4) and "UI" (5) give 16 | 32 = 48. A repeated name
        // sets the same bit again and changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

std::uint32_t ProjectSettings::maskFromNames(std::span<const std::string> names) const {
    std::uint32_t mask = 0;
    // The one-element list selects the other overload, so an unknown name gets the same warning
    // and adds no bit.
    for (const std::string& name : names) mask |= maskFromNames({std::string_view(name)});
    return mask;
}

bool ProjectSettings::layersCollide(int a, int b) const {
    // Keeping the low five bits wraps a layer into 0 to 31: 33 becomes 1 and -1 becomes 31.
    const unsigned row = static_cast<unsigned>(a) & 31u;
    const unsigned bit = static_cast<unsigned>(b) & 31u;
    // collisionMatrix is a public member and can be shorter than 32 rows; an absent row counts as
    // colliding with everything, like the default.
    if (row >= collisionMatrix.size()) return true;
    return (collisionMatrix[row] >> bit) & 1u;
}

void ProjectSettings::setLayersCollide(int a, int b, bool collide) {
    const unsigned la = static_cast<unsigned>(a) & 31u;
    const unsigned lb = static_cast<unsigned>(b) & 31u;
    // A matrix of any other size is replaced by one where all layers collide, dropping its earlier
    // contents, so that both rows exist for the writes below.
    if (collisionMatrix.size() != static_cast<std::size_t>(kLayerCount))
        collisionMatrix.assign(kLayerCount, 0xFFFFFFFFu);
    // Both rows are written because layersCollide reads only the row of its first argument and
    // relies on the matrix being symmetric.
    if (collide) {
        collisionMatrix[la] |= 1u << lb;
        collisionMatrix[lb] |= 1u << la;
    } else {
        collisionMatrix[la] &= ~(1u << lb);
        collisionMatrix[lb] &= ~(1u << la);
    }
}

bool ProjectSettings::hasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::sceneIndex(std::string_view scene) const {
    const auto it = std::find(scenes.begin(), scenes.end(), scene);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

int ProjectSettings::executionPriority(std::string_view className) const {
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string.
    const auto it = executionOrder.find(className);
    return it == executionOrder.end() ? 0 : it->second;
}

}  // namespace engine
