// The game, headless: starts the engine, loads the first scene of the build
// list and runs frames at a fixed delta, then prints a summary of the run:
// the scenes it passed through, with the frame at which each became active.
//
// A run can play a little: --play taps the menu's play button through the
// interface (a press and a release at its centre, hit-tested and dispatched as
// a player's finger would be), --back-to-menu presses L in the game.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/RunOptions.hpp"
#include "app/ScriptedRun.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"

namespace {

// Where the menu keeps its play button.
constexpr const char* kPlayButtonPath = "UI/MainPanel/PlayButton";

struct SceneVisit {
    std::string name;
    std::uint64_t frame = 0;
};

std::string activeName(const engine::Engine& game) {
    const engine::Scene* active = game.scenes().activeScene();
    return active ? std::string(active->name()) : std::string();
}

// The presses a run was asked to make, each made once, when its scene is active.
struct Presses {
    bool play = false;        // still to tap the menu's play button
    bool backToMenu = false;  // still to press L in the game

    bool pending() const { return play || backToMenu; }

    // Makes the press due in the active scene, if any. False when a press
    // could not be made at all (its widget is missing).
    bool makeDue(engine::Engine& game, float dt) {
        const std::string scene = activeName(game);
        if (play && scene == "Menu") {
            play = false;
            engine::GameObject* button = game.world().find(kPlayButtonPath);
            if (!button) {
                std::fprintf(stderr, "game: the menu has no play button at %s\n", kPlayButtonPath);
                return false;
            }
            if (!engine::uitest::tap(game, *button, 0, dt))
                std::fprintf(stderr, "game: the tap on the play button did not hit it\n");
        } else if (backToMenu && !play && scene == "Game") {
            backToMenu = false;
            game.device().tapKey(engine::KeyCode::L);
        }
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<app::RunOptions> options = app::parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n\n%s", error.c_str(), app::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }

    engine::EngineOptions engineOptions;
    if (std::filesystem::exists(options->settingsFile))
        engineOptions.settings = engine::ProjectSettings::load(options->settingsFile);
    else
        std::fprintf(stderr, "game: no settings file %s; running on the defaults\n", options->settingsFile.c_str());
    engineOptions.seed = options->seed;
    engineOptions.dataFolder = options->dataFolder;
    engine::Engine game(std::move(engineOptions));
    app::ScriptedRun scripted;
    if (!scripted.start(*options, game)) return 2;

    std::vector<SceneVisit> visits;
    game.scenes().activeSceneChanged.add([&](engine::Scene*, engine::Scene* now) {
        if (now) visits.push_back({std::string(now->name()), game.time().frame()});
    });

    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<std::string>& buildList = game.scenes().buildList();
    if (buildList.empty()) {
        std::fprintf(stderr, "game: the build list has no scenes\n");
        return 1;
    }
    game.scenes().load(buildList.front());

    Presses presses{options->play, options->backToMenu};
    auto reachedTarget = [&] {
        return !options->untilScene.empty() && !presses.pending() && activeName(game) == options->untilScene;
    };
    auto framesRun = [&] { return static_cast<int>(game.time().frame()); };
    bool failed = false;
    while (framesRun() < options->frames && !game.quitRequested()) {
        game.step(options->dt);
        if (!scripted.afterFrame(game)) {
            failed = true;
            break;
        }
        if (reachedTarget() || scripted.done()) break;
        if (!presses.makeDue(game, options->dt)) {
            failed = true;
            break;
        }
        if (reachedTarget()) break;
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::printf("frames run:      %d\n", framesRun());
    std::printf("simulated time:  %.3f s\n", static_cast<double>(game.time().now()));
    std::printf("scenes passed:\n");
    for (const SceneVisit& v : visits)
        std::printf("  frame %5llu  %s\n", static_cast<unsigned long long>(v.frame), v.name.c_str());
    const std::string active = activeName(game);
    std::printf("active scene:    %s\n", active.empty() ? "(none)" : active.c_str());
    const Game::PlayerManager* players = Game::PlayerManager::Instance();
    if (const Game::Player* hero = players ? players->Player.get() : nullptr) {
        const engine::Vec3 p = hero->transform().position();
        std::printf("hero position:   (%.2f, %.2f, %.2f)\n", static_cast<double>(p.x), static_cast<double>(p.y),
                    static_cast<double>(p.z));
        std::printf("hero health:     %.1f / %.1f\n", static_cast<double>(hero->Health.Current),
                    static_cast<double>(hero->Health.Max));
    } else {
        std::printf("hero position:   (none)\nhero health:     (none)\n");
    }
    std::printf("wall time:       %.3f s\n", wallSeconds);
    if (!scripted.finish(game)) failed = true;
    if (failed) return 1;
    if (presses.play) std::fprintf(stderr, "game: the menu was never reached, so play was not pressed\n");
    if (presses.backToMenu) std::fprintf(stderr, "game: the game was never reached, so L was not pressed\n");
    if (!options->untilScene.empty() && !reachedTarget()) {
        std::fprintf(stderr, "game: the scene %s did not become active within %d frames\n",
                     options->untilScene.c_str(), options->frames);
        return 1;
    }
    return 0;
}
