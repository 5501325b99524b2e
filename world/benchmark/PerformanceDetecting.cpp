/*
 * Runs groups of tests and turns the mean of their results into a quality level. Init checks the
 * memory and calls StartTestGrop, which starts the group at `index` and subscribes EndTest to its
 * tests. EndTest records results and, once the group is over, moves `index` on and calls
 * StartTestGrop again, until Conclude ends the run. The progress display runs apart from this:
 * onPhysicsStep counts down detectingTime, the planned seconds left.
 */
#include "world/benchmark/PerformanceDetecting.hpp"

#include <algorithm>
#include <string>

#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/DevGui.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/web/Device.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/scenes/LoadSceneController.hpp"
#include "world/benchmark/PerformanceTest.hpp"
#include "world/quality/QualityManager.hpp"

namespace Game {

ENGINE_REGISTER_TYPE(Game::PerformanceDetecting, "Game.PerformanceDetecting", engine::Behaviour) {
    t.method("PlayAnyway", &PerformanceDetecting::PlayAnyway);
    t.method("PlayBonusGame", &PerformanceDetecting::PlayBonusGame);
}

namespace {

// PerformanceDetectingManager reads this key through its own literal, so the two strings must stay
// the same.
constexpr const char* kPerformanceDetectedKey = "PerformanceDetected";

// Without a device the answer is 0, which is below a positive MinRam and ends the run before a
// test starts.
int SystemMemoryMB() {
    const engine::Device* device = engine::Device::find();
    return device ? device->systemMemorySize() : 0;
}

void SetPanel(const engine::Ref<engine::GameObject>& panel, bool shown) {
    if (engine::GameObject* object = panel.get()) object->setActive(shown);
}

void LoadThrough(const engine::Ref<LoadSceneController>& loader) {
    if (LoadSceneController* controller = loader.get()) controller->Load();
}

}  // namespace

void PerformanceDetecting::remapReferences(const engine::CloneMap& map) {
    for (TestGroup& group : TestGroups)
        for (auto& test : group.PerformanceTests) test = map.map(test);
    ResultPanel = map.map(ResultPanel);
    MainMenuLoader = map.map(MainMenuLoader);
    BonusGameLoader = map.map(BonusGameLoader);
    ProgressBar = map.map(ProgressBar);
    ProgressText = map.map(ProgressText);
    Test = map.map(Test);
}

void PerformanceDetecting::Init() {
    startTesting = true;
    const int memory = SystemMemoryMB();
    if (engine::Text* text = Test.get()) text->text = std::to_string(memory);
    if (memory < MinRam) {
        Conclude(0.0f);
        return;
    }
    index = 0;
    StartTestGrop();
    float total = 0.0f;
    for (const TestGroup& group : TestGroups) {
        // Tests of a group run together, so a group is planned as long as its longest test: one
        // group of 3 and 5 seconds and one of 4 seconds give 5 + 4 = 9.
        float longest = 0.0f;
        for (const auto& test : group.PerformanceTests)
            if (test) longest = std::max(longest, test->DetectingTime);
        total += longest;
    }
    // A run concluded at once keeps its bar full.
    if (!testEnd) detectingTime = total;
    if (engine::Slider* bar = ProgressBar.get()) bar->setMaxValue(total);
}

void PerformanceDetecting::StartTestGrop() {
    // Before the first result the score is empty, which BelowMid counts as not below, so testing
    // can begin.
    if (index < static_cast<int>(TestGroups.size()) && !BelowMid(CalcResult())) {
        for (const auto& ref : TestGroups[static_cast<std::size_t>(index)].PerformanceTests) {
            PerformanceTest* test = ref.get();
            if (!test) continue;
            test->Init();
            test->EndTestingEvent.add(*this, &PerformanceDetecting::EndTest);
        }
        return;
    }
    Conclude(CalcResult());
}

void PerformanceDetecting::EndTest(float result, PerformanceTest* test) {
    // Tests still running at an early stop may report later; dropping those results keeps Conclude
    // from running again.
    if (testEnd || !test) return;
    if (!test->IsNotReturnResults) {
        // A test that reports again replaces its earlier result, so it weighs once in the mean.
        auto known = std::find_if(testResults.begin(), testResults.end(),
                                  [test](const auto& entry) { return entry.first.get() == test; });
        if (known != testResults.end())
            known->second = result;
        else
            testResults.emplace_back(engine::Ref<PerformanceTest>(test), result);
    }
    // CallEndTestingEvent sets IsEnd before it raises the event, so the reporting test already
    // counts as ended here.
    bool groupEnded = true;
    if (index < static_cast<int>(TestGroups.size()))
        for (const auto& member : TestGroups[static_cast<std::size_t>(index)].PerformanceTests)
            if (member && !member->IsEnd) groupEnded = false;
    // A low mean cuts the group short: results 60 and 30 give 45, under the default 50, and
    // StartTestGrop then concludes instead of starting another group.
    if (groupEnded || BelowMid(CalcResult())) {
        ++index;
        StartTestGrop();
    }
}

std::optional<float> PerformanceDetecting::CalcResult() const {
    if (testResults.empty()) return std::nullopt;
    float sum = 0.0f;
    for (const auto& entry : testResults) sum += entry.second;
    return sum / static_cast<float>(testResults.size());
}

void PerformanceDetecting::Conclude(std::optional<float> score) {
    testEnd = true;
    // Zero makes the next physics step show 100% and hide the bar, however early the run ended.
    detectingTime = 0.0f;
    // The bounds are strict: with the defaults a score of 95 gives the high level, 45 the low one,
    // and 20 or less, like no score, leaves -1.
    int preset = -1;
    if (score) {
        if (*score > ResultToUltraQuality) preset = QualityManager::UltraQualityLevelIndex;
        else if (*score > ResultToHighQuality) preset = QualityManager::HighQualityLevelIndex;
        else if (*score > ResultToMidQuality) preset = QualityManager::MidQualityLevelIndex;
        else if (*score > ResultToLowQuality) preset = QualityManager::LowQualityLevelIndex;
    }
    if (preset < 0) {
        SetPanel(ResultPanel, true);
        QualityManager::ChangeQuality(QualityManager::LowQualityLevelIndex, false);
        return;
    }
    QualityManager::ChangeQuality(preset, false);
    BaseProfile::StoreValue<bool>(true, kPerformanceDetectedKey);
    SetPanel(ResultPanel, false);
    LoadThrough(MainMenuLoader);
}

void PerformanceDetecting::PlayAnyway() {
    SetPanel(ResultPanel, false);
    BaseProfile::StoreValue<bool>(true, kPerformanceDetectedKey);
    LoadThrough(MainMenuLoader);
}

void PerformanceDetecting::PlayBonusGame() {
    SetPanel(ResultPanel, false);
    LoadThrough(BonusGameLoader);
}

bool PerformanceDetecting::MinimumRequirements() const { return SystemMemoryMB() < MinRam; }

void PerformanceDetecting::onPhysicsStep() {
    if (!startTesting) return;
    detectingTime -= engine::Engine::current().time().delta();
    engine::Slider* bar = ProgressBar.get();
    engine::Text* text = ProgressText.get();
    if (detectingTime <= 0.0f) {
        if (text) text->text = "100%";
        if (bar) {
            bar->setValue(bar->maxValue());
            bar->gameObject().setActive(false);
        }
        return;
    }
    const float maximum = bar ? bar->maxValue() : 0.0f;
    // With a maximum of 9 and 6 seconds left, done is 1 - 6 / 9 = 0.33: the bar stands at 3 and
    // the text, cut to a whole number, reads 33%. Without a usable maximum it stays at 0%.
    const float done = maximum > 0.0f ? 1.0f - detectingTime / maximum : 0.0f;
    if (bar) bar->setValue(maximum * done);
    if (text) text->text = std::to_string(static_cast<int>(done * 100.0f)) + "%";
}

void PerformanceDetecting::onDevGui() {
    if (!IsDebug) return;
    engine::DevGui& gui = engine::UiSystem::current().devGui();
    const std::optional<float> score = CalcResult();
    // The second line counts recorded results, so tests with IsNotReturnResults set do not show up
    // in it.
    const std::string lines[] = {
        "Result: " + (score ? std::to_string(*score) : std::string("NaN")),
        "Test ended: " + std::to_string(testResults.size()),
        "RAM: " + (Test ? Test->text : std::string()),
    };
    gui.box(engine::Rect{15.0f, 60.0f, 500.0f, 200.0f}, "");
    for (int i = 0; i < 3; ++i) {
        const float y = 60.0f * static_cast<float>(i + 1);
        // A shadow two pixels to the right, then the line itself.
        gui.label(engine::Rect{17.0f, y, 500.0f, 60.0f}, lines[i], 62);
        gui.label(engine::Rect{15.0f, y, 500.0f, 60.0f}, lines[i], 60);
    }
}

}  // namespace Game
