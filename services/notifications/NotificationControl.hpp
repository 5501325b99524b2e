#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.hpp"
#include "engine/scene/Behaviour.hpp"
#include "engine/time/WallClock.hpp"
#include "foundation/common/SceneInstance.hpp"

namespace Game {

// Invites a player who stopped playing back: at every start of the game it
// clears all notifications and, two seconds later, schedules the fixed series
// of local reminders for the next 60 days, counted from that day. It lives
// across scene loads.
class NotificationControl : public engine::Behaviour {
public:
    // One reminder of the series: its slot name, the texts it draws from and
    // its time as days after today's 08:00.
    enum class TimeOfDay { Morning, Midday, Evening };
    struct Reminder {
        std::string slot;
        TimeOfDay texts = TimeOfDay::Morning;
        double offsetDays = 0.0;
    };

    // The first control to wake; nullptr while there is none (not an error).
    static NotificationControl* Ins();

    // Reminder texts by time of day (project data); each reminder draws one
    // at random from its array. A reminder whose array is empty is not sent.
    std::vector<std::string> txt8h;
    std::vector<std::string> txt12h;
    std::vector<std::string> txt20h;

    // The series for a schedule made at local hour `hour`, in sending order:
    // up to two reminders on day 0 (none from 15:00 on), then 27 from day 1 to 60.
    static std::vector<Reminder> Series(int hour);

    // Schedules the series from now (local time), titled with the game's
    // display name.
    void PushNotification();
    // One notification titled with the game's display name.
    void PusNoti(std::string_view text, const engine::DateTime& fireTime, std::string_view slotName);

    // The first instance becomes Ins() and its object is kept across loads.
    void onWake() override;
    // Creates the channel, cancels everything and schedules 2 seconds later.
    void onStart() override;

private:
    engine::Routine ScheduleAfterStart();
    const std::vector<std::string>& textsOf(TimeOfDay time) const;

    static inline SceneInstance<NotificationControl> instance{"NotificationControl"};
};

}  // namespace Game
