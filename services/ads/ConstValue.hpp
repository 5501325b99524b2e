#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace Game {

// Names shared by the services library and its callers.
struct ConstValue {
    // The interstitial placements. Callers pass the value's name as the
    // placement text (PositionAdsName); the ads policy's interstitial entries
    // are matched against that text.
    enum class PositionAds : std::int32_t {
        menu_settings = 0,
        menu_achievement = 1,
        menu_music = 2,
        menu_reset = 3,
        menu_button = 4,
        menu_play = 5,
        shop_clickCategory = 6,
        shop_clickitem = 7,
        gameplay_dailyreward = 8,
        gameplay_luckyspin_button = 9,
        gameplay_exchange_gem_button = 10,
        gameplay_pause = 11,
        gameplay_kick_button = 12,
        gameplay_minimap = 13,
        gameplay_shop = 14,
        gameplay_chooseweapon = 15,
        gameplay_popupquest = 16,
        gameplay_inout_car = 17,
        gameplay_missioncomplete = 18,
        gameplay_die = 19,
    };
    static constexpr int PositionAdsCount = 20;

    // The placement text of a value ("menu_settings" ... "gameplay_die"); empty
    // for a number outside the enumeration.
    static constexpr std::string_view PositionAdsName(PositionAds position) {
        constexpr std::array<std::string_view, PositionAdsCount> names = {
            "menu_settings",
            "menu_achievement",
            "menu_music",
            "menu_reset",
            "menu_button",
            "menu_play",
            "shop_clickCategory",
            "shop_clickitem",
            "gameplay_dailyreward",
            "gameplay_luckyspin_button",
            "gameplay_exchange_gem_button",
            "gameplay_pause",
            "gameplay_kick_button",
            "gameplay_minimap",
            "gameplay_shop",
            "gameplay_chooseweapon",
            "gameplay_popupquest",
            "gameplay_inout_car",
            "gameplay_missioncomplete",
            "gameplay_die",
        };
        const auto index = static_cast<std::int32_t>(position);
        if (index < 0 || index >= PositionAdsCount) return {};
        return names[static_cast<std::size_t>(index)];
    }
};

}  // namespace Game
