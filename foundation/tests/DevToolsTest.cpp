#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/time/Time.hpp"
#include "foundation/app/GameplayUtils.hpp"
#include "foundation/devtools/ClearPrefsButton.hpp"
#include "foundation/devtools/ColliderGizmos.hpp"
#include "foundation/devtools/DownloadBundleViewController.hpp"
#include "foundation/devtools/TransformTweaker.hpp"

namespace {

using Game::DownloadBundleViewController;
using Game::Tools::TransformTweaker;

// The download panel with its four windows, all hidden.
class DownloadPanel : public engine::testkit::EngineTest {
protected:
    DownloadPanel() {
        engine::GameObject& root = object("Download");
        panel = &root.addComponent<DownloadBundleViewController>();
        panelView = &root.createChild("Panel");
        question = &panelView->createChild("Question");
        progress = &panelView->createChild("Progress");
        fail = &panelView->createChild("Fail");
        sorry = &panelView->createChild("Sorry");
        for (engine::GameObject* o : {panelView, question, progress, fail, sorry}) o->setActive(false);
        panel->panelView = panelView;
        panel->questionWindow = question;
        panel->progressWindow = progress;
        panel->failWindow = fail;
        panel->sorryWindow = sorry;
    }
    ~DownloadPanel() override { Game::GameplayUtils::ResumeGame(); }

    // Which of panel, question, progress, fail, sorry are shown, as a string of 0 and 1.
    std::string shown() const {
        std::string s;
        for (engine::GameObject* o : {panelView, question, progress, fail, sorry}) s += o->activeSelf() ? '1' : '0';
        return s;
    }

    DownloadBundleViewController* panel = nullptr;
    engine::GameObject *panelView = nullptr, *question = nullptr, *progress = nullptr, *fail = nullptr,
                       *sorry = nullptr;
};

TEST_F(DownloadPanel, TheQuestionPausesAndAcceptingRunsTheFirstCallbackOnly) {
    int first = 0, second = 0;
    panel->OpenQuestionPanel([&] { ++first; });
    EXPECT_EQ(shown(), "11000");
    EXPECT_TRUE(Game::GameplayUtils::OnPause());
    panel->OpenQuestionPanel([&] { ++second; });
    panel->AcceptDownload();
    EXPECT_EQ(shown(), "10100");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a second question while open is ignored";
    panel->LoadingFailed();
    EXPECT_EQ(shown(), "10010");
    panel->ClosePanel();
    EXPECT_EQ(shown(), "00000");
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
    EXPECT_FALSE(panel->currentYesAction);
}

TEST_F(DownloadPanel, ResultsOfALoadWithThePanelClosedChangeNothing) {
    panel->LoadingFailed();
    panel->LoadingSucessfull();
    EXPECT_EQ(shown(), "00000");
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
    panel->OpenQuestionPanel([] {});
    panel->AcceptDownload();
    panel->LoadingSucessfull();
    EXPECT_EQ(shown(), "00000") << "a successful load closes the panel";
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
}

TEST_F(DownloadPanel, ContentNotAvailableShowsOnlyTheSorryWindowAndPauses) {
    panel->OpenQuestionPanel([] {});
    panel->ContentNotAvailable();
    EXPECT_EQ(shown(), "10001");
    EXPECT_TRUE(panel->panelIsOpen);
    EXPECT_TRUE(Game::GameplayUtils::OnPause());
}

TEST_F(DownloadPanel, AnActionThatClosesThePanelItselfIsSafe) {
    int runs = 0;
    panel->OpenQuestionPanel([&] {
        ++runs;
        panel->ClosePanel();
    });
    panel->AcceptDownload();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(shown(), "00000");
}

// Two hierarchies: target Root/A/B/C and changeable Root/A/B/C plus a
// child the target does not have.
class Tweaker : public engine::testkit::EngineTest {
protected:
    Tweaker() {
        engine::GameObject* t = &object("Target");
        engine::GameObject* c = &object("Changeable");
        targets.push_back(t);
        changeables.push_back(c);
        for (const char* name : {"A", "B", "C"}) {
            t = &t->createChild(name);
            c = &c->createChild(name);
            targets.push_back(t);
            changeables.push_back(c);
        }
        changeables[1]->createChild("Extra");
        float x = 1.0f;
        for (engine::GameObject* o : targets) {
            o->transform().setLocalPosition({x, 0.0f, 0.0f});
            o->transform().setLocalScale({2.0f, 2.0f, 2.0f});
            x += 1.0f;
        }
        tweaker = &object("Tweaker").addComponent<TransformTweaker>();
        tweaker->TargetTransform = &targets[0]->transform();
        tweaker->ChangeableTransform = &changeables[0]->transform();
        tweaker->copyLocalValue = true;
    }
    // How many levels from the root got the target's local position.
    int levelsCopied() const {
        int n = 0;
        for (std::size_t i = 0; i < changeables.size(); ++i)
            if (changeables[i]->transform().localPosition() == targets[i]->transform().localPosition()) ++n;
        return n;
    }

    std::vector<engine::GameObject*> targets, changeables;
    TransformTweaker* tweaker = nullptr;
};

TEST_F(Tweaker, TheDepthLimitCountsVisitedTransformsOverTheWholeWalk) {
    struct Row {
        bool recursive;
        int howDeep;
        int levels;
    } const rows[] = {{false, 10, 1}, {true, 0, 2}, {true, 1, 3}, {true, 2, 4}, {true, 10, 4}};
    for (const Row& r : rows) {
        for (engine::GameObject* o : changeables) o->transform().setLocalPosition({});
        tweaker->recursive = r.recursive;
        tweaker->howDeep = r.howDeep;
        tweaker->copyPosition = true;
        tweaker->Tweak();
        EXPECT_EQ(levelsCopied(), r.levels) << "recursive " << r.recursive << " howDeep " << r.howDeep;
    }
}

TEST_F(Tweaker, OnlyTheChosenValuesAreCopied) {
    tweaker->recursive = true;
    tweaker->howDeep = 5;
    tweaker->copyScale = true;
    tweaker->Tweak();
    EXPECT_EQ(changeables[3]->transform().localScale(), (engine::Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(changeables[3]->transform().localPosition(), engine::Vec3{}) << "position not chosen";
    tweaker->copyScale = false;
    tweaker->copyPosition = true;
    tweaker->copyLocalValue = false;
    tweaker->recursive = false;
    tweaker->Tweak();
    EXPECT_EQ(changeables[0]->transform().position(), targets[0]->transform().position());
}

TEST_F(Tweaker, WithoutRootsOrOptionsItWarnsAndCopiesNothing) {
    tweaker->Tweak();
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "At least one option should be selected in 'what to copy'"));
    tweaker->copyPosition = true;
    tweaker->TargetTransform = nullptr;
    tweaker->Tweak();
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "Not set target transform or changable transform"));
    EXPECT_EQ(levelsCopied(), 0);
}

class DevTools : public engine::testkit::EngineTest {};

TEST_F(DevTools, TheClearButtonWipesEveryStoredEntry) {
    engine::Preferences& prefs = engine.prefs();
    prefs.setInt("Some counter", 5);
    prefs.setString("v1_3_Money", "10");
    object("Clear").addComponent<Game::ClearPrefsButton>().Click();
    EXPECT_FALSE(prefs.has("Some counter"));
    EXPECT_FALSE(prefs.has("v1_3_Money"));
}

TEST_F(DevTools, AColliderGizmoPlacesItsMeshOverABoxAndDrawsNothingInTheRunningGame) {
    engine::GameObject& o = object("Crate");
    o.transform().setPosition({1.0f, 2.0f, 3.0f});
    engine::BoxCollider& box = o.addComponent<engine::BoxCollider>();
    box.setSize({2.0f, 4.0f, 6.0f});
    Game::ColliderValueGizmo& gizmo = o.addComponent<Game::ColliderValueGizmo>();
    EXPECT_FALSE(gizmo.Placement()) << "nothing without collider and mesh";
    gizmo.collider = &box;
    EXPECT_FALSE(gizmo.Placement());
    gizmo.mesh = std::make_shared<engine::Mesh>();
    const std::optional<Game::GizmoPlacement> p = gizmo.Placement();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->position, (engine::Vec3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(p->scale, (engine::Vec3{2.0f, 4.0f, 6.0f}));
    Game::DrawAllBoxColliders& all = o.addComponent<Game::DrawAllBoxColliders>();
    all.m_Draw = true;
    EXPECT_EQ(all.OnDrawGizmos(), 0) << "the running game is not the editor";
}

}  // namespace
