/*
 * Follows translated text from a semicolon table on disk to the words on a widget. The first tests
 * feed strings straight to the table parser, the writer and the key helpers. The Localization
 * fixture then writes small tables to a temporary folder, starts an engine on them and wakes a
 * manager, which picks a language from the stored preference or from the device. Later tests hang
 * texts, fonts and a dropdown on that manager. The order tables, Start(), Manager() matters,
 * because the manager makes its choice while it wakes. The last test reads the tables in the
 * repository's resources folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/WallClock.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/web/Device.hpp"
#include "engine/web/FakeWebTransport.hpp"
#include "ui/localization/LanguageView.hpp"
#include "ui/localization/LocalizationFileManager.hpp"
#include "ui/localization/LocalizationManager.hpp"
#include "ui/localization/LocalizationUtils.hpp"
#include "ui/localization/LocalizedFont.hpp"
#include "ui/localization/LocalizedText.hpp"

using Game::LanguageType;
using Game::LocalizationFileManager;
using Game::LocalizationManager;

namespace {

// Three parent_path() calls strip the file name, "tests" and "ui" from the source path, which
// leaves the repository root. A compiler may give __FILE__ as a relative path, so the result is
// probed for the English table, and the working directory is used when it is not found there.
std::filesystem::path RepositoryResources() {
    const std::filesystem::path beside =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
    if (std::filesystem::exists(beside / "EnLocalizationFile.csv")) return beside;
    return std::filesystem::current_path() / "resources";
}

// ---- the table format ------------------------------------------------------------

struct Row {
    // Printed with each failed check, since one loop runs all the rows.
    const char* label;
    std::string text;
    LocalizationFileManager::Table table;
    const char* warning;  // a piece of the warning, or nullptr for none
};

TEST(LocalizationTable, LinesAreReadByTheFirstTwoSemicolonsOnly) {
    // A line is cut at its first semicolon into key and text, and a second semicolon ends the
    // text: "A;x;y" gives A = "x", and the "y" is dropped with a warning. Quotes have no meaning,
    // so the cut also falls inside them. Lines end at the line feed alone, which is why "\r" stays
    // in the text. A line of spaces is skipped, but a line holding a tab becomes a key with empty
    // text. Bytes that are not UTF-8 are reported and still kept.
    const Row rows[] = {
        {"key and value", "A;x", {{"A", "x"}}, nullptr},
        {"key and nothing", "A;", {{"A", ""}}, nullptr},
        {"key alone", "A", {{"A", ""}}, "line 1 has no ';'"},
        {"a second semicolon", "A;x;y", {{"A", "x"}}, "line 1 has more than one ';'"},
        {"quoted text is no quoting", "A;\"x;y\"", {{"A", "\"x"}}, "line 1 has more than one ';'"},
        {"carriage returns stay", "A;x\r\nB;y\r\n", {{"A", "x\r"}, {"B", "y\r"}}, nullptr},
        {"blank lines", "\n   \nA;x\n\n", {{"A", "x"}}, nullptr},
        {"spaces are part of the key", " A ;x", {{" A ", "x"}}, nullptr},
        {"a tab line is not blank", "\t\nA;x", {{"\t", ""}, {"A", "x"}}, "line 1 has no ';'"},
        {"backslash n", "A;one\\ntwo", {{"A", "one\ntwo"}}, nullptr},
        {"no line feed at the end", "A;x\nB;y", {{"A", "x"}, {"B", "y"}}, nullptr},
        {"bytes that are not UTF-8", "A;\xff\xfe", {{"A", "\xff\xfe"}}, "line 1 is not valid UTF-8"},
        {"a cut sequence", "A;\xd0", {{"A", "\xd0"}}, "line 1 is not valid UTF-8"},
        {"Cyrillic", "A;Привет", {{"A", "Привет"}}, nullptr},
    };
    for (const Row& row : rows) {
        // A new capture for each row keeps the warnings of one row out of the count for the next.
        engine::LogCapture log;
        EXPECT_EQ(LocalizationFileManager::ParseCSVToDict(row.text, "T.csv"), row.table) << row.label;
        const std::vector<std::string> warnings = log.texts(engine::LogLevel::Warning);
        if (row.warning) {
            // ASSERT leaves the test when the count is not one, so warnings[0] below is not read
            // from an empty vector.
            ASSERT_EQ(warnings.size(), 1u) << row.label;
            // The searched text joins the name given to the parser with the row's piece, so the
            // warning must name the table directly before the line number.
            EXPECT_NE(warnings[0].find(std::string("T.csv, ") + row.warning), std::string::npos)
                << row.label << ": " << warnings[0];
        } else {
            EXPECT_TRUE(warnings.empty()) << row.label << ": " << (warnings.empty() ? "" : warnings[0]);
        }
    }
}

TEST(LocalizationTable, AKeyGivenTwiceMakesTheTableUnusable) {
    try {
        // The repeated key stands on the third line, after two good ones. The parser throws and
        // hands back no partial table, so a caller has to catch the error to go on.
        LocalizationFileManager::ParseCSVToDict("A;x\nB;y\nA;z", "T.csv");
        // Reached only if the parser returned normally.
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Found duplicate key: 'A.'");
    }
}

TEST(LocalizationTable, TheWriterGivesOneLinePerEntry) {
    // The last line also ends with a line feed, and an entry without text keeps its semicolon.
    // "B;" therefore reads back as an empty text without the warning that a bare "B" would cause.
    EXPECT_EQ(LocalizationFileManager::ParseDictToCSV({{"A", "x"}, {"B", ""}}), "A;x\nB;\n");
}

TEST(LocalizationText, KeysAreCutAtTildesAndCapitalsCoverCyrillic) {
    std::vector<std::string> keys;
    // Cutting "A~~B~ ~" gives "A", "", "B", " " and "". The empty pieces are dropped in any case,
    // while the false lets the piece made of a space through.
    Game::LocalizationUtils::SplitTextOnKeys("A~~B~ ~", keys, false);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", " "}));
    keys.clear();
    // With true, pieces of nothing but spaces are dropped as well, so only the two real keys are
    // left.
    Game::LocalizationUtils::SplitTextOnKeys("A~ ~B", keys, true);
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Game::LocalizationUtils::StringIsWhiteSpaces("   "));
    EXPECT_TRUE(Game::LocalizationUtils::StringIsWhiteSpaces(""));
    // A tab does not count as white space here, just as the table parser does not treat a line
    // with a tab as blank.
    EXPECT_FALSE(Game::LocalizationUtils::StringIsWhiteSpaces(" \t "));
    EXPECT_EQ(Game::LocalizationUtils::ToUpper("English"), "ENGLISH");
    EXPECT_EQ(Game::LocalizationUtils::ToUpper("Русский ёж"), "РУССКИЙ ЁЖ");
    // The two bytes of é become the two bytes of É, and 0xff, which cannot occur in UTF-8, passes
    // through unchanged instead of stopping the conversion.
    EXPECT_EQ(Game::LocalizationUtils::ToUpper("caf\xc3\xa9 \xff"), "CAF\xc3\x89 \xff");
}

// ---- the manager ----------------------------------------------------------------------

// A host whose resources are a fresh folder of tables, restartable on one preferences file.
class Localization : public ::testing::Test {
protected:
    // The folder carries the name of the running test, so tests of this fixture do not write into
    // each other's tables or preferences.
    Localization() {
        folder = std::filesystem::temp_directory_path() /
                 (std::string("localization-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left behind. An old prefs.db would otherwise bring
        // its stored language into this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "resources");
        // MULTI holds a backslash and an "n" as two characters, and the CR line ends in "\r\n", so
        // both conversions can be checked through Translate().
        Table("En", "HELLO;Hello\nBYE;Bye\nMULTI;one\\ntwo\nCR;x\r\n");
        Table("Ru", "HELLO;Привет\nBYE;Пока\n");
        Start();
    }
    ~Localization() override {
        // The engine goes first because its preferences file lies in the folder that is about to
        // be deleted.
        engine.reset();
        std::error_code ignored;
        // With the error code a failed delete is ignored. The overload without it would throw, and
        // an exception leaving a destructor ends the program.
        std::filesystem::remove_all(folder, ignored);
    }

    void Table(const std::string& language, const std::string& text) {
        // Binary mode keeps "\n" and "\r\n" byte for byte on each platform. An existing table is
        // replaced, and the temporary stream closes at the end of the statement, so the file is
        // complete when the method returns.
        std::ofstream(folder / "resources" / (language + "LocalizationFile.csv"), std::ios::binary) << text;
    }
    void Start(engine::SystemLanguage device = engine::SystemLanguage::English) {
        // Destroys the old engine before the new one is built. Without this line the assignment
        // below would construct the second engine while the first still lived, with both on the
        // same prefs.db.
        engine.reset();
        engine::EngineOptions options;
        options.wallClock = &wallClock;
        options.prefsFile = folder / "prefs.db";
        options.dataFolder = folder / "data";
        options.resourcesFolder = folder / "resources";
        options.webTransport = std::make_unique<engine::FakeWebTransport>();
        engine = std::make_unique<engine::Engine>(std::move(options));
        // The device language has to be set before Manager() is called, since the automatic choice
        // is made when the manager wakes. Device::find() needs the engine created above.
        engine::Device::find()->setSystemLanguage(device);
        scene = &engine->world().createScene("Test", -1, {});
        engine->world().setActiveScene(scene);
    }
    // Adds the manager (with `fonts`) to a new object; it wakes at once.
    LocalizationManager& Manager(std::vector<Game::LanguageParameters> fonts = {}) {
        engine::GameObject& object = scene->createObject("Localization");
        // The object is inactive while the component is added, so SpecificParameters is filled
        // before setActive(true) wakes the manager. On an active object it would wake with an
        // empty font list.
        object.setActive(false);
        LocalizationManager& manager = object.addComponent<LocalizationManager>();
        manager.SpecificParameters = std::move(fonts);
        object.setActive(true);
        return manager;
    }
    // Returns the raw stored string rather than the manager's view of it, so the tests pin the
    // exact JSON that a later start has to read.
    std::string Stored() const { return engine->prefs().getString("v1_3_LocalizationCurrentLanguage"); }

    engine::LogCapture log;
    // Declared before the engine, which is given its address, so it is also destroyed after the
    // engine.
    engine::FixedWallClock wallClock;
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};

// "None" is the stored form of the automatic choice: the resolved language is not written, so the
// device is asked again at the next start. An unknown device language gives English.
TEST_F(Localization, TheAutomaticChoiceFollowsTheDeviceAndIsStoredAsAuto) {
    const struct {
        engine::SystemLanguage device;
        LanguageType language;
        const char* hello;
    } rows[] = {
        {engine::SystemLanguage::English, LanguageType::En, "Hello"},
        {engine::SystemLanguage::Russian, LanguageType::Ru, "Привет"},
        {engine::SystemLanguage::Unknown, LanguageType::En, "Hello"},
    };
    for (const auto& row : rows) {
        // Start() keeps prefs.db, so from the second row on the manager finds the "None" stored by
        // the row before and must still follow the new device language.
        Start(row.device);
        LocalizationManager& manager = Manager();
        EXPECT_EQ(manager.GetCurrentLanguageType(), row.language);
        EXPECT_EQ(manager.Translate("HELLO"), row.hello);
        EXPECT_TRUE(manager.IsReady());
        EXPECT_EQ(Stored(), R"({"$content":"None","$type":"Game.LanguageType"})");
    }
}

TEST_F(Localization, TheChosenLanguageIsStoredAndComesBackAfterARestart) {
    Manager().ChangeLanguage(LanguageType::Ru);
    EXPECT_EQ(Stored(), R"({"$content":"Ru","$type":"Game.LanguageType"})");
    // The device says English, so the Russian expected below can come only from the stored choice.
    Start(engine::SystemLanguage::English);
    LocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetCurrentLanguageType(), LanguageType::Ru);
    EXPECT_EQ(manager.Translate("BYE"), "Пока");
}

TEST_F(Localization, TextsJoinKeysWithTildesAndAnyMissingKeyGivesTheInputBack) {
    LocalizationManager& manager = Manager();
    EXPECT_EQ(manager.Translate("HELLO"), "Hello");
    // The pieces are "HELLO", " " and "BYE". The space is no key and is copied as it stands, which
    // gives "Hello" + " " + "Bye".
    EXPECT_EQ(manager.Translate("HELLO~ ~BYE"), "Hello Bye");
    EXPECT_EQ(manager.Translate("HELLO~~BYE"), "HelloBye");
    EXPECT_EQ(manager.Translate("MULTI"), "one\ntwo");
    EXPECT_EQ(manager.Translate("CR"), "x") << "carriage returns never reach the screen";
    EXPECT_EQ(manager.Translate(""), "");
    // HELLO has a translation, yet the whole input comes back, because one missing piece cancels
    // the translation of them all.
    EXPECT_EQ(manager.Translate("HELLO~ BYE"), "HELLO~ BYE") << "a piece with spaces is looked up with them";
    EXPECT_TRUE(log.has(engine::LogLevel::Info, "Not found translation for: ' BYE'."));
    EXPECT_EQ(manager.Translate("+250 money"), "+250 money");
    manager.Translate("+250 money");
    // The list holds the missing piece, not the full input, in the order of the first miss. "+250
    // money" was asked for twice and is listed once.
    EXPECT_EQ(manager.UnusedKeys(), (std::vector<std::string>{" BYE", "+250 money"}));
    // With the switch off the input is returned without a lookup, although the table is still
    // loaded.
    manager.localizationEnabled = false;
    EXPECT_EQ(manager.Translate("HELLO"), "HELLO");
}

TEST_F(Localization, EachLanguageHasItsFontOrTheBuiltInOne) {
    engine::UiSystem& ui = *engine::UiSystem::find();
    engine::Font& cyrillic = ui.fonts().add("Cyrillic.ttf");
    engine::Font& latin = ui.fonts().add("Latin.ttf");
    // Three entries for two languages: Russian is given twice, and English is listed with an empty
    // font reference. The empty reference and the unlisted None both lead to the built-in font
    // below.
    LocalizationManager& manager = Manager({{LanguageType::Ru, engine::Ref<engine::Font>(&cyrillic)},
                                            {LanguageType::En, engine::Ref<engine::Font>()},
                                            {LanguageType::Ru, engine::Ref<engine::Font>(&latin)}});
    EXPECT_EQ(manager.GetFontForLanguage(LanguageType::Ru).get(), &cyrillic) << "the first entry of a language stays";
    EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, "the language Ru is listed twice"));
    EXPECT_EQ(manager.GetFontForLanguage(LanguageType::En)->name(), "Arial.ttf");
    EXPECT_EQ(manager.GetFontForLanguage(LanguageType::None)->name(), "Arial.ttf");
    EXPECT_EQ(manager.GetFontForCurrentLanguage()->name(), "Arial.ttf");
}

TEST_F(Localization, NamesOfLanguagesAndTheLanguagesWithATable) {
    Table("Ru", "");  // an empty table is a table
    LocalizationManager& manager = Manager();
    // None has a display name but is not in this list, so code that offers the automatic choice
    // has to add it itself.
    EXPECT_EQ(manager.GetAvailableLanguages(), (std::vector<LanguageType>{LanguageType::En, LanguageType::Ru}));
    EXPECT_EQ(manager.GetLanguageName(LanguageType::Ru), "Русский");
    EXPECT_EQ(manager.GetLanguageName(LanguageType::None), "Auto");
    // A value outside the enumeration throws and is not mapped to a default name.
    EXPECT_THROW(manager.GetLanguageName(static_cast<LanguageType>(7)), engine::Error);
    EXPECT_EQ(LocalizationManager::ParseSystemLanguageToLanguageType(engine::SystemLanguage::Russian),
              LanguageType::Ru);
    EXPECT_EQ(LocalizationManager::ParseSystemLanguageToLanguageType(engine::SystemLanguage::Unknown),
              LanguageType::En);
}

struct Broken {
    const char* label;
    const char* english;  // nullptr: no file
    const char* russian;
    // A piece of the error that must be logged while the manager wakes.
    const char* error;
    const char* hello;  // what HELLO reads as after choosing Russian
};

// A table that cannot be used, or a language without one, is logged; English
// stands in (or nothing), the choice is kept and the manager is still ready.
TEST_F(Localization, AnUnusableTableFallsBackToEnglishAndStillReportsReady) {
    // In the first row the Russian table is refused for its repeated key, so HELLO reads from the
    // English one. In the last row the English table repeats a key and there is no Russian file,
    // so no table is left and HELLO comes back as the key itself.
    const Broken cases[] = {
        {"a key twice", "HELLO;Hello", "HELLO;Привет\nHELLO;Здравствуй", "Found duplicate key: 'HELLO.'", "Hello"},
        {"no Russian file", "HELLO;Hello", nullptr, "Localization file for 'Ru' not find", "Hello"},
        {"nothing usable", "HELLO;a\nHELLO;b", nullptr, "Localization file for 'Ru' not find", "HELLO"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.label);
        // The constructor and the first row both leave a Russian table behind. Without the removal
        // the rows that have none would find it.
        std::filesystem::remove(folder / "resources" / "RuLocalizationFile.csv");
        Table("En", c.english);
        if (c.russian) Table("Ru", c.russian);
        Start();
        // The choice is written straight into the preferences before the manager exists, so it
        // takes the path of a choice from an earlier run.
        engine->prefs().setString("v1_3_LocalizationCurrentLanguage",
                                  R"({"$content":"Ru","$type":"Game.LanguageType"})");
        int ready = 0;
        // The listener is added before the manager, because the event fires during the wake and a
        // later listener would miss it.
        const engine::ListenerId id = LocalizationManager::OnLocalizationIsReady().add([&] { ++ready; });
        // Rows two and three expect the same message, so an error left from an earlier row must
        // not satisfy the check.
        log.clear();
        LocalizationManager& manager = Manager();
        // The event is reached without an instance, and the lambda refers to the local counter.
        // Left in place, it could be called after that counter is gone.
        LocalizationManager::OnLocalizationIsReady().remove(id);
        EXPECT_EQ(ready, 1);
        EXPECT_TRUE(manager.IsReady());
        EXPECT_TRUE(log.hasContaining(engine::LogLevel::Error, c.error));
        EXPECT_EQ(manager.Translate("HELLO"), c.hello);
        EXPECT_EQ(Stored(), R"({"$content":"Ru","$type":"Game.LanguageType"})") << "the player's choice stays";
    }
}

TEST_F(Localization, AStoredChoiceThatIsNotALanguageReadsAsAuto) {
    // The JSON is well formed and only the name is unknown, so this is about the name lookup, not
    // about parsing. The manager also writes the stored value back as "None".
    engine->prefs().setString("v1_3_LocalizationCurrentLanguage",
                              R"({"$content":"Klingon","$type":"Game.LanguageType"})");
    LocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetCurrentLanguageType(), LanguageType::En);
    EXPECT_EQ(Stored(), R"({"$content":"None","$type":"Game.LanguageType"})");
}

TEST_F(Localization, OneManagerLivesAcrossScenesAndLaterOnesRemoveThemselves) {
    engine::GameObject& holder = scene->createObject("Holder");
    engine::GameObject& object = holder.createChild("Localization");
    // Kept inactive until the component is on it, so the detaching happens in the setActive(true)
    // below.
    object.setActive(false);
    LocalizationManager& first = object.addComponent<LocalizationManager>();
    object.setActive(true);
    EXPECT_EQ(object.parent(), nullptr) << "detached from its parent";
    const auto& kept = engine->world().persistentScene().roots();
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const auto& root) { return &*root == &object; }))
        << "kept across scene loads";
    engine::GameObject& later = scene->createObject("Another");
    later.addComponent<LocalizationManager>();
    // The second manager is checked after a frame has run. Its object stays and loses just the
    // component, as the get() call below relies on.
    engine->runFrames(1, 0.02f);
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    EXPECT_EQ(later.get<LocalizationManager>(), nullptr);
}

TEST_F(Localization, LocalizedTextsTranslateWhenReadyAndFollowLanguageChanges) {
    engine::UiSystem& ui = *engine::UiSystem::find();
    engine::Font& cyrillic = ui.fonts().add("Cyrillic.ttf");
    engine::GameObject& early = scene->createObject("Early", true);
    engine::Text& earlyText = early.addComponent<engine::Text>();
    earlyText.text = "HELLO";
    // Added while there is no manager, so the component has to leave the key in the widget and
    // wait for the ready event.
    early.addComponent<Game::LocalizedText>();
    EXPECT_EQ(earlyText.text, "HELLO") << "no manager yet";

    LocalizationManager& manager = Manager({{LanguageType::Ru, engine::Ref<engine::Font>(&cyrillic)}});
    EXPECT_EQ(earlyText.text, "Hello") << "translated when the manager became ready";

    engine::GameObject& late = scene->createObject("Late", true);
    engine::Text& lateText = late.addComponent<engine::Text>();
    lateText.text = "BYE";
    late.addComponent<Game::LocalizedText>();
    EXPECT_EQ(lateText.text, "Bye") << "translated at once";

    // This object has a LocalizedFont and no LocalizedText, so its font must follow the language
    // without any translation.
    engine::GameObject& fontOnly = scene->createObject("FontOnly", true);
    engine::Text& fontText = fontOnly.addComponent<engine::Text>();
    fontOnly.addComponent<Game::LocalizedFont>();
    engine->runFrames(1, 0.02f);

    manager.ChangeLanguage(LanguageType::Ru);
    // The widget already showed "Hello", which is no key, so the component must have kept "HELLO"
    // to translate from.
    EXPECT_EQ(earlyText.text, "Привет");
    EXPECT_EQ(lateText.text, "Пока");
    EXPECT_EQ(earlyText.fontName(), "Cyrillic.ttf");
    EXPECT_EQ(fontText.fontName(), "Cyrillic.ttf");

    // While inactive, the text misses the change to English. Activating it again translates the
    // kept key into the current language, so "Пока" becomes "Bye".
    late.setActive(false);
    manager.ChangeLanguage(LanguageType::En);
    EXPECT_EQ(earlyText.text, "Hello");
    EXPECT_EQ(lateText.text, "Пока") << "a disabled text waits";
    late.setActive(true);
    EXPECT_EQ(lateText.text, "Bye");
}

TEST_F(Localization, ALocalizedTextWithoutATextWidgetDisablesItself) {
    Manager();
    Game::LocalizedText& lone = scene->createObject("Lone").addComponent<Game::LocalizedText>();
    // The component switches itself off after logging, instead of failing at each later language
    // change.
    EXPECT_FALSE(lone.enabled());
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Can't find Text"));
}

TEST_F(Localization, TheLanguageDropDownListsAutoAndTheLanguagesInCapitals) {
    Manager().ChangeLanguage(LanguageType::Ru);
    engine::GameObject& view = scene->createObject("Settings", true);
    engine::Dropdown& dropdown = view.addComponent<engine::Dropdown>();
    Game::LanguageView& languages = view.addComponent<Game::LanguageView>();
    languages.languageDropdown = engine::Ref<engine::Dropdown>(&dropdown);
    // The dropdown reference is set before this frame, and the options are read after it.
    engine->runFrames(1, 0.02f);
    std::vector<std::string> options;
    for (const auto& option : dropdown.options()) options.push_back(option.text);
    EXPECT_EQ(options, (std::vector<std::string>{"AUTO", "ENGLISH", "РУССКИЙ"}));
    // Index 0 is the automatic choice and the languages follow, so Russian, chosen above, is at 2.
    EXPECT_EQ(dropdown.value(), 2);
    // The value is changed without a notification, so the call to SetLanguage() is what reads
    // index 0 and stores it as "None".
    dropdown.setValueWithoutNotify(0);
    languages.SetLanguage();
    EXPECT_EQ(Stored(), R"({"$content":"None","$type":"Game.LanguageType"})");
}

TEST_F(Localization, TheDevelopmentToolWritesTheMissingKeysIntoEveryTable) {
    LocalizationManager& manager = Manager();
    // A missed lookup is what puts the key on the list that the tool writes.
    manager.Translate("NEW_KEY");
    manager.WriteUnusedKeys();
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / LocalizationFileManager::LocalizationFilesSavePath))
        << "only when asked for";
    manager.WriteUnusedKeysInFiles = true;
    manager.WriteUnusedKeys();
    std::ifstream written(folder / "data" / LocalizationFileManager::LocalizationFilesSavePath /
                          "RuLocalizationFile.csv");
    std::stringstream text;
    text << written.rdbuf();
    // The result goes to the data folder, leaving the table in the resources folder alone. The
    // existing lines keep their order, and the new key follows with an empty text for a translator
    // to fill.
    EXPECT_EQ(text.str(), "HELLO;Привет\nBYE;Пока\nNEW_KEY;\n");
}

TEST(LocalizationShipped, BothTablesReadWithoutAWarning) {
    for (const char* file : {"EnLocalizationFile.csv", "RuLocalizationFile.csv"}) {
        engine::LogCapture log;
        std::ifstream in(RepositoryResources() / file, std::ios::binary);
        // Stops at a file that cannot be opened, which would otherwise be parsed as an empty text.
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const auto table = LocalizationFileManager::ParseCSVToDict(text.str(), file);
        EXPECT_FALSE(table.empty()) << file;
        EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty()) << file;
    }
}

}  // namespace
