/*
 * Drives the benchmark that chooses a quality level, from single tests to the screen that follows.
 * The controller starts one group of tests at a time, collects the score each test reports, and
 * concludes when the groups are done or as soon as the mean falls under 50. Concluding sets the
 * level, then either stores that the benchmark is done and asks for the main menu, or shows a
 * panel that leaves the choice to the player. Scripted tests stand in for the measuring ones while
 * the controller is checked; the frame rate, processor and creation tests run on their own.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/Transform.hpp"
#include "engine/testing/EngineFixture.hpp"
#include "engine/ui/PanelAnimator.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/web/Device.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/scenes/LoadSceneController.hpp"
#include "ui/MenuPanelManager.hpp"
#include "world/benchmark/CPUTest.hpp"
#include "world/benchmark/FpsTest.hpp"
#include "world/benchmark/InstantiateTest.hpp"
#include "world/benchmark/PerformanceDetecting.hpp"
#include "world/benchmark/PerformanceDetectingManager.hpp"
#include "world/quality/QualityManager.hpp"

using namespace engine;
using Game::BaseProfile;
using Game::PerformanceDetecting;
using Game::PerformanceTest;
using Game::QualityManager;

namespace {

// A test whose end the test decides: Init starts it, Finish ends it.
class ScriptedTest : public PerformanceTest {
public:
    int inits = 0;
    void Init() override {
        IsEnd = false;
        ++inits;
    }
    void EndTesting() override { CallEndTestingEvent(Result, this); }
    // The score has to be in place before the end is reported, because the event carries Result as
    // it is at that moment.
    void Finish(float score) {
        Result = score;
        EndTesting();
    }
};

// A value that was never stored, or was cleared, counts as not detected.
bool detected() { return BaseProfile::ResolveValueWitoutDefault<bool>("PerformanceDetected").value_or(false); }

// The constructor wires the controller on an inactive object, so nothing runs until start(). Tests
// can fill the groups first, or call Init and Conclude directly without activating anything.
class Benchmark : public testkit::EngineTest {
protected:
    Benchmark() {
        // Well above the 600 the controller asks for, so the memory check only matters in tests
        // that lower it.
        Device::find()->setSystemMemorySize(4096);
        GameObject& root = object("Benchmark");
        root.setActive(false);
        detecting = &root.addComponent<PerformanceDetecting>();
        GameObject& panel = object("ResultPanel");
        panel.setActive(false);
        detecting->ResultPanel = Ref<GameObject>(&panel);
        toMenu = &object("ToMenu").addComponent<Game::LoadSceneController>();
        toBonus = &object("ToBonus").addComponent<Game::LoadSceneController>();
        detecting->MainMenuLoader = Ref<Game::LoadSceneController>(toMenu);
        detecting->BonusGameLoader = Ref<Game::LoadSceneController>(toBonus);
        memoryText = &object("Memory").addComponent<Text>();
        detecting->Test = Ref<Text>(memoryText);
    }

    // Adds missing groups up to the index, so scripted(1) on an empty list creates groups 0 and 1.
    // The time serves the progress bar; a scripted test ends only through Finish.
    ScriptedTest& scripted(std::size_t group, float detectingTime = 1.0f) {
        while (detecting->TestGroups.size() <= group) detecting->TestGroups.push_back({"Group", {}});
        ScriptedTest& test = object("Test").addComponent<ScriptedTest>();
        test.DetectingTime = detectingTime;
        detecting->TestGroups[group].PerformanceTests.push_back(Ref<PerformanceTest>(&test));
        return test;
    }

    // The groups have to be filled before this call, since the tests of the first group have been
    // started when it returns.
    void start() {
        detecting->gameObject().setActive(true);
        frame();
    }

    bool panelShown() const { return detecting->ResultPanel->activeSelf(); }
    // The switch to the menu is a delayed call, so a test sees the request as pending and no scene
    // has to load.
    bool toMenuAsked() const { return toMenu->isCallPending("DelayLoad"); }

    PerformanceDetecting* detecting = nullptr;
    Game::LoadSceneController* toMenu = nullptr;
    Game::LoadSceneController* toBonus = nullptr;
    Text* memoryText = nullptr;
};

TEST_F(Benchmark, TheScorePicksTheLevelAndATooLowOneAsksThePlayer) {
    struct Row {
        float score;
        int preset;
        bool panel;
    };
    // The rows sit on and beside the limits, and a limit itself belongs to the lower level: 96
    // gives 9 but 95 gives 8, and 70.5 gives 8 but 70 gives 7. From 50 down the level stays 6, and
    // only the panel tells 20.5 from 20.
    const Row rows[] = {{96.0f, 9, false}, {95.0f, 8, false}, {70.5f, 8, false}, {70.0f, 7, false},
                        {50.0f, 6, false}, {20.5f, 6, false}, {20.0f, 6, true},  {-30.0f, 6, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        // All rows share one controller, so whatever a conclusion leaves behind is undone first:
        // the stored flag, the level, the results, the end mark, the pending menu call and the
        // panel.
        BaseProfile::ClearValue("PerformanceDetected");
        BaseProfile::StoreValue<int>(9, "QualityLevel");
        detecting->testResults.clear();
        detecting->testEnd = false;
        // The mean needs only the score, so the result can do without a test. With a single entry
        // the mean is the score itself.
        detecting->testResults.emplace_back(Ref<PerformanceTest>(), row.score);
        toMenu->cancelCalls();
        detecting->ResultPanel->setActive(false);
        detecting->Conclude(detecting->CalcResult());
        EXPECT_EQ(QualityManager::QualityLevel(), row.preset);
        EXPECT_EQ(panelShown(), row.panel);
        EXPECT_EQ(detected(), !row.panel);
        EXPECT_EQ(toMenuAsked(), !row.panel);
    }
}

TEST_F(Benchmark, ARunGoesGroupByGroupAndEndsAtOnceWhenAResultPullsTheMeanBelowFifty) {
    ScriptedTest& a = scripted(0);
    ScriptedTest& b = scripted(0);
    ScriptedTest& c = scripted(1);
    start();
    EXPECT_EQ(a.inits, 1);
    EXPECT_EQ(b.inits, 1);
    EXPECT_EQ(c.inits, 0) << "later groups wait";
    a.Finish(50.0f);
    EXPECT_FALSE(detecting->testEnd) << "a mean of exactly 50 waits for the rest of the group";
    // The mean is now (50 + 90) / 2 = 70 and the group is complete, so the next group starts
    // inside this call, without a frame in between.
    b.Finish(90.0f);
    EXPECT_EQ(c.inits, 1);
    c.Finish(10.0f);
    EXPECT_TRUE(detecting->testEnd);
    // (50 + 90 + 10) / 3 = 50.
    EXPECT_FLOAT_EQ(*detecting->CalcResult(), 50.0f);
    EXPECT_EQ(QualityManager::QualityLevel(), 6);
    EXPECT_TRUE(detected()) << "exactly 50 is Low without the panel";
}

TEST_F(Benchmark, AFirstResultOfFortyEndsTheRunWithoutWaitingAndLateEndsAreIgnored) {
    ScriptedTest& slow = scripted(0);
    ScriptedTest& fast = scripted(0);
    ScriptedTest& never = scripted(1);
    start();
    // The only result so far is 40, so the mean is under 50 and the run ends while the other test
    // of the group is still going and the second group has not begun.
    fast.Finish(40.0f);
    EXPECT_TRUE(detecting->testEnd);
    EXPECT_FLOAT_EQ(*detecting->CalcResult(), 40.0f);
    EXPECT_FALSE(panelShown());
    // Counting this one would raise the mean to (40 + 100) / 2 = 70.
    slow.Finish(100.0f);
    EXPECT_FLOAT_EQ(*detecting->CalcResult(), 40.0f) << "a result after the conclusion is ignored";
    EXPECT_EQ(never.inits, 0);
}

TEST_F(Benchmark, TooLittleMemoryOrNoCountedResultGivesThePanelAndLow) {
    struct Row {
        int memory;
        bool onlyUncounted;
        bool testsRun;
    };
    // 599 is just too little and 600 just enough. The third row has plenty of memory, but its only
    // test is marked as returning no result, so its score of 80 must not count.
    const Row rows[] = {{599, false, false}, {600, false, true}, {4096, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.memory);
        // The groups are emptied as well, because scripted(0) would otherwise add to the previous
        // row's group and Init would start the older tests again.
        detecting->TestGroups.clear();
        detecting->testResults.clear();
        detecting->testEnd = false;
        detecting->ResultPanel->setActive(false);
        Device::find()->setSystemMemorySize(row.memory);
        ScriptedTest& test = scripted(0);
        test.IsNotReturnResults = row.onlyUncounted;
        // Called directly on the inactive controller, so each row can run it anew.
        detecting->Init();
        EXPECT_EQ(memoryText->text, std::to_string(row.memory));
        EXPECT_EQ(test.inits, row.testsRun ? 1 : 0);
        if (row.testsRun) test.Finish(80.0f);
        const bool low = row.memory < 600 || row.onlyUncounted;
        EXPECT_EQ(panelShown(), low);
        // In the middle row the 80 is counted, and it lies between the limits 70 and 95, hence 8.
        EXPECT_EQ(QualityManager::QualityLevel(), low ? 6 : 8);
    }
}

TEST_F(Benchmark, TheBonusGameLeavesTheBenchmarkToRunAgainAndPlayingAnywayStoresIt) {
    // Too little memory brings up the panel by itself, so no test group is needed.
    Device::find()->setSystemMemorySize(100);
    start();
    ASSERT_TRUE(panelShown());
    // This way out stores nothing, which is why the benchmark is still due afterwards.
    detecting->PlayBonusGame();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(toBonus->isCallPending("DelayLoad"));
    EXPECT_FALSE(detected());
    // Shown again by hand, so that the next choice has a panel to hide.
    detecting->ResultPanel->setActive(true);
    detecting->PlayAnyway();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(detected());
    EXPECT_TRUE(toMenuAsked());
}

TEST_F(Benchmark, TheProgressBarFollowsThePlannedDurationsAndFillsAtTheEnd) {
    GameObject& barObject = object("Bar");
    Slider& bar = barObject.addComponent<Slider>();
    Text& percent = object("Percent").addComponent<Text>();
    detecting->ProgressBar = Ref<Slider>(&bar);
    detecting->ProgressText = Ref<Text>(&percent);
    scripted(0, 1.0f);
    scripted(0, 3.0f);
    scripted(1, 4.0f);
    start();
    // The tests of a group run side by side, so a group lasts as long as its longest test: max(1,
    // 3) + 4 = 7.
    EXPECT_FLOAT_EQ(bar.maxValue(), 7.0f) << "the longest test of each group";
    // No test has finished by now, so the bar moves with time alone: 3.6 / 7 is 51.4 %, shown as
    // 51%.
    frames(180);  // 3.6 s
    EXPECT_NEAR(bar.value(), 3.6f, 0.05f);
    EXPECT_EQ(percent.text, "51%");
    detecting->Conclude(std::nullopt);
    // The conclusion does not have to fill the bar itself; the checks allow it one more frame to
    // do so and to hide.
    frame();
    EXPECT_EQ(percent.text, "100%");
    EXPECT_FLOAT_EQ(bar.value(), 7.0f);
    EXPECT_FALSE(barObject.activeSelf());
}

TEST_F(Benchmark, TheFrameRateTestScoresFramesPerSecondAgainstItsMaximum) {
    Game::FpsTest& fps = object("Fps").addComponent<Game::FpsTest>();
    fps.DetectingTime = 1.0f;
    int ends = 0;
    float reported = 0.0f;
    fps.EndTestingEvent.add([&](float result, PerformanceTest*) {
        ++ends;
        reported = result;
    });
    frames(10, 1.0f / 70.0f);
    EXPECT_EQ(ends, 0) << "nothing before Init";
    fps.Init();
    // At 1/70 s each these frames last about 1.43 s, well past the detecting time, so the single
    // end also shows that the test stops after reporting.
    frames(100, 1.0f / 70.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(fps.IsEnd);
    // 58 frames per second are worth 100 points. The 69 counted frames give about 118.97, so this
    // score may go above 100.
    EXPECT_NEAR(reported, 69.0f * 100.0f / 58.0f, 0.01f) << "the frame that ends the test is not counted";
    EXPECT_GT(reported, 95.0f);
}

TEST_F(Benchmark, TheProcessorTestEndsOnceAfterItsTimeWithAScoreOfAtMostHundred) {
    Game::CPUTest& cpu = object("Cpu").addComponent<Game::CPUTest>();
    cpu.DetectingTime = 0.1f;
    int ends = 0;
    cpu.EndTestingEvent.add([&](float, PerformanceTest*) { ++ends; });
    cpu.Init();
    frames(20);
    EXPECT_EQ(ends, 1);
    // The test lasts 0.1 s and a physics step 0.02 s, which makes five batches. The 20 frames run
    // four times as long and must add none.
    EXPECT_EQ(cpu.results.size(), 5u) << "one timed batch per physics step";
    EXPECT_LE(cpu.Result, 100.0f);
    // The measured time depends on the machine, so the score is checked against its formula of two
    // points off per unit of absLeadTime and not against a fixed number.
    EXPECT_FLOAT_EQ(cpu.Result, static_cast<float>(100.0 - 2.0 * cpu.absLeadTime));
    EXPECT_TRUE(log.has(LogLevel::Info, std::to_string(cpu.Result)));
}

TEST_F(Benchmark, TheProcessorTestsHelpersCutTextAndCountVariants) {
    Device::find()->setProcessorCount(3);
    // One chunk per processor: 8 / 3 gives 2 letters each, and the last chunk also takes the 2
    // left over.
    EXPECT_EQ(Game::CPUTest::Chunks("abcdefgh"), (std::vector<std::string>{"ab", "cd", "efgh"}));
    const std::vector<int> counts = Game::CPUTest::CountRegexes("agggtaaa cgggtaaa tttaccct");
    ASSERT_EQ(counts.size(), 9u);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 1);
}

TEST_F(Benchmark, TheCreationTestKeepsTheNewestCopiesAndEachFailureCostsTenPoints) {
    GameObject& crate = object("Crate");
    GameObject& place = object("Place");
    place.transform().setPosition({4.0f, 0.0f, 2.0f});
    Game::InstantiateTest& creation = object("Creation").addComponent<Game::InstantiateTest>();
    creation.InstantiateObjects = {Ref<GameObject>(&crate)};
    creation.InstantiatePoints = {Ref<Transform>(&place.transform())};
    creation.MaxObjectOnScene = 3;
    creation.InstantiateObjectsCount = 10.0f;
    creation.DetectingTime = 0.1f;  // a copy every 0.01 s: two per physics step
    // Failures are taken off this value, so it has to start at the full score.
    creation.Result = 100.0f;
    int ends = 0;
    creation.EndTestingEvent.add([&](float, PerformanceTest*) { ++ends; });
    creation.Init();
    // One copy is due every 0.1 / 10 = 0.01 s, and a step of 0.02 s therefore has to make two.
    EXPECT_FLOAT_EQ(creation.Counter, 2.0f);
    frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(creation.created, 10);
    ASSERT_EQ(creation.ObjectsInScene.size(), 3u);
    // Copies are named by their number from 0, so the tenth is "9", and the newest stands at the
    // back.
    EXPECT_EQ(creation.ObjectsInScene.back()->name(), "9");
    EXPECT_EQ(creation.ObjectsInScene.back()->transform().position(), (Vec3{4.0f, 0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(creation.Result, 100.0f);

    // With nothing to copy all three creations fail: 100 - 3 * 10 = 70.
    creation.InstantiateObjects.clear();
    creation.InstantiateObjectsCount = 3.0f;
    creation.Init();
    frames(10);
    EXPECT_EQ(ends, 2) << "a test whose creations fail still ends";
    EXPECT_FLOAT_EQ(creation.Result, 70.0f);
}

TEST_F(Benchmark, TheMenuGoesToTheBenchmarkUntilItsResultIsStored) {
    // The order matters: the flag is written in the second pass and would still be set if the
    // passes were swapped.
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        if (stored) BaseProfile::StoreValue<bool>(true, "PerformanceDetected");
        GameObject& menu = object("Menu");
        menu.setActive(false);
        GameObject& firstPanel = object("FirstPanel");
        PanelAnimator& first = firstPanel.addComponent<PanelAnimator>();
        GameObject& loading = object("Loading");
        // Starts as the opposite of what is expected below, so the check passes only if the object
        // was really switched.
        loading.setActive(!stored);
        Game::PerformanceDetectingManager& gate = menu.addComponent<Game::PerformanceDetectingManager>();
        Game::LoadSceneController& toBenchmark = menu.addComponent<Game::LoadSceneController>();
        toBenchmark.SceneToLoad = Game::Constants::Scenes::PerformanceDetecting;
        toBenchmark.Delay = 10.0f;  // keeps the switch pending for the check
        Game::MenuPanelManager& panels = menu.addComponent<Game::MenuPanelManager>();
        panels.FirstOpen = Ref<PanelAnimator>(&first);
        gate.MenuPanelManager = Ref<Game::MenuPanelManager>(&panels);
        gate.loadingResource = Ref<GameObject>(&loading);
        menu.setActive(true);
        frame();
        EXPECT_EQ(toBenchmark.isCallPending("DelayLoad"), !stored);
        EXPECT_EQ(firstPanel.activeSelf(), stored);
        EXPECT_EQ(loading.activeSelf(), stored);
        EXPECT_EQ(panels.GetCurrentPanel() == &first, stored);
    }
}

}  // namespace
