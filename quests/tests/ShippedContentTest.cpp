/*
 * Tests the real quest definitions and language tables instead of quests made up for a test. One
 * test reads them as data and checks that each text the quests use has a key in both tables. The
 * other copies the definitions into the test's own folder, wakes the hub on them and plays the
 * chain of quests to its end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "QuestWorld.hpp"
#include "engine/core/Log.hpp"
#include "foundation/profile/BrelmSerializier.hpp"
#include "quests/dialogs/Dialog.hpp"
#include "ui/localization/LocalizationFileManager.hpp"

using namespace questtest;
using Game::LocalizationFileManager;
using Game::GlobalComponent::Qwest::QwestDefinitions;

namespace {

// Climbs three levels from this source file to the repository root. If no Quests folder is found
// there, for instance because the sources have moved since the build, it falls back to the working
// directory without checking that one.
std::filesystem::path RepositoryResources() {
    const std::filesystem::path beside =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
    if (std::filesystem::exists(beside / "Quests")) return beside;
    return std::filesystem::current_path() / "resources";
}

// A file that can't be opened gives an empty string and no error, so a wrong path shows up later
// as a wrong quest count or missing keys.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> Keys(const std::string& file) {
    std::set<std::string> keys;
    for (const auto& [key, value] :
         LocalizationFileManager::ParseCSVToDict(ReadFile(RepositoryResources() / file), file))
        keys.insert(key);
    return keys;
}

TEST(ShippedContent, TheQuestsReadCleanlyAndEveryKeyTheyUseIsInBothTables) {
    // Has to exist before the reads below, so that warnings from both the definitions and the
    // tables are caught.
    engine::LogCapture log;
    const QwestDefinitions::List quests =
        QwestDefinitions::Read(ReadFile(RepositoryResources() / "Quests" / "QwestDefinitions.json"), "shipped");
    ASSERT_EQ(quests.size(), 4u);
    const std::set<std::string> english = Keys("EnLocalizationFile.csv");
    const std::set<std::string> russian = Keys("RuLocalizationFile.csv");
    EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty());
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(english, russian) << "both languages hold the same keys";

    std::vector<std::string> used{"PLAY"};
    for (const QwestPtr& q : quests) {
        used.push_back(q->QwestTitle);
        // Whole log lines serve as keys, quotes and title included. Each quest therefore needs
        // five entries, its title and four lines, and renaming a title means changing all five in
        // both tables.
        used.push_back("'" + q->QwestTitle + "' starting.");
        used.push_back("'" + q->QwestTitle + "' complete!");
        used.push_back("'" + q->QwestTitle + "' failed!");
        used.push_back(q->QwestTitle + " canceled");
        for (const std::string* text : {&q->StartDialog, &q->EndDialog}) {
            // Text up to this length counts as no dialog and isn't parsed.
            if (text->size() <= static_cast<std::size_t>(Qwest::MinCharDialogLength)) continue;
            const auto dialog =
                Game::GlobalComponent::BrelmSerializier::TryJSONDeserializeAs<Game::Dialog>(*text, false);
            // Stops before the value is used, and names the quest whose dialog can't be read.
            ASSERT_TRUE(dialog.ok && dialog.value) << q->Name << ": " << dialog.error;
            for (const auto& line : dialog.value->Replics) {
                used.push_back(line.Actor);
                used.push_back(line.Replica);
            }
        }
    }
    for (const std::string& key : used) EXPECT_TRUE(english.contains(key)) << "missing key: " << key;
}

class ShippedChain : public QuestWorld {
protected:
    void SetUp() override {
        // The copy has to come before WakeHub(), and it overwrites any definitions already in the
        // test folder.
        std::filesystem::copy_file(RepositoryResources() / "Quests" / "QwestDefinitions.json",
                                   folder / "resources" / "Quests" / "QwestDefinitions.json",
                                   std::filesystem::copy_options::overwrite_existing);
        WakeHub();
    }
    void Finish(const std::string& name) {
        QwestPtr q = Quest(name);
        hub->StartQwest(q);
        // Ten steps are the limit, so a quest that never ends fails the check below instead of
        // hanging the test. The loop watches the whole active list, so no other quest may be
        // running when this is called.
        for (int step = 0; step < 10 && !hub->ActiveQwests.empty(); ++step) Advance(q);
        EXPECT_TRUE(hub->ActiveQwests.empty()) << name;
    }
};

TEST_F(ShippedChain, TheChainStartsAdvancesAndFinishesQuestByQuest) {
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"FirstSteps", "StreetCleanup"}));
    Finish("FirstSteps");
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"StreetCleanup", "RooftopRun"}));
    hub->StartQwest(Quest("RooftopRun"));
    EXPECT_TRUE(hub->TimeQwestActive());
    EXPECT_EQ(timerText->text, "02:00");
    // Failing puts the quest back among the available ones, which lets Finish() start it again.
    hub->QwestFailed(Quest("RooftopRun"));
    Finish("RooftopRun");
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"StreetCleanup", "CityPatrol"}));
    Finish("CityPatrol");
    EXPECT_EQ(Names(hub->availableQwests), (std::vector<std::string>{"StreetCleanup", "CityPatrol"}))
        << "the patrol repeats";
    // The type entry must follow directly after RooftopRun, which proves that the finished
    // CityPatrol was not stored, as it is repeatable.
    EXPECT_NE(Stored("QwestStatus").find(R"({"FirstSteps":true,"RooftopRun":true,"$type")"), std::string::npos);
}

}  // namespace
