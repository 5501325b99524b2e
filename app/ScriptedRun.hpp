#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/InputScriptPlayer.hpp"
#include "app/RouteMap.hpp"
#include "app/RunOptions.hpp"
#include "app/RunSummary.hpp"
#include "app/RunTrace.hpp"

namespace engine {
class Engine;
}

namespace app {

// What a run does besides stepping frames, as its options ask: play an input
// script (--input), print the trace (--trace), draw the district map with the
// hero's route (--map); and it gathers what the hero did for the run's
// summary. Messages go to stderr, prefixed with "game: ".
class ScriptedRun {
public:
    // Loads and checks the script (its scene must be in the build list).
    // False when it is refused: the run must not start (exit code 2).
    bool start(const RunOptions& options, const engine::Engine& game);
    // After every frame. False when the script could not be played (exit code 1).
    bool afterFrame(engine::Engine& game);
    // The script's "end" has passed: the run stops.
    bool done() const { return player_ && player_->ended(); }
    // There is no script, or it has ended or played every event to the end.
    bool played() const { return !player_ || player_->ended() || player_->finished(); }
    // After the last frame: a script whose scene never came is a failure; the
    // map is written. False on failure.
    bool finish(const engine::Engine& game);
    const RunSummary& summary() const { return summary_; }

private:
    std::string inputFile_;
    std::string mapFile_;
    std::unique_ptr<InputScriptPlayer> player_;
    std::optional<RunTrace> trace_;
    std::optional<RouteRecorder> route_;
    RunSummary summary_;
};

}  // namespace app
