#pragma once
#include <string_view>

namespace Game {

// System settings whose value names serve as their stored keys.
enum class SystemSettingsList : int {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

// The member's name, the key its setting is stored under.
constexpr std::string_view SystemSettingName(SystemSettingsList setting) {
    switch (setting) {
        case SystemSettingsList::QualityLevel: return "QualityLevel";
        case SystemSettingsList::FarClipPlane: return "FarClipPlane";
        case SystemSettingsList::SoundVolume: return "SoundVolume";
        case SystemSettingsList::MusicVolume: return "MusicVolume";
        case SystemSettingsList::PerformanceDetected: return "PerformanceDetected";
    }
    return "";
}

}  // namespace Game
