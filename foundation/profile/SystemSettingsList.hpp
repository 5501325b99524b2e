#pragma once
#include "foundation/common/EnumDescription.hpp"

namespace Game::GlobalComponent {

// The stored system settings; their member names are their profile keys, and
// the new-game reset keeps them.
enum class SystemSettingsList : int {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

constexpr auto DescribeEnum(SystemSettingsList) {
    using S = SystemSettingsList;
    return EnumDescription<S, 5>{"Game.GlobalComponent.SystemSettingsList",
                                 false,
                                 {{{"QualityLevel", S::QualityLevel},
                                   {"FarClipPlane", S::FarClipPlane},
                                   {"SoundVolume", S::SoundVolume},
                                   {"MusicVolume", S::MusicVolume},
                                   {"PerformanceDetected", S::PerformanceDetected}}}};
}

}  // namespace Game::GlobalComponent
