#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Behaviour.hpp"
#include "world/benchmark/TestGroup.hpp"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Game {

class LoadSceneController;
class PerformanceTest;

// The first-run benchmark of the "PerformanceDetecting" scene: checks the
// device memory, runs the test groups one after the other, averages their
// results into a score, picks the quality level from it, stores
// "PerformanceDetected" and goes back to the menu. A device that scores too
// low gets the lowest level and a panel to play anyway or to play a bonus
// game (which leaves the benchmark to run again next time).
class PerformanceDetecting : public engine::Behaviour {
    ENGINE_TYPE(PerformanceDetecting)

public:
    float ResultToUltraQuality = 95.0f;
    float ResultToHighQuality = 70.0f;
    // Also the score below which the run stops early.
    float ResultToMidQuality = 50.0f;
    float ResultToLowQuality = 20.0f;
    int MinRam = 600;  // MB
    std::vector<TestGroup> TestGroups;
    engine::Ref<engine::GameObject> ResultPanel;
    engine::Ref<LoadSceneController> MainMenuLoader;
    engine::Ref<LoadSceneController> BonusGameLoader;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Text> ProgressText;
    // Shows the system memory in megabytes.
    engine::Ref<engine::Text> Test;
    bool IsDebug = false;

    // Seconds left on the progress bar.
    float detectingTime = 0.0f;
    int index = 0;
    // Results received so far, in the order they came.
    std::vector<std::pair<engine::Ref<PerformanceTest>, float>> testResults;
    bool testEnd = false;
    bool startTesting = false;

    PerformanceDetecting() = default;
    PerformanceDetecting(const PerformanceDetecting&) = default;
    void remapReferences(const engine::CloneMap& map) override;

    // Runs on the scene's first frame.
    void Init();
    // The result panel's two buttons.
    void PlayAnyway();
    void PlayBonusGame();
    // Subscribed to every started test.
    void EndTest(float result, PerformanceTest* test);
    // The mean of the results so far; none before the first result.
    std::optional<float> CalcResult() const;
    // Ends the run with the score (none: no result counted).
    void Conclude(std::optional<float> score);
    // Starts the group at `index`, or concludes when there is none left or
    // the score so far is below ResultToMidQuality.
    void StartTestGrop();
    // Whether the system memory is below MinRam.
    bool MinimumRequirements() const;

    void onStart() override { Init(); }
    void onPhysicsStep() override;
    void onDevGui() override;

private:
    bool BelowMid(const std::optional<float>& score) const { return score && *score < ResultToMidQuality; }
};

}  // namespace Game
