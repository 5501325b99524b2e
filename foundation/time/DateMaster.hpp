#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/WallClock.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace engine {
class WebOperation;
}

namespace Game {

// A span of time in 100-nanosecond ticks, the unit of the stored dates.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// A period text: "[-]d" (days) or "[-][d.]hh:mm[:ss[.fffffff]]" with hours
// below 24 and minutes and seconds below 60, white space around allowed.
// nullopt for anything else.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text);

// A clock anchored on the time service: GetTimeNow asks the service, and from
// the answer on the clock runs on real frame time (game pauses and time scale
// do not slow it). From it and a property's recorded time (see DataMaster) it
// tells how much of the property's period remains.
class DateMaster : public engine::Behaviour {
    ENGINE_TYPE(DateMaster)

    // The cached instance, or else the first DateMaster in the loaded scenes,
    // which is then cached; null when there is none.
    static DateMaster* Instance();

    // Sends the time request; when the answer comes, DateTimeNow is set to it.
    // A failed request leaves the clock as it was.
    void GetTimeNow();

    // Advances DateTimeNow by the unscaled frame time rounded to whole
    // milliseconds (half away from zero).
    void onUpdate() override;

    // DateTimeNow minus the time recorded for the property (as instants, so a
    // change of the clock's offset in between does not count); empty when no
    // time is recorded or DateTimeNow is not set yet.
    std::optional<TimeSpan> GetDifferenceTime(const std::string& propertyname) const;
    // The period text minus that difference, and zero once that is zero or
    // less; empty when there is no difference or the period cannot be parsed.
    std::optional<TimeSpan> GetBalance(const std::string& namproperty, const std::string& period) const;

    // The server-anchored local time; empty until the first answer.
    std::optional<engine::DateTime> DateTimeNow;

private:
    engine::Routine Receive(std::shared_ptr<engine::WebOperation> request);
    // The clock as a UTC instant; re-read from DateTimeNow when that was set
    // from outside since this component last wrote it.
    const std::optional<engine::DateTime>& utcNow() const;
    void show(const engine::DateTime& utc);

    mutable std::optional<engine::DateTime> utcNow_;
    mutable engine::DateTime shown_;

    static inline SceneInstance<DateMaster> _instance{"DateMaster"};
};

}  // namespace Game
