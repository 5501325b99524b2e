/*
 * Holds what a run does around its frames: the script player, the trace, the route and the
 * summary. start must come first, as it decides which of them exist; afterFrame then feeds those
 * after each step, and finish reports on the script and writes the map. A part that was not asked
 * for stays empty and is skipped, so a run without options still gathers its summary.
 */
#include "app/ScriptedRun.hpp"

#include "app/EchoedText.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/host/Engine.hpp"
#include "engine/scene/SceneManager.hpp"

namespace app {

bool ScriptedRun::start(const RunOptions& options, const engine::Engine& game) {
    inputFile_ = options.inputFile;
    mapFile_ = options.mapFile;
    if (options.trace) trace_.emplace(stdout);
    if (!mapFile_.empty()) route_.emplace();
    if (inputFile_.empty()) return true;

    InputScriptFault fault;
    std::optional<InputScript> script = loadInputScript(inputFile_, fault);
    if (!script) {
        std::fprintf(stderr, "game: input script %s: %s\n", inputFile_.c_str(), fault.text().c_str());
        return false;
    }
    const std::vector<std::string>& scenes = game.scenes().buildList();
    // A script can load well and still name a scene the engine does not list. The fault carries
    // the line of the script's scene member, so the message reads like one from the loader.
    if (std::find(scenes.begin(), scenes.end(), script->scene) == scenes.end()) {
        const InputScriptFault unknown{script->sceneLine, "scene",
                                       "there is no scene '" + echoed(script->scene) + "' in the build list"};
        std::fprintf(stderr, "game: input script %s: %s\n", inputFile_.c_str(), unknown.text().c_str());
        return false;
    }
    player_ = std::make_unique<InputScriptPlayer>(std::move(*script));
    return true;
}

bool ScriptedRun::afterFrame(engine::Engine& game) {
    bool ok = true;
    if (player_) {
        InputScriptFault fault;
        if (!player_->afterFrame(game, fault)) {
            std::fprintf(stderr, "game: input script %s: %s\n", inputFile_.c_str(), fault.text().c_str());
            ok = false;
        }
    }
    // These run even after the player has failed, so the summary, trace and route include the
    // frame at which the script broke off.
    summary_.afterFrame(game);
    if (trace_) trace_->afterFrame(game);
    if (route_) route_->afterFrame(game);
    return ok;
}

bool ScriptedRun::finish(const engine::Engine& game) {
    bool ok = true;
    if (player_ && !player_->started()) {
        std::fprintf(stderr, "game: input script %s: the scene %s never became active; nothing was played\n",
                     inputFile_.c_str(), player_->script().scene.c_str());
        ok = false;
    }
    if (route_) {
        std::string error;
        if (writeRouteMap(game, route_->points(), mapFile_, error)) {
            std::printf("map:             %s (%zu route points)\n", mapFile_.c_str(), route_->points().size());
        } else {
            std::fprintf(stderr, "game: %s\n", error.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace app
