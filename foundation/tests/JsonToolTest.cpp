/*
 * Checks the JSON helper at three levels: the text layout of FormatJson, the round trip between
 * records and text, and the files written below an engine's content folder. The layout and record
 * tests need no engine and call the static helpers directly. The file tests share a fixture that
 * builds an engine over a temporary folder, because the paths they pass are resolved against that
 * engine's content folder. Part and Config are the sample records, and their defaulted equality
 * lets a whole round trip be compared in one expectation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/web/WebTransport.hpp"
#include "foundation/profile/JsonTool.hpp"

using KX_Library::Common::JsonTool;
namespace fs = std::filesystem;

namespace {

enum class Mode { Off = 0, Low = 1, High = 2 };

struct Part {
    std::string id;
    int count = 0;
    // The tuple lists the members that take part in reading and writing, so a member added to the
    // struct must be added here too or the round trip leaves it out.
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Part, id), ENGINE_FIELD(Part, count)}; }
    bool operator==(const Part&) const = default;
};

// One member for each kind of value under test: numbers, a bool, an enum, a string, a list, a list
// of records and a map. Several defaults are not zero or empty, so a member that kept its default
// can be told from one that was cleared.
struct Config {
    int temp = 0;
    float rate = 1.5f;
    bool enabled = true;
    Mode mode = Mode::Low;
    std::string title = "none";
    std::vector<int> levels;
    std::vector<Part> parts;
    std::map<std::string, float> weights;
    static constexpr auto fields() {
        return std::tuple{ENGINE_FIELD(Config, temp),  ENGINE_FIELD(Config, rate),   ENGINE_FIELD(Config, enabled),
                          ENGINE_FIELD(Config, mode),  ENGINE_FIELD(Config, title),  ENGINE_FIELD(Config, levels),
                          ENGINE_FIELD(Config, parts), ENGINE_FIELD(Config, weights)};
    }
    bool operator==(const Config&) const = default;
};

// Joins the parts with newlines and puts none at the end. The flag, not a test for empty output,
// decides on the separator, so an empty first part still gets its newline: {"", "]"} gives a
// newline and then "]".
std::string lines(std::initializer_list<const char*> parts) {
    std::string out;
    bool first = true;
    for (const char* p : parts) {
        if (!first) out += "\n";
        out += p;
        first = false;
    }
    return out;
}

}  // namespace

TEST(JsonToolFormat, BreaksAndIndentsObjectsArraysAndMembers) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // Empty brackets still open and close a level, so "{}" becomes three lines with four spaces on
    // the middle one. In the last case each closer starts a new line even at depth zero, which is
    // why the expected text begins with an empty line.
    const Case cases[] = {
        {"object with a number and an array", R"({"a":1,"b":[2,3]})",
         lines({"{", "    \"a\": 1,", "    \"b\": [", "        2,", "        3", "    ]", "}"})},
        {"empty object", "{}", lines({"{", "    ", "}"})},
        {"empty array", "[]", lines({"[", "    ", "]"})},
        {"scalar", "42", "42"},
        {"brackets, commas and colons inside a string", R"({"k":"a{b}[c],d:e"})",
         lines({"{", "    \"k\": \"a{b}[c],d:e\"", "}"})},
        {"an escaped quote keeps the string open", R"({"k":"x\"{,}:","n":1})",
         lines({"{", "    \"k\": \"x\\\"{,}:\",", "    \"n\": 1", "}"})},
        {"two backslashes before a quote end the string", R"({"k":"x\\","n":[1]})",
         lines({"{", "    \"k\": \"x\\\\\",", "    \"n\": [", "        1", "    ]", "}"})},
        {"white space is copied", "{ \"a\" :1}", lines({"{", "     \"a\" : 1", "}"})},
        {"more closers than openers never indent below zero", "]],1", lines({"", "]", "],", "1"})},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonTool::FormatJson(c.in), c.out) << c.name;
}

TEST(JsonToolFormat, FormattedTextStillParsesToTheSameTree) {
    // The strings hold a comma, an escaped quote and a closing brace, so a formatter that lost
    // track of being inside a string would change their content and the trees would differ.
    const std::string compact = R"({"a":[1,{"b":"x,y"},[]],"c":{"d":null,"e":"q\"}"}})";
    EXPECT_EQ(engine::parseJson(JsonTool::FormatJson(compact)), engine::parseJson(compact));
}

TEST(JsonToolRecords, SerializeThenDeserializeGivesBackEqualFields) {
    Config c;
    c.temp = -7;
    c.rate = 0.1f;
    c.enabled = false;
    c.mode = Mode::High;
    c.title = "Привет \"there\"";
    // Unsorted on purpose: a list has to come back in its own order, while the map below sorts its
    // keys whatever order they are given in.
    c.levels = {3, 1, 2};
    c.parts = {{"gun", 2}, {"car", 0}};
    c.weights = {{"b", 0.25f}, {"a", 2.0f}};
    const std::string text = JsonTool::SerializeObject(c);
    // The leading newline and four spaces show that the serialized text is already laid out, not
    // compact.
    EXPECT_NE(text.find("\n    \"temp\": -7"), std::string::npos) << text;
    EXPECT_EQ(JsonTool::DeserializeObject<Config>(text), c);
}

// "levels" holds one good and one bad element, and the whole list stays at its default rather than
// becoming {1}. The unknown member adds no warning, so the count is exactly two.
TEST(JsonToolRecords, MissingMembersKeepDefaultsAndWrongOnesAreWarnedAbout) {
    engine::LogCapture log;
    const Config c =
        JsonTool::DeserializeObject<Config>(R"({"temp":5,"rate":"fast","unknown":[1],"levels":[1,"x"]})").value();
    EXPECT_EQ(c.temp, 5);
    EXPECT_EQ(c.rate, 1.5f);
    EXPECT_TRUE(c.levels.empty());
    EXPECT_EQ(c.title, "none");
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2) << "rate and levels";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Warning, "rate"));
}

TEST(JsonToolRecords, NullHoldsNoRecordAndOtherTextThatIsNotAJsonObjectThrowsAClearError) {
    EXPECT_FALSE(JsonTool::DeserializeObject<Config>("null").has_value());
    EXPECT_FALSE(JsonTool::DeserializeObject<Config>(" null\n").has_value());
    // "nul" stands next to the accepted "null" to show that a near match is refused, and the array
    // and the string are valid JSON whose top level is not an object.
    for (const char* bad : {"", "{", "{\"temp\":}", "[1,2]", "\"text\"", "{\"a\":1} trailing", "nul"}) {
        // Caught by hand rather than with EXPECT_THROW because the message is examined as well.
        try {
            (void)JsonTool::DeserializeObject<Config>(bad);
            ADD_FAILURE() << "no error for '" << bad << "'";
        } catch (const engine::Error& e) {
            EXPECT_FALSE(std::string(e.what()).empty());
        }
    }
}

class JsonToolFiles : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder,
    // and the removal clears what an earlier run with the same id may have left behind.
    JsonToolFiles() : folder(fs::temp_directory_path() / ("json-tool-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder / "Configs");
        engine::EngineOptions options;
        options.contentFolder = folder;
        host = std::make_unique<engine::Engine>(std::move(options));
    }
    // The engine goes first, so it no longer exists when its content folder is deleted.
    ~JsonToolFiles() override {
        host.reset();
        fs::remove_all(folder);
    }
    // Binary mode keeps the bytes as they are on disk, without newline translation. A missing file
    // reads as an empty string, so compare with non-empty text to prove that a file exists.
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path folder;
    std::unique_ptr<engine::Engine> host;
};

TEST_F(JsonToolFiles, CreateWritesANewFileAndReplacesAnOldOneWhole) {
    // The leading slash stands for the content folder and the ".json" ending is added by the call,
    // so this writes Configs/camera.json there.
    JsonTool::CreateJsonFile("/Configs/camera", "{\n    \"a\": \"дом\"\n}");
    EXPECT_EQ(read(folder / "Configs" / "camera.json"), "{\n    \"a\": \"дом\"\n}");
    JsonTool::CreateJsonFile("/Configs/camera", "{}");
    EXPECT_EQ(read(folder / "Configs" / "camera.json"), "{}") << "a shorter text leaves nothing of the old one";
    JsonTool::SaveJson("/top", "[1]");
    EXPECT_EQ(read(folder / "top.json"), "[1]");
}

TEST_F(JsonToolFiles, RefusedPathsAndFailedWritesThrowAndWriteNothingOutside) {
    // In turn: no leading slash, a climb out of the folder, the same climb hidden behind a real
    // subfolder, an empty path, and a folder that does not exist and must not be created.
    for (const char* path : {"Configs/x", "/../outside", "/Configs/../../outside", "", "/Missing/folder/x"}) {
        EXPECT_THROW(JsonTool::CreateJsonFile(path, "{}"), engine::Error) << path;
        EXPECT_THROW(JsonTool::SaveJson(path, "{}"), engine::Error) << path;
    }
    // Both climbing paths would end at this one file beside the content folder.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.json"));
    EXPECT_FALSE(fs::exists(folder / "Missing"));
}
