/*
 * Writes small JSON assets into a temporary folder, loads them as a list of tracks and checks how
 * the list behaves when its data is present, absent or of the wrong shape. The fixture owns the
 * folder and a log capture. A test writes its file first, then builds a Resources on the folder
 * and uses the loaded list while that object is alive.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Error.hpp"
#include "engine/io/Resources.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "foundation/common/BaseListScriptable.hpp"

using namespace engine;

namespace {

struct Track {
    std::string title;
    float volume = 1.0f;
    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(Track, title), ENGINE_FIELD(Track, volume)}; }
};

struct TrackList : Game::BaseListScriptable<Track> {
    static constexpr auto fields() { return Game::BaseListScriptable<Track>::fields(); }
};

class ListAsset : public ::testing::Test {
protected:
    // The process ID in the name keeps test processes running side by side out of each other's
    // folders.
    ListAsset() : folder(std::filesystem::temp_directory_path() / ("list-asset-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
    }
    ~ListAsset() override { std::filesystem::remove_all(folder); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the asset is loaded.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / (name + ".json")) << text; }

    std::filesystem::path folder;
    LogCapture log;
};

TEST_F(ListAsset, AnAuthoredListLoadsAndCanBeChanged) {
    write("Music", R"({"m_Details": [{"title": "Intro", "volume": 0.5}, {"title": "Chase"}]})");
    Resources resources(folder);
    TrackList* list = resources.load<TrackList>("Music");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Item(0).title, "Intro");
    EXPECT_FLOAT_EQ(list->Item(0).volume, 0.5f);
    EXPECT_FLOAT_EQ(list->Item(1).volume, 1.0f) << "a missing member keeps its default";
    list->Add({"Boss", 0.8f});
    EXPECT_EQ(list->Count(), 3);
    // With three items the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(list->Item(3), Error);
    EXPECT_THROW(list->Item(-1), Error);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    // Cleared is not the same as absent: the list still exists, with no items.
    EXPECT_TRUE(list->HasList());
}

TEST_F(ListAsset, AnAssetThatNeverGotAListIgnoresAdd) {
    write("Empty", R"({})");
    Resources resources(folder);
    TrackList* list = resources.load<TrackList>("Empty");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->HasList());
    list->Add({"Lost", 1.0f});
    EXPECT_EQ(list->Count(), 0);
    EXPECT_THROW(list->Item(0), Error);
    // Clearing an absent list does not create one.
    list->Clear();
    EXPECT_EQ(list->Details(), nullptr);
}

TEST_F(ListAsset, AListOfTheWrongShapeIsWarnedAboutAndLeftAbsent) {
    write("Bad", R"({"m_Details": {"title": "not a list"}})");
    Resources resources(folder);
    TrackList* list = resources.load<TrackList>("Bad");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->HasList());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

}  // namespace
