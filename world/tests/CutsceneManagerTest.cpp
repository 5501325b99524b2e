/*
 * Plays cutscene sequences under a test's control and checks the frame index, the current panel
 * and which of two callbacks runs at the end. The fixture opens a game panel, wires a cutscene
 * panel to it and creates the manager. A test fills the manager's frames with parts, starts the
 * sequence with play(), then ends parts by hand or lets time pass. The callbacks only count, so
 * ended and forced tell a normal end from a cut-off one.
 */
#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "ui/MenuPanelManager.hpp"
#include "world/cutscenes/AnimatePanel.hpp"
#include "world/cutscenes/Cutscene.hpp"
#include "world/cutscenes/CutsceneManager.hpp"
#include "world/cutscenes/CutscenePanel.hpp"

using namespace engine;
using Game::Cutscene;
using Game::CutsceneManager;

namespace {

// A part whose end the test decides.
class ScriptedPart : public Cutscene {
public:
    int starts = 0;
    // Counts before the base class starts the part: 0 means its frame has not come up, and more
    // than 1 would mean a repeated start.
    void StartScene() override {
        ++starts;
        Cutscene::StartScene();
    }
    void Finish() { EndScene(true); }
};

class Cutscenes : public testkit::EngineTest {
protected:
    Cutscenes() {
        GameObject& ui = object("UI");
        panels = &ui.addComponent<Game::MenuPanelManager>();
        GameObject& game = object("GamePanel");
        gamePanel = &game.addComponent<PanelAnimator>();
        GameObject& cut = object("CutscenePanel");
        cutPanel = &cut.addComponent<PanelAnimator>();
        image = &cut.addComponent<Image>();
        Game::CutscenePanel& panel = cut.addComponent<Game::CutscenePanel>();
        panel.CutsceneAnimator = Ref<PanelAnimator>(cutPanel);
        panel.mainAnimator = Ref<PanelAnimator>(gamePanel);
        panel.MenuManager = Ref<Game::MenuPanelManager>(panels);
        // The game panel has to be current before a sequence starts, since the tests expect it
        // back once the sequence is over.
        panels->OpenPanelNoAds(gamePanel);
        manager = &object("Cutscene").addComponent<CutsceneManager>();
    }

    // Grows the frame list up to the asked index, so part(1) on an empty list makes frames 0 and
    // 1. The list holds only a Ref to the part, which lives on its own object, so the returned
    // reference survives later growth of the list.
    ScriptedPart& part(std::size_t frame, bool main = false) {
        while (manager->Scenes.size() <= frame) manager->Scenes.push_back({});
        ScriptedPart& p = object("Part").addComponent<ScriptedPart>();
        p.IsMainAction = main;
        manager->Scenes[frame].Scenes.push_back(Ref<Cutscene>(&p));
        return p;
    }

    void play() {
        manager->Init([this] { ++ended; }, [this] { ++forced; });
    }

    Game::MenuPanelManager* panels = nullptr;
    PanelAnimator* gamePanel = nullptr;
    PanelAnimator* cutPanel = nullptr;
    Image* image = nullptr;
    CutsceneManager* manager = nullptr;
    int ended = 0;
    int forced = 0;
};

TEST_F(Cutscenes, FramesEndByTheirPartsAndTheLastEndRunsOnlyTheEndCallback) {
    ScriptedPart& a = part(0);
    ScriptedPart& b = part(0);
    ScriptedPart& c = part(1);
    play();
    EXPECT_TRUE(manager->Inited());
    EXPECT_EQ(panels->GetCurrentPanel(), cutPanel) << "the cutscene panel replaces the game screen";
    EXPECT_EQ(a.starts + b.starts, 2);
    EXPECT_EQ(c.starts, 0);
    a.Finish();
    EXPECT_EQ(manager->CurrentIndex(), 0) << "b still plays";
    b.Finish();
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_EQ(c.starts, 1);
    c.Finish();
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(manager->CurrentIndex(), 1) << "left on the last frame";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(forced, 0);
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);
}

TEST_F(Cutscenes, TheMainPartEndsItsFrameAndTheOthersAreEndedWithoutACheck) {
    ScriptedPart& walk = part(0, true);
    ScriptedPart& camera = part(0);
    ScriptedPart& next = part(1);
    // Set after part(), which creates frame 0; before that there is no element to index.
    manager->Scenes[0].EndMainAction = true;
    play();
    walk.Finish();
    EXPECT_FALSE(camera.IsPlaying);
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_EQ(next.starts, 1) << "the other part's end did not skip a frame";
}

TEST_F(Cutscenes, ATimeOutRunsOnlyTheForcedCallbackAndEndsEveryPart) {
    ScriptedPart& stuck = part(0);
    manager->Scenes[0].Time = 1.0f;
    play();
    // At 0.02 s a frame, 45 frames make 0.9 s, short of the 1 s limit; the next 10 bring it to 1.1
    // s.
    frames(45);
    EXPECT_TRUE(manager->Inited());
    frames(10);
    EXPECT_FALSE(manager->Inited());
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(stuck.IsPlaying);
    EXPECT_EQ(panels->GetCurrentPanel(), gamePanel);

    // Neither late call may run a callback again: forced stays 1 and ended stays 0.
    manager->StopAllFrame();
    stuck.Finish();
    EXPECT_EQ(forced + ended, 1) << "nothing runs once the sequence is over";
}

TEST_F(Cutscenes, ThePanelColourSpeedsTowardItsEndAndClearsWhenThePartEnds) {
    Game::AnimatePanel& fade = object("Fade").addComponent<Game::AnimatePanel>();
    fade.StartColor = Color{0, 0, 0, 0};
    fade.EndColor = Color{0, 0, 0, 1};
    fade.TimeOut = 1.0f;
    manager->Scenes.push_back({"Fade", {Ref<Cutscene>(&fade)}});
    play();
    // Two equal spans of 0.2 s are compared, because a steady change would add the same alpha in
    // both.
    frames(10);
    const float early = image->color().a;
    frames(10);
    const float later = image->color().a;
    EXPECT_GT(early, 0.0f);
    EXPECT_GT(later - early, early) << "the change speeds up the longer it runs";
    // Brings the total to 55 frames, 1.1 s, just past the part's 1 s.
    frames(35);
    EXPECT_FALSE(fade.IsPlaying);
    EXPECT_EQ(image->color(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(ended, 1);
}

}  // namespace
