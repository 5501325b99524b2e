#pragma once
#include <string_view>

namespace Game {

// What an ad unit last did, as the debug panels show it (by the value's name).
enum class ADS_STATUS {
    LOADING = 0,
    LOADED = 1,
    LOADFAIL = 2,
    DISPLAYED = 3,
    DISPLAYFAIL = 4,
    SHOWING = 5,
    HIDE = 6,
    DISMISSED = 7,
    IMPRESSION = 8,  // never shown
};

constexpr std::string_view toString(ADS_STATUS status) {
    switch (status) {
        case ADS_STATUS::LOADING: return "LOADING";
        case ADS_STATUS::LOADED: return "LOADED";
        case ADS_STATUS::LOADFAIL: return "LOADFAIL";
        case ADS_STATUS::DISPLAYED: return "DISPLAYED";
        case ADS_STATUS::DISPLAYFAIL: return "DISPLAYFAIL";
        case ADS_STATUS::SHOWING: return "SHOWING";
        case ADS_STATUS::HIDE: return "HIDE";
        case ADS_STATUS::DISMISSED: return "DISMISSED";
        case ADS_STATUS::IMPRESSION: return "IMPRESSION";
    }
    return "";
}

}  // namespace Game
