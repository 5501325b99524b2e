#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/EngineModule.hpp"
#include "engine/time/WallClock.hpp"

namespace engine {
class Engine;
}

namespace Game {

// A notification channel as the platform registers it.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default importance
};

// One local notification: what it shows, when it fires (local time) and the
// data it carries back to the game when tapped.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;
    std::string data;
};

// The device's local-notifications service. There is no phone here: the
// registered channels and the scheduled notifications are written to one
// JSON file in the persistent data folder after every change, so a run (and a
// test) can read exactly what the game scheduled:
//
//   {"channels":[{"description":"...","id":"default_channel","importance":3,"name":"..."}],
//    "scheduled":[{"channel":"default_channel","data":"d1","fireTime":"2025-01-02T08:00:00.0000000",
//                  "id":1,"largeIcon":"largeicon","smallIcon":"smallicon","text":"...","title":"..."}]}
//
// One per engine host, found (and made on first use) with of(). A file that
// cannot be written is logged as an error; the schedule in memory stays.
class LocalNotifications final : public engine::EngineModule {
public:
    static constexpr std::string_view kFileName = "notifications.json";

    struct Scheduled {
        int id = 0;
        std::string channel;
        LocalNotification notification;
    };

    // The service of the engine host, added to it on first use.
    static LocalNotifications& of(engine::Engine& engine);

    // Registers (or replaces, by id) a channel.
    void RegisterChannel(const NotificationChannel& channel);
    // Schedules the notification on the channel; returns its id (from 1, in
    // the order sent). An unknown channel is refused with an error log and -1.
    int SendNotification(const LocalNotification& notification, std::string_view channelId);
    // Cancels every scheduled notification and every shown one.
    void CancelAllScheduledNotifications();
    void CancelAllDisplayedNotifications();
    // The data of the notification the game was opened from; there is none.
    std::string GetLastIntentData() const { return {}; }

    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Oldest first.
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }

private:
    explicit LocalNotifications(engine::Engine& engine) : engine_(engine) {}
    void save() const;

    engine::Engine& engine_;
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
};

}  // namespace Game
