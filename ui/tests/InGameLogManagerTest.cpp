/*
 * Checks the in-game message log from registration to removal: a message becomes a formatted,
 * hidden line in a queue, comes up when the spacing allows, and goes back to its pool after its
 * lifetime or when newer lines push it out. The fixture wires a manager with short times and steps
 * the game in frames of 0.1 s, so that each test can look just before and just after a change. The
 * last two tests build their own engine, one to load the translations and one to have no log at
 * all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.hpp"
#include "engine/scene/RectTransform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "foundation/pools/PoolManager.hpp"
#include "ui/localization/LocalizationManager.hpp"
#include "ui/log/InGameLogManager.hpp"

using Game::InGameLogManager;
using Game::MessageType;

namespace {

// The log of a game screen: lines come up 0.5 s apart and stay 2 s.
class EventLog : public engine::testkit::EngineTest {
protected:
    EventLog() {
        object("Pools").addComponent<Game::GlobalComponent::PoolManager>();
        engine::GameObject& root = scene->createObject("Log", true);
        // The root stays inactive until the manager's fields are filled in, so that the manager
        // wakes with its sample, panel, start position and times in place.
        root.setActive(false);
        engine::GameObject& sample = root.createChild("LineSample", true);
        sample.addComponent<engine::Text>();
        sample.setActive(false);
        panel = &root.createChild("Panel", true);
        start = &panel->createChild("Start", true);
        // An odd position, so that a shown line standing there must have taken it from Start and
        // not from a default.
        Rect(*start).setAnchoredPosition({12.0f, 80.0f});
        manager = &root.addComponent<InGameLogManager>();
        manager->TextSample = engine::Ref<engine::Text>(sample.get<engine::Text>());
        manager->InGameLogPanel = engine::Ref<engine::GameObject>(panel);
        manager->StartTextPosition = engine::Ref<engine::RectTransform>(&Rect(*start));
        manager->StartedShowTime = 0.5f;
        manager->MessageLifeTime = 2.0f;
        root.setActive(true);
    }

    static engine::RectTransform& Rect(engine::GameObject& o) {
        // The cast holds only for objects that have a RectTransform; the fixture passes true when
        // it creates the objects of the log, and lines are made from such a sample.
        return static_cast<engine::RectTransform&>(o.transform());
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& line : manager->ShownLines()) texts.push_back(line->text);
        return texts;
    }
    // Runs frames of 0.1 s until `seconds` have passed.
    void Seconds(float seconds) { frames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

    engine::GameObject* panel = nullptr;
    engine::GameObject* start = nullptr;
    InGameLogManager* manager = nullptr;
};

TEST_F(EventLog, LinesComeUpOneByOneInOrderWithTheSpacingBetweenThem) {
    manager->RegisterNewMessage(MessageType::Money, "+1");
    manager->RegisterNewMessage(MessageType::Money, "+2");
    manager->RegisterNewMessage(MessageType::Money, "+3");
    EXPECT_EQ(manager->QueuedLines().size(), 3u);
    EXPECT_FALSE(manager->QueuedLines()[0]->gameObject().activeSelf()) << "queued lines wait hidden";
    // 0.6 s covers one spacing of 0.5 s but not two, so exactly one line is up; the next two steps
    // end at 1.1 s and 1.6 s, each just past a further spacing.
    Seconds(0.6f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+1 money"}));
    const engine::Text& first = *manager->ShownLines()[0];
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(first.gameObject().parent(), panel);
    EXPECT_EQ(Rect(first.gameObject()).anchoredPosition(), engine::Vec2(12.0f, 80.0f));
    EXPECT_FALSE(manager->LogFree());
    Seconds(0.5f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+1 money", "+2 money"}));
    EXPECT_TRUE(manager->LogFree() || !manager->QueuedLines().empty());
    Seconds(0.5f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+1 money", "+2 money", "+3 money"}));
}

TEST_F(EventLog, TheFourthLineShownPushesOutTheOldestInTheSameFrame) {
    // A lifetime far beyond the test rules out expiry, so a missing line can only have been pushed
    // out.
    manager->MessageLifeTime = 100.0f;
    for (const char* n : {"1", "2", "3", "4"}) manager->RegisterNewMessage(MessageType::Collect, n);
    // Four lines at 0.5 s apart need 2 s; the rest is margin. Of "1" to "4" the three newest
    // remain, which sets the limit at three lines.
    Seconds(2.5f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"+2", "+3", "+4"}));
}

TEST_F(EventLog, ALineGoesAfterItsLifetimeAndItsObjectServesTheNextLine) {
    manager->RegisterNewMessage(MessageType::Gems, "5");
    Seconds(0.6f);
    // The object is held by its own reference, because the line leaves ShownLines when it expires
    // and could not be reached through it any more.
    const engine::Ref<engine::GameObject> object(&manager->ShownLines()[0]->gameObject());
    // At 0.6 + 1.8 = 2.4 s the line is still up, and at 2.8 s it is gone, which fits coming up at
    // about 0.5 s and staying for 2 s.
    Seconds(1.8f);
    EXPECT_EQ(Shown().size(), 1u);
    Seconds(0.4f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(object->activeSelf()) << "back in its pool";
    manager->RegisterNewMessage(MessageType::Gems, "6");
    EXPECT_EQ(&manager->QueuedLines()[0]->gameObject(), object.get()) << "taken again from the pool";
}

TEST_F(EventLog, LinesWaitWhileTheStartPositionIsHidden) {
    start->setActive(false);
    manager->RegisterNewMessage(MessageType::SitInCar, "Taxi");
    // Twice the spacing passes, so it is the hidden start position that holds the line back and
    // not the wait between lines.
    Seconds(1.0f);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(manager->QueuedLines().size(), 1u);
    start->setActive(true);
    // A single frame is enough once the position is visible: the time spent waiting has already
    // used up the spacing.
    Seconds(0.1f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Taxi"}));
}

TEST_F(EventLog, NothingComesUpOrGoesWhileTheGameIsPaused) {
    manager->RegisterNewMessage(MessageType::Item, "Pistol");
    Seconds(0.6f);
    time().setScale(0.0f);
    manager->RegisterNewMessage(MessageType::Item, "Rifle");
    // 5 s of frames at time scale 0 are longer than both the spacing and the lifetime, so either
    // one counting real time would bring up "Rifle" or remove "Pistol".
    Seconds(5.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Pistol"}));
    time().setScale(1.0f);
    Seconds(0.7f);  // the spacing counts game time only
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Pistol", "Rifle"}));
}

TEST_F(EventLog, EveryKindHasItsFormatAndColour) {
    // Each row gives the text passed in, the line expected and its colour. Money amounts bring
    // their own sign, as "+250" and "-100" do, while the formats for gems, experience and health
    // packs add the plus: "5" becomes "+5 Gems".
    const struct {
        MessageType type;
        const char* text;
        const char* shown;
        engine::Color color;
    } kinds[] = {
        {MessageType::Money, "+250", "+250 money", {0.8f, 1.0f, 0.8f, 1.0f}},
        {MessageType::HealthPack, "HealthPack", "+HealthPack", {1.0f, 0.8f, 0.8f, 1.0f}},
        {MessageType::Item, "Pistol", "Pistol", {0.7f, 0.4f, 0.7f, 1.0f}},
        {MessageType::Bullets, "mm9", "mm9 ammo", {0.8f, 0.8f, 0.8f, 1.0f}},
        {MessageType::QuestItem, "Case", "Case", {0.8f, 0.8f, 1.0f, 1.0f}},
        {MessageType::QuestStart, "Q", "'Q' starting.", {1.0f, 1.0f, 0.8f, 1.0f}},
        {MessageType::QuestFinished, "Q", "'Q' complete!", {1.0f, 1.0f, 0.8f, 1.0f}},
        {MessageType::QuestFailed, "Q", "'Q' failed!", {1.0f, 0.0f, 0.0f, 1.0f}},
        {MessageType::SitInCar, "Taxi", "Taxi", {1.0f, 0.8f, 0.1f, 1.0f}},
        {MessageType::AddQuestTime, "12", "+12 seconds", {1.0f, 0.5f, 0.5f, 1.0f}},
        {MessageType::RadioName, "Rock FM", "Rock FM", {0.0f, 0.5f, 1.0f, 1.0f}},
        {MessageType::Enegry, "30", "+30 enegry", {1.0f, 0.5f, 1.0f, 1.0f}},
        {MessageType::Experience, "100", "+100 EXP", {0.0f, 0.8f, 0.0f, 1.0f}},
        {MessageType::Gems, "5", "+5 Gems", {1.0f, 1.0f, 1.0f, 1.0f}},
        {MessageType::Collect, "1 / 3", "+1 / 3", {1.0f, 1.0f, 1.0f, 1.0f}},
        {MessageType::NegativeMoney, "-100", "-100 money", {1.0f, 0.0f, 0.0f, 1.0f}},
        {MessageType::BodyArmor, "BodyArmor", "+BodyArmor", {0.0f, 0.5f, 1.0f, 1.0f}},
    };
    for (const auto& kind : kinds) {
        manager->RegisterNewMessage(kind.type, kind.text);
        // The text and colour are set at registration, so no frame has to run; the newest line is
        // the last in the queue.
        const engine::Text& line = *manager->QueuedLines().back();
        EXPECT_EQ(line.text, kind.shown);
        EXPECT_EQ(line.color(), kind.color) << kind.shown;
        EXPECT_EQ(line.fontName(), "Arial.ttf") << "no localisation service: the built-in font";
    }
}

// Finds the resources folder three levels above this source file, from ui/tests through ui to the
// root, and tests for the localisation table there. If the table is missing, for example when the
// sources were moved after the build, the folder under the working directory is returned without a
// check.
std::filesystem::path RepositoryResources() {
    const std::filesystem::path beside =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
    if (std::filesystem::exists(beside / "EnLocalizationFile.csv")) return beside;
    return std::filesystem::current_path() / "resources";
}

TEST(EventLogLanguage, LinesAreTranslatedAndSetInTheLanguagesFont) {
    engine::LogCapture log;
    engine::FixedWallClock clock;
    engine::EngineOptions options = engine::testkit::testOptions(clock, {});
    // The resources folder must be set before the engine is built from the options, which are
    // moved into it; this is why the test does not use the fixture.
    options.resourcesFolder = RepositoryResources();
    engine::Engine host(std::move(options));
    engine::Scene& scene = host.world().createScene("Test", -1, {});
    host.world().setActiveScene(&scene);
    scene.createObject("Pools").addComponent<Game::GlobalComponent::PoolManager>();
    engine::Font& cyrillic = engine::UiSystem::find()->fonts().add("Cyrillic.ttf");
    engine::GameObject& localization = scene.createObject("Localization");
    // Inactive while the font table is filled, so that the language service wakes with the Russian
    // font already listed.
    localization.setActive(false);
    Game::LocalizationManager& languages = localization.addComponent<Game::LocalizationManager>();
    languages.SpecificParameters = {{Game::LanguageType::Ru, engine::Ref<engine::Font>(&cyrillic)}};
    localization.setActive(true);
    // The language is chosen before the messages are registered, since a line gets its text and
    // font at that moment.
    languages.ChangeLanguage(Game::LanguageType::Ru);

    engine::GameObject& root = scene.createObject("Log", true);
    engine::GameObject& sample = root.createChild("LineSample", true);
    sample.addComponent<engine::Text>();
    sample.setActive(false);
    InGameLogManager& manager = root.addComponent<InGameLogManager>();
    manager.TextSample = engine::Ref<engine::Text>(sample.get<engine::Text>());
    // No frame runs in this test, so both lines stay queued and the sample is the one field the
    // manager needs.
    manager.RegisterNewMessage(MessageType::QuestStart, "First steps");
    manager.RegisterNewMessage(MessageType::Money, "+250");
    ASSERT_EQ(manager.QueuedLines().size(), 2u);
    // Both the quest's name and the phrase around it are translated, so the name is looked up
    // separately and then put into the translated format.
    EXPECT_EQ(manager.QueuedLines()[0]->text, "Задание «Первые шаги» началось.");
    EXPECT_EQ(manager.QueuedLines()[0]->fontName(), "Cyrillic.ttf");
    EXPECT_EQ(manager.QueuedLines()[1]->text, "+250 money") << "a line without a translation stays as it is";
}

TEST(EventLogInstance, AskingWithoutALogIsAnError) {
    engine::FixedWallClock clock;
    engine::Engine host(engine::testkit::testOptions(clock, {}));
    EXPECT_FALSE(InGameLogManager::InstanceExist());
    // Written out instead of using EXPECT_THROW so that the message can be compared; FAIL is
    // reached when nothing is thrown, and another exception type passes the handler and fails the
    // test too.
    try {
        InGameLogManager::Instance();
        FAIL();
    } catch (const engine::Error& e) {
        EXPECT_EQ(std::string(e.what()), "InGameLogManager is not initialized");
    }
}

}  // namespace
