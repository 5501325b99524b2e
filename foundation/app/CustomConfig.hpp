#pragma once
#include <cstdint>
#include <tuple>

#include "engine/io/JsonFields.hpp"

namespace Game {

// The game's part of the remote configuration: the JSON object of the remote
// key "custom_config", e.g. {"temp":1}. Members are matched to fields by name;
// missing members keep the defaults below and unknown members are ignored.
struct CustomConfig {
    std::int32_t temp = 0;  // 1 switches the developer payout (CheatCoin) off

    static constexpr auto fields() { return std::tuple{ENGINE_FIELD(CustomConfig, temp)}; }
};

}  // namespace Game
