#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of a headless run.
struct RunOptions {
    int frames = 600;         // frames to run at most
    float dt = 1.0f / 60.0f;  // fixed frame delta, seconds
    std::string scene;        // start in this scene of the build list ("" = the first)
    std::string untilScene;   // stop once this scene is active and no press below is still due ("" = run all frames)
    bool play = false;        // in the menu, tap its play button
    bool backToMenu = false;  // in the game, press L (the scene loader's sample goes back to the menu)
    std::uint64_t seed = 1;
    std::string resourcesFolder;       // "" = the resources found from the executable's place
    std::string settingsFile;          // "" = ProjectSettings.json of the resources
    std::string dataFolder;            // "" = the player's data folder (userDataFolder)
    std::optional<float> soundVolume;  // set the effects volume, as the settings slider does
    bool devPayout = false;            // add the developer payout to the first scene
    std::string inputFile;             // an input script to play ("" = none)
    bool trace = false;                // print the game's state every simulated second
    std::string mapFile;               // write the district map with the hero's route here ("" = none)
    bool help = false;
};

// Parses the arguments after the program name. nullopt with `error` set when
// an option is unknown or its value is missing, empty, another option or
// malformed; the error quotes what was given cut to a readable length.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error);

std::string usage();

}  // namespace app
