/*
 * Exercises a download dialog that pauses the game, a tool that copies transform values between
 * two hierarchies, a button that wipes the preferences, and the drawing of box colliders in the
 * editor. The tests call the methods directly and then read window flags, transforms, stored keys
 * or debug primitives. Gizmo drawing depends on the platform, so its positive cases run on a
 * separate engine that reports the editor, while the others use the common engine fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/DebugDraw.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSystem.hpp"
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
        // The four windows are children of the panel object, so hiding the panel hides them on
        // screen whatever their own flags say; the tests still expect those flags to be cleared.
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
    // The pause state is global and some tests end paused, so it is released here to keep it from
    // reaching the next test.
    ~DownloadPanel() override { Game::GameplayUtils::ResumeGame(); }

    // Which of panel, question, progress, fail, sorry are shown, as a string of 0 and 1.
    std::string shown() const {
        std::string s;
        // activeSelf reads an object's own flag and not its parent's, so a window left on under a
        // hidden panel still shows as 1. "11000" is the panel with its question, "10001" the panel
        // with the sorry window.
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
    // A failed load swaps the progress window for the fail window and keeps the panel up until
    // ClosePanel hides it, drops the action and lifts the pause.
    panel->LoadingFailed();
    EXPECT_EQ(shown(), "10010");
    panel->ClosePanel();
    EXPECT_EQ(shown(), "00000");
    EXPECT_FALSE(panel->panelIsOpen);
    EXPECT_FALSE(Game::GameplayUtils::OnPause());
    EXPECT_FALSE(panel->currentYesAction);
}

TEST_F(DownloadPanel, ResultsOfALoadWithThePanelClosedChangeNothing) {
    // A load may finish when no panel is open; its result must then neither show a window nor
    // pause the game.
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
        // ClosePanel empties currentYesAction while that same action is still executing.
        // AcceptDownload must therefore cope with losing the stored callable in the middle of the
        // call, and must not leave the progress window on afterwards.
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
        // Gives the walk a child that has no counterpart to copy from.
        changeables[1]->createChild("Extra");
        // Positions run from x = 1 to x = 4, so none equals the zero a changeable transform starts
        // from, and a match proves a copy. The scale of 2 differs from the unit default in the
        // same way.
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
        // Compares the two lists by index, which works because the constructor fills both in the
        // same order: root, A, B, C.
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
        // Without recursion the root alone is copied, even with howDeep at 10. With it, the levels
        // reached are howDeep + 2, up to the four that exist: 0 gives 2, 1 gives 3, 2 gives 4, and
        // 10 still gives 4.
        int levels;
    } const rows[] = {{false, 10, 1}, {true, 0, 2}, {true, 1, 3}, {true, 2, 4}, {true, 10, 4}};
    for (const Row& r : rows) {
        // Back to zero, or the copies made for the previous row would be counted again.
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
    // Index 3 is C, the deepest level, so the limit of 5 must have let the walk reach the end.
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
    // Both roots are set but no option is, so the option check is what answers; the second call
    // has an option but no target.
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
    // Placement needs both a collider and a mesh; they are added in turn, and an empty result is
    // expected until both are there.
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

// The editor: a host that reports the Editor platform, so the scene-view
// drawing runs.
engine::EngineOptions editorOptions(const engine::FixedWallClock& clock) {
    engine::EngineOptions options = engine::testkit::testOptions(clock, {});
    options.settings.app.platform = engine::Platform::Editor;
    return options;
}

class EditorGizmos : public ::testing::Test {
protected:
    EditorGizmos() : engine(editorOptions(wallClock)) {
        scene = &engine.world().createScene("Test", -1, {});
        engine.world().setActiveScene(scene);
    }

    // The boxes drawn so far, oldest first.
    std::vector<engine::DebugPrimitive> boxes() const {
        std::vector<engine::DebugPrimitive> out;
        for (const engine::DebugPrimitive& p : engine::render().debug().live())
            if (p.shape == engine::DebugShape::Box) out.push_back(p);
        return out;
    }

    // Every drawn corner lies on the collider's own box corner carried
    // through its transform: corner i is on the +x side with bit 0 of i, +y
    // with bit 1, +z with bit 2.
    static void expectCornersOf(const engine::DebugPrimitive& drawn, const engine::BoxCollider& box) {
        const engine::Transform& t = box.transform();
        // For a size of {2, 4, 6} and a centre of {0, 1, 0.5}, half is {1, 2, 3}. Index 5 is
        // binary 101, so it takes +x, -y and +z, and the local point is {1, -1, 3.5}, which the
        // transform then scales, turns and moves.
        const engine::Vec3 half = box.size() * 0.5f;
        const std::array<engine::Vec3, 8> corners = drawn.corners();
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 local =
                box.center() +
                engine::Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
            const engine::Vec3 expected = t.transformPoint(local);
            const engine::Vec3 got = corners[static_cast<std::size_t>(i)];
            // Compares by distance, because the drawn corners and the expected ones may round
            // differently in floats.
            EXPECT_LT((got - expected).magnitude(), 1e-4f)
                << "corner " << i << " drawn at " << got.x << ", " << got.y << ", " << got.z << " instead of "
                << expected.x << ", " << expected.y << ", " << expected.z;
        }
    }

    // Declared before the engine, which is built from options made with this clock, and so
    // destroyed after it.
    engine::FixedWallClock wallClock;
    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

TEST_F(EditorGizmos, BoxCollidersUnderTurnedObjectsAreDrawnTurnedWithTheirObjects) {
    // A rack holding a crate yawed 90 degrees and stretched upwards, and a
    // tilted, evenly scaled shelf with a lid turned again under it.
    engine::GameObject& rack = scene->createObject("Rack");
    engine::GameObject& crate = rack.createChild("Crate");
    crate.transform().setPosition({5.0f, 0.0f, 0.0f});
    crate.transform().setRotation(engine::Quat::fromEuler(0.0f, 90.0f, 0.0f));
    // The stretch applies along the crate's own axes: the box height of 4 becomes 8 and the
    // centre's y of 1 becomes 2, before the yaw turns the box.
    crate.transform().setLocalScale({1.0f, 2.0f, 1.0f});
    engine::BoxCollider& body = crate.addComponent<engine::BoxCollider>();
    body.setCenter({0.0f, 1.0f, 0.5f});
    body.setSize({2.0f, 4.0f, 6.0f});
    engine::GameObject& shelf = rack.createChild("Shelf");
    shelf.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    shelf.transform().setLocalRotation(engine::Quat::fromEuler(30.0f, 45.0f, 10.0f));
    // The even scale matters: an uneven one above a turned child would shear the lid, and a box
    // made of a size and a rotation cannot show a shear.
    shelf.transform().setLocalScale({1.5f, 1.5f, 1.5f});
    engine::GameObject& lid = shelf.createChild("Lid");
    lid.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
    lid.transform().setLocalRotation(engine::Quat::fromEuler(0.0f, 0.0f, 20.0f));
    engine::BoxCollider& top = lid.addComponent<engine::BoxCollider>();
    top.setCenter({0.2f, 0.0f, 0.0f});
    top.setSize({1.0f, 0.5f, 1.5f});

    Game::DrawAllBoxColliders& all = rack.addComponent<Game::DrawAllBoxColliders>();
    all.m_Color = engine::Color::green();
    EXPECT_EQ(all.OnDrawGizmos(), 0) << "nothing while m_Draw is off";
    EXPECT_TRUE(boxes().empty());
    all.m_Draw = true;
    // The lid sits one level deeper than the crate, so a count of 2 shows that the search goes
    // below the direct children. The checks that follow also rely on the order, crate before lid.
    EXPECT_EQ(all.OnDrawGizmos(), 2);
    const std::vector<engine::DebugPrimitive> drawn = boxes();
    // Stops the test before the indexing below if a box is absent.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, engine::Color::green());
    {
        SCOPED_TRACE("the crate");
        expectCornersOf(drawn[0], body);
    }
    {
        SCOPED_TRACE("the lid");
        expectCornersOf(drawn[1], top);
    }
}

TEST_F(EditorGizmos, TheSelectedColliderGizmoDrawsItsBoxWithTheCollidersRotation) {
    engine::GameObject& crate = scene->createObject("Crate");
    crate.transform().setPosition({1.0f, 2.0f, 3.0f});
    crate.transform().setRotation(engine::Quat::fromEuler(0.0f, 45.0f, 0.0f));
    engine::BoxCollider& box = crate.addComponent<engine::BoxCollider>();
    box.setSize({2.0f, 4.0f, 6.0f});
    Game::ColliderValueGizmo& gizmo = crate.addComponent<Game::ColliderValueGizmo>();
    gizmo.collider = &box;
    // A mesh is set because Placement gives nothing without one, though its empty geometry plays
    // no part in the expected box.
    gizmo.mesh = std::make_shared<engine::Mesh>();
    gizmo.Color = engine::Color::red();
    gizmo.OnDrawGizmosSelected();
    const std::vector<engine::DebugPrimitive> drawn = boxes();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color, engine::Color::red());
    EXPECT_EQ(drawn[0].rotation, crate.transform().rotation());
    // Unscaled and centred, so the box drawn is the collider's own volume.
    expectCornersOf(drawn[0], box);
}

}  // namespace
