/*
 * Checks how Resources finds files under its folder, loads them as text, bytes or settings assets,
 * and hands out other kinds through registered loaders. Each test gets a temporary folder, which
 * put() fills with files before they are loaded by a path without extension. Loaded assets are
 * cached by path and owned by the Resources object, so repeated loads give the same pointer, while
 * failed loads are tried again. A LogCapture tells a quiet miss from a warning or an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/io/Resources.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

enum class Mode : std::int32_t { Instant = 0, Fade = 1, Slide = 2 };

// Settings type used by most of the tests. Only the members listed in fields() are filled from
// JSON; enableCount and seenName are left out because they record what onEnable saw.
struct LoadSettings : SettingsAsset {
    float fadeTime = 0.5f;
    Mode mode = Mode::Instant;
    std::vector<std::string> scenes;
    int enableCount = 0;
    std::string seenName;

    void onEnable() override {
        ++enableCount;
        // Copies the name at this moment, so a test can tell that it was set before onEnable ran.
        seenName = std::string(name());
    }
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(LoadSettings, fadeTime), ENGINE_FIELD(LoadSettings, mode),
                          ENGINE_FIELD(LoadSettings, scenes)};
    }
};

// A second asset type, used to ask for a path that is already held by another type.
struct OtherAsset : SettingsAsset {
    int value = 0;
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(OtherAsset, value)}; }
};

// Its onEnable fails after the type itself has been found and read, so a test can check what
// happens to the asset then.
struct Fussy : SettingsAsset {
    int value = 0;
    void onEnable() override { throw std::runtime_error("fussy asset refused to enable"); }
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Fussy, value)}; }
};

// An asset kind that a later module would add: a text blob object.
struct TextBlob : Object {
    std::string text;
    std::string_view name() const override { return "blob"; }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/resources-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        base = pattern;
        // Has to exist before the put() call below, whose path passes through resources/.. to
        // reach the outside folder.
        fs::create_directories(base / "resources");
        fs::create_directories(base / "outside");
        // A well-formed asset placed beside the resource folder. If a path check let it through,
        // the load would succeed and the test would notice.
        put("../outside/Secret.json", R"({"fadeTime": 9})");
        resources = std::make_unique<Resources>(base / "resources");
    }
    void TearDown() override {
        // Destroys the Resources and its assets before their folder is deleted.
        resources.reset();
        // The overload that takes an error code does not throw, so a failed cleanup cannot upset
        // the test run.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    // Writes a file relative to the resource folder and makes its parent folders. Binary mode and
    // a string_view let zero bytes and line ends reach the disk unchanged. The stream is a
    // temporary that closes at the end of its statement, so the file is complete when put()
    // returns.
    void put(const std::string& relative, std::string_view text) {
        const fs::path p = base / "resources" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path base;
    std::unique_ptr<Resources> resources;
};

}  // namespace

TEST_F(ResourcesTest, APathWithoutExtensionTakesTheFirstFileInExtensionOrder) {
    struct Row {
        std::vector<std::string> present;
        std::string chosen;
    };
    // The order of preference is .json, .txt, .csv, .bytes. Two rows create their files in the
    // reverse order, to show that the order of creation does not matter.
    const std::vector<Row> rows = {
        {{".json", ".txt", ".csv", ".bytes"}, ".json"},
        {{".bytes", ".csv", ".txt"}, ".txt"},
        {{".bytes", ".csv"}, ".csv"},
        {{".bytes"}, ".bytes"},
    };
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "Case" + std::to_string(n++) + "/Table";
        // Each file holds its own extension as its text, so the loaded text names the file that
        // was chosen.
        for (const std::string& ext : row.present) put(name + ext, ext);
        SCOPED_TRACE(name);
        EXPECT_EQ(*resources->loadText(name), row.chosen);
        EXPECT_EQ(resources->find(name)->extension(), row.chosen);
    }
}

TEST_F(ResourcesTest, TextAndBytesLoadWholeFiles) {
    // The file starts with a UTF-8 byte order mark, which loadText removes.
    put("EnLocalizationFile.txt", "\xEF\xBB\xBFkey=Значение\n");
    // The length is given because the literal starts with a zero byte; without it the string would
    // be empty.
    put("Blob.bytes", std::string("\0\1\2", 3));
    EXPECT_EQ(*resources->loadText("EnLocalizationFile"), "key=Значение\n");
    EXPECT_EQ(*resources->loadBytes("Blob"), (std::vector<std::uint8_t>{0, 1, 2}));
}

TEST_F(ResourcesTest, AMissingTextResourceIsAQuietMiss) {
    LogCapture capture;
    EXPECT_FALSE(resources->loadText("Config/ThirdPersonConfig").has_value());
    EXPECT_FALSE(resources->loadBytes("Nothing").has_value());
    EXPECT_FALSE(resources->find("Nothing").has_value());
    // A missing text or byte file is an ordinary result and logs nothing, unlike a missing
    // settings asset, which logs a warning.
    EXPECT_EQ(capture.entries().size(), 0u);
}

TEST_F(ResourcesTest, PathsOutsideTheFolderAreRefusedWithAnError) {
    // The link's own path lies inside the folder but its target does not, so comparing path text
    // would not be enough to catch it.
    fs::create_symlink(base / "outside", base / "resources" / "Linked");
    // Besides climbing out, absolute and linked paths, the list holds an empty path and "a/..",
    // which leads back to the folder itself and names no file in it.
    for (const char* path : {"../outside/Secret", "/etc/passwd", "Linked/Secret", "", "a/../..", "a/.."}) {
        SCOPED_TRACE(path);
        LogCapture capture;
        EXPECT_FALSE(resources->loadText(path).has_value());
        EXPECT_EQ(resources->load<LoadSettings>(path), nullptr);
        // One error from loadText and one from load: both apply the same check.
        EXPECT_EQ(capture.count(LogLevel::Error), 2u);
        EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "Resources: refused"));
    }
}

TEST_F(ResourcesTest, ASettingsAssetIsLoadedOnceAndSharedByReference) {
    // The key "other" matches no field. It is skipped without a log line, as the empty capture
    // further down confirms.
    put("Load scene settings.json", R"({"fadeTime": 1.5, "mode": 2, "scenes": ["Menu", "Game"], "other": true})");
    LogCapture capture;

    LoadSettings* first = resources->load<LoadSettings>("Load scene settings");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->fadeTime, 1.5f);
    EXPECT_EQ(first->mode, Mode::Slide);
    EXPECT_EQ(first->scenes, (std::vector<std::string>{"Menu", "Game"}));
    EXPECT_EQ(first->name(), "Load scene settings");
    EXPECT_EQ(first->seenName, "Load scene settings");  // named before onEnable
    EXPECT_EQ(first->enableCount, 1);

    first->fadeTime = 4.0f;  // a run-time change is seen by every holder
    Ref<LoadSettings> held(first);
    LoadSettings* second = resources->load<LoadSettings>("Load scene settings");
    // The path is normalised before the lookup, so another spelling finds the same cached asset
    // instead of loading a second one.
    LoadSettings* spelledOtherwise = resources->load<LoadSettings>("./Load scene settings");
    EXPECT_EQ(second, first);
    EXPECT_EQ(spelledOtherwise, first);
    EXPECT_EQ(second->fadeTime, 4.0f);
    EXPECT_EQ(first->enableCount, 1);
    EXPECT_EQ(capture.entries().size(), 0u);

    resources.reset();  // assets live as long as their Resources
    // The raw pointers above dangle from here on. Only the Ref can still be asked, and it reports
    // that the asset is gone.
    EXPECT_FALSE(held.alive());
}

TEST_F(ResourcesTest, BadAssetFilesGiveNullptrAndALogLineNamingTheFile) {
    // The comma after the last value makes this invalid JSON.
    put("Broken.json", R"({"fadeTime": 1.5,})");
    put("Listed.json", R"([1, 2, 3])");
    // 5000 nested arrays must run into the parser's depth limit and give an error instead of
    // exhausting the stack.
    put("Deep.json", std::string(5000, '[') + std::string(5000, ']'));
    put("TextOnly.txt", R"({"fadeTime": 2})");
    struct Row {
        const char* path;
        LogLevel level;
        const char* message;
    };
    // A file that exists but cannot be used is an error; a path with no .json file behind it is
    // only a warning.
    const Row rows[] = {
        {"Broken", LogLevel::Error, "resource 'Broken.json' is not valid JSON"},
        {"Listed", LogLevel::Error, "resource 'Listed.json' must hold a JSON object, not array"},
        {"Deep", LogLevel::Error, "resource 'Deep.json' is not valid JSON: nesting deeper than"},
        {"Missing", LogLevel::Warning, "no settings asset 'Missing'"},
        {"TextOnly", LogLevel::Warning, "no settings asset 'TextOnly'"},  // assets come from .json only
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        LogCapture capture;
        EXPECT_EQ(resources->load<LoadSettings>(row.path), nullptr);
        EXPECT_TRUE(capture.hasContaining(row.level, row.message));
        EXPECT_EQ(resources->load<LoadSettings>(row.path), nullptr);  // not cached: logged again
        EXPECT_EQ(capture.count(row.level), 2u);
    }
}

TEST_F(ResourcesTest, AWrongFieldKeepsItsDefaultAndTheAssetStillLoads) {
    // The text in fadeTime has the wrong type, so the field keeps its 0.5 and a warning names it.
    // The field after it is still read: mode 1 becomes Fade.
    put("Cfg.json", R"({"fadeTime": "slow", "mode": 1})");
    LogCapture capture;
    LoadSettings* s = resources->load<LoadSettings>("Cfg");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fadeTime, 0.5f);
    EXPECT_EQ(s->mode, Mode::Fade);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Warning, "resource 'Cfg.json': field 'fadeTime' expects a number"));
}

TEST_F(ResourcesTest, OnePathHoldsOneTypeOfAsset) {
    put("Shared.json", R"({"value": 3})");
    // The file's only key is unknown to LoadSettings, so the asset loads with its defaults and
    // takes the path.
    ASSERT_NE(resources->load<LoadSettings>("Shared"), nullptr);
    LogCapture capture;
    // The file would suit OtherAsset, but the cached object has another type. The load is refused
    // instead of returning a pointer of the wrong type.
    EXPECT_EQ(resources->load<OtherAsset>("Shared"), nullptr);
    EXPECT_TRUE(
        capture.hasContaining(LogLevel::Error, "'Shared' is already loaded as a settings asset of another type"));
}

TEST_F(ResourcesTest, AnOnEnableThatThrowsIsLoggedAndTheAssetStaysLoaded) {
    put("Fussy.json", R"({"value": 5})");
    LogCapture capture;
    // The exception does not reach the caller: it is logged, and the asset is returned with its
    // fields filled in.
    Fussy* f = resources->load<Fussy>("Fussy");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->value, 5);
    EXPECT_TRUE(capture.has(LogLevel::Exception, "fussy asset refused to enable"));
    EXPECT_EQ(resources->load<Fussy>("Fussy"), f);
    EXPECT_EQ(capture.count(LogLevel::Exception), 1u);  // onEnable ran once
}

TEST_F(ResourcesTest, RegisteredLoadersBuildOtherKindsOnceAndShareThem) {
    put("Blob.txt", "payload");
    // Counts the real runs of the loader, which shows which loads came from the cache.
    int calls = 0;
    EXPECT_TRUE(
        resources->registerLoader("blob", [&calls](Resources& r, std::string_view path) -> std::unique_ptr<Object> {
            // The counter is a local captured by reference while resources keeps the loader, so
            // the loader must not run after this test's body ends.
            ++calls;
            std::optional<std::string> text = r.loadText(path);
            // A null result reports a miss. It is not stored, so the next request calls the loader
            // again.
            if (!text) return nullptr;
            auto blob = std::make_unique<TextBlob>();
            blob->text = *text;
            return blob;
        }));
    EXPECT_TRUE(resources->hasLoader("blob"));

    TextBlob* a = resources->loadAs<TextBlob>("blob", "Blob");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "payload");
    EXPECT_EQ(resources->loadAs<TextBlob>("blob", "Blob"), a);
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(resources->loadAs("blob", "Absent"), nullptr);
    EXPECT_EQ(resources->loadAs("blob", "Absent"), nullptr);
    // One successful call and two failed ones. The second load of "Blob" came from the cache and
    // did not count.
    EXPECT_EQ(calls, 3);  // a miss is not cached

    LogCapture capture;
    EXPECT_EQ(resources->loadAs("sprite", "Blob"), nullptr);
    EXPECT_TRUE(capture.hasContaining(LogLevel::Error, "no loader for assets of kind 'sprite'"));
    // The name is already taken, so the registration is refused.
    EXPECT_FALSE(resources->registerLoader("blob", [](Resources&, std::string_view) { return nullptr; }));
}
