#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/Color.hpp"

namespace Game {

// The kinds of on-screen log lines. Each kind has a format, in which the
// writer's text replaces "{0}", and a colour. Money and NegativeMoney share the
// format: the writer puts the sign into the text.
enum class MessageType : int {
    Money = 0,
    HealthPack = 1,
    Item = 2,
    Bullets = 3,
    QuestItem = 4,
    QuestStart = 5,
    QuestFinished = 6,
    QuestFailed = 7,
    SitInCar = 8,
    AddQuestTime = 9,
    RadioName = 10,
    Enegry = 11,
    Experience = 12,
    Gems = 13,
    Collect = 14,
    NegativeMoney = 15,
    BodyArmor = 16,
};

inline constexpr std::size_t kMessageTypeCount = 17;

struct MessagePreset {
    std::string_view format;
    engine::Color color;
};

// The format and colour of every kind, indexed by its number.
inline constexpr std::array<MessagePreset, kMessageTypeCount> kMessagePresets{{
    {"{0} money", {0.8f, 1.0f, 0.8f, 1.0f}},
    {"+{0}", {1.0f, 0.8f, 0.8f, 1.0f}},
    {"{0}", {0.7f, 0.4f, 0.7f, 1.0f}},
    {"{0} ammo", {0.8f, 0.8f, 0.8f, 1.0f}},
    {"{0}", {0.8f, 0.8f, 1.0f, 1.0f}},
    {"'{0}' starting.", {1.0f, 1.0f, 0.8f, 1.0f}},
    {"'{0}' complete!", {1.0f, 1.0f, 0.8f, 1.0f}},
    {"'{0}' failed!", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"{0}", {1.0f, 0.8f, 0.1f, 1.0f}},
    {"+{0} seconds", {1.0f, 0.5f, 0.5f, 1.0f}},
    {"{0}", {0.0f, 0.5f, 1.0f, 1.0f}},
    {"+{0} enegry", {1.0f, 0.5f, 1.0f, 1.0f}},
    {"+{0} EXP", {0.0f, 0.8f, 0.0f, 1.0f}},
    {"+{0} Gems", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"+{0}", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"{0} money", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"+{0}", {0.0f, 0.5f, 1.0f, 1.0f}},
}};

}  // namespace Game
