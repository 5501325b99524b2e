/*
 * Reads and changes the player's money through the counters service and mirrors each change into
 * the profile. Adding and subtracting both form a 64-bit sum and end in the one SetMoney helper,
 * so they share its clamping, logging and storing.
 */
#include "minigames/frame/Currency.hpp"

#include <cstdint>
#include <string>

#include "economy/PlayerInfoManager.hpp"
#include "engine/core/Log.hpp"
#include "foundation/profile/BaseProfile.hpp"

namespace Game {
namespace {

void SetMoney(std::int64_t value, const char* what) {
    PlayerInfoManager* counters = PlayerInfoManager::Instance();
    if (!counters) {
        engine::log::error(std::string("Currency: no PlayerInfoManager; the ") + what + " is not booked");
        return;
    }
    // The counter clamps; the sum is formed in 64 bits so it cannot wrap first.
    const std::int64_t clamped = value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : value);
    PlayerInfoManager::SetMoney(static_cast<int>(clamped));
    // The counter is read back after being set, so the profile gets the amount the counter really
    // holds, not the one asked for.
    BaseProfile::StoreValue(static_cast<std::int32_t>(PlayerInfoManager::Money()),
                            PlayerInfoManager::InfoKey(PlayerInfoType::Money));
}

}  // namespace

int Currency::GetValue() { return PlayerInfoManager::Instance() ? PlayerInfoManager::Money() : 0; }

void Currency::AddValue(int value) { SetMoney(static_cast<std::int64_t>(GetValue()) + value, "prize"); }

void Currency::SubtractValue(int value) { SetMoney(static_cast<std::int64_t>(GetValue()) - value, "bet"); }

}  // namespace Game
