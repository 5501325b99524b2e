/*
 * Checks the yes/no dialog's texts, colours and answers, and how it freezes and resumes the game.
 * Each test opens it with DisplayOffer, answers by calling YesClick or NoClick directly, and runs
 * a frame before reading the outcome. The answer actions append to `calls`, so its content and
 * length show which of them ran and how often. The tests turn on timeWasFrozen: it is true when
 * the dialog itself paused the game, and only then does closing resume it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "ui/dialogs/UniversalYesNoPanel.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using Game::GameplayUtils;
using Game::UniversalYesNoPanel;
using Vantrel::CustomizableUI::PaletteColor;

// The dialog with its parts and its two colours; closed.
class YesNoDialog : public engine::testkit::EngineTest {
protected:
    void SetUp() override {
        GameObject& root = object("YesNo");
        panel = &root.addComponent<UniversalYesNoPanel>();
        GameObject& content = root.createChild("Content");
        GameObject& header = content.createChild("Header");
        panel->Content = Ref<GameObject>(&content);
        panel->HeaderContent = Ref<GameObject>(&header);
        panel->HeaderText = Ref<engine::Text>(&header.addComponent<engine::Text>());
        panel->MessageText = Ref<engine::Text>(&content.createChild("Message").addComponent<engine::Text>());
        GameObject& yes = content.createChild("Yes");
        panel->YesButton = Ref<engine::Button>(&yes.addComponent<engine::Button>());
        panel->m_MasterBackground = Ref<engine::Image>(&yes.addComponent<engine::Image>());
        panel->m_SlaveBackground = Ref<engine::Image>(&content.createChild("No").addComponent<engine::Image>());
        panel->m_MasterColor = Ref<PaletteColor>(&master);
        panel->m_SlaveColor = Ref<PaletteColor>(&slave);
        // Only the content is hidden. The root that carries the panel stays active, so the panel
        // can wake and be found through Instance() while closed.
        content.setActive(false);
        frame();
    }
    // The second test ends with the game paused, and that state is not held by the fixture, so it
    // is lifted here.
    void TearDown() override { GameplayUtils::ResumeGame(); }
    bool open() const { return panel->Content->activeSelf(); }

    PaletteColor master{engine::Color{0.0f, 1.0f, 0.0f, 1.0f}};
    PaletteColor slave{engine::Color{1.0f, 0.0f, 0.0f, 1.0f}};
    UniversalYesNoPanel* panel = nullptr;
    std::vector<std::string> calls;
};

TEST_F(YesNoDialog, DuringPlayItFreezesTheGameAndTheAnswerRunsBeforeTheGameResumes) {
    ASSERT_EQ(UniversalYesNoPanel::Instance(), panel);
    // The yes action records whether the game is paused at the moment it runs, which is how the
    // test sees that the answer comes before the resume.
    panel->DisplayOffer(
        "Exit game", "Are you sure?", [&] { calls.push_back(GameplayUtils::OnPause() ? "yes paused" : "yes"); }, false,
        [&] { calls.push_back("no"); });
    EXPECT_TRUE(open());
    EXPECT_TRUE(panel->HeaderContent->activeSelf());
    EXPECT_EQ(panel->HeaderText->text, "EXIT GAME") << "upper-cased before the (absent) translation";
    EXPECT_EQ(panel->MessageText->text, "Are you sure?");
    EXPECT_EQ(panel->m_MasterBackground->color(), master.Color());
    EXPECT_EQ(panel->m_SlaveBackground->color(), slave.Color());
    EXPECT_TRUE(panel->YesButton->interactable());
    EXPECT_TRUE(GameplayUtils::OnPause());
    EXPECT_TRUE(panel->timeWasFrozen);

    panel->YesClick();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"yes paused"})) << "only the yes action, while still frozen";
    EXPECT_FALSE(open());
    EXPECT_FALSE(GameplayUtils::OnPause());
    EXPECT_FALSE(panel->timeWasFrozen);

    // A second answer on the closed dialog must add nothing: `calls` still has the one entry from
    // YesClick.
    panel->NoClick();
    frame();
    EXPECT_EQ(calls.size(), 1u) << "the answers are forgotten once closed";
}

TEST_F(YesNoDialog, OpenedInAPausedGameItLeavesTheGamePaused) {
    GameplayUtils::PauseGame();
    // This form takes no header and no action for no. Its `true` swaps the two colours, so the yes
    // side gets the slave colour.
    panel->DisplayOffer(
        "Buy it?", [&] { calls.push_back("yes"); }, true);
    EXPECT_FALSE(panel->HeaderContent->activeSelf()) << "no header, no header area";
    // The game was paused before the dialog opened, so the dialog must not claim the freeze;
    // otherwise closing it would resume a game that someone else paused.
    EXPECT_FALSE(panel->timeWasFrozen);
    EXPECT_EQ(panel->m_MasterBackground->color(), slave.Color()) << "swapped colours";
    EXPECT_EQ(panel->m_SlaveBackground->color(), master.Color());
    panel->NoClick();
    frame();
    EXPECT_TRUE(calls.empty()) << "no action for no";
    EXPECT_FALSE(open());
    EXPECT_TRUE(GameplayUtils::OnPause());
}

TEST_F(YesNoDialog, ASecondOfferReplacesTheFirstAndTheGameResumesOnce) {
    panel->DisplayOffer(
        "First", "one", [&] { calls.push_back("first"); }, false);
    // Here `false` keeps the colours unswapped, nullptr gives no action for no, and the last
    // `true` disables the yes button.
    panel->DisplayOffer(
        "Second", "two", [&] { calls.push_back("second"); }, false, nullptr, true);
    EXPECT_EQ(panel->HeaderText->text, "SECOND");
    EXPECT_FALSE(panel->YesButton->interactable()) << "the yes button can be disabled";
    // The second offer finds the game already paused, but by the first offer. The flag must stay
    // true, or the answer would leave the game frozen.
    EXPECT_TRUE(panel->timeWasFrozen);
    // The direct call does not pass through the button, so the second action runs although the
    // button is disabled.
    panel->YesClick();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(GameplayUtils::OnPause());
}

}  // namespace
