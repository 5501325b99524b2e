// libFuzzer target for the JSON loading path of the resources and the JSON tool.
//
// Each input is taken as the text of a settings asset: it is written to a
// resource file and loaded through a fresh Resources (byte-order mark, parse,
// object check, field mapper) as a record that has every kind of field; the
// shipped settings assets' own types read its tree too. The same text goes through
// JsonTool:
//  - FormatJson never fails, and re-indenting valid JSON keeps its tree;
//  - DeserializeObject gives a record exactly when the resource load accepts
//    the text, and the same record; JSON null gives none, other text throws
//    engine::Error;
//  - a record read back from its own SerializeObject text is equal to it.
// A broken check aborts, which libFuzzer reports with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Json.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/io/Resources.hpp"
#include "foundation/profile/AESSettings.hpp"
#include "foundation/profile/JsonTool.hpp"
#include "foundation/scenes/LoadSceneSettings.hpp"
#include "world/locations/MapOfInterestPoints.hpp"

namespace {

enum class Mode : int { Off = 0, Low = 1, High = 2 };

struct Part {
    std::string id;
    std::int64_t count = 0;
    std::vector<bool> flags;
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Part, id), ENGINE_FIELD(Part, count), ENGINE_FIELD(Part, flags)};
    }
    bool operator==(const Part&) const = default;
};

// One field of every kind the mapper reads.
struct Everything {
    bool flag = false;
    int number = 7;
    std::uint8_t small = 3;
    std::uint64_t big = 0;
    float ratio = 0.5f;
    double precise = 0.25;
    Mode mode = Mode::Low;
    std::string text = "default";
    engine::Vec3 at{1.0f, 2.0f, 3.0f};
    Part part;
    std::vector<int> levels;
    std::vector<Part> parts;
    std::vector<std::vector<float>> grid;
    std::map<std::string, Part> named;
    std::map<std::string, std::vector<std::string>> tags;
    static constexpr auto fields() {
        return std::tuple{
            ENGINE_FIELD(Everything, flag), ENGINE_FIELD(Everything, number), ENGINE_FIELD(Everything, small),
            ENGINE_FIELD(Everything, big),  ENGINE_FIELD(Everything, ratio),  ENGINE_FIELD(Everything, precise),
            ENGINE_FIELD(Everything, mode), ENGINE_FIELD(Everything, text),   ENGINE_FIELD(Everything, at),
            ENGINE_FIELD(Everything, part), ENGINE_FIELD(Everything, levels), ENGINE_FIELD(Everything, parts),
            ENGINE_FIELD(Everything, grid), ENGINE_FIELD(Everything, named),  ENGINE_FIELD(Everything, tags)};
    }
    bool operator==(const Everything&) const = default;
};

struct EverythingAsset : engine::SettingsAsset, Everything {
    static constexpr auto fields() { return Everything::fields(); }
};

// Keeps the log quiet while still running every log call.
class CountingSink : public engine::LogSink {
public:
    void write(const engine::LogEntry&) override { ++count; }
    std::size_t count = 0;
};

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "resource JSON fuzz: %s\n", what);
    std::abort();
}

// This process's own folder: libFuzzer's parallel workers (-jobs, -fork) are
// processes that would otherwise write one shared file under each other.
const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        // RESOURCE_JSON_FUZZ_DIR (set by ResourceJsonFuzz.sh) keeps the files in the build folder.
        const char* given = std::getenv("RESOURCE_JSON_FUZZ_DIR");
        const std::string own = "resource-json-fuzz-" + std::to_string(::getpid());
        auto p = given && *given ? std::filesystem::path(given) / own : std::filesystem::temp_directory_path() / own;
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

bool startsWithByteOrderMark(std::string_view s) { return s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CountingSink sink;
    static const bool quiet = (engine::log::setSink(&sink), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Re-indenting: any text is walked; valid JSON keeps its tree.
    const std::string formatted = KX_Library::Common::JsonTool::FormatJson(text);
    const engine::JsonParseResult parsed = engine::tryParseJson(text);
    if (parsed) {
        const engine::JsonParseResult again = engine::tryParseJson(formatted);
        check(again && *again.value == *parsed.value, "FormatJson changed the tree of valid JSON");
    }

    // The record straight from the text (JSON null holds none).
    bool deserialized = false;
    bool threw = false;
    Everything fromText;
    try {
        if (auto record = KX_Library::Common::JsonTool::DeserializeObject<Everything>(text)) {
            fromText = *record;
            deserialized = true;
        }
    } catch (const engine::Error&) {
        threw = true;
    }
    check(deserialized == (parsed && parsed.value->is_object()), "DeserializeObject disagrees with the parser");
    check(threw == !(parsed && (parsed.value->is_object() || parsed.value->is_null())),
          "DeserializeObject threw for a record or for null, or not for other text");
    if (deserialized) {
        const std::string written = KX_Library::Common::JsonTool::SerializeObject(fromText);
        std::optional<Everything> back;
        try {
            back = KX_Library::Common::JsonTool::DeserializeObject<Everything>(written);
        } catch (const engine::Error&) {
            check(false, "a serialised record does not read back");
        }
        check(back == fromText, "a record changed on its way through its own text");
    }

    // The same text as resource files.
    {
        std::ofstream out(folder() / "Fuzz asset.json", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    engine::Resources resources(folder());
    EverythingAsset* asset = resources.load<EverythingAsset>("Fuzz asset");
    if (!startsWithByteOrderMark(text)) {
        check((asset != nullptr) == deserialized, "the resource load disagrees with DeserializeObject");
        if (asset) check(static_cast<const Everything&>(*asset) == fromText, "the resource load read another record");
    }
    check(resources.load<EverythingAsset>("Fuzz asset") == asset, "a second load gave another asset");
    check(resources.load<Game::AESSettings>("Fuzz asset") == nullptr || asset == nullptr,
          "one path loaded as two asset types");

    (void)resources.loadText("Fuzz asset");

    // The shipped settings assets' own types, through the mapper that the load uses.
    if (parsed && parsed.value->is_object()) {
        Game::AESSettings aes;
        engine::fromJson(*parsed.value, aes, "fuzz");
        KX_Library::Common::LoadSceneSettings loadScene;
        engine::fromJson(*parsed.value, loadScene, "fuzz");
        Game::MapOfInterestPoints walkGraph;
        engine::fromJson(*parsed.value, walkGraph, "fuzz");
    }
    return 0;
}
