/*
 * Writes the texts of a debug row and formats the numbers shown there. Text passes through
 * SetDebugText, which checks that the line exists, so the row setters need no check of their own.
 */
#include "services/debug/DebugUnit.hpp"

#include <charconv>

#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace Game {

void SetDebugText(const engine::Ref<engine::Text>& line, std::string_view text) {
    if (engine::Text* shown = line.get()) shown->setText(std::string(text));
}

std::string DebugNumber(double value) {
    char buffer[32];
    // The shortest form of a double needs at most 24 characters, so 32 are enough.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("NaN");
}

void DebugUnit0::SetDefault() {
    SetDebugText(statusText, "----");
    SetDebugText(subText, "----");
    SetDebugText(infoText, "----");
    SetDebugText(totalRevText, "----");
    if (engine::Toggle* toggle = checkToggle.get()) toggle->setIsOn(false);
    totalValue = 0.0;
    impression = 0;
}

void DebugUnit0::SetStatus(ADS_STATUS status) { SetDebugText(statusText, toString(status)); }
void DebugUnit0::SetSub(std::string_view text) { SetDebugText(subText, text); }
void DebugUnit0::SetInfo(std::string_view text) { SetDebugText(infoText, text); }
void DebugUnit0::SetTotalRev(std::string_view text) { SetDebugText(totalRevText, text); }

// Hides the base method rather than overriding it, so it must be called on a DebugUnit1.
// `impression` is declared in both classes: the base call clears its own, and the one that counts
// paid impressions is cleared here.
void DebugUnit1::SetDefault() {
    DebugUnit0::SetDefault();
    SetDebugText(impressionText, "----");
    impression = 0;
    totalRev = 0.0;
}

void DebugUnit1::SetImpression(std::string_view text) { SetDebugText(impressionText, text); }

}  // namespace Game
