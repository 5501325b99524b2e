// The stored profile against a process killed at random moments while it stores
// values and arrays: after every kill the store opens, no array mixes two stores,
// and no value whose store had returned is lost.
//
// PROFILE_KILL_ROUNDS sets the number of kills (default 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Preferences.hpp"
#include "foundation/profile/BaseProfile.hpp"

using Game::BaseProfile;
namespace fs = std::filesystem;

namespace {

constexpr const char* kCounterKey = "KillTestCounter";
constexpr const char* kArrayKey = "KillTestArray";

// Generation g stores an array of this many elements, so the count goes up and
// down between stores and a mix of two stores shows in the count too.
std::size_t arrayLength(std::int32_t generation) { return 1 + static_cast<std::size_t>(generation * 7 % 13); }
std::string element(std::int32_t generation, std::size_t i) {
    return std::to_string(generation) + ":" + std::to_string(i);
}

// Where the child is, written to memory shared with the parent, read after the kill.
enum Phase : std::int32_t { Between = 0, StoringValue = 1, StoringArray = 2 };

struct Shared {
    std::atomic<std::int32_t> phase{Between};
};

// What the child has finished storing: sent through the pipe after each store returns.
struct Done {
    std::int32_t kind = 0;  // StoringValue or StoringArray
    std::int32_t generation = 0;
};

engine::EngineOptions optionsFor(const fs::path& prefs) {
    engine::EngineOptions options;
    options.defaultModules = false;
    options.prefsFile = prefs;
    options.dataFolder = prefs.parent_path() / "data";
    return options;
}

[[noreturn]] void storeUntilKilled(const fs::path& prefs, Shared& shared, int out) {
    {
        engine::Engine host(optionsFor(prefs));
        if (host.prefs().status() != engine::PreferencesStatus::Opened &&
            host.prefs().status() != engine::PreferencesStatus::Created)
            ::_exit(3);
        std::int32_t generation = BaseProfile::ResolveValue<std::int32_t>(kCounterKey, 0) + 1;
        for (;; ++generation) {
            shared.phase = StoringValue;
            BaseProfile::StoreValue(generation, kCounterKey);
            shared.phase = Between;
            Done value{StoringValue, generation};
            if (::write(out, &value, sizeof value) != sizeof value) ::_exit(4);

            std::vector<std::string> array;
            for (std::size_t i = 0; i < arrayLength(generation); ++i) array.push_back(element(generation, i));
            shared.phase = StoringArray;
            BaseProfile::StoreArray(array, kArrayKey);
            shared.phase = Between;
            Done stored{StoringArray, generation};
            if (::write(out, &stored, sizeof stored) != sizeof stored) ::_exit(5);
        }
    }
}

struct Figures {
    int kills = 0;
    int duringValue = 0;
    int duringArray = 0;
    int between = 0;
    int tornArrays = 0;
    int lostValues = 0;
    int lostArrays = 0;
    int openFailures = 0;
};

// The generation the stored array was written by; nullopt (with the reason) when
// its count and elements do not all come from one store.
std::optional<std::int32_t> arrayGeneration(std::string& why) {
    const std::optional<std::vector<std::string>> array = BaseProfile::ResolveArray<std::string>(kArrayKey);
    if (!array) return 0;  // none stored yet
    const std::string& first = array->front();
    const std::int32_t generation = std::atoi(first.substr(0, first.find(':')).c_str());
    if (array->size() != arrayLength(generation)) {
        why = "count " + std::to_string(array->size()) + " with elements of generation " + std::to_string(generation);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < array->size(); ++i)
        if ((*array)[i] != element(generation, i)) {
            why = "element " + std::to_string(i) + " is '" + (*array)[i] + "' in an array of generation " +
                  std::to_string(generation);
            return std::nullopt;
        }
    return generation;
}

int roundsToRun() {
    const char* given = std::getenv("PROFILE_KILL_ROUNDS");
    const int rounds = given ? std::atoi(given) : 200;
    return rounds > 0 ? rounds : 200;
}

TEST(BaseProfileKill, AStoreKilledAtAnyMomentKeepsEveryFinishedStoreAndNoArrayIsTorn) {
    const fs::path folder = fs::temp_directory_path() / ("profile-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path prefs = folder / "preferences.sqlite";

    void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared;

    std::mt19937 rng(24);
    Figures f;
    Done lastValue, lastArray;  // the last stores the child saw return
    const int rounds = roundsToRun();
    for (int round = 0; round < rounds; ++round) {
        shared->phase = Between;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            storeUntilKilled(prefs, *shared, fds[1]);
        }
        ::close(fds[1]);
        Done done;
        auto receive = [&] {
            if (::read(fds[0], &done, sizeof done) != sizeof done) return false;
            (done.kind == StoringValue ? lastValue : lastArray) = done;
            return true;
        };
        // Once it stores, let it run for a random while (a few stores), then kill it.
        ASSERT_TRUE(receive()) << "the child did not start storing in round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 6000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
        while (receive()) {}
        ::close(fds[0]);
        ++f.kills;
        const std::int32_t phase = shared->phase;
        if (phase == StoringValue) ++f.duringValue;
        else if (phase == StoringArray) ++f.duringArray;
        else ++f.between;

        engine::LogCapture log;
        engine::Engine host(optionsFor(prefs));
        if (host.prefs().status() != engine::PreferencesStatus::Opened ||
            log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error) > 0) {
            ++f.openFailures;
            ADD_FAILURE() << "round " << round << ": the store did not open cleanly";
        }
        // A store that had returned is there; the one in flight may or may not be.
        const std::int32_t counter = BaseProfile::ResolveValue<std::int32_t>(kCounterKey, 0);
        if (counter < lastValue.generation || counter > lastValue.generation + 1) {
            ++f.lostValues;
            ADD_FAILURE() << "round " << round << ": counter " << counter << " after a finished store of "
                          << lastValue.generation;
        }
        std::string why;
        const std::optional<std::int32_t> generation = arrayGeneration(why);
        if (!generation) {
            ++f.tornArrays;
            ADD_FAILURE() << "round " << round << ": torn array: " << why;
        } else if (*generation < lastArray.generation || *generation > counter) {
            // Array g is stored after counter g; a child that was killed between the two
            // leaves array g - 1, and the next child goes on at g + 1.
            ++f.lostArrays;
            ADD_FAILURE() << "round " << round << ": array of generation " << *generation
                          << " after a finished store of " << lastArray.generation << ", counter " << counter;
        }
    }

    std::printf(
        "kills %d (during value stores %d, during array stores %d, between stores %d); "
        "stores finished %d values, %d arrays; torn arrays %d, lost values %d, lost arrays %d, "
        "stores that did not open cleanly %d\n",
        f.kills, f.duringValue, f.duringArray, f.between, lastValue.generation, lastArray.generation, f.tornArrays,
        f.lostValues, f.lostArrays, f.openFailures);
    EXPECT_GE(f.kills, rounds);
    EXPECT_GT(f.duringArray, 0) << "no kill landed inside an array store";
    shared->~Shared();
    ::munmap(memory, sizeof(Shared));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
