/*
 * Keeps the notification channels and the scheduled notifications in memory and writes both to one
 * JSON file after each change. The service is a module of the engine, reached through of(). A
 * channel has to be registered before SendNotification accepts anything for it.
 */
#include "services/notifications/LocalNotifications.hpp"

#include <algorithm>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/host/Engine.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Json.hpp"

namespace Game {

// The first call creates the service and hands its ownership to the engine; the pointer has been
// given away by then, so the module is looked up again.
LocalNotifications& LocalNotifications::of(engine::Engine& engine) {
    if (LocalNotifications* service = engine.module<LocalNotifications>()) return *service;
    engine.addModule(std::unique_ptr<LocalNotifications>(new LocalNotifications(engine)));
    return *engine.module<LocalNotifications>();
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A known id is overwritten in place, so ids stay unique and notifications already scheduled,
    // which hold only the channel's id, now refer to the new settings.
    if (same != channels_.end()) *same = channel;
    else channels_.push_back(channel);
    save();
}

// Returns the new notification's id, or -1 for an unknown channel. That check comes first, so a
// refused call uses up no id and leaves the file as it was.
int LocalNotifications::SendNotification(const LocalNotification& notification, std::string_view channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        engine::log::error("Notification channel " + std::string(channelId) + " is not registered");
        return -1;
    }
    const int id = nextId_++;
    scheduled_.push_back({id, std::string(channelId), notification});
    save();
    return id;
}

// Channels stay registered and the id counter is not reset: if the cancelled ones had ids 1 and 2,
// the next is 3.
void LocalNotifications::CancelAllScheduledNotifications() {
    scheduled_.clear();
    save();
}

// Nothing is ever shown on a headless device, so there is nothing to take
// down; the file is rewritten all the same, as a phone's list would be.
void LocalNotifications::CancelAllDisplayedNotifications() { save(); }

// Rewrites the whole file from the two lists. Both start as explicit arrays, so an empty list is
// still written as an array.
void LocalNotifications::save() const {
    engine::Json channels = engine::Json::array();
    for (const NotificationChannel& c : channels_)
        channels.push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    engine::Json scheduled = engine::Json::array();
    for (const Scheduled& s : scheduled_) {
        const LocalNotification& n = s.notification;
        scheduled.push_back({{"id", s.id},
                             {"channel", s.channel},
                             {"title", n.title},
                             {"text", n.text},
                             {"smallIcon", n.smallIcon},
                             {"largeIcon", n.largeIcon},
                             {"fireTime", n.fireTime.toIsoString()},
                             {"data", n.data}});
    }
    const engine::Json file = {{"channels", channels}, {"scheduled", scheduled}};
    engine_.files().writeText(kFileName, engine::prettyJson(file));
}

}  // namespace Game
