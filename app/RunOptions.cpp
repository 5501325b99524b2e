/*
 * Turns the command line into a RunOptions and holds the help text. The parser walks the arguments
 * once, left to right; an option with a value consumes the following argument through a shared
 * lambda, and numbers must pass both a strict conversion and a range check. The first mistake ends
 * the parse with a message, and the half-filled options are dropped. Files, folders and scene
 * names are taken as text, without checking that they exist.
 */
#include "app/RunOptions.hpp"

#include "app/EchoedText.hpp"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Accepts the text only when the whole of it is one number of type T. "12x" stops at the x and
// "1.5" read as an int stops at the point, so both are refused, as are a leading space or plus
// sign. The decimal separator is a point whatever the locale.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // A value too large for T sets ec, so overflow is refused rather than wrapped.
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults quoted here are plain text, not taken from RunOptions: a changed initializer there
// (600 frames, 1/60 s, seed 1) must be changed here too.
std::string usage() {
    return "Usage: game [options]\n"
           "Runs the game headless at a fixed frame delta and prints a summary of the run\n"
           "and of what the hero did. tools/run.sh without options plays the demo:\n"
           "--play --frames 20000 --input resources/Demo/HeroDemo.json --trace\n"
           "\n"
           "  --frames N          frames to run at most (default 600)\n"
           "  --dt SECONDS        frame delta in seconds (default 0.0166667)\n"
           "  --scene NAME        start in the scene NAME of the build list (a test scene\n"
           "                      prints what it measures after the run)\n"
           "  --until-scene NAME  stop as soon as the scene NAME is active (and the presses\n"
           "                      asked for below are made)\n"
           "  --play              in the menu, tap the play button (through the interface)\n"
           "  --back-to-menu      in the game, press L (after its first second and the\n"
           "                      input script): back to the menu behind the scene\n"
           "                      loader's transition\n"
           "  --seed N            random seed (default 1)\n"
           "  --resources DIR     the game's resources (default: the resources/ folder found\n"
           "                      beside the executable or in a folder above it)\n"
           "  --settings FILE     project settings (default ProjectSettings.json of the\n"
           "                      resources)\n"
           "  --data DIR          the folder of the saved progress and files (default:\n"
           "                      $XDG_DATA_HOME/superhero-city, else\n"
           "                      ~/.local/share/superhero-city)\n"
           "  --sound-volume V    set the effects volume (0 to 1), as the settings slider does\n"
           "  --dev-payout        a developer tool: the first scene pays money, gems and\n"
           "                      experience (99,999,999 each) and 5 VIP levels\n"
           "  --input FILE        play the input script FILE (JSON: timed touches on widgets,\n"
           "                      axis values, button and key presses; see app/InputScript.hpp)\n"
           "  --trace             print the scene and the hero (place, movement state, health,\n"
           "                      weapon, ammunition) every simulated second, and as they\n"
           "                      happen his changes of movement state, deaths and returns\n"
           "                      to life, what holds him up, and the game's log lines\n"
           "  --map FILE          write a top-down PNG of the district with the hero's route\n"
           "  --help              show this text\n";
}

std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& args, std::string& error) {
    // Starts from the defaults, so options that are not given keep them. A repeated option
    // overwrites its earlier value.
    RunOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next argument, unless it is missing or is itself an option (a
        // forgotten value would otherwise take the next option as a folder or
        // a file). Values given here are never empty.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "the option " + a + " needs a value";
                return false;
            }
            const std::string& next = args[i + 1];
            // Only a double dash counts as an option, so "-5" passes here and is judged by the
            // number check of its option. A folder really named "--x" can be given as "./--x".
            if (next.starts_with("--")) {
                error = "the option " + a + " needs a value, not the option '" + echoed(next) + "'";
                return false;
            }
            if (next.empty()) {
                error = "the option " + a + " needs a value, not an empty text";
                return false;
            }
            // Moves i onto the value, so the loop's own increment then steps past it. For "--seed
            // 7 --play" with i at 0, i becomes 1 here and the next round reads "--play". On
            // failure neither i nor out changes.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad option still makes the call fail.
            o.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // Zero frames is a valid request; a negative count parses as an int and is refused by
            // the second test.
            if (!parseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames takes a whole number of at least 0, not '" + echoed(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            // The conversion accepts "nan" and "inf" as floats. The negated comparison refuses
            // NaN, for which every ordering test is false, and isfinite refuses infinity.
            if (!parseNumber(v, o.dt) || !(o.dt > 0.0f) || !std::isfinite(o.dt)) {
                error = "--dt takes a positive number of seconds, not '" + echoed(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--back-to-menu") {
            o.backToMenu = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--until-scene") {
            if (!value(o.untilScene)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned and from_chars takes no minus sign for such a type, so "-1" is
            // refused instead of turning into a huge number. Zero is accepted.
            if (!parseNumber(v, o.seed)) {
                error = "--seed takes a whole number, not '" + echoed(v) + "'";
                return std::nullopt;
            }
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return std::nullopt;
        } else if (a == "--data") {
            if (!value(o.dataFolder)) return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resourcesFolder)) return std::nullopt;
        } else if (a == "--sound-volume") {
            if (!value(v)) return std::nullopt;
            float volume = 0.0f;
            // Written as a negated range so that NaN fails as well; 0 and 1 themselves are
            // accepted.
            if (!parseNumber(v, volume) || !(volume >= 0.0f && volume <= 1.0f)) {
                error = "--sound-volume takes a number from 0 to 1, not '" + echoed(v) + "'";
                return std::nullopt;
            }
            // Set only after the checks: an empty optional means the option was not given, which
            // differs from a requested volume of 0.
            o.soundVolume = volume;
        } else if (a == "--dev-payout") {
            o.devPayout = true;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return std::nullopt;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--map") {
            if (!value(o.mapFile)) return std::nullopt;
        } else {
            // Also reached by stray words without dashes, since no positional arguments are taken.
            error = "unknown option '" + echoed(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
