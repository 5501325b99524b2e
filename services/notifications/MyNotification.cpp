/*
 * Turns plain calls into requests to the local-notifications service of the current engine and
 * holds no state of its own. CreateChannel has to run before SendPush, because the service refuses
 * a notification whose channel it does not know.
 */
#include "services/notifications/MyNotification.hpp"

#include "engine/host/Engine.hpp"
#include "services/notifications/LocalNotifications.hpp"

namespace Game {
namespace {
// Looked up on every call, so no reference is carried over from one engine to the next.
LocalNotifications& service() { return LocalNotifications::of(engine::Engine::current()); }
}  // namespace

void MyNotification::CreateChannel() {
    NotificationChannel channel;
    channel.id = channelId;
    channel.name = channelName;
    channel.description = channelDes;
    service().RegisterChannel(channel);
}

void MyNotification::SendPush(std::string_view title, std::string_view text, const engine::DateTime& fireTime,
                              std::string_view slotName) {
    LocalNotification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    notification.fireTime = fireTime;
    notification.data = slotName;
    // The returned id, or -1 for a refusal, is dropped, so callers can only cancel everything at
    // once.
    service().SendNotification(notification, channelId);
}

void MyNotification::CancelAll() {
    LocalNotifications& notifications = service();
    notifications.CancelAllScheduledNotifications();
    notifications.CancelAllDisplayedNotifications();
}

void MyNotification::CancelAllScheduleNotification() { CancelAll(); }

std::string MyNotification::GetNotificationCallback() { return {}; }

}  // namespace Game
