// The game, headless: starts the engine, loads the first scene of the build
// list and runs frames at a fixed delta, then prints a summary of the run:
// the scenes it passed through, with the frame at which each became active,
// and what the hero did (distance travelled, highest point, movement states
// entered, hits given).
//
// A run can play a little: --play taps the menu's play button through the
// interface (a press and a release at its centre, hit-tested and dispatched as
// a player's finger would be), --back-to-menu presses L in the game once it
// has run a second and the input script, if any, has been played.
//
// The player's progress lives in their data folder (--data, else the per-user
// one), which a run claims for itself: a second copy of the game, a folder that
// cannot be written, a store that cannot be used or a settings file the user
// named that cannot be read end the run with a message and a non-zero exit,
// before anything is played that could not be saved.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EchoedText.hpp"
#include "app/ResourceFolder.hpp"
#include "app/RunOptions.hpp"
#include "app/ScriptedRun.hpp"
#include "economy/CheatCoin.hpp"
#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/io/DataFolderLock.hpp"
#include "engine/io/Preferences.hpp"
#include "engine/io/UserDataFolder.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTestHelpers.hpp"
#include "foundation/profile/BaseProfile.hpp"
#include "foundation/testscenes/SceneMeasurements.hpp"
#include "player/body/Player.hpp"
#include "player/body/PlayerManager.hpp"
#include "world/sound/SoundManager.hpp"

namespace {

// The folder under the per-user data folder.
constexpr const char* kDataFolderName = "superhero-city";
// The store of the player's progress and settings, inside the data folder.
constexpr const char* kPreferencesFile = "preferences.sqlite";

// Exit codes: 1 the run could not be made or failed, 2 a bad command line.
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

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

// How long the game scene runs before --back-to-menu presses L: the hero and
// the scene loader are set up by then, as a player would find them.
constexpr float kBackToMenuAfter = 1.0f;

// Whether the first-run benchmark has stored its result; until then the menu
// goes on to it.
bool benchmarkDone() {
    return Game::BaseProfile::HasKey("PerformanceDetected") &&
           Game::BaseProfile::ResolveValueWitoutDefault<bool>("PerformanceDetected").value_or(false);
}

// The presses a run was asked to make, each made once, when its scene is active.
struct Presses {
    bool play = false;        // still to tap the menu's play button
    bool backToMenu = false;  // still to press L in the game
    float gameSince = -1.0f;  // real time at which the game scene became active, < 0 before

    bool pending() const { return play || backToMenu; }

    // Makes the press due in the active scene, if any. L is pressed once the
    // game scene has run kBackToMenuAfter seconds and the input script, if
    // any, has been played (`scriptPlayed`). False when a press could not be
    // made at all (its widget is missing).
    bool makeDue(engine::Engine& game, float dt, bool scriptPlayed) {
        const std::string scene = activeName(game);
        if (scene != "Game") gameSince = -1.0f;
        else if (gameSince < 0.0f) gameSince = game.time().real();
        // A first start passes through the benchmark before the menu stays.
        if (play && scene == "Menu" && benchmarkDone()) {
            play = false;
            engine::GameObject* button = game.world().find(kPlayButtonPath);
            if (!button) {
                std::fprintf(stderr, "game: the menu has no play button at %s\n", kPlayButtonPath);
                return false;
            }
            if (!engine::uitest::tap(game, *button, 0, dt))
                std::fprintf(stderr, "game: the tap on the play button did not hit it\n");
        } else if (backToMenu && !play && scene == "Game" && scriptPlayed &&
                   game.time().real() - gameSince >= kBackToMenuAfter) {
            backToMenu = false;
            game.device().tapKey(engine::KeyCode::L);
        }
        return true;
    }
};

// The project settings: the file the user named, else the one of the
// resources; either must be usable.
std::optional<engine::ProjectSettings> settingsFor(const app::RunOptions& options,
                                                   const std::filesystem::path& resources) {
    const std::filesystem::path file =
        options.settingsFile.empty() ? resources / app::kResourcesMarker : std::filesystem::path(options.settingsFile);
    std::string error;
    std::optional<engine::ProjectSettings> settings = engine::ProjectSettings::tryLoad(file, error);
    if (!settings) std::fprintf(stderr, "game: the settings file cannot be used: %s\n", error.c_str());
    return settings;
}

std::optional<std::filesystem::path> dataFolderFor(const app::RunOptions& options) {
    if (!options.dataFolder.empty()) return std::filesystem::path(options.dataFolder);
    std::string error;
    std::optional<std::filesystem::path> folder =
        engine::userDataFolder(kDataFolderName, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
    if (!folder)
        std::fprintf(stderr, "game: there is no data folder for the progress (%s); give one with --data DIR\n",
                     error.c_str());
    return folder;
}

// A developer tool: the counter service and the payout, on a root object of the
// active scene; the payout is made when the next frame starts it.
void addDevPayout(engine::Engine& game) {
    engine::Scene* scene = game.scenes().activeScene();
    if (!scene) return;
    engine::GameObject& tools = scene->createObject("DevPayout");
    tools.addComponent<Game::PlayerInfoManager>();
    tools.addComponent<Game::CheatCoin>();
}

// What the profile holds of the player's progress and settings, as the next run
// will find it.
void printStored() {
    const std::string money = Game::PlayerInfoManager::InfoKey(Game::PlayerInfoType::Money);
    if (Game::BaseProfile::HasKey(money))
        std::printf("stored money:    %d\n",
                    Game::BaseProfile::ResolveValueWitoutDefault<std::int32_t>(money).value_or(0));
    else std::printf("stored money:    (none)\n");
    if (Game::BaseProfile::HasKey("SoundVolume"))
        std::printf("stored sound volume: %g\n", static_cast<double>(Game::BaseProfile::SoundVolume()));
    else std::printf("stored sound volume: (none)\n");
}

int run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<app::RunOptions> options = app::parseRunOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n\n%s", error.c_str(), app::usage().c_str());
        return kBadCommandLine;
    }
    if (options->help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }

    const std::optional<std::filesystem::path> resources =
        app::findResourceFolder(options->resourcesFolder, app::executablePath(), error);
    if (!resources) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return kFailed;
    }
    std::optional<engine::ProjectSettings> settings = settingsFor(*options, *resources);
    if (!settings) return kFailed;
    const std::optional<std::filesystem::path> dataFolder = dataFolderFor(*options);
    if (!dataFolder) return kFailed;
    // Held until the end of the run: no second copy writes the same progress.
    const engine::DataFolderLock claim(*dataFolder);
    if (!claim.held()) {
        std::fprintf(stderr, "game: %s\n", claim.error().c_str());
        return kFailed;
    }

    engine::EngineOptions engineOptions;
    engineOptions.settings = std::move(*settings);
    engineOptions.resourcesFolder = *resources;
    engineOptions.seed = options->seed;
    engineOptions.dataFolder = *dataFolder;
    engineOptions.prefsFile = *dataFolder / kPreferencesFile;
    engine::Engine game(std::move(engineOptions));
    if (game.prefs().status() == engine::PreferencesStatus::Unavailable) {
        std::fprintf(stderr, "game: the saved progress in %s cannot be used; the game does not run without saving\n",
                     game.prefs().path().c_str());
        return kFailed;
    }
    app::ScriptedRun scripted;
    if (!scripted.start(*options, game)) return kBadCommandLine;

    std::vector<SceneVisit> visits;
    game.scenes().activeSceneChanged.add([&](engine::Scene*, engine::Scene* now) {
        if (now) visits.push_back({std::string(now->name()), game.time().frame()});
    });

    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<std::string>& buildList = game.scenes().buildList();
    if (buildList.empty()) {
        std::fprintf(stderr, "game: the build list has no scenes\n");
        return kFailed;
    }
    if (!options->scene.empty() && game.scenes().buildIndexOf(options->scene) < 0) {
        std::string names;
        for (const std::string& n : buildList) names += (names.empty() ? "" : ", ") + n;
        std::fprintf(stderr, "game: there is no scene '%s' in the build list (%s)\n",
                     app::echoed(options->scene).c_str(), names.c_str());
        return kBadCommandLine;
    }
    game.scenes().load(options->scene.empty() ? buildList.front() : options->scene);
    if (options->soundVolume) Game::SoundManager::instance().SetSoundValue(*options->soundVolume);

    Presses presses{options->play, options->backToMenu};
    auto reachedTarget = [&] {
        return !options->untilScene.empty() && !presses.pending() && activeName(game) == options->untilScene;
    };
    auto framesRun = [&] { return static_cast<int>(game.time().frame()); };
    bool failed = false;
    bool payoutDue = options->devPayout;
    while (framesRun() < options->frames && !game.quitRequested()) {
        game.step(options->dt);
        if (payoutDue) {
            addDevPayout(game);
            payoutDue = false;
        }
        if (!scripted.afterFrame(game)) {
            failed = true;
            break;
        }
        if (reachedTarget() || (scripted.done() && !presses.backToMenu)) break;
        if (!presses.makeDue(game, options->dt, scripted.played())) {
            failed = true;
            break;
        }
        if (reachedTarget()) break;
    }
    if (payoutDue || (options->devPayout && !Game::PlayerInfoManager::Instance()))
        std::fprintf(stderr, "game: the developer payout was not made (too few frames)\n");
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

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
    scripted.summary().print(stdout);
    printStored();
    if (const Game::SceneMeasurements* measured = Game::SceneMeasurements::Find()) {
        std::printf("measured:\n");
        for (const auto& [name, value] : measured->Figures()) std::printf("  %s: %s\n", name.c_str(), value.c_str());
    }
    std::printf("wall time:       %.3f s\n", wallSeconds);
    if (!scripted.finish(game)) failed = true;
    if (!game.prefs().flush()) {
        std::fprintf(stderr, "game: the progress could not be saved to %s\n", game.prefs().path().c_str());
        return kFailed;
    }
    if (failed) return kFailed;
    if (presses.play) std::fprintf(stderr, "game: the menu was never reached, so play was not pressed\n");
    if (presses.backToMenu) std::fprintf(stderr, "game: the game was never reached, so L was not pressed\n");
    if (!options->untilScene.empty() && !reachedTarget()) {
        std::fprintf(stderr, "game: the scene %s did not become active within %d frames\n",
                     app::echoed(options->untilScene).c_str(), options->frames);
        return kFailed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing may end the run without a word: an error that escapes is reported.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "game: an unknown error ended the run\n");
    }
    return kFailed;
}
