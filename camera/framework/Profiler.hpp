#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

// A table of named stopwatches on the machine's steady clock, for measuring
// pieces of code.
class Profiler {
public:
    // Restarts the key's stopwatch from zero, creating it on first use.
    static void Start(std::string_view key);
    // Stops the key's stopwatch, keeping its time; an unknown key does nothing.
    static void Stop(std::string_view key);
    // One line per key, in the order the keys were first started:
    // key + " " + milliseconds + " [ms] | " + microseconds + " [us]",
    // each line ended by "\n".
    static std::string GetResults();
    // Forgets every stopwatch.
    static void Clear();

private:
    struct Watch {
        std::string key;
        std::chrono::steady_clock::time_point started;
        std::chrono::steady_clock::duration elapsed{};
        bool running = false;
    };
    static Watch* Find(std::string_view key);
    static std::vector<Watch> watches;
};

}  // namespace Game
