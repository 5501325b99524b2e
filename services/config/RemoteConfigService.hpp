#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace Game {

// Whether the services the game relies on (remote configuration, analytics)
// can run on this device.
enum class DependencyStatus : std::uint8_t {
    Available,
    UnavailableMissing,  // something they need is not there
    UnavailableOther,    // any other reason; the state before a check
};
std::string_view toString(DependencyStatus status);

// How the latest fetch went, as the service reports it afterwards.
enum class LastFetchStatus : std::uint8_t { Success, Failure, Pending };
enum class FetchFailureReason : std::uint8_t { None, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    engine::DateTime throttledEndTime;  // when a throttled service takes fetches again
    engine::DateTime fetchTime;         // when the latest successful fetch ended
};

// How an asynchronous call of the service ended.
enum class TaskOutcome : std::uint8_t { Running, Completed, Cancelled, Faulted };

// One asynchronous call. A routine waits for it with co_await (it is done in a
// later frame); the service fills `result` before it becomes done.
template <class T>
class ServiceTask {
public:
    bool isDone() const { return outcome != TaskOutcome::Running; }

    TaskOutcome outcome = TaskOutcome::Running;
    T result{};

    void finish(TaskOutcome how, T value = T{}) {
        result = std::move(value);
        outcome = how;
    }
};

struct NoResult {};

// The remote-configuration service: texts by key, given defaults by the game,
// replaced by fetched values once a fetch has succeeded and been activated.
// Every call is made on the main thread; the tasks complete there too.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Checks, and where it can fixes, what the services need.
    virtual std::shared_ptr<ServiceTask<DependencyStatus>> CheckAndFixDependencies() = 0;
    // The values of keys without a fetched value. Replaces earlier defaults.
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // Fetches the values; a service that keeps fetches may reuse one newer
    // than `cacheAgeSeconds` (0 always asks anew). The task completes whatever
    // the answer; Info() says how it went. Fetched values count only once activated.
    virtual std::shared_ptr<ServiceTask<NoResult>> Fetch(double cacheAgeSeconds) = 0;
    // Makes the last fetched values the current ones.
    virtual void Activate() = 0;
    virtual ConfigInfo Info() const = 0;
    // The current text of a key: the activated value, else the default, else "".
    virtual std::string GetValue(std::string_view key) const = 0;
};

}  // namespace Game
