#pragma once
#include <string>
#include <string_view>

#include "engine/time/WallClock.hpp"

namespace Game {

// The game's one notification channel and single notifications on it, over
// the device's local-notifications service of the running engine.
class MyNotification {
public:
    static constexpr std::string_view channelId = "default_channel";
    static constexpr std::string_view channelName = "SetDefault Channel";
    static constexpr std::string_view channelDes = "Generic notifications";
    static constexpr std::string_view smallIcon = "smallicon";
    static constexpr std::string_view largeIcon = "largeicon";

    // Registers "default_channel" with the default importance.
    static void CreateChannel();
    // Schedules one notification on the channel at fireTime (local time),
    // with both icons and the slot name as its data.
    static void SendPush(std::string_view title, std::string_view text, const engine::DateTime& fireTime,
                         std::string_view slotName);
    // Both cancel every scheduled and every shown notification of the game.
    static void CancelAll();
    static void CancelAllScheduleNotification();
    // No notification data is read back: always empty.
    static std::string GetNotificationCallback();
};

}  // namespace Game
