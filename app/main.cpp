// The game, headless: starts the engine, loads the first scene of the build
// list and runs frames at a fixed delta, then prints a summary of the run.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunOptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/time/Time.hpp"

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
    engineOptions.seed = options->seed;
    engineOptions.dataFolder = options->dataFolder;
    engine::Engine game(std::move(engineOptions));

    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<std::string>& buildList = game.scenes().buildList();
    if (buildList.empty()) {
        std::fprintf(stderr, "game: the build list has no scenes\n");
        return 1;
    }
    game.scenes().load(buildList.front());

    auto reachedTarget = [&] {
        const engine::Scene* active = game.scenes().activeScene();
        return !options->untilScene.empty() && active && active->name() == options->untilScene;
    };
    int frames = 0;
    while (frames < options->frames && !game.quitRequested()) {
        game.step(options->dt);
        ++frames;
        if (reachedTarget()) break;
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const engine::Scene* active = game.scenes().activeScene();
    std::printf("frames run:      %d\n", frames);
    std::printf("simulated time:  %.3f s\n", static_cast<double>(game.time().now()));
    std::printf("active scene:    %s\n", active ? std::string(active->name()).c_str() : "(none)");
    std::printf("wall time:       %.3f s\n", wallSeconds);
    if (!options->untilScene.empty() && !reachedTarget()) {
        std::fprintf(stderr, "game: the scene %s did not become active within %d frames\n",
                     options->untilScene.c_str(), options->frames);
        return 1;
    }
    return 0;
}
