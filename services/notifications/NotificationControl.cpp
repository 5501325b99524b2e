/*
 * Rebuilds the come-back reminders at each start: onStart registers the channel, clears what was
 * scheduled and starts a routine that calls PushNotification after its wait. Series chooses slots
 * and offsets from the local hour, textsOf picks the matching text array, and PusNoti hands each
 * result to MyNotification.
 */
#include "services/notifications/NotificationControl.hpp"

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/AppInfo.hpp"
#include "engine/math/Random.hpp"
#include "engine/routine/RoutineScheduler.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "services/notifications/MyNotification.hpp"

namespace Game {

NotificationControl* NotificationControl::Ins() { return instance.get(); }

void NotificationControl::onWake() {
    // The first control keeps the place; a later one returns here, neither registered nor made
    // persistent.
    if (instance.get()) return;
    instance.set(*this);
    if (!gameObject().transform().parent()) engine::Engine::current().world().markPersistent(gameObject());
}

void NotificationControl::onStart() {
    // The channel comes first because sends to an unknown channel are refused. The cancel precedes
    // scheduling so that reminders of an earlier run do not pile up beside the new ones.
    MyNotification::CreateChannel();
    MyNotification::CancelAll();
    startRoutine(ScheduleAfterStart(), "ScheduleAfterStart");
}

engine::Routine NotificationControl::ScheduleAfterStart() {
    co_await engine::WaitSeconds{2.0f};
    PushNotification();
}

std::vector<NotificationControl::Reminder> NotificationControl::Series(int hour) {
    using enum TimeOfDay;
    std::vector<Reminder> series;
    // Offsets count from 08:00: 0.167 days is 14428.8 seconds, so "d0" fires just after 12:00, and
    // 0.5 is 20:00. Hour 8 adds both, hour 14 only the evening one and hour 15 none, which keeps
    // the day 0 times ahead of now.
    if (hour < 9) {
        series.push_back({"d0", Midday, 0.167});
        series.push_back({"d0-1", Evening, 0.5});
    } else if (hour <= 14) {
        series.push_back({"d0-2", Evening, 0.5});
    }
    series.push_back({"d1", Morning, 1.0});
    series.push_back({"d1-1", Midday, 1.167});
    series.push_back({"d1-2", Evening, 1.5});
    series.push_back({"d2", Morning, 2.0});
    series.push_back({"d3", Morning, 3.0});
    series.push_back({"d5", Morning, 5.0});
    for (int day : {7, 14, 21, 30, 40, 50, 60}) {
        const std::string name = "d" + std::to_string(day);
        series.push_back({name, Morning, static_cast<double>(day)});
        series.push_back({name + "-1", Midday, day + 0.167});
        series.push_back({name + "-2", Evening, day + 0.5});
    }
    return series;
}

const std::vector<std::string>& NotificationControl::textsOf(TimeOfDay time) const {
    switch (time) {
        case TimeOfDay::Morning: return txt8h;
        case TimeOfDay::Midday: return txt12h;
        case TimeOfDay::Evening: return txt20h;
    }
    // Reached only by a value outside the three enumerators.
    return txt8h;
}

void NotificationControl::PushNotification() {
    const engine::DateTime now = engine::Engine::current().wallClock().localNow();
    // An offset of N days is N times 24 hours after today's 08:00.
    const engine::DateTime base = now.date().addSeconds(8.0 * 3600.0);
    for (const Reminder& reminder : Series(now.hour())) {
        const std::vector<std::string>& texts = textsOf(reminder.texts);
        // An empty array has no index to draw; skipping just this reminder lets the others go out.
        if (texts.empty()) {
            engine::log::warning("No reminder texts for " + reminder.slot + ": it is not scheduled", this);
            continue;
        }
        const std::string& text = texts[static_cast<std::size_t>(
            engine::Random::global().range(0, static_cast<int>(texts.size())))];
        PusNoti(text, base.addSeconds(reminder.offsetDays * 86400.0), reminder.slot);
    }
}

void NotificationControl::PusNoti(std::string_view text, const engine::DateTime& fireTime,
                                  std::string_view slotName) {
    MyNotification::SendPush(engine::Engine::current().app().productName(), text, fireTime, slotName);
}

}  // namespace Game
